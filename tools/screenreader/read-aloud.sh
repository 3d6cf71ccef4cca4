#!/usr/bin/env bash
# Reads the program over the accessibility bus as a screen reader would, under a virtual
# display: browses the master list, adds a figure to the inventory with the keyboard and reads
# its dial. Needs xvfb, at-spi2-core and python3-pyatspi. Usage: read-aloud.sh PROGRAM
set -euo pipefail
Program=$(readlink -f "${1:?usage: read-aloud.sh PROGRAM}")
Here=$(cd "$(dirname "$0")" && pwd)
Folder=$(mktemp -d)
trap 'rm -rf "$Folder"' EXIT
cp "$Program" "$Folder/tavrolan"
export Folder Here
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  Bus=$!
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$Folder/tavrolan" &
  App=$!
  sleep 4
  /usr/bin/python3 "$Here/read_aloud.py"; Result=$?
  kill $App $Bus 2>/dev/null || true
  exit $Result'
