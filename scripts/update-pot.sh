#!/usr/bin/env bash
# Renews po/horde-highway.pot from the sources (xgettext, keywords Tr, TrC, TrN and TrMark), the
# level files' names (context "level name"), the themes' places and the kinds' names and lines,
# then merges it into every po/LANG.po (msgmerge), so that a translator finds the new texts there,
# untranslated.
# Usage: scripts/update-pot.sh [OUT.pot]   (with OUT, only writes that template and merges nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-po/horde-highway.pot}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$work/sources"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrC:1c,2 --keyword=TrN:1,2 \
  --keyword=TrMark --add-comments=TRANSLATORS: --package-name=horde-highway --msgid-bugs-address=- \
  --files-from="$work/sources" -o "$work/code.pot"

# Each level's name, once, in the order of the levels; then the places of the themes file and the
# names and lines of the kinds file.
/usr/bin/python3 - "$work/levels.po" data/themes.json data/kinds.json data/levels/*.json <<'PY'
import json, sys
seen, out = set(), open(sys.argv[1], "w", encoding="utf-8")
out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
def entry(path, context, text):
    if text and (context, text) not in seen:
        seen.add((context, text))
        text = text.replace("\\", "\\\\").replace('"', '\\"')
        out.write(f'#: {path}\nmsgctxt "{context}"\nmsgid "{text}"\nmsgstr ""\n\n')
themes, kinds, levels = sys.argv[2], sys.argv[3], sys.argv[4:]
for path in levels:
    entry(path, "level name", json.load(open(path, encoding="utf-8")).get("name", ""))
for theme in json.load(open(themes, encoding="utf-8")).get("themes", {}).values():
    entry(themes, "place name", theme.get("place", ""))
data = json.load(open(kinds, encoding="utf-8"))
for kind in list(data.get("zombies", {}).values()) + list(data.get("obstacles", {}).values()):
    entry(kinds, "kind name", kind.get("name", ""))
    entry(kinds, "kind blurb", kind.get("blurb", ""))
PY
msgcat --use-first "$work/code.pot" "$work/levels.po" -o "$work/all.pot"
# msgcat drops the template's header flags; the template keeps xgettext's header.
sed -i 's/^"Content-Type: text\/plain; charset=CHARSET\\n"$/"Content-Type: text\/plain; charset=UTF-8\\n"/' "$work/all.pot"
cp "$work/all.pot" "$out"
if [ $# -gt 0 ]; then exit 0; fi
while read -r lang; do
  case "$lang" in '#'* | '') continue ;; esac
  if [ -f "po/$lang.po" ]; then
    msgmerge --quiet --update --backup=none --previous "po/$lang.po" "$out"
    msgattrib --no-obsolete -o "po/$lang.po" "po/$lang.po"  # texts the game no longer has
  fi
done < po/LINGUAS
