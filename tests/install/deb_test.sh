#!/usr/bin/env bash
# make deb's package of this build: its control fields, and every file where the program table
# and the packaging put it, nothing else; lintian finds nothing to warn of, where it is here.
#   deb_test.sh BUILD SOURCE
set -u
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack makes the package"; }
deb=$(ls "$work"/zorbs-voyra_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "the package is named zorbs-voyra_VERSION_ARCH.deb"

version=$("$build/programs/zorb" --version | awk '{print $NF}')
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorbs-voyra ] || fail "Package: zorbs-voyra"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), the game says $version"
[ "$(field Section)" = games ] || fail "Section: games"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: this machine's"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "a Maintainer and a Description"
depends=$(field Depends)
for library in libncursesw6 libsdl2-2.0-0 libadplug zlib1g libstdc++6 console-data; do
  grep -q "$library" <<<"$depends" || fail "Depends names $library: $depends"
done
# Every library a packaged program links comes from a package Depends names.
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
for program in "$work"/tree/usr/lib/zorbs-voyra/*; do
  objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'
done | sort -u >"$work/needed"
[ -s "$work/needed" ] || fail "the packaged programs link no library at all"
owner() {  # the package holding a library file, under /lib or /usr/lib alike
  local file=$1 held
  for path in "$file" "/usr${file#/usr}" "${file#/usr}"; do
    held=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$held" ] && { echo "$held"; return; }
  done
}
while read -r soname; do
  file=$(ldconfig -p | awk -v name="$soname" '$1 == name {print $NF; exit}')
  [ -n "$file" ] || fail "$soname, which the programs link, is not on this machine"
  package=$(owner "$file")
  [ -n "$package" ] || fail "no package holds $file"
  tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$package" || fail "Depends names $package, which holds $soname: $depends"
done <"$work/needed"
if grep -qx 'libspeechd\.so\.[0-9]*' "$work/needed"; then
  [ "$(field Suggests)" = speech-dispatcher ] || fail "speech through speech-dispatcher suggests it: $(field Suggests)"
fi

dpkg-deb -c "$deb" | awk '{ if ($1 ~ /^l/) print $6, $7, $8; else print $6 }' | sed 's|^\./||' | sort >"$work/files"
expect() { grep -qxF "$1" "$work/files" || fail "the package holds $1"; }
while read -r name staged page installed what; do
  case "$name" in ''|'#'*) continue ;; esac
  case "$installed" in
    path) expect "usr/lib/zorbs-voyra/$name"; expect "usr/games/$name -> ../lib/zorbs-voyra/$name"; expect "usr/share/man/man6/$name.6.gz" ;;
    lib) expect "usr/lib/zorbs-voyra/$name"; grep -q "^usr/games/$name" "$work/files" && fail "$name is not on the PATH" ;;
    -) grep -q "/$name\$" "$work/files" && fail "$name is not installed" ;;
  esac
done <"$source/programs/program_table.txt"
for file in "$source"/data/*.DAT "$source"/data/*.MUS "$source"/data/*.CFG "$source"/data/zorb.sfx; do
  expect "usr/share/zorbs-voyra/$(basename "$file")"
done
for file in usr/share/applications/org.zorbsvoyra.ZorbsVoyra.desktop usr/share/metainfo/org.zorbsvoyra.ZorbsVoyra.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/org.zorbsvoyra.ZorbsVoyra.png usr/share/icons/hicolor/scalable/apps/org.zorbsvoyra.ZorbsVoyra.svg \
            usr/share/doc/zorbs-voyra/copyright usr/share/doc/zorbs-voyra/changelog.gz; do
  expect "$file"
done
stray=$(grep -v -E '^usr/(games|lib/zorbs-voyra|share/(zorbs-voyra|man/man6|applications|metainfo|icons/hicolor|doc/zorbs-voyra))(/|$)|^$|^usr/(lib|share|share/man|share/icons|share/doc)?/?$' "$work/files")
[ -z "$stray" ] || fail "files the package has no place for: $stray"
# Data the game only reads, programs only the owner may change.
dpkg-deb -c "$deb" | awk '$6 ~ /usr\/share\/zorbs-voyra\/./ && $1 != "-rw-r--r--" {bad=1} END {exit bad}' || fail "the shipped files are read-only to the player"

if command -v lintian >/dev/null 2>&1; then
  lintian "$deb" >"$work/lintian.log" 2>&1
  if grep -E '^(E|W):' "$work/lintian.log"; then fail "lintian warns of the package"; fi
else
  echo "lintian is not installed: its checks are left out"
fi
echo ok
