// The page in headless chromium, opened from disk as a player would: a new game started with
// keys, world 1 shown, the player walking while an arrow key is held, the pause dialog opened
// and closed, world 1 won (its key script, zorbsim's winning one, played in the page), the
// game saved, and after a reload the saved game still there. ZV_PAGE names zorb.html.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;
const levelsDir = process.env.ZV_LEVELS_DIR;

const { rows, screen, waitForText, choose } = browser;

// The player's column in the playfield (rows 2 to 24 of the screen; the status line is row 1).
function playerColumn(lines) {
  for (let r = 1; r < 24; ++r) {
    const at = [...lines[r]].indexOf('█');
    if (at >= 0) return at;
  }
  return -1;
}

test('the page plays a new game, pauses, saves and keeps the save across a reload', async (t) => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    assert.match((await screen(page)).join('\n'), /New Game/);
    // Browsers allow no sound before a key or a touch: the first screen asks for one.
    assert.strictEqual(await page.evaluate(() => document.getElementById('hint').textContent), 'press a key');

    await t.test('a screen reader hears the menu\'s marked choice first', async () => {
      // The menu is said as it comes; then a move says the new choice before the old one.
      await page.waitForFunction(() => /New Game, chosen/.test(document.getElementById('said').textContent));
      await page.keyboard.press('ArrowDown');
      await page.waitForFunction(() => /^Load Game, chosen\. New Game$/.test(document.getElementById('said').textContent));
      await page.keyboard.press('ArrowUp');
      await waitForText(page, /► New Game/);
    });

    await t.test('New Game shows world 1', async () => {
      await page.keyboard.press('Enter');
      await waitForText(page, /World: 1/);
      await waitForText(page, /Time: 9\d/);
      // The level is drawn as it starts: its walls whole, the player at the left.
      await waitForText(page, /\n▒{78} {2}\n/);
      const lines = await screen(page);
      assert.match(lines[1], /^▒{78} {2}$/, 'the level\'s top wall');
      assert.match(lines[20], /^▒▓{76}▒ {2}$/, 'the level\'s floor');
      assert.ok(playerColumn(lines) >= 0, 'the player is shown');
      // The screen's text for screen readers follows it, the status line said.
      await page.waitForFunction(() => /World: 1/.test(document.getElementById('text').textContent));
      assert.match(await page.evaluate(() => document.getElementById('said').textContent), /\w/);
    });

    await t.test('the first key starts the sound: the chip and the speaker reach the AudioWorklet', async () => {
      await page.waitForFunction(() => window.Module.zvSoundOutput === 'AudioWorklet');
      await page.keyboard.press('Space');  // a jump sounds its effect
      await page.waitForFunction(() => window.Module.zvSoundPeak > 1000, null, { timeout: 5000 });
    });

    await t.test('a held arrow key walks the player', async () => {
      const before = playerColumn(await screen(page));
      await page.keyboard.down('ArrowRight');
      await page.waitForTimeout(700);
      await page.keyboard.up('ArrowRight');
      await page.waitForTimeout(200);
      const after = playerColumn(await screen(page));
      assert.ok(after >= before + 3, 'the player went from column ' + before + ' to ' + after);
      // Let go, the player stops: no backlog of repeats walks on.
      await page.waitForTimeout(400);
      assert.strictEqual(playerColumn(await screen(page)), after);
    });

    await t.test('Esc opens the pause dialog and Enter on No closes it', async () => {
      await page.keyboard.press('Escape');
      await waitForText(page, /Wanna Quit\?/);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !/Wanna Quit\?/.test(window.zorbScreen()));
      await waitForText(page, /Time: +\d+/);
      const time = (await screen(page))[0].match(/Time: +(\d+)/);
      // The clock goes on: play has resumed.
      await page.waitForFunction((t0) => {
        const m = window.zorbScreen().match(/Time: +(\d+)/);
        return m && Number(m[1]) < t0;
      }, Number(time[1]), { timeout: 5000 });
    });

    await t.test('a hidden tab pauses the game as Esc does; in the dialog nothing more is pressed', async () => {
      const hide = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await hide(true);
      await waitForText(page, /Wanna Quit\?/);
      await hide(false);
      // The choices come at the dialog's first poll that ends, within a tick of the page's
      // clock going on (a poll that finds no key waits for one or for the next tick).
      await waitForText(page, /No {5}Yes/);
      const dialog = (await screen(page)).join('\n');
      await hide(true);
      await page.waitForTimeout(600);
      await hide(false);
      await page.waitForTimeout(300);
      assert.strictEqual((await screen(page)).join('\n'), dialog, 'the dialog stays as it was');
      await page.keyboard.press('Enter');  // No: back to play
      await page.waitForFunction(() => !/Wanna Quit\?/.test(window.zorbScreen()));
    });

    // Walks the player with `hold` pressed for a while and let go, and says how far it went.
    async function walked(hold, release) {
      const before = playerColumn(await screen(page));
      await hold();
      await page.waitForTimeout(700);
      await release();
      await page.waitForTimeout(300);
      return playerColumn(await screen(page)) - before;
    }

    await t.test('the touch pad appears on a touch and its arrow walks the player', async () => {
      await page.evaluate(() => window.dispatchEvent(new Event('touchstart')));
      assert.ok(await page.evaluate(() => document.getElementById('pad').classList.contains('on')));
      const button = '#pad button[data-key="Left"]';
      const moved = await walked(() => page.dispatchEvent(button, 'pointerdown', { pointerId: 7 }),
                                 () => page.dispatchEvent(button, 'pointerup', { pointerId: 7 }));
      assert.ok(moved <= -3, 'the player went ' + moved + ' columns');
    });

    await t.test('a gamepad walks the player with its d-pad, pauses with Start and picks with A', async () => {
      // A standard pad whose d-pad right (button 15) is down until let go.
      await page.evaluate(() => {
        const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
        window.zvTestPad = { index: 0, buttons, axes: [0, 0, 0, 0] };
        navigator.getGamepads = () => [window.zvTestPad];
        window.dispatchEvent(new Event('gamepadconnected'));
      });
      const moved = await walked(() => page.evaluate(() => { window.zvTestPad.buttons[15].pressed = true; }),
                                 () => page.evaluate(() => { window.zvTestPad.buttons[15].pressed = false; }));
      assert.ok(moved >= 3, 'the player went ' + moved + ' columns');
      // Start is Esc in play; in the pause dialog A picks (Enter) what is marked, No.
      const tap = async (button) => {
        await page.evaluate((b) => { window.zvTestPad.buttons[b].pressed = true; }, button);
        await page.waitForTimeout(150);
        await page.evaluate((b) => { window.zvTestPad.buttons[b].pressed = false; }, button);
      };
      await tap(9);
      await waitForText(page, /Wanna Quit\?/);
      await tap(0);
      await page.waitForFunction(() => !/Wanna Quit\?/.test(window.zorbScreen()));
    });

    await t.test('world 1 won through its key script, then saved', async () => {
      // Quit this game (Yes in the pause dialog): game over, and back to the menu.
      await page.keyboard.press('Escape');
      await waitForText(page, /Wanna Quit\?/);
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Enter');
      await waitForText(page, /GAME OVER/, 20000);
      await page.keyboard.press('Enter');
      await waitForText(page, /Main Menu/);
      const script = fs.readFileSync(path.join(levelsDir, 'world1.keys'), 'utf8');
      assert.match(await page.evaluate(() => window.zorbPlayScript('1 Sideways', 1)), /unknown key 'Sideways'/);
      assert.strictEqual(await page.evaluate((s) => window.zorbPlayScript(s, 1), script), '');
      await page.keyboard.press('Enter');  // New Game
      await waitForText(page, /World 1 cleared!/, 60000);
      await browser.saveAs(page, 'File-A', 'Tester');
      await waitForText(page, /World 2 waits in/);
    });

    await t.test('after a reload Load Game finds the saved game', async () => {
      await page.waitForTimeout(300);  // the store is written right after the save
      await page.reload();
      await waitForText(page, /Main Menu/);
      await choose(page, 'Load Game');
      await waitForText(page, /File-A  Tester +world 2 /);
    });

    await t.test('Clear saved data asks first, then the saves are gone, also after a reload', async () => {
      await page.keyboard.press('Escape');
      await waitForText(page, /Main Menu/);
      await choose(page, 'Clear saved data');
      await waitForText(page, /Clear saved data\?/);
      await page.keyboard.press('Escape');  // No
      await waitForText(page, /Main Menu/);
      await choose(page, 'Load Game');
      await waitForText(page, /File-A  Tester +world 2 /);
      await page.keyboard.press('Escape');
      await waitForText(page, /Main Menu/);
      await choose(page, 'Clear saved data');
      await choose(page, 'Yes, clear it');
      await waitForText(page, /Saves, settings and packs cleared/);
      await page.keyboard.press('Enter');
      await page.waitForTimeout(300);
      await page.reload();
      await waitForText(page, /Main Menu/);
      await choose(page, 'Load Game');
      await waitForText(page, /File-A  /);
      assert.doesNotMatch((await screen(page)).join('\n'), /Tester/);
    });
  });
});

test('a game saved at the throne is loaded, the finale won and the victory screen shown', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    // A slot as the launcher writes it: the name, then world, score and the four diamond flags.
    await page.evaluate(() => window.Module.FS.writeFile('/zorb/C/Kelvane/Zorb/File-B',
      'Finalist\r\n 10 \r\n 1234 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n'));
    const script = fs.readFileSync(path.join(levelsDir, 'world10.keys'), 'utf8');
    assert.strictEqual(await page.evaluate((s) => window.zorbPlayScript(s, 1), script), '');
    await choose(page, 'Load Game');
    await waitForText(page, /File-B  Finalist +world 10 /);
    await choose(page, 'File-B');
    await waitForText(page, /VICTORY!/, 120000);
    assert.match((await screen(page)).join('\n'), /The throne has fallen\./);
  });
});

// wadutil hides and shows the level files around its COPY ("Attrib -h *lev.dat"): on the page's
// file system the hidden attribute lives in a record file, rewritten and at last deleted, and all
// ten files must come out shown and copied.
test('Level Packs runs wadutil in the page: a pack made is in C:\\Backups, also after a reload', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    const packFiles = () => page.evaluate(() => {
      try { return window.Module.FS.readdir('/zorb/C/Backups/TESTPACK').filter((n) => /LEV\.DAT$/.test(n)).length; } catch (e) { return 0; }
    });
    await choose(page, 'Level Packs');
    await waitForText(page, /Your packs in C:\\Backups:/);
    await page.keyboard.press('Enter');  // on to the pack utility
    await waitForText(page, /What do you want to do\?/);
    await page.keyboard.press('Enter');  // Create a WAD of Levels
    await waitForText(page, /What do you wish to call the WAD\?/);
    await page.keyboard.type('TESTPACK');
    await page.keyboard.press('Enter');
    await waitForText(page, /WAD Creation Complete/, 20000);
    assert.strictEqual(await packFiles(), 10);
    await page.keyboard.press('Enter');
    await waitForText(page, /Main Menu/);
    await page.waitForTimeout(300);
    await page.reload();
    await waitForText(page, /Main Menu/);
    assert.strictEqual(await packFiles(), 10);
    await choose(page, 'Level Packs');
    await waitForText(page, /TESTPACK, ZVMain/);  // listed before the utility asks for a name
  });
});
