#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need.
# Only missing packages are installed; apt-get update runs once, and only when needed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libglm-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev libzip-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  gettext fonts-noto-cjk python3-fonttools  # the catalogs (msgfmt, xgettext) and the cut CJK fonts
  clang libclang-rt-14-dev  # the fuzz targets: clang and its libFuzzer and sanitizer runtimes
  help2man man-db           # the man page, made at build from the program's help, and its check
)
if [ "${HORDE_HEADLESS:-0}" != "1" ]; then
  packages+=(libsdl2-dev libgl-dev libopengl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xdotool xauth)
  # The validators of the desktop install (scripts/check-install.sh).
  packages+=(desktop-file-utils appstream)
fi

# The Debian package (make package): CPack finds the programs to scan with file, and lintian
# checks the result.
if [ "${HORDE_PACKAGE:-0}" = "1" ]; then
  packages+=(file lintian)
fi

# The browser build and its test (make web, make web-test): emscripten (which brings clang and
# binaryen), Debian's Chromium, node and npm. Only asked for the web targets, so that the two
# commands of the README stay quick.
if [ "${HORDE_WEB:-0}" = "1" ]; then
  packages+=(emscripten chromium fonts-dejavu-core libgl-dev libgtest-dev gettext fonts-noto-cjk python3-fonttools)
  # A node from elsewhere that carries its own npm (conflicting with Debian's) is used as it is.
  command -v npm > /dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
