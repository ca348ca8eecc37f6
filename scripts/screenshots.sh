#!/usr/bin/env bash
# One picture per screen (loading, home, play, game over, level complete, pause, settings) of
# level 1, the level-complete card of level 5 with two of its three stars, the home screen in
# another skin, the home screen's upgrades, the chest room, the chest room at its end, the pay-out,
# a level of each of the four places in play, the garage with a car for sale, and one picture per
# touch-controller demo, drawn offscreen by `horde-highway screenshot` and
# `horde-highway demo controllers`; under xvfb-run when there is no display.
# With --readme, the README's pictures are written to docs/ as well. With --lang LANG (a code of
# po/LINGUAS) every picture is in that language, in build/screenshots/LANG by default, with the
# settings' other pages, each garage page and the level whose name is the longest in it, so that
# the longest translation of each text shows; --text-size 125 or 150 sets the text size, and
# --colour-vision adds each picture as seen with protanopia and deuteranopia.
# Usage: scripts/screenshots.sh [--readme] [--lang LANG] [--text-size N] [--colour-vision] [OUT_DIR] [BINARY]
#   (defaults: build/screenshots, build/release/src/app/horde-highway)
set -euo pipefail
cd "$(dirname "$0")/.."
readme=0
lang=""
size=""
vision=0
while [ $# -gt 0 ]; do
  case "$1" in
    --readme) readme=1 ;;
    --lang) lang="$2"; shift ;;
    --text-size) size="$2"; shift ;;
    --colour-vision) vision=1 ;;
    *) break ;;
  esac
  shift
done
words=()
if [ -n "$lang" ]; then words+=(--lang "$lang"); fi
if [ -n "$size" ]; then words+=(--text-size "$size"); fi
out="${1:-build/screenshots${lang:+/$lang}${size:+-$size}}"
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
  "${run[@]}" "$bin" screenshot --out "$out/$name.png" --level 1 "${words[@]}" "$@"
}
# The campaign's bot buys, plays, opens chests and continues; level 3 ends in the chest room.
shot_campaign() {
  local name="$1"
  shift
  "${run[@]}" "$bin" screenshot --out "$out/$name.png" --campaign "${words[@]}" "$@"
}
shot 1-loading --at 0.05
shot 2-home --at 1.5
shot 3-play --at 5 --press-play
shot 4-game-over --at 14 --press-play --bot idle
shot 5-level-complete --at 17 --press-play
"${run[@]}" "$bin" screenshot --out "$out/5-level-complete-two-stars.png" --level 5 --at 40 --press-play "${words[@]}"
shot 6-pause --at 5 --press-play --menu pause
shot 7-settings --at 1.5 --menu settings
shot 8-home-frost --at 1.5 --skin 2
shot_campaign 9-home-upgrades --level 2 --coins 900 --at 1.7
shot_campaign 10-chest-room --level 3 --after chest-room --at 4.4
shot_campaign 10-chest-room-end --level 3 --after chest-room-end --at 1
shot_campaign 11-pay-out --level 3 --after pay-out --at 1.3
# Each place in play, a few seconds into a level of it, and the garage swaying a car for sale.
look() {
  "${run[@]}" "$bin" screenshot --out "$out/14-look-$1.png" --level "$2" --at 8 --press-play "${words[@]}"
}
look suburbs 5
look desert 16
look snow 26
look city 38
"${run[@]}" "$bin" screenshot --out "$out/15-garage.png" --level 4 --coins 9000 --garage 2 --at 2 "${words[@]}"
if [ -n "$lang$size" ]; then
  # The other pages of the settings, each vehicle's words, and the longest level name.
  shot 7-settings-access --at 1.5 --menu access
  shot 7-settings-controls --at 1.5 --menu controls
  for vehicle in 1 2 3 4; do shot "12-garage-$vehicle" --at 1.5 --garage "$vehicle"; done
  longest="$(/usr/bin/python3 - "${lang:-en}" <<'PY'
import glob, json, re, sys
names = [json.load(open(f, encoding="utf-8")).get("name", "") for f in sorted(glob.glob("data/levels/*.json"))]
words = {}
try:
    po = open(f"po/{sys.argv[1]}.po", encoding="utf-8").read()
    for context, msgid, msgstr in re.findall(r'msgctxt "(.*)"\nmsgid "(.*)"\nmsgstr "(.*)"', po):
        if context == "level name":
            words[msgid] = msgstr
except FileNotFoundError:
    pass
lengths = [len(words.get(name, name)) for name in names]
print(lengths.index(max(lengths)) + 1)
PY
)"
  "${run[@]}" "$bin" screenshot --out "$out/13-home-longest-level-name.png" --level "$longest" --at 1.5 "${words[@]}"
else
  "${run[@]}" "$bin" demo controllers --screenshots "$out"
fi
if [ "$vision" = 1 ]; then bash scripts/colour-vision.sh "$out"/*.png; fi
if [ "$readme" = 1 ]; then
  mkdir -p docs
  cp "$out/2-home.png" docs/home.png
  cp "$out/3-play.png" docs/play.png
  cp "$out/5-level-complete-two-stars.png" docs/level-complete.png
  cp "$out/4-game-over.png" docs/game-over.png
  for place in suburbs desert snow city; do cp "$out/14-look-$place.png" "docs/look-$place.png"; done
  cp "$out/15-garage.png" docs/garage.png
fi
