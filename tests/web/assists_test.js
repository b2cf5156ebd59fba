// The assists in the page, in headless chromium: with Speech switched on in Options the live
// region says the game's own words (the flow the desktop's spoken launcher test plays), the
// palette chosen there draws the canvas, and play is announced. ZV_PAGE names zorb.html.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;

// Every text the live region is given from now on, in order, in window.heard.
async function listen(page) {
  await page.evaluate(() => {
    window.heard = [];
    new MutationObserver((records) => {
      for (const record of records) for (const node of record.addedNodes) window.heard.push(node.textContent);
    }).observe(document.getElementById('said'), { childList: true });
  });
}

// Presses `key`, then waits until the live region has said `text`.
async function pressAndHear(page, key, text) {
  await page.keyboard.press(key);
  try {
    await page.waitForFunction((t) => window.heard.includes(t), text, { timeout: 10000 });
  } catch (e) {
    throw new Error('never heard "' + text + '" after ' + key + '; heard: ' + JSON.stringify(await page.evaluate(() => window.heard)));
  }
}

// The canvas's colour in the middle of the screen cell at `row`, `col` (from 1), as 0xRRGGBB.
function cellColour(page, row, col) {
  return page.evaluate(([r, c]) => {
    const canvas = document.getElementById('screen');
    const x = Math.floor((c - 0.5) / 80 * canvas.width), y = Math.floor((r - 0.5) / 25 * canvas.height);
    const p = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }, [row, col]);
}

test('Speech switched on in Options says the launcher\'s screens and choices, and play', async (t) => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await listen(page);
    await t.test('the launcher\'s words, the flow the desktop\'s test plays', async () => {
      for (const key of ['ArrowDown', 'ArrowDown', 'Enter', 'ArrowUp']) {
        await page.keyboard.press(key);
        await page.waitForTimeout(150);
      }
      await browser.waitForText(page, /► Done/);
      for (const line of [/► Browser storage/, /► Import saved data/, /► Export saved data/, /► Speech: +OFF/]) {
        await page.keyboard.press('ArrowUp');
        await browser.waitForText(page, line);
      }
      await pressAndHear(page, 'Enter', 'Options, Speech: ON, 11 of 15');
      await pressAndHear(page, 'ArrowUp', 'Colours: VGA, 10 of 15');
      // The title's player, a block in cyan, under the menu: VGA's cyan, then the palette's.
      assert.strictEqual(await cellColour(page, 8, 40), 0x00AAAA);
      await pressAndHear(page, 'Enter', 'Colours: Deuteranopia, 10 of 15');
      await page.waitForTimeout(300);
      assert.strictEqual(await cellColour(page, 8, 40), 0x56B4E9, 'the canvas drawn in the palette chosen');
      await pressAndHear(page, 'ArrowUp', 'Speed: 100 %, 9 of 15');
      await pressAndHear(page, 'ArrowLeft', 'Speed: 90 %, 9 of 15');
      await pressAndHear(page, 'Escape', 'Main Menu, Options, 3 of 9');
      await pressAndHear(page, 'ArrowDown', 'Demos, 4 of 9');
      await pressAndHear(page, 'ArrowDown', 'Controls, 5 of 9');
      await pressAndHear(page, 'Enter', 'Controls. Walk left, Left. Walk right, Right. Climb up, or jump, Up. Climb down, Down. ' +
                         'Jump, Space. Throw left, A or Z. Throw up, S or X. Throw right, D or C. Music off and on, M. Pause, Esc. ' +
                         'Alt+Enter or the Full screen button switches full screen. press a key');
      await pressAndHear(page, 'Enter', 'Main Menu, Controls, 5 of 9');
      // A page is not quit: Esc goes to the title.
      await pressAndHear(page, 'Escape', 'Zorbs Voyra. Press a key');
      const heard = await page.evaluate(() => window.heard);
      const from = heard.indexOf('Options, Speech: ON, 11 of 15');
      assert.deepStrictEqual(heard.slice(from), [
        'Options, Speech: ON, 11 of 15', 'Colours: VGA, 10 of 15', 'Colours: Deuteranopia, 10 of 15', 'Speed: 100 %, 9 of 15',
        'Speed: 90 %, 9 of 15', 'Main Menu, Options, 3 of 9', 'Demos, 4 of 9', 'Controls, 5 of 9', heard[from + 8],
        'Main Menu, Controls, 5 of 9', 'Zorbs Voyra. Press a key',
      ], 'nothing else said meanwhile: the reading of the screen keeps quiet');
      await pressAndHear(page, 'Space', 'Main Menu, Controls, 5 of 9');
    });
    await t.test('play announced: the world, the pause dialog and its choices', async () => {
      for (const key of ['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp']) await page.keyboard.press(key);
      await browser.waitForText(page, /► New Game/);
      await pressAndHear(page, 'Enter', 'World 1');
      await browser.waitForText(page, /Time: 9\d/);
      await pressAndHear(page, 'Escape', 'Paused. Wanna quit? No, 1 of 2');
      await pressAndHear(page, 'ArrowRight', 'Yes, 2 of 2');
      await pressAndHear(page, 'ArrowLeft', 'No, 1 of 2');
      await pressAndHear(page, 'Enter', 'Play on');
    });
  });
});
