// The page's keys and what a screen reader hears, in headless chromium: the touch pad under the
// player's key bindings, a letter key of a Cyrillic layout throwing by its place, and the
// status line, a menu's move and the pause dialog as they are said. ZV_PAGE names zorb.html.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;
const { screen, waitForText, playerCell, putGameFiles } = browser;

const said = (page) => page.evaluate(() => document.getElementById('said').textContent);
const waitToHear = (page, pattern) => page.waitForFunction((s) => new RegExp(s).test(document.getElementById('said').textContent),
                                                           pattern.source, { timeout: 5000 })
  .catch(async () => { throw new Error('never heard ' + pattern + '; heard: ' + await said(page)); });

// Starts a new game and waits for world 1 in play.
async function newGame(page) {
  await page.keyboard.press('Enter');
  await waitForText(page, /World: 1/);
  await waitForText(page, /Time: 9\d/);
}

// Holds a touch pad button for `ms` and lets it go; what the player's cell did meanwhile:
// where it ended and the highest row it reached.
async function holdPad(page, key, ms) {
  const button = '#pad button[data-key="' + key + '"]';
  const start = playerCell(await screen(page));
  let highest = start.row;
  await page.dispatchEvent(button, 'pointerdown', { pointerId: 3 });
  const until = Date.now() + ms;
  while (Date.now() < until) {
    await page.waitForTimeout(40);
    const cell = playerCell(await screen(page));
    if (cell) highest = Math.min(highest, cell.row);
  }
  await page.dispatchEvent(button, 'pointerup', { pointerId: 3 });
  await page.waitForTimeout(300);
  return { start, end: playerCell(await screen(page)), highest };
}

test('the touch pad acts under the player\'s key bindings', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    // The walks swapped and Jump on J: the pad's buttons keep their actions all the same.
    await putGameFiles(page, { 'Launcher.CFG': 'keys=walk-left=Right walk-right=Left jump=J\r\n' });
    await page.reload();
    await waitForText(page, /Main Menu/);
    await page.evaluate(() => window.dispatchEvent(new Event('touchstart')));
    await newGame(page);
    const right = await holdPad(page, 'Right', 700);
    assert.ok(right.end.col >= right.start.col + 3, 'the pad\'s right walks right: ' + JSON.stringify(right));
    const left = await holdPad(page, 'Left', 700);
    assert.ok(left.end.col <= left.start.col - 3, 'the pad\'s left walks left: ' + JSON.stringify(left));
    const jump = await holdPad(page, ' ', 400);
    assert.ok(jump.highest < jump.start.row, 'the pad\'s Jump jumps: ' + JSON.stringify(jump));
    // In the pause dialog the pad's arrows and Enter answer as typed.
    await page.keyboard.press('Escape');
    await waitForText(page, /No {5}Yes/);
    await page.dispatchEvent('#pad button[data-key="Enter"]', 'pointerdown', { pointerId: 4 });
    await page.dispatchEvent('#pad button[data-key="Enter"]', 'pointerup', { pointerId: 4 });
    await page.waitForFunction(() => !/Wanna Quit\?/.test(window.zorbScreen()));
  });
});

test('a screen reader hears the status line, the throw by a Cyrillic key and the pause dialog', async (t) => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await newGame(page);
    await t.test('the status line says the hearts and the bombs', async () => {
      await waitToHear(page, /^hearts 4 of 4, score 0, bombs 5, world 1, time 9\d/);
    });
    await t.test('a Cyrillic layout\'s ф (where a is) throws left', async () => {
      await page.evaluate(() => {
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ф', code: 'KeyA' }));
        window.dispatchEvent(new KeyboardEvent('keyup', { key: 'ф', code: 'KeyA' }));
      });
      await waitForText(page, /ó x +4 /);
      await waitToHear(page, /^hearts \d of 4, score \d+, bombs 4, world 1, time \d+$/);
    });
    await t.test('the pause dialog says its chosen button first, and the next after a move', async () => {
      await page.keyboard.press('Escape');
      await waitToHear(page, /Paused\. Wanna Quit\? No, chosen, Yes$/);
      await page.keyboard.press('ArrowRight');
      await waitToHear(page, /^Yes, chosen, No$/);
      await page.keyboard.press('ArrowLeft');
      await waitToHear(page, /^No, chosen, Yes$/);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !/Wanna Quit\?/.test(window.zorbScreen()));
    });
  });
});
