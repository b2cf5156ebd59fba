#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the desktop's own validators see them; where a
# validator is not installed the test is skipped (status 77).
#   validate_test.sh desktop|metainfo FILE
set -u
case "$1" in
  desktop) tool=desktop-file-validate; args=("$2") ;;
  metainfo) tool=appstreamcli; args=(validate --no-net "$2") ;;
  *) echo "usage: validate_test.sh desktop|metainfo FILE" >&2; exit 2 ;;
esac
command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
"$tool" "${args[@]}" || { echo "FAIL: $tool finds fault with $2"; exit 1; }
echo ok
