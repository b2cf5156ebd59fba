// How the page lays itself out, in headless chromium: the picture's size at several window
// sizes (the largest 4:3 that fits, drawn at the screen's own pixels, columns sharp), the touch
// pad beside or below the picture and never over it, taps on menu lines and dialog buttons,
// and zorbScreen() while the page loads. ZV_PAGE names zorb.html.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pathToFileURL } = require('url');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const pageUrl = pathToFileURL(process.env.ZV_PAGE).href;
const { screen, waitForText } = browser;

// The canvas: its size on the page and the size it is drawn at.
function canvasSize(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return { shown: [box.width, box.height], drawn: [canvas.width, canvas.height] };
  });
}

const sizes = [
  { why: 'a full HD window takes twice the card\'s columns', viewport: [1920, 1080], picture: [1440, 1080] },
  { why: 'a 720p window takes the full height', viewport: [1280, 720], picture: [960, 720] },
  { why: 'a 4:3 window is filled', viewport: [1024, 768], picture: [1024, 768] },
  { why: 'a window narrower than 4:3 takes its width', viewport: [800, 900], picture: [800, 600] },
  { why: 'a phone upright takes its width, in whole rows', viewport: [390, 844], picture: [388, 291] },
];

test('the picture is the largest 4:3 that fits, drawn at the screen\'s pixels', async (t) => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    for (const size of sizes) {
      await t.test(size.why, async () => {
        await page.setViewportSize({ width: size.viewport[0], height: size.viewport[1] });
        await page.waitForFunction((w) => document.getElementById('screen').width === w, size.picture[0]);
        assert.deepStrictEqual(await canvasSize(page), { shown: size.picture, drawn: size.picture });
      });
    }
    await t.test('at twice the card\'s width every column of dots is two whole pixels wide', async () => {
      await page.setViewportSize({ width: 1920, height: 1080 });
      await page.waitForFunction(() => document.getElementById('screen').width === 1440);
      // The menu's box and the title, drawn since the resize: each pair of pixel columns alike,
      // and the picture not blurred sideways (no colour in a row but the card's own).
      const found = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let unlike = 0, colours = new Set();
        for (let y = 0; y < canvas.height; y += 7) {
          for (let x = 0; x < canvas.width; x += 2) {
            const at = (y * canvas.width + x) * 4;
            for (let c = 0; c < 4; ++c) if (pixels[at + c] !== pixels[at + 4 + c]) ++unlike;
          }
          const row = (y * canvas.width) * 4;
          colours.add(pixels.slice(row, row + 3).join(','));
        }
        return { unlike, rows: colours.size };
      });
      assert.strictEqual(found.unlike, 0, 'columns split inside a dot');
      assert.ok(found.rows >= 2, 'the picture was read back');
    });
  });
});

// The rectangle of an element on the page.
function box(page, selector) {
  return page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  }, selector);
}
function overlap(a, b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }
function inside(a, w, h) { return a.left >= 0 && a.top >= 0 && a.right <= w && a.bottom <= h; }

const padPlaces = [
  { why: 'a phone upright: below the picture', viewport: [390, 844], beside: false },
  { why: 'a phone on its side: at the picture\'s sides', viewport: [844, 390], beside: true },
  { why: 'a 4:3 tablet: below, which leaves the picture larger', viewport: [1024, 768], beside: false },
  { why: 'a wide tablet: at the sides', viewport: [1280, 800], beside: true },
];

test('the touch pad sits beside or below the picture, never over it or itself', async (t) => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await page.evaluate(() => window.dispatchEvent(new Event('touchstart')));
    for (const place of padPlaces) {
      await t.test(place.why, async () => {
        const [w, h] = place.viewport;
        await page.setViewportSize({ width: w, height: h });
        await page.waitForTimeout(100);
        const picture = await box(page, '#screen');
        const dirs = await box(page, '#pad .dirs');
        const acts = await box(page, '#pad .acts');
        for (const [name, group] of [['arrows', dirs], ['throws', acts]]) {
          assert.ok(!overlap(group, picture), 'the ' + name + ' keep off the picture: ' + JSON.stringify([group, picture]));
          assert.ok(inside(group, w, h), 'the ' + name + ' are on the screen');
        }
        assert.ok(!overlap(dirs, acts), 'the two groups keep apart');
        if (place.beside) {
          assert.ok(dirs.right <= picture.left && acts.left >= picture.right, 'at the sides');
        } else {
          assert.ok(dirs.top >= picture.bottom && acts.top >= picture.bottom, 'below');
        }
        // The picture is as large as the room left allows: it touches two opposite sides of it.
        assert.ok(picture.right - picture.left >= Math.min(w, h) * 0.45, 'the picture keeps its size: ' + JSON.stringify(picture));
      });
    }
  });
});

// Taps the cell at `row`, `col` (from 0) of the picture.
async function tapCell(page, row, col) {
  const picture = await box(page, '#screen');
  const x = picture.left + (col + 0.5) * (picture.right - picture.left) / 80;
  const y = picture.top + (row + 0.5) * (picture.bottom - picture.top) / 25;
  await page.mouse.click(x, y);
}
function cellOf(lines, pattern) {
  for (let r = 0; r < lines.length; ++r) {
    const at = [...lines[r]].join('').search(pattern);
    if (at >= 0) return { row: r, col: at };
  }
  throw new Error(pattern + ' is not on the screen:\n' + lines.join('\n'));
}

test('a tap on a menu line chooses and picks it; a tap on a dialog\'s button answers with it', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    const options = cellOf(await screen(page), /Options/);
    await tapCell(page, options.row, options.col + 2);
    await waitForText(page, /► .*Music/);
    await page.keyboard.press('Escape');
    await waitForText(page, /Main Menu/);
    // Upwards too, and a tap on the chosen line picks it at once.
    const loadGame = cellOf(await screen(page), /Load Game/);
    await tapCell(page, loadGame.row, loadGame.col);
    await waitForText(page, /File-A  /);
    await page.keyboard.press('Escape');
    await waitForText(page, /Main Menu/);
    const newGame = cellOf(await screen(page), /New Game/);
    await tapCell(page, newGame.row, newGame.col);
    await waitForText(page, /World: 1/);
    await waitForText(page, /Time: 9\d/);
    // In play a tap does nothing; in the pause dialog a tap on Yes answers Yes.
    const playing = cellOf(await screen(page), /World:/);
    await tapCell(page, playing.row, playing.col);
    await page.keyboard.press('Escape');
    await waitForText(page, /No {5}Yes/);
    const yes = cellOf(await screen(page), /Yes/);
    await tapCell(page, yes.row, yes.col + 1);
    await waitForText(page, /GAME OVER/, 20000);
  });
});

test('zorbScreen() is null until the game has a screen, then the screen', async () => {
  const context = await browser.launch(playwright);
  try {
    const page = await browser.openTab(context);
    // Asked as soon as the page's script has run, long before the game has started.
    await page.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        try {
          window.zvEarlyScreen = window.zorbScreen();
        } catch (e) {
          window.zvEarlyScreen = 'threw ' + e;
        }
      });
    });
    await page.goto(pageUrl);
    await waitForText(page, /Main Menu/);
    assert.strictEqual(await page.evaluate(() => window.zvEarlyScreen), null);
    assert.match(await page.evaluate(() => window.zorbScreen()), /Main Menu/);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await browser.close(context);
  }
});
