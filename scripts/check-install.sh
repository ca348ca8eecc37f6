#!/usr/bin/env bash
# Checks the desktop install of a release build: installs it into a temporary prefix, validates
# the launcher entry and the AppStream metainfo, looks for the man page, the completion and the
# copyright file, moves the prefix elsewhere and runs the program
# from yet another folder. It must find its levels, sounds, sprites and font beside itself.
# Usage: scripts/check-install.sh [BUILD_DIR]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
id=org.hordehighway.HordeHighway
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml"
for file in share/man/man6/horde-highway.6.gz share/bash-completion/completions/horde-highway \
            share/doc/horde-highway/copyright share/locale/de/LC_MESSAGES/horde-highway.mo \
            share/locale/ja/LC_MESSAGES/horde-highway.mo share/horde-highway/fonts/NotoSansCJKjp-Regular.ttf \
            share/horde-highway/fonts/NotoSansCJKsc-Bold.ttf; do
  [ -s "$work/prefix/$file" ] || { echo "$file is missing"; exit 1; }
done

mv "$work/prefix" "$work/moved"
game="$work/moved/bin/horde-highway"
share="$work/moved/share/horde-highway"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

"$game" validate >"$work/validate.log" 2>&1 || { cat "$work/validate.log"; exit 1; }
tail -n 1 "$work/validate.log" | grep -qF "read from $share/levels" || { echo "levels not found beside the program"; exit 1; }
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" SDL_DISKAUDIODELAY=1 \
  "$game" play --headless --audio --data-dir "$work/data" >"$work/play.log" 2>&1 || { cat "$work/play.log"; exit 1; }
grep -q "result=completed" "$work/play.log" || { cat "$work/play.log"; exit 1; }
grep -qF "sounds from $share/sounds" "$work/play.log" || { echo "sounds not found beside the program"; exit 1; }
[ -s "$work/sound.raw" ] || { echo "no sound was played"; exit 1; }

run=()
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
"${run[@]}" "$game" screenshot --out "$work/home.png" --at 1.5 --data-dir "$work/data" >"$work/shot.log" 2>&1 ||
  { cat "$work/shot.log"; exit 1; }
if grep -E "not found|cannot read font|cannot open" "$work/shot.log"; then exit 1; fi
[ -s "$work/home.png" ] || { cat "$work/shot.log"; exit 1; }
# In Japanese: the catalog and the cut font beside the program.
"${run[@]}" "$game" screenshot --out "$work/home-ja.png" --at 1.5 --lang ja --data-dir "$work/data" >"$work/shot.log" 2>&1 ||
  { cat "$work/shot.log"; exit 1; }
if grep -E "speaks English|lacks" "$work/shot.log"; then exit 1; fi
[ -s "$work/home-ja.png" ] || { cat "$work/shot.log"; exit 1; }
echo "install check passed: $(find "$work/moved" -type f | wc -l) files, run from another folder"
