#!/usr/bin/env bash
# Builds the production list benchmark in Release (build-bench) and prints its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAMELO_TESTS=OFF -DTRAMELO_BENCH=ON >/dev/null
cmake --build build-bench --target tramelo_bench -- -j"${BENCH_JOBS:-$(nproc)}"
QT_QPA_PLATFORM=offscreen TZ="${TZ:-America/Lima}" ./build-bench/tools/bench/tramelo_bench

# --- Start-up and memory -------------------------------------------------------------------
# The client and a bare window of its size, each started BENCH_RONDAS times in turn under a
# private virtual X display (offscreen where Xvfb is missing), the client signing in against the
# local back end, and once more from the login it stored (under a session bus of its own with an
# unlocked keyring). A probe preloaded into both programs takes the times and the memory from
# outside; the client holds no code for it. BENCH_PUERTO moves the back end off 8765.
bench_arranque() {
  local puerto="${BENCH_PUERTO:-8765}"
  cmake -S . -B build-bench -DTRAMELO_BASE_URL="http://127.0.0.1:${puerto}/api/" >/dev/null
  cmake --build build-bench --target tramelo tramelo_backend tramelo_sonda tramelo_bench_desnuda \
    tramelo_bench_pila tramelo_bench_arranque -- -j"${BENCH_JOBS:-$(nproc)}"
  local b=build-bench
  ARRANQUE_TMP=$(mktemp -d)
  ARRANQUE_PIDS=()
  trap 'for p in "${ARRANQUE_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$ARRANQUE_TMP"' EXIT
  local tmp=$ARRANQUE_TMP

  local plataforma=offscreen
  if command -v Xvfb >/dev/null; then
    local n
    for n in $(seq 180 240); do
      [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
      Xvfb ":${n}" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
      ARRANQUE_PIDS+=($!)
      local i
      for i in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${n}" ] && break
        sleep 0.1
      done
      if [ -e "/tmp/.X11-unix/X${n}" ]; then
        export DISPLAY=":${n}"
        plataforma=xcb
      fi
      break
    done
  fi
  "$b/tools/backend/tramelo_backend" --port "$puerto" >/dev/null 2>&1 &
  ARRANQUE_PIDS+=($!)
  sleep 0.5

  # A home of its own (preferences), no session bus (no stored login, no keyring prompts), and
  # Spanish dates as on a user's machine.
  mkdir -p "$tmp/home" "$tmp/run"
  chmod 700 "$tmp/run"
  local entorno=(HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/run"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/sin-bus" QT_QPA_PLATFORM="$plataforma" TZ="${TZ:-America/Lima}"
    TRAMELO_PILA_URL="http://127.0.0.1:${puerto}/api/")

  # The stored login needs a Secret Service: a private bus and a keyring unlocked for it.
  local bus=""
  if command -v dbus-daemon >/dev/null && command -v gnome-keyring-daemon >/dev/null; then
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/run/bus" --print-address=1 \
      >"$tmp/bus.txt" 2>/dev/null &
    ARRANQUE_PIDS+=($!)
    local i
    for i in $(seq 50); do
      [ -s "$tmp/bus.txt" ] && break
      sleep 0.1
    done
    bus=$(head -1 "$tmp/bus.txt")
    if [ -n "$bus" ]; then
      printf 'tramelo-bench' | env HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" DBUS_SESSION_BUS_ADDRESS="$bus" \
        gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
      ARRANQUE_PIDS+=($!)
      sleep 0.5
    fi
  fi
  env "${entorno[@]}" "$b/tools/bench/tramelo_bench_arranque" "$b/tools/bench/libtramelo_sonda.so" \
    "$b/tools/bench/tramelo_bench_desnuda" "$b/src/tramelo" "${BENCH_RONDAS:-7}" 12345678 Taller2025 \
    "$b/tools/bench/tramelo_bench_pila" ${bus:+"$bus"}

  # The heap the main frame holds, by owner: one more run of the client under heaptrack, stopped
  # on the main frame (what is held at that exit is what the frame holds).
  if ! dpkg-query -W -f='${Status}' heaptrack 2>/dev/null | grep -q "install ok installed"; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends heaptrack >/dev/null
  fi
  env "${entorno[@]}" LD_PRELOAD="$PWD/$b/tools/bench/libtramelo_sonda.so" TRAMELO_SONDA_SALIDA="$tmp/heap.txt" \
    TRAMELO_SONDA_USUARIO=12345678 TRAMELO_SONDA_CLAVE=Taller2025 TRAMELO_SONDA_SALIR_EN_PRINCIPAL=1 \
    heaptrack -o "$tmp/heap" "$b/src/tramelo" >/dev/null 2>&1 || true
  local datos
  datos=$(ls "$tmp"/heap.*[zg]* 2>/dev/null | grep -v '\.txt$' | head -1 || true)
  if [ -n "$datos" ] && heaptrack_print -f "$datos" --flamegraph-cost-type leaked -F "$tmp/pilas.txt" >/dev/null 2>&1; then
    "$b/tools/bench/tramelo_bench_arranque" --monticulo "$tmp/pilas.txt"
  else
    echo "heaptrack gave no data: the heap by owner is left out"
  fi
}
bench_arranque
