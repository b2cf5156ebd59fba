#!/usr/bin/env bash
# The web build's tests (make web-test, part of make test): zorbsim in WebAssembly against the
# native one, and the page in headless chromium through playwright-core.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:-build}" && pwd)
web=$(cd "${2:-build-web}" && pwd)
export ZV_NATIVE_ZORBSIM=$native/programs/zorbsim
export ZV_WEB_ZORBSIM=$web/programs/zorbsim.js
export ZV_NATIVE_WORLD=$native/programs/world
export ZV_FIXTURES_DIR=$here/tests/fixtures
export ZV_DATA_DIR=$here/data
export ZV_LEVELS_DIR=$here/tests/levels
export ZV_DEMOS_DIR=$here/tests/demos
export ZV_PAGE=$web/zorb.html
export NODE_PATH=$web/node_modules
node --test "$here"/tests/web/*_test.js
