# Reads CHANGELOG.md (the keep-a-changelog form) and writes its releases in another form:
#   awk -v format=appstream -v version=V -v date=D -f scripts/changelog.awk CHANGELOG.md
#     the <release> entries of the AppStream metainfo
#   awk -v format=debian -v version=V -v date=D -v maintainer="NAME <MAIL>" -f ... CHANGELOG.md
#     a Debian changelog
# When V is not one of the releases, the build is a snapshot: the [Unreleased] entries come first
# as release V of date D (a development release, UNRELEASED for Debian).

function flush_item() {
  if (item != "") {
    n = ++count[current]
    items[current, n] = item
    kinds[current, n] = kind
  }
  item = ""
}

/^## \[/ {
  flush_item()
  name = $2
  gsub(/[\[\]]/, "", name)
  current = name == "Unreleased" ? "" : name
  if (current != "") {
    order[++releases] = current
    dates[current] = $4
  }
  kind = ""
  next
}
/^### / { flush_item(); kind = substr($0, 5); next }
/^- / { flush_item(); item = substr($0, 3); next }
/^  +[^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
{ flush_item() }

function xml(text) {
  gsub(/&/, "\\&amp;", text)
  gsub(/</, "\\&lt;", text)
  gsub(/>/, "\\&gt;", text)
  while (match(text, /`[^`]*`/))
    text = substr(text, 1, RSTART - 1) "<code>" substr(text, RSTART + 1, RLENGTH - 2) "</code>" \
           substr(text, RSTART + RLENGTH)
  return text
}

function plain(text) {
  gsub(/`/, "", text)
  return text
}

function appstream(key, ver, day, type,    i, last) {
  printf "    <release version=\"%s\" date=\"%s\"%s>\n", ver, day, type == "" ? "" : " type=\"" type "\""
  print "      <description>"
  if (count[key] == 0) print "        <p>A build of the sources after the last release.</p>"
  last = "-"
  for (i = 1; i <= count[key]; i++) {
    if (kinds[key, i] != last) {
      if (last != "-") print "        </ul>"
      if (kinds[key, i] != "") printf "        <p>%s</p>\n", xml(kinds[key, i])
      print "        <ul>"
      last = kinds[key, i]
    }
    printf "          <li>%s</li>\n", xml(items[key, i])
  }
  if (last != "-") print "        </ul>"
  print "      </description>"
  print "    </release>"
}

# `first` and the words of `text`, wrapped at 78 columns with `indent` before each further line.
function wrap(first, text, indent,    words, n, i, line, out) {
  n = split(text, words, " ")
  line = first
  out = ""
  for (i = 1; i <= n; i++) {
    if (length(line) + 1 + length(words[i]) > 78 && line != first && line != indent) {
      out = out line "\n"
      line = indent
    }
    line = line " " words[i]
  }
  return out line
}

function rfc2822(day,    command, stamp) {
  command = "date -u -R -d " day
  command | getline stamp
  close(command)
  return stamp
}

function debian(key, ver, day, distribution,    i, text) {
  printf "horde-highway (%s) %s; urgency=medium\n\n", ver, distribution
  if (count[key] == 0) print "  * A build of the sources after the last release."
  for (i = 1; i <= count[key]; i++) {
    text = plain(items[key, i])
    if (kinds[key, i] != "") text = kinds[key, i] ": " text
    print wrap("  *", text, "   ")
  }
  printf "\n -- %s  %s\n\n", maintainer, rfc2822(day)
}

END {
  flush_item()
  snapshot = !(version in dates)
  if (format == "appstream") {
    if (snapshot) appstream("", version, date, "development")
    for (r = 1; r <= releases; r++) appstream(order[r], order[r], dates[order[r]], "")
  } else if (format == "debian") {
    if (snapshot) debian("", version, date, "UNRELEASED")
    for (r = 1; r <= releases; r++) debian(order[r], order[r], dates[order[r]], "stable")
  } else {
    print "changelog.awk: format must be appstream or debian" > "/dev/stderr"
    exit 2
  }
}
