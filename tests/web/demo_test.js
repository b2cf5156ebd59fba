// Demos across the desktop and the page: a game played in the native `world` in a terminal and
// recorded there plays in the page to the same end screen as `zorbsim --replay` gives, and a
// game played and recorded in the page replays exactly in the native zorbsim.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;
const nativeWorld = process.env.ZV_NATIVE_WORLD;
const nativeZorbsim = process.env.ZV_NATIVE_ZORBSIM;
const fixtures = process.env.ZV_FIXTURES_DIR;
const pageGame = '/zorb/C/Kelvane/Zorb';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `world /ZVR` in a fresh copy of the basic fixture, on a terminal of its own (script(1) gives
// it a pty), recording into Demos/: two steps, then the pause dialog answered Yes (the level
// ends lost). Returns the demo's path.
async function recordNativeGame() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-native-demo-'));
  fs.cpSync(path.join(fixtures, 'basic'), folder, { recursive: true });
  const env = { ...process.env, TERM: 'xterm-256color', ZORB_DISPLAY: 'terminal', ZORB_RECORD: 'Demos',
                SDL_AUDIODRIVER: 'dummy' };
  delete env.ZORB_REPLAY;
  const child = spawn('script', ['-qfec', `stty rows 25 cols 80; exec '${nativeWorld}' /ZVR`, '/dev/null'],
                      { cwd: folder, env, stdio: ['pipe', 'pipe', 'pipe'] });
  let shown = '';
  let errors = '';
  child.stdout.on('data', (d) => { shown += d; });
  child.stderr.on('data', (d) => { errors += d; });
  child.stdin.on('error', () => { /* world has ended: the status says why */ });
  const ended = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  // What the terminal was sent shows `text` (the game draws its words whole).
  const awaitShown = async (text) => {
    for (const until = Date.now() + 20000; !shown.includes(text); await sleep(20)) {
      if (Date.now() > until) throw new Error('world never showed ' + text + ': ' + errors);
    }
  };
  const type = async (keys) => {
    for (const [bytes, before] of keys) {
      await sleep(before);
      child.stdin.write(bytes);
    }
  };
  await awaitShown('Time:');
  await type([['\x1b[C', 300], ['\x1b[C', 170], ['\x1b', 900]]);
  await awaitShown('Quit');
  await type([['\x1b[D', 400], ['\r', 260]]);
  const status = await Promise.race([ended, sleep(60000).then(() => 'timed out')]);
  if (status === 'timed out') child.kill('SIGKILL');
  assert.strictEqual(status, 0, 'world ended with ' + status + ': ' + errors);
  const demos = fs.readdirSync(path.join(folder, 'Demos')).filter((n) => n.endsWith('.zvdemo'));
  assert.strictEqual(demos.length, 1, 'one demo recorded: ' + demos.join(', '));
  return path.join(folder, 'Demos', demos[0]);
}

// zorbsim --replay DEMO: its status, and the screen as play ended.
function replayNatively(demo) {
  const snaps = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-replay-snaps-'));
  const run = spawnSync(nativeZorbsim, ['--replay', demo, '--snap', 'end', '--snap-dir', snaps], { encoding: 'utf8' });
  const endFile = path.join(snaps, 'end.txt');
  return { status: run.status, errors: run.stderr, end: fs.existsSync(endFile) ? fs.readFileSync(endFile, 'utf8') : '' };
}

const { screen, waitForText, choose } = browser;
async function screenText(page) { return (await screen(page)).join('\n'); }

test('a demo recorded by the native world plays in the page to the end screen zorbsim --replay gives', async () => {
  const demo = await recordNativeGame();
  const native = replayNatively(demo);
  assert.strictEqual(native.status, 0, native.errors);
  assert.ok(native.end.length > 0, 'zorbsim wrote the end screen');

  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    const bytes = Array.from(fs.readFileSync(demo));
    await page.evaluate(({ dir, name, bytes }) => {
      window.Module.FS.mkdirTree(dir);
      window.Module.FS.writeFile(dir + '/' + name, new Uint8Array(bytes));
    }, { dir: pageGame + '/Demos', name: path.basename(demo), bytes });
    await choose(page, 'Demos');
    await waitForText(page, /Enter watch/);
    assert.match(await screenText(page), /lost/, 'the demo is listed with its outcome');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zorbLastRunScreen() !== '', null, { timeout: 60000 });
    assert.strictEqual(await page.evaluate(() => window.zorbLastRunScreen()), native.end);
    await waitForText(page, /Enter watch/);  // back at the list
  });
});

test('a game played in the page is recorded there and replays exactly in the native zorbsim', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await page.keyboard.press('Enter');  // New Game
    await waitForText(page, /Time:/, 20000);
    // Steps at uneven moments, then the pause dialog answered Yes: the level is lost.
    await page.keyboard.down('ArrowRight');
    await page.waitForTimeout(230);
    await page.keyboard.up('ArrowRight');
    await page.waitForTimeout(410);
    await page.keyboard.press('ArrowLeft');
    await page.waitForTimeout(700);
    await page.keyboard.press('Escape');
    await waitForText(page, /Wanna Quit\?/);
    await page.keyboard.press('ArrowLeft');
    await page.waitForTimeout(120);
    await page.keyboard.press('Enter');
    await page.waitForFunction((dir) => {
      try { return window.Module.FS.readdir(dir).some((n) => n.endsWith('.zvdemo')); } catch (e) { return false; }
    }, pageGame + '/Demos', { timeout: 30000 });
    const demos = await page.evaluate((dir) => window.Module.FS.readdir(dir).filter((n) => n.endsWith('.zvdemo')),
                                      pageGame + '/Demos');
    assert.strictEqual(demos.length, 1, 'one demo filed: ' + demos.join(', '));
    assert.match(demos[0], /^New Game - world 1 - .* - lost\.zvdemo$/);
    const bytes = await page.evaluate((file) => Array.from(window.Module.FS.readFile(file)), pageGame + '/Demos/' + demos[0]);
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-page-demo-')), demos[0]);
    fs.writeFileSync(file, Buffer.from(bytes));
    const native = replayNatively(file);
    assert.strictEqual(native.status, 0, native.errors);
  });
});
