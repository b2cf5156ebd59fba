#!/usr/bin/env bash
# --help and --version of the programs a player runs by hand: on stdout, status 0, nothing on
# stderr; an unknown option is a usage error on stderr.
set -u
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for program in "$@"; do
  name=$(basename "$program")
  "$program" --help >"$out" 2>"$err"
  [ $? -eq 0 ] && grep -q "^usage: $name" "$out" && grep -q "Exit status" "$out" && [ ! -s "$err" ] \
    || fail "$name --help prints its usage and exit statuses on stdout"
  "$program" --version >"$out" 2>"$err"
  [ $? -eq 0 ] && grep -q "^$name (Zorbs Voyra) [0-9]" "$out" && [ ! -s "$err" ] || fail "$name --version"
  "$program" --no-such-option >"$out" 2>"$err" </dev/null
  [ $? -eq 2 ] && grep -q "^usage: $name" "$err" || fail "$name refuses an unknown option with status 2"
done
echo ok
