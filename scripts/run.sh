#!/usr/bin/env bash
# Builds Tramelo and the local back end, starts the back end, runs Tramelo against it and stops
# the back end when Tramelo exits.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD=build
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target tramelo tramelo_backend

BACKEND_PID=""
if [ -x "$BUILD/tools/backend/tramelo_backend" ]; then
  "$BUILD/tools/backend/tramelo_backend" --port 8765 &
  BACKEND_PID=$!
  trap 'kill "$BACKEND_PID" 2>/dev/null || true' EXIT
  sleep 0.5
fi

"$BUILD/src/tramelo"
