#!/usr/bin/env bash
# Writes cmake/orden_arranque.ld: the functions of the client that run from its start to the main
# frame after a sign-in, which the Release link puts together at the front of the program. The
# loader and the kernel map code by whole blocks of the file, so start-up code spread over the
# whole program made nearly all of it resident; gathered, only its own blocks are.
# Run it again after larger changes to the start-up path (a function missing from the list only
# costs memory, never correctness). Needs valgrind; the client signs in against the local back end.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "orden_arranque.sh needs valgrind (apt-get install valgrind)"; exit 1; }
puerto="${BENCH_PUERTO:-8765}"
b=build-bench
# Valgrind names no function outside the program's .text: the profile is of a program linked
# without the order (the same functions, one section each).
cmake -S . -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAMELO_TESTS=OFF -DTRAMELO_BENCH=ON \
  -DTRAMELO_BASE_URL="http://127.0.0.1:${puerto}/api/" -DTRAMELO_ORDEN_ARRANQUE=OFF >/dev/null
cmake --build "$b" --target tramelo tramelo_backend tramelo_sonda -- -j"${BENCH_JOBS:-$(nproc)}"

tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"
  cmake -S . -B "$b" -DTRAMELO_ORDEN_ARRANQUE=ON >/dev/null' EXIT
"$b/tools/backend/tramelo_backend" --port "$puerto" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"

# The probe of the start-up benchmark types the sign-in (or, with TRAMELO_SONDA_GUARDADA, waits
# for the main frame the stored login opens) and ends the program on the main frame; what runs
# from its exit on is left out.
perfilar() {
  local salida=$1
  shift
  env HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/run" \
    DBUS_SESSION_BUS_ADDRESS="$bus" QT_QPA_PLATFORM=offscreen TZ="${TZ:-America/Lima}" \
    TRAMELO_SONDA_SALIDA="$tmp/$salida.txt" TRAMELO_SONDA_ACCESIBILIDAD=1 TRAMELO_SONDA_ESPERA_MS=3000 "$@" \
    valgrind --tool=callgrind --demangle=no --trace-children=yes --dump-before=_ZN16QCoreApplication4exitEi \
    --callgrind-out-file="$tmp/$salida.%p" \
    env LD_PRELOAD="$PWD/$b/tools/bench/libtramelo_sonda.so" "$PWD/$b/src/tramelo" >/dev/null 2>&1 || true
  grep -q '^fin 0' "$tmp/$salida.txt" 2>/dev/null || { echo "the client did not reach the main frame ($salida)"; exit 1; }
}

# The stored login needs a Secret Service: a private bus and a keyring unlocked for it, as in
# scripts/bench.sh. Without them only the typed sign-in is followed.
bus="unix:path=$tmp/sin-bus"
if command -v dbus-daemon >/dev/null && command -v gnome-keyring-daemon >/dev/null; then
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/run/bus" --print-address=1 \
    >"$tmp/bus.txt" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do
    [ -s "$tmp/bus.txt" ] && break
    sleep 0.1
  done
  bus=$(head -1 "$tmp/bus.txt")
  printf 'tramelo-bench' | env HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" DBUS_SESSION_BUS_ADDRESS="$bus" \
    gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
  perfilar tecleada TRAMELO_SONDA_USUARIO=12345678 TRAMELO_SONDA_CLAVE=Taller2025
  perfilar guardada TRAMELO_SONDA_GUARDADA=1
else
  perfilar tecleada TRAMELO_SONDA_USUARIO=12345678 TRAMELO_SONDA_CLAVE=Taller2025
fi

# Function names of the program in the profile (an id is named where it first appears, in a
# fn= or a cfn= line), as sections of -ffunction-sections. A complete-object constructor or
# destructor is an alias in the section of the base-object one.
awk -v programa="$PWD/$b/src/tramelo" '
  FNR == 1 { split("", objeto); split("", nombre); actual = "" }
  match($0, /^c?ob=\([0-9]+\)/) {
    id = substr($0, 1, RLENGTH); sub(/^c?ob=/, "", id)
    if (RLENGTH < length($0)) objeto[id] = substr($0, RLENGTH + 2)
    if ($0 ~ /^ob=/) actual = objeto[id]
    next
  }
  match($0, /^c?fn=\([0-9]+\)/) {
    id = substr($0, 1, RLENGTH); sub(/^c?fn=/, "", id)
    if (RLENGTH < length($0)) nombre[id] = substr($0, RLENGTH + 2)
    if ($0 !~ /^fn=/ || actual != programa) next
    n = nombre[id]
    sub(/\047[0-9]+$/, "", n)
    # Numbered clones vary from one link to the next: the pattern takes them all.
    sub(/\.(lto_priv|constprop|part|isra|cold)\.[0-9].*$/, "", n)
    if (n !~ /^[A-Za-z_][A-Za-z0-9_.$]*$/) next
    print n
    if (match(n, /[CD]1[EI]/)) print substr(n, 1, RSTART) "2" substr(n, RSTART + 2)
  }' "$tmp"/*.[0-9]*.1 | sort -u >"$tmp/funciones.txt"

{
  echo "/* Written by scripts/orden_arranque.sh: the code that runs from start to the main frame. */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.arranque :"
  echo "  {"
  echo "    *(.text.startup .text.startup.*)"
  while read -r f; do
    echo "    *(.text.$f .text.$f.*)"
  done <"$tmp/funciones.txt"
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} >cmake/orden_arranque.ld
echo "cmake/orden_arranque.ld: $(wc -l <"$tmp/funciones.txt") functions"
