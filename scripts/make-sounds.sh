#!/usr/bin/env bash
# Builds the sound synthesiser and rewrites assets/sounds/*.wav. Needs a C++ compiler only.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -o "$out/make_sounds" scripts/sounds/make_sounds.cpp
mkdir -p assets/sounds
"$out/make_sounds" assets/sounds
