#!/usr/bin/env bash
# Builds the sprite generator and redraws assets/sprites/*.png and the desktop icon in
# assets/icons/<size>/. Needs a C++ compiler and libstb-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -o "$out/make_sprites" scripts/sprites/make_sprites.cpp
mkdir -p assets/sprites assets/icons
"$out/make_sprites" assets/sprites assets/icons
