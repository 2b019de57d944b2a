#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# through CTest on the offscreen platform, inside a private D-Bus session with an unlocked
# keyring so that the protected-storage test talks to a real Secret Service.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

bash scripts/setup.sh

BUILD="$ROOT/build-test"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTRAMELO_SANITIZERS=ON -DTRAMELO_WERROR=ON -DTRAMELO_TESTS=ON -DTRAMELO_PCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

RUNTIME=$(mktemp -d)
trap 'rm -rf "$RUNTIME"' EXIT
export XDG_RUNTIME_DIR="$RUNTIME"
export XDG_DATA_HOME="$RUNTIME/data"
mkdir -p "$XDG_DATA_HOME"

exec dbus-run-session -- bash -c '
  echo -n "tramelo-tests" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1 || true
  cd "'"$BUILD"'" && ctest --output-on-failure -j "$(nproc)" --timeout 300
'
