# Compiler flags shared by every target of the project.
add_library(tramelo_flags INTERFACE)
target_compile_options(tramelo_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(TRAMELO_WERROR)
  target_compile_options(tramelo_flags INTERFACE -Werror)
endif()
target_compile_definitions(tramelo_flags INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_USE_QSTRINGBUILDER
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)
if(TRAMELO_SANITIZERS)
  target_compile_options(tramelo_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(tramelo_flags INTERFACE -fsanitize=address,undefined)
endif()

# Precompiled Qt headers; SIN_WIDGETS for the core, which must not see Qt Widgets.
function(tramelo_pch target)
  if(NOT TRAMELO_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "SIN_WIDGETS" "" "" ${ARGN})
  set(widgets <QtWidgets>)
  if(PCH_SIN_WIDGETS)
    set(widgets)
  endif()
  target_precompile_headers(${target} PRIVATE
    <QtCore> <QtGui> ${widgets} <QtNetwork>
    <nlohmann/json.hpp>
    <QCoro/QCoroTask> <QCoro/QCoroNetworkReply> <QCoro/QCoroTimer> <QCoro/QCoroSignal>)
endfunction()
