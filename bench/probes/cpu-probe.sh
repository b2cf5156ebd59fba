#!/usr/bin/env bash
# What the real runner costs while it waits (see probe.py and HACKING.md):
#   bench/probes/cpu-probe.sh [BUILD] [terminal|window|window-busy|window-stars|launcher|alt-enter|startup|replay|all]
# Plays world 1 from a copy of BUILD/game (default build/) with a fresh TEMP.DAT; `replay` times
# `zorbsim --replay` of the archive's 99-second demo (REPLAY_DEMO= another) against its start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
what=${2:-all}
world="${WORLD:-$build/programs/world}"
[ -x "$world" ] || { echo "cpu-probe.sh: $world is not built" >&2; exit 1; }
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp "$build"/game/* "$game/"
printf ' 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n' > "$game/TEMP.ORIG"
case $what in
  terminal) python3 "$here/probe.py" terminal-paused "$world" "$game" ;;
  window) python3 "$here/probe.py" window "$world" "$game" ;;
  window-busy) python3 "$here/probe.py" window-busy "$world" "$game" ;;
  window-stars) python3 "$here/probe.py" window-stars "$world" "$game" ;;
  launcher) python3 "$here/probe.py" launcher-window "$build/programs/zorb" "$game" ;;
  alt-enter) python3 "$here/probe.py" alt-enter "$world" "$build/programs/zorb" "$game" ;;
  startup) python3 "$here/probe.py" startup "$world" "$game" 30 ;;
  replay) python3 "$here/probe.py" replay "$build/programs/zorbsim" \
            "${REPLAY_DEMO:-$here/../../tests/demos/terminal-world01-out-of-time.zvdemo}" 50 ;;
  all)
    python3 "$here/probe.py" terminal-paused "$world" "$game"
    python3 "$here/probe.py" window "$world" "$game"
    python3 "$here/probe.py" launcher-window "$build/programs/zorb" "$game"
    python3 "$here/probe.py" startup "$world" "$game" 30
    ;;
  *) echo "usage: cpu-probe.sh [BUILD] [terminal|window|window-busy|window-stars|launcher|alt-enter|startup|replay|all]" >&2; exit 2 ;;
esac
