# Build-time settings of the client. There is no run-time configuration.
set(TRAMELO_BASE_URL "http://127.0.0.1:8765/api/" CACHE STRING "Back-end base address (must end in /api/)")
set(TRAMELO_SOPORTE_CHAT_URL "https://wa.me/" CACHE STRING "Base address of the support chat link")
set(TRAMELO_SOPORTE_TELEFONO "51999999999" CACHE STRING "Support telephone number (digits, with country code)")
set(TRAMELO_TERMINOS_URL "https://tramelo.pe/terminos" CACHE STRING "Terms and conditions page")
set(TRAMELO_PRIVACIDAD_URL "https://tramelo.pe/privacidad" CACHE STRING "Privacy policy page")
set(TRAMELO_PASSWORD_RESTABLECIMIENTO "" CACHE STRING "Password assigned by an administrator's reset (eight digits)")

if(NOT TRAMELO_BASE_URL MATCHES "/api/$")
  message(FATAL_ERROR "TRAMELO_BASE_URL must end in \"/api/\": ${TRAMELO_BASE_URL}")
endif()
if(NOT TRAMELO_BASE_URL MATCHES "^https://")
  if(NOT TRAMELO_BASE_URL MATCHES "^http://(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?/")
    message(FATAL_ERROR "TRAMELO_BASE_URL must be HTTPS unless its host is loopback: ${TRAMELO_BASE_URL}")
  endif()
endif()

if(TRAMELO_PASSWORD_RESTABLECIMIENTO STREQUAL "")
  string(RANDOM LENGTH 8 ALPHABET "0123456789" _pwd)
  set(TRAMELO_PASSWORD_RESTABLECIMIENTO "${_pwd}" CACHE STRING "Password assigned by an administrator's reset (eight digits)" FORCE)
  message(STATUS "TRAMELO_PASSWORD_RESTABLECIMIENTO was not given: generated a random one and kept it in the cache")
endif()
if(NOT TRAMELO_PASSWORD_RESTABLECIMIENTO MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "TRAMELO_PASSWORD_RESTABLECIMIENTO must be eight digits")
endif()

configure_file(${CMAKE_SOURCE_DIR}/src/config/app_config.h.in ${CMAKE_BINARY_DIR}/generated/config/app_config.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/config/restablecimiento.cpp.in
  ${CMAKE_BINARY_DIR}/generated/config/restablecimiento.cpp @ONLY)
