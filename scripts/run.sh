#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVROLAN_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target tavrolan
# The build's folder is made a program folder the way the installation wizard makes one (an
# empty figure database file marks it), so the program opens its main window at once; a
# bare executable anywhere else starts the wizard.
[ -e build/release/hcfigdata.xml ] || : > build/release/hcfigdata.xml
exec build/release/tavrolan "$@"
