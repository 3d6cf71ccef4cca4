#!/usr/bin/env bash
# The layout and the naming scheme, kept by the test command; a fault fails it.
#   clang-format in check mode on every C++ file of the tree (a second or two);
#   clang-tidy's naming check (.clang-tidy) on the files changed since the last commit at
#   which the whole tree passed it (scripts/style-base), a few at a time on every core: over
#   the whole tree it takes minutes on a small machine. `--all` checks every file, and
#   `--record` then writes the current commit as the new base.
# The build folder (default build/test) must be configured and built: clang-tidy reads its
# compile_commands.json and the headers the build generates.
set -euo pipefail
cd "$(dirname "$0")/.."

all=0
record=0
build=build/test
for arg in "$@"; do
  case $arg in
    --all) all=1 ;;
    --record) all=1; record=1 ;;
    *) build=$arg ;;
  esac
done

sources() { git ls-files --cached --others --exclude-standard -- "$@" | grep -E '\.(cpp|h)$' || true; }
tree=(src tests tools bench fuzz)

mapfile -t files < <(sources "${tree[@]}")
echo "clang-format: ${#files[@]} files"
clang-format --dry-run --Werror "${files[@]}"

if [ "$all" = 1 ]; then
  mapfile -t units < <(sources "${tree[@]}" | grep -E '\.cpp$')
else
  base=$(cat scripts/style-base)
  # A changed header is checked through the source file of its name.
  mapfile -t units < <(
    { git diff --name-only "$base" -- "${tree[@]}"; git ls-files --others --exclude-standard -- "${tree[@]}"; } |
      sed -E 's/\.h$/.cpp/' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done | grep -E '\.cpp$' || true)
fi
# Only what the build compiles has a command line to check with.
mapfile -t units < <(for f in "${units[@]}"; do grep -q "\"file\": \".*/$f\"" "$build/compile_commands.json" && echo "$f"; done || true)
echo "clang-tidy naming: ${#units[@]} files"
if [ ${#units[@]} -gt 0 ]; then
  printf '%s\n' "${units[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
      --extra-arg=-Wno-unknown-warning-option 2>/dev/null
fi
if [ "$record" = 1 ]; then git rev-parse HEAD > scripts/style-base; fi
echo "style: ok"
