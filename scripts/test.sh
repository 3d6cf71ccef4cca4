#!/usr/bin/env bash
# Installs what is missing, builds what the tests need and runs every test:
# once in an optimised build, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; checks the layout and the naming scheme
# (scripts/check-style.sh); builds the Debian package from the optimised build and runs
# Debian's checks on it; then runs each fuzz target for a bounded time. The sanitizer
# build is clang's (it compiles unoptimised code in half of GCC's time) and holds the fuzz
# targets too, so the model is compiled twice, not three times.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Paths inside the repository reach the compiler cache relative to it, so every clone and
# build folder shares the objects another one compiled.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DTAVROLAN_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
}

echo "== tests"
# Line tables are the debug information a test's backtrace needs; full debug information
# costs a fifth of the build's time, and the package strips it anyway.
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
echo "== layout and names"
bash scripts/check-style.sh build/test
echo "== the Debian package: lintian, desktop-file-validate, appstreamcli validate"
bash scripts/package-check.sh build/test
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# A folder an earlier version configured with GCC is made again for clang.
if [ -f build/sanitize/CMakeCache.txt ] &&
  ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' build/sanitize/CMakeCache.txt; then
  rm -rf build/sanitize
fi
CC=clang CXX=clang++ ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTAVROLAN_SANITIZE=ON -DTAVROLAN_FUZZ=ON
echo "== fuzz targets, 25 seconds each"
TAVROLAN_FUZZ_BUILD=build/sanitize bash scripts/fuzz.sh 25
