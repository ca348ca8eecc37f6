#!/usr/bin/env bash
# Removes the files that `cmake --install` listed in its manifest, and the game's folders under
# share/ that are left empty. Usage: scripts/uninstall.sh [MANIFEST]
#   (default: build/release/install_manifest.txt, written by `make install`)
set -euo pipefail
cd "$(dirname "$0")/.."
manifest="${1:-build/release/install_manifest.txt}"
if [ ! -f "$manifest" ]; then
  echo "nothing to uninstall: $manifest is missing (it is written by make install)"
  exit 0
fi
removed=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
    removed=$((removed + 1))
  fi
done <"$manifest"
grep -o '^.*/share/horde-highway/' "$manifest" | sort -u | while IFS= read -r dir; do
  if [ -d "$dir" ]; then find "$dir" -depth -type d -empty -delete; fi
done
rm -f -- "$manifest"
echo "removed $removed files"
