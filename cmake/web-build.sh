#!/usr/bin/env bash
# make web: the whole game as one page, BUILD/zorb.html, and zorbsim for node (BUILD/zorbsim.js).
# Installs Debian's emscripten (and chromium and npm for the browser tests),
# fetches the FM chip's cores (AdPlug) and zlib from Debian's own source packages into the build
# folder through a sources list kept there (the system's apt configuration is never changed),
# then builds with emcmake. Nothing fetched is committed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-web}
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=${JOBS:-2}

bash "$here/cmake/install-deps.sh" web

# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The sources: the same Debian archives the system installs from, as deb-src lines of our own.
apt_dir=$build/apt
fetch_source() {  # package, folder to unpack into
  local package=$1 into=$2
  [ -f "$into/.unpacked" ] && return 0
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/src"
  if [ ! -s "$apt_dir/sources.list" ]; then
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' | sort -u |
      while read -r uri release component; do
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $release $component"
      done >"$apt_dir/sources.list"
    [ -s "$apt_dir/sources.list" ] || { echo "make web: no Debian archive in apt's configuration" >&2; exit 1; }
  fi
  local apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
                  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
  [ -n "$(ls -A "$apt_dir/lists" 2>/dev/null | grep -v partial)" ] || apt-get "${apt_opts[@]}" update
  rm -rf "$apt_dir/src/$package"
  mkdir -p "$apt_dir/src/$package"
  # apt checks each file against the signed index; dpkg-source unpacks and applies Debian's patches.
  # The newest version first; where an archive serves no sources (a security mirror may not),
  # the release's own version.
  if ! (cd "$apt_dir/src/$package" && apt-get "${apt_opts[@]}" source "$package"); then
    local release
    release=$(awk '$4 !~ /-/ {print $4; exit}' "$apt_dir/sources.list")
    rm -rf "${apt_dir:?}/src/$package" && mkdir -p "$apt_dir/src/$package"
    (cd "$apt_dir/src/$package" && apt-get "${apt_opts[@]}" source "$package/$release")
  fi
  local unpacked
  unpacked=$(find "$apt_dir/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || { echo "make web: the source of $package did not unpack" >&2; exit 1; }
  rm -rf "$into"
  mv "$unpacked" "$into"
  touch "$into/.unpacked"
}
fetch_source adplug "$build/adplug"
fetch_source zlib "$build/zlib"

# The console font, unpacked, goes into the page (the page depends on it: written only when new).
gzip -dc /usr/share/consolefonts/default8x16.psf.gz >"$build/default8x16.psf.new"
if cmp -s "$build/default8x16.psf.new" "$build/default8x16.psf"; then
  rm "$build/default8x16.psf.new"
else
  mv "$build/default8x16.psf.new" "$build/default8x16.psf"
fi

emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DZV_ADPLUG_SOURCE="$build/adplug" -DZV_ZLIB_SOURCE="$build/zlib" -DZV_WEB_FONT="$build/default8x16.psf" >/dev/null
cmake --build "$build" -j "$jobs"
if [ ! -d "$build/node_modules/playwright-core" ]; then
  # The tests drive Debian's chromium; playwright's own browser download stays off.
  (cd "$build" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-save --no-audit --no-fund playwright-core@1 >/dev/null)
fi
ls -l "$build/zorb.html" "$build/site"
