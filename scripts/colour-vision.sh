#!/usr/bin/env bash
# Writes each picture as seen with protanopia and with deuteranopia beside it
# (NAME-protanopia.png, NAME-deuteranopia.png), to check that no cue of the game rests on red
# against green alone. Usage: scripts/colour-vision.sh PICTURE.png...
set -euo pipefail
cd "$(dirname "$0")/.."
tool="$(mktemp -d)"
trap 'rm -rf "$tool"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -o "$tool/simulate" scripts/colour-vision/simulate.cpp
for picture in "$@"; do
  case "$picture" in *-protanopia.png | *-deuteranopia.png) continue ;; esac
  "$tool/simulate" "$picture" "${picture%.png}"
done
