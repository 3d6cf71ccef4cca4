#!/usr/bin/env bash
# Builds the Debian package from an optimised build folder (the test build unless another is
# named) and runs Debian's own checks on what it ships: lintian with no error and no warning,
# desktop-file-validate on the menu entry and appstreamcli validate on the AppStream metadata.
# The test command calls it after the tests, so the package holds the very programs the tests
# ran and the build costs only the packaging. scripts/setup.sh installs the checkers.
#   bash scripts/package-check.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/test}

for tool in lintian desktop-file-validate appstreamcli dpkg-parsechangelog cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "package-check: $tool is missing; bash scripts/setup.sh installs it" >&2
    exit 1
  fi
done

if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVROLAN_BENCH=OFF >/dev/null
fi
case "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$dir/CMakeCache.txt")" in
  Release | RelWithDebInfo | MinSizeRel) ;;
  *) echo "package-check: $dir is not an optimised build; the package needs one" >&2; exit 1 ;;
esac
cmake --build "$dir" --target tavrolan tavrolan-tool tavrolan_package_files
rm -f "$dir"/tavrolan_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/tavrolan_*.deb)
echo "package-check: built $deb"

# The versions the package, its changelog and its release notes name must be one.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(dpkg-parsechangelog -l packaging/changelog -S Version)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' packaging/*.metainfo.xml | head -n 1)
if [ "$version" != "$changelog" ] || [ "$version" != "$release" ]; then
  echo "package-check: the package is $version, the changelog $changelog, the release notes $release" >&2
  exit 1
fi

lintian --fail-on error,warning "$deb"

# The files as the package installs them.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
# The metadata names the project's web site, which this machine need not reach.
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
echo "package-check: lintian, desktop-file-validate and appstreamcli validate passed"
