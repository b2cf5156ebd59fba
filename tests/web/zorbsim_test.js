// zorbsim built for WebAssembly, run under node, against the native zorbsim: each shipped world
// won by its key script, and the event log, the screen dumps and TEMP.DAT must be the same bytes.
// ZV_NATIVE_ZORBSIM, ZV_WEB_ZORBSIM (the .js), ZV_DATA_DIR and ZV_LEVELS_DIR say where things are.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const nativeSim = process.env.ZV_NATIVE_ZORBSIM;
const webSim = process.env.ZV_WEB_ZORBSIM;
const dataDir = process.env.ZV_DATA_DIR;
const levelsDir = process.env.ZV_LEVELS_DIR;

function gameFolder(world) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorbsim-web-'));
  for (const name of fs.readdirSync(dataDir)) {
    if (/\.(DAT|MUS|CFG|sfx)$/.test(name)) fs.copyFileSync(path.join(dataDir, name), path.join(dir, name));
  }
  // The standing the launcher writes for this world: three lives, score 0, four hearts.
  fs.writeFileSync(path.join(dir, 'TEMP.DAT'), ' 3 \r\n ' + world + ' \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n');
  return dir;
}

function run(command, world, dir) {
  const args = [...command, '--dir', dir, '--keys', path.join(levelsDir, 'world' + world + '.keys'),
                '--max-frames', '2000', '--log', path.join(dir, 'run.log'), '--snap-dir', path.join(dir, 'snaps'),
                '--snap', '1', '--snap', '200', '--snap', '600', '--snap', 'end'];
  if (world === 10) args.push('--finale');
  const result = spawnSync(args[0], args.slice(1), { encoding: 'latin1', timeout: 240000 });
  return { status: result.status, stderr: result.stderr, error: result.error };
}

function files(dir) {
  const out = {};
  const walk = (at, rel) => {
    for (const name of fs.readdirSync(at).sort()) {
      const full = path.join(at, name);
      if (fs.statSync(full).isDirectory()) walk(full, rel + name + '/');
      else out[rel + name] = fs.readFileSync(full);
    }
  };
  walk(dir, '');
  return out;
}

for (let world = 1; world <= 10; ++world) {
  test('world ' + world + ' plays the same in WebAssembly as natively', () => {
    const nativeDir = gameFolder(world);
    const webDir = gameFolder(world);
    try {
      const native = run([nativeSim], world, nativeDir);
      const web = run([process.execPath, webSim], world, webDir);
      assert.strictEqual(native.status, 0, 'native zorbsim: ' + native.stderr);
      assert.strictEqual(web.status, 0, 'zorbsim under node: ' + (web.error || web.stderr));
      const expected = files(nativeDir);
      const got = files(webDir);
      assert.deepStrictEqual(Object.keys(got), Object.keys(expected));
      assert.ok(expected['snaps/end.txt'], 'no end screen was written');
      assert.match(expected['run.log'].toString('latin1'), / end won/);
      for (const name of Object.keys(expected)) {
        assert.ok(expected[name].equals(got[name]), name + ' differs');
      }
    } finally {
      fs.rmSync(nativeDir, { recursive: true, force: true });
      fs.rmSync(webDir, { recursive: true, force: true });
    }
  });
}
