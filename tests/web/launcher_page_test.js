// The launcher's menus in the page, where the game cannot be left or uninstalled: Esc and Quit
// at the main menu go back to the title (the page never ends on a black screen), and the
// Controls and Level Packs boxes say what holds in a page; the files it ships are the data as
// it stands. ZV_PAGE names zorb.html, ZV_DATA_DIR the game's data.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;
const { screen, waitForText, choose } = browser;

test('the page\'s main menu is never left, and its boxes say what holds in a page', async (t) => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await t.test('Esc at the main menu shows the title, and a key brings the menu back', async () => {
      await page.keyboard.press('Escape');
      await waitForText(page, /press a key/);
      const title = (await screen(page)).join('\n');
      assert.doesNotMatch(title, /Main Menu|Quit the game/);
      await page.keyboard.press('x');
      await waitForText(page, /Main Menu/);
    });

    await t.test('Quit goes back to the title too', async () => {
      await choose(page, 'Quit');
      await waitForText(page, /press a key/);
      assert.doesNotMatch((await screen(page)).join('\n'), /Main Menu/);
      await page.keyboard.press('Enter');
      await waitForText(page, /Main Menu/);
    });

    await t.test('Controls name no key the page does not have', async () => {
      await page.keyboard.press('ArrowDown');  // from Quit round to New Game
      await waitForText(page, /► New Game/);
      await choose(page, 'Controls');
      await waitForText(page, /Full screen button/);
      const box = (await screen(page)).join('\n');
      assert.doesNotMatch(box, /F12|Ctrl\+C/);
      await page.keyboard.press('Enter');
      await waitForText(page, /Main Menu/);
    });

    await t.test('Level Packs lists the packs the browser keeps before the utility asks for one', async () => {
      await choose(page, 'Level Packs');
      await waitForText(page, /Your packs in C:\\Backups:/);
      const box = (await screen(page)).join('\n');
      assert.match(box, /ZVMain/);
      assert.match(box, /This page keeps them in the/);
      assert.doesNotMatch(box, /My Computer|\/zorb\//);
      await page.keyboard.press('Escape');
      await waitForText(page, /Main Menu/);
    });

    await t.test('the page ships every data file as it stands, never a copy of an older build', async () => {
      const names = fs.readdirSync(process.env.ZV_DATA_DIR).filter((name) => /\.(DAT|MUS|CFG|sfx)$/i.test(name));
      assert.ok(names.length > 10, 'the data files: ' + names);
      const shipped = await page.evaluate((names) => names.map((name) => {
        try {
          return Array.from(window.Module.FS.readFile('/ship/' + name));
        } catch (e) {
          return null;
        }
      }), names);
      names.forEach((name, i) => {
        assert.ok(shipped[i], name + ' is shipped');
        assert.deepStrictEqual(Buffer.from(shipped[i]), fs.readFileSync(path.join(process.env.ZV_DATA_DIR, name)), name);
      });
    });
  });
});
