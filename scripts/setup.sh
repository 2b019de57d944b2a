#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the client need. Idempotent.
set -euo pipefail

PACKAGES=(
  g++ lld cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-qpa-plugins qt6-translations-l10n qt6-httpserver-dev
  qcoro-qt6-dev nlohmann-json3-dev qtkeychain-qt6-dev libgl-dev
  fonts-roboto fonts-material-design-icons-iconfont
  dbus dbus-x11 gnome-keyring
  xvfb xauth x11-utils imagemagick xdg-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
