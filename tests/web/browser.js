// Shared by the browser tests: Debian's chromium driven by playwright-core, a fresh profile,
// and reading the page's screen and working its menus as a player does.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const assert = require('node:assert');
const { execFileSync } = require('child_process');

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('chromium is not on PATH (make web installs Debian\'s)');
}

// `options.viewport`: the page's size in CSS pixels (playwright's 1280x720 otherwise).
async function launch(playwright, options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-chromium-'));
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root gets no sandbox
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args, ...(options.viewport ? { viewport: options.viewport } : {}) });
  context.profile = profile;
  return context;
}

async function close(context) {
  await context.close();
  fs.rmSync(context.profile, { recursive: true, force: true });
}

function rows(dump) { return dump.split('\n--\n')[0].split('\n'); }
async function screen(page) { return rows(await page.evaluate(() => window.zorbScreen())); }
// Waits for the screen to show `pattern`, then a moment more: a menu drawn empties the keyboard
// buffer as it starts, as the launcher does, and a key pressed before that would be lost.
async function waitForText(page, pattern, timeout = 10000) {
  const source = pattern.source;
  try {
    await page.waitForFunction((s) => window.zorbScreen && new RegExp(s).test(window.zorbScreen()), source, { timeout });
  } catch (e) {
    throw new Error('the screen never showed ' + pattern + '; it shows:\n' + (await screen(page)).join('\n'));
  }
  await page.waitForTimeout(150);
}
// Moves a menu's marker down to `label` and picks it, checking each step on the screen.
async function choose(page, label) {
  const marked = new RegExp('► ' + label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
  for (let step = 0; step < 16 && !marked.test((await screen(page)).join('\n')); ++step) {
    await page.keyboard.press('ArrowDown');
    await page.waitForTimeout(150);
  }
  await waitForText(page, marked);
  await page.keyboard.press('Enter');
}

// A tab of `context` that keeps the script errors its page raises in `tab.errors`.
// Saves the game from the box after a level: into `slot` under the player's `name`.
async function saveAs(page, slot, name) {
  await choose(page, 'Save the game');
  await waitForText(page, /Save the game\?/);
  await choose(page, slot);
  await waitForText(page, /Your name/);
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
}

async function openTab(context, reuse = true) {
  const page = (reuse && context.pages()[0]) || await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  return page;
}

// Opens the page in a browser of its own (`options` as launch takes them), waits for the main
// menu and runs `body(page, context)`; any script error the page raised meanwhile fails the
// test. The browser goes whatever happens.
async function atMainMenu(playwright, url, body, options = {}) {
  const context = await launch(playwright, options);
  try {
    const page = await openTab(context);
    await page.goto(url);
    await waitForText(page, /Main Menu/);
    await body(page, context);
    assert.deepStrictEqual(page.errors, [], 'the page raised no script error');
  } finally {
    await close(context);
  }
}

// The player's cell in the playfield (rows 2 to 24 of the screen; the status line is row 1):
// { row, col } from 0, or null when it is not shown.
function playerCell(lines) {
  for (let r = 1; r < 24; ++r) {
    const at = [...lines[r]].indexOf('█');
    if (at >= 0) return { row: r, col: at };
  }
  return null;
}

// Writes the files the launcher keeps (name: text) into the page's game folder and waits until
// the store has them.
async function putGameFiles(page, files) {
  await page.evaluate(async (f) => {
    for (const [name, bytes] of Object.entries(f)) window.Module.FS.writeFile('/zorb/C/Kelvane/Zorb/' + name, bytes);
    await window.Module.zvStore.flush();
  }, files);
}

module.exports = { launch, close, openTab, atMainMenu, rows, screen, waitForText, choose, saveAs, playerCell, putGameFiles };
