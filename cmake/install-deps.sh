#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, when any is missing.
#   install-deps.sh game   what building and playing the game needs (make play)
#   install-deps.sh        that and what the tests, benchmarks and fuzz targets need (make test)
#   install-deps.sh web    what the web page builds and is tested with (make web)
#   install-deps.sh deb    what the Debian package is made with (make deb)
set -euo pipefail
# libspeechd-dev: the spoken launcher and play through speech-dispatcher; CMake builds without it.
game_packages=(g++ cmake make pkg-config libncursesw5-dev libsdl2-dev libadplug-dev zlib1g-dev console-data python3
               libspeechd-dev)
deb_packages=(dpkg-dev)
test_packages=(googletest libgtest-dev libbenchmark-dev libvterm-dev kbd xvfb xauth libxtst6
               clang-14 libclang-rt-14-dev "${deb_packages[@]}" lintian desktop-file-utils appstream)
web_packages=(emscripten nodejs npm chromium dpkg-dev xz-utils cmake make python3 console-data gzip)
case "${1:-all}" in
  game) packages=("${game_packages[@]}") ;;
  all) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  deb) packages=("${deb_packages[@]}") ;;
  *) echo "usage: install-deps.sh [game|all|web|deb]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  # node and npm may come from a package that provides both under another name.
  case $p in nodejs) command -v node >/dev/null && continue ;; npm) command -v npm >/dev/null && continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
elif command -v sudo >/dev/null 2>&1; then
  echo "These packages need installing through sudo: ${missing[*]}"
  as_root=(sudo)
else
  echo "Cannot install ${missing[*]}: run as root, or install them with apt-get yourself." >&2
  exit 1
fi
# Passed through env so that sudo keeps it: console-data would otherwise ask for a keymap.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
