// The demo archive (tests/demos) replayed by zorbsim built for WebAssembly, under node: every
// demo must reach the very end it recorded, as it does in the native zorbsim.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const webSim = process.env.ZV_WEB_ZORBSIM;
const archive = process.env.ZV_DEMOS_DIR;

for (const name of fs.readdirSync(archive).filter((n) => n.endsWith('.zvdemo')).sort()) {
  test(name + ' replays to its end in WebAssembly', () => {
    const run = spawnSync(process.execPath, [webSim, '--replay', path.join(archive, name)], { encoding: 'utf8', timeout: 120000 });
    assert.strictEqual(run.status, 0, 'zorbsim under node: ' + (run.error || run.stderr));
  });
}
