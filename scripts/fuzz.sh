#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, seeded with
# real files of ours and every input that once failed.
#
#   bash scripts/fuzz.sh                 every target for 25 seconds
#   bash scripts/fuzz.sh 600 xml list    the named targets for 10 minutes each
#
# A finding stops the script with the failing input under build/fuzz/findings;
# once the fault is mended, the input goes into tests/fuzz/regressions/<target>/
# where the normal tests read it again.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-25}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(xml list database descriptor settings site myfigures)

# The test command hands over its sanitizer build, configured with the fuzz targets, in
# TAVROLAN_FUZZ_BUILD; on its own the script keeps a build of the model alone.
build=${TAVROLAN_FUZZ_BUILD:-build/fuzz}
if [ -z "${TAVROLAN_FUZZ_BUILD:-}" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVROLAN_FUZZ=ON -DTAVROLAN_GUI=OFF -DTAVROLAN_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The seeds of each target: files of ours that the reader meets.
seed_files() {
  case $1 in
    xml) echo tests/core/xml/*.xml tests/core/config/*.xml data/TVDATA.xml ;;
    list) echo tests/core/xml/army.xml tests/core/xml/inventory_empty.xml \
      tests/core/xml/trade_old.xml tests/core/xml/damaged_*.xml ;;
    database) echo tests/core/xml/figures.xml ;;
    descriptor) echo data/TVDATA.xml tests/core/xml/descriptor.xml ;;
    settings) echo tests/core/config/*.xml tests/core/xml/config.xml ;;
    site) echo tests/fuzz/seeds/site/* ;;
    myfigures) echo tests/fuzz/seeds/myfigures/* ;;
  esac
}

# The entries write their inputs to files as the program reads them, in a
# scratch folder removed at the end (also after a finding); in memory the
# syncs of every save cost nothing.
scratch_parent=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then scratch_parent=/dev/shm; fi
scratch=$(mktemp -d "$scratch_parent/tavrolan_fuzz_run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
for target in "${targets[@]}"; do
  seeds=$build/seeds/$target
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings" "tests/fuzz/regressions/$target"
  # shellcheck disable=SC2046
  cp $(seed_files "$target") "$seeds/"
  if [ "$target" = database ] || [ "$target" = xml ]; then
    # The shipped figure database, cut after its first twelve figures: whole
    # figures, small enough to mutate quickly.
    awk '/<\/fig>/ { n++ } { print } n == 12 { print "</heroclix>"; exit }' \
      data/HRCLXML.xml >"$seeds/figures-12.xml"
  fi
  log=$build/fuzz-$target.log
  if TMPDIR=$scratch "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -dict=tests/fuzz/xml.dict -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" "$seeds" "tests/fuzz/regressions/$target" >"$log" 2>&1; then
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    echo "fuzz $target: FINDING (log $log, input in $findings)"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
