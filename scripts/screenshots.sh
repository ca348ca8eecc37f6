#!/usr/bin/env bash
# One picture per screen (loading, home, play, game over, level complete) of level 1, the home
# screen in another skin, and one picture per touch-controller demo, drawn offscreen by
# `horde-highway screenshot` and `horde-highway demo controllers`; under xvfb-run when there is no display.
# Usage: scripts/screenshots.sh [OUT_DIR] [BINARY]   (defaults: build/screenshots, build/release/...)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
bin="${2:-build/release/src/app/horde-highway}"
if [ ! -x "$bin" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target horde-highway
fi
mkdir -p "$out"
run=()
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
shot() {
  local name="$1"
  shift
  "${run[@]}" "$bin" screenshot --out "$out/$name.png" --level 1 "$@"
}
shot 1-loading --at 0.05
shot 2-home --at 1.5
shot 3-play --at 5 --press-play
shot 4-game-over --at 14 --press-play --bot idle
shot 5-level-complete --at 17 --press-play
shot 6-home-frost --at 1.5 --skin 2
"${run[@]}" "$bin" demo controllers --screenshots "$out"
