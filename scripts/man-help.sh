#!/usr/bin/env bash
# The program's help as help2man reads it, for the man page: every command's usage in one
# synopsis, then each command that runs something with its description and options, then the
# options that every command takes. It is all the program's own --help, walked down its
# subcommands. Usage: HORDE_PROGRAM=path/to/horde-highway scripts/man-help.sh --help|--version
set -euo pipefail
program="${HORDE_PROGRAM:?HORDE_PROGRAM names the program}"
if [ "${1:-}" = "--version" ]; then exec "$program" --version; fi

# The subcommands that a command's help lists, one a line.
subcommands() {
  "$program" "$@" --help | awk '/^Subcommands:/ { on = 1; next } /^$/ { on = 0 } on && /^  [a-z]/ { print $1 }'
}

# Every command path that has no subcommands of its own, depth first in the help's order.
leaves() {
  local subs
  subs="$(subcommands "$@")"
  if [ -z "$subs" ]; then
    echo "$*"
    return
  fi
  local sub
  for sub in $subs; do leaves "$@" "$sub"; done
}

mapfile -t commands < <(for top in $(subcommands); do leaves "$top"; done)

"$program" --help | sed -n 2p
for command in "${commands[@]}"; do
  # shellcheck disable=SC2086  # a path is words
  echo "  or:  $("$program" $command --help | sed -n 's/^Usage: //p')"
done

for command in "${commands[@]}"; do
  echo
  echo "horde-highway $command:"
  # The description, then its positionals and options, less the ones that every command takes.
  # shellcheck disable=SC2086
  "$program" $command --help | awk '
    NR == 1 { print "  " $0; print ""; next }
    /^Usage:|^Positionals:|^Options:|^$/ { next }
    /^  -h,--help|^  --data-dir/ { skip = 1; next }
    /^  [^ ]/ { skip = 0 }
    !skip { print }'
done

echo
"$program" --help | sed -n '/^Options:/,/^$/p'
