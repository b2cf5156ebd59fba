// Make Levels in the page: a level drawn by keys and with the mouse, undone with Ctrl+Z, saved
// and played (F9) in a folder of its own; its pack sent as a download and taken in by another
// browser's game from a chosen file and from a dropped one, and a hostile file refused there.
// ZV_PAGE names zorb.html.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;
const { screen, waitForText, choose } = browser;
const kPack = '/zorb/C/Backups/WEBPACK';

async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) {
    await page.keyboard.press(key);
    await page.waitForTimeout(30);
  }
}

// The level file's map line of row `row` (2 to 22), as the page's file system holds it.
async function mapRow(page, file, row) {
  const text = await page.evaluate((f) => {
    try { return window.Module.FS.readFile(f, { encoding: 'binary' }).reduce((s, b) => s + String.fromCharCode(b), ''); } catch (e) { return ''; }
  }, file);
  return text.split('\r\n')[row - 2] || '';
}

// The screen cell's centre on the page, for the mouse.
async function cellCentre(page, col, row) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (col - 0.5) * box.width / 80, y: box.y + (row - 0.5) * box.height / 25 };
}

test('a level is made, saved, played and sent as one file; another game takes it in', async (t) => {
  const download = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-sent-pack-'));
  t.after(() => fs.rmSync(download, { recursive: true, force: true }));
  let packFile = '';
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await choose(page, 'Make Levels');
    await waitForText(page, /Make Levels: which pack\?/);
    await choose(page, 'A new pack...');
    await waitForText(page, /Its name/);
    await page.keyboard.type('WEBPACK');
    await page.keyboard.press('Enter');
    await waitForText(page, /Make Levels: WEBPACK/);
    await page.keyboard.press('Enter');  // world 1: none yet, a new level
    await waitForText(page, /Checker: 4 faults/);

    // The four diamonds along the floor by keys, right of the start at 3,21.
    await press(page, 'ArrowRight', 2);
    await page.keyboard.type('W');
    await press(page, 'ArrowRight', 4);
    await page.keyboard.type('X');
    await press(page, 'ArrowRight', 4);
    await page.keyboard.type('Y');
    await press(page, 'ArrowRight', 4);
    await page.keyboard.type('Z');
    await waitForText(page, /Checker: sound/);
    // A wall with the mouse (it paints the last code painted: a "1", which Ctrl+Z takes back),
    // then undone.
    await page.keyboard.type('1');
    await press(page, 'Control+z');
    const from = await cellCentre(page, 30, 15);
    const to = await cellCentre(page, 40, 15);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
    await waitForText(page, /40,15 +"1" wall, green/);
    await press(page, 'Control+z');
    await waitForText(page, /Undone\./);
    // F5: the tunes, each played as the marker comes to it; Esc keeps the level's own.
    const quiet = await page.evaluate(() => window.Module.zvSoundPeak || 0);
    await press(page, 'F5');
    await waitForText(page, /Music: each plays as you come to it/);
    await press(page, 'ArrowDown');
    await page.waitForFunction((before) => (window.Module.zvSoundPeak || 0) > Math.max(before, 1000), quiet, { timeout: 5000 });
    await press(page, 'Escape');
    await waitForText(page, /Music BROOK\.MUS/);
    await press(page, 'F2');
    await waitForText(page, /Saved WEBPACK\\001LEV\.DAT\./);
    const floor = await mapRow(page, kPack + '/001LEV.DAT', 21);
    assert.strictEqual(floor.substr(0, 21), '3000W0000X0000Y0000Z0');
    assert.strictEqual((await mapRow(page, kPack + '/001LEV.DAT', 15)).indexOf('1'), -1, 'the stroke undone whole');

    // F9: played in a folder of its own, and back at the same place.
    const before = await page.evaluate(() => window.Module.FS.readdir('/zorb/C/Kelvane/Zorb').sort().join(','));
    await press(page, 'F9');
    await waitForText(page, /Time:/);
    await page.keyboard.press('Escape');
    await waitForText(page, /Wanna Quit\?/);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await waitForText(page, /Lost after /);
    assert.match((await screen(page))[0], /40,15 +"0" open ground/, "where the cursor was");
    assert.strictEqual(await page.evaluate(() => window.Module.FS.readdir('/zorb/C/Kelvane/Zorb').sort().join(',')), before,
                       'the game folder is not written');

    // Sent: the pack as one file, downloaded.
    await press(page, 'Escape');  // out of the editor (saved: nothing asked)
    await waitForText(page, /Make Levels: WEBPACK/);
    await press(page, 'Escape');
    await waitForText(page, /Make Levels: which pack\?/);
    await choose(page, 'Send a pack: export it as one file');
    await waitForText(page, /Send which pack\?/);
    const downloading = page.waitForEvent('download');
    await choose(page, 'Pack WEBPACK');
    const got = await downloading;
    assert.strictEqual(got.suggestedFilename(), 'WEBPACK.zvpack');
    packFile = path.join(download, 'WEBPACK.zvpack');
    await got.saveAs(packFile);
    await waitForText(page, /WEBPACK\.zvpack \(1 level, 1 tune and/);
  });
  assert.match(fs.readFileSync(packFile, 'latin1'), /^zorbs-voyra-pack 1\npack WEBPACK\n/);

  // Another browser's game: a hostile file refused, then the pack taken in from the chooser, and
  // again from a drop, which asks about the name now taken.
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    const hostile = path.join(download, 'EVIL.zvpack');
    fs.writeFileSync(hostile, 'zorbs-voyra-pack 1\npack EVIL\nmade now\nmusic ../../Kelvane/Zorb/zorb.sfx 3 0\nend\nabc');
    await choose(page, 'Make Levels');
    await choose(page, 'Take a pack in: import a .zvpack file');
    await waitForText(page, /Drop a \.zvpack file on the page/);
    await page.setInputFiles('#chooser', hostile);
    await waitForText(page, /Not taken in/);
    assert.match((await screen(page)).join("\n"), /plain 8\.3 file name/);
    await page.keyboard.press('Enter');
    await waitForText(page, /Make Levels: which pack\?/);
    assert.strictEqual(await page.evaluate(() => { try { window.Module.FS.stat('/zorb/C/Backups/EVIL'); return true; } catch (e) { return false; } }), false);

    await choose(page, 'Take a pack in: import a .zvpack file');
    await waitForText(page, /Drop a \.zvpack file on the page/);
    await page.setInputFiles('#chooser', packFile);
    await waitForText(page, /Pack taken in/);
    assert.strictEqual((await mapRow(page, kPack + '/001LEV.DAT', 21)).substr(0, 21), '3000W0000X0000Y0000Z0');

    // A drop of the same file: the name is taken, so it is asked about.
    await page.keyboard.press('Enter');
    await choose(page, 'Take a pack in: import a .zvpack file');
    await waitForText(page, /Drop a \.zvpack file on the page/);
    const bytes = fs.readFileSync(packFile).toString('base64');
    await page.evaluate((b64) => {
      const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], 'WEBPACK.zvpack'));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    await waitForText(page, /There is a pack WEBPACK already/);
    await page.keyboard.press('Escape');  // go back: nothing written
    await waitForText(page, /Make Levels: which pack\?/);

    // The pack the friend took in plays there: F9 on its world 1.
    await choose(page, 'Pack WEBPACK');
    await page.keyboard.press('Enter');
    await waitForText(page, /Checker: sound/);
    await press(page, 'F9');
    await waitForText(page, /Time:/);
  });
});
