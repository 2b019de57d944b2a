#!/usr/bin/env bash
# Builds the production list benchmark in Release (build-bench) and prints its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAMELO_TESTS=OFF -DTRAMELO_BENCH=ON >/dev/null
cmake --build build-bench --target tramelo_bench -- -j"${BENCH_JOBS:-$(nproc)}"
QT_QPA_PLATFORM=offscreen TZ="${TZ:-America/Lima}" ./build-bench/tools/bench/tramelo_bench
