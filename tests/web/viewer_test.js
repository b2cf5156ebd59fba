// The demo viewer in the page: a demo watched from the page's Demos is steered with the
// viewer's keys (its line beside the picture, a step that shows exactly the frame the native
// zorbsim snaps, a key that is not the viewer's doing nothing, Esc back to the list); the
// page opened with a demo's link (#watch=DATA, as zorbsim --link gives it) starts in the
// viewer, and a damaged link says so and opens the title; the Demos screen copies a link.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;
const nativeZorbsim = process.env.ZV_NATIVE_ZORBSIM;
const demo = path.join(process.env.ZV_DEMOS_DIR, 'page-world01-won.zvdemo');
const pageGame = '/zorb/C/Kelvane/Zorb';
const { waitForText, choose } = browser;

// The screen `zorbsim --replay DEMO --snap FRAME` writes, whole (text and colours).
function snapOf(frame) {
  const snaps = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-viewer-snaps-'));
  const run = spawnSync(nativeZorbsim, ['--replay', demo, '--snap', String(frame), '--snap-dir', snaps], { encoding: 'utf8' });
  assert.strictEqual(run.status, 0, run.stderr);
  return fs.readFileSync(path.join(snaps, 'frame-' + frame + '.txt'), 'utf8');
}

const frameOf = (line) => {
  const found = /frame (\d+)\//.exec(line || '');
  return found ? Number(found[1]) : -1;
};
const aside = (page) => page.evaluate(() => window.zorbAside());
async function asideShows(page, pattern) {
  await page.waitForFunction((s) => new RegExp(s).test(window.zorbAside() || ''), pattern.source, { timeout: 20000 });
}

async function toTheDemo(page) {
  const bytes = Array.from(fs.readFileSync(demo));
  await page.evaluate(({ dir, bytes }) => {
    window.Module.FS.mkdirTree(dir);
    window.Module.FS.writeFile(dir + '/watched.zvdemo', new Uint8Array(bytes));
  }, { dir: pageGame + '/Demos', bytes });
  await choose(page, 'Demos');
  await waitForText(page, /Enter watch/);
}

test('a demo watched in the page is steered with the viewer\'s keys, each step exactly the frame zorbsim snaps', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await toTheDemo(page);
    await page.keyboard.press('Enter');
    await asideShows(page, /► x1/);
    await page.keyboard.press(' ');
    await asideShows(page, /║ x1/);
    const paused = frameOf(await aside(page));
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((f) => /frame (\d+)\//.exec(window.zorbAside() || '') && Number(/frame (\d+)\//.exec(window.zorbAside())[1]) === f,
                               paused + 1, { timeout: 20000 });
    assert.strictEqual(await page.evaluate(() => window.zorbScreen()), snapOf(paused + 1), 'the frame stepped to, cell by cell');
    await page.keyboard.press('KeyX');  // no viewer key: nothing happens
    await page.keyboard.press('End');
    await page.waitForFunction(() => /frame (\d+)\/(\d+)/.exec(window.zorbAside() || '') &&
                                      /frame (\d+)\/(\d+)/.exec(window.zorbAside())[1] === /frame (\d+)\/(\d+)/.exec(window.zorbAside())[2],
                               null, { timeout: 20000 });
    await page.keyboard.press('Escape');
    await waitForText(page, /Enter watch/);  // back at the list
    assert.strictEqual(await aside(page), '', 'no line beside the menus');
  });
});

test('the page opened with a demo\'s link starts in the viewer, and a damaged one says so and opens the title', async () => {
  const link = spawnSync(nativeZorbsim, ['--link', demo], { encoding: 'utf8' });
  assert.strictEqual(link.status, 0, link.stderr);
  const fragment = link.stdout.trim();
  assert.match(fragment, /^#watch=[A-Za-z0-9_-]+$/);
  const context = await browser.launch(playwright);
  try {
    const page = await browser.openTab(context);
    await page.goto(pageUrl + fragment);
    await asideShows(page, /x1 .* frame \d+\//);
    await page.keyboard.press('Escape');
    await waitForText(page, /Main Menu/);
    await page.goto(pageUrl + fragment.slice(0, 40) + '$$' + fragment.slice(42));
    await page.reload();
    await waitForText(page, /The link holds no demo/);
    await page.keyboard.press('Enter');
    await waitForText(page, /Main Menu/);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close(context);
  }
});

test('the Demos screen copies the chosen demo\'s link, which opens it in the viewer', async () => {
  let copied = '';
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await toTheDemo(page);
    await page.keyboard.press('KeyL');
    await waitForText(page, /The link is copied/);
    copied = await page.evaluate(() => window.zorbCopiedLink);
  });
  assert.match(copied, /zorb\.html#watch=[A-Za-z0-9_-]+$/);
  const context = await browser.launch(playwright);
  try {
    const page = await browser.openTab(context);
    await page.goto(copied);
    await asideShows(page, /x1 .* frame \d+\//);
  } finally {
    await browser.close(context);
  }
});
