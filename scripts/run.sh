#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVROLAN_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target tavrolan
exec build/release/tavrolan "$@"
