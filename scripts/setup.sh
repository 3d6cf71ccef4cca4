#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the package checks and the screenshots need.
# (qt6-charts-dev finds its OpenGL module only with libqt6opengl6-dev, which it does not pull in.)
# Installs only what is missing, so running it again is cheap.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libcurl4-openssl-dev libturbojpeg0-dev libarchive-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
  libcli11-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth
  tidy
  lintian desktop-file-utils appstream
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
