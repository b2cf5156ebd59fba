// Where the page keeps the game, in headless chromium: two tabs of it (the second waits until
// the first has gone, and no save is lost), the store deleted under the running page (opened
// again and given everything), and writes the browser refuses (a full store said on the page and
// by the launcher, which does not call the game saved). ZV_PAGE names zorb.html.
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
const { screen, waitForText, choose, putGameFiles } = browser;

// A slot as the launcher writes it: the name, then world, score and the four diamond flags.
function slot(name, world) { return name + '\r\n ' + world + ' \r\n 100 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n'; }
const kSlotA = '/zorb/C/Kelvane/Zorb/File-A';

// The store's keys, read through a connection of the test's own; none where there is no store
// (which this makes none).
function storedPaths(page) {
  return page.evaluate(() => new Promise((done, failed) => {
    const open = indexedDB.open('/zorb');
    open.onupgradeneeded = () => open.transaction.abort();
    open.onerror = () => (open.error && open.error.name === 'AbortError' ? done([]) : failed(open.error));
    open.onsuccess = () => {
      const keys = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => { open.result.close(); done(keys.result); };
      keys.onerror = () => failed(keys.error);
    };
  }));
}
const noticeText = (page) => page.evaluate(() => {
  const notice = document.getElementById('notice');
  return notice.hidden ? '' : notice.textContent;
});

async function loadGameLists(page, pattern) {
  await choose(page, 'Load Game');
  await waitForText(page, pattern);
  await page.keyboard.press('Escape');
  await waitForText(page, /Main Menu/);
}

test('a second tab waits for the first and writes nothing; no save of either is lost', async () => {
  const context = await browser.launch(playwright);
  try {
    const first = await browser.openTab(context);
    await first.goto(pageUrl);
    await waitForText(first, /Main Menu/);

    const second = await browser.openTab(context, false);
    await second.goto(pageUrl);
    await second.waitForFunction(() => /^The game is open in another tab\./.test(document.getElementById('notice').textContent));
    assert.strictEqual(await second.evaluate(() => window.zorbScreen()), null, 'the waiting tab has no game yet');

    // A save in the first tab while the second is open, and the slot it had before removed:
    // both stay so (the pages that mirrored their whole drive took them back every second).
    await putGameFiles(first, { 'File-A': slot('First', 3) });
    await first.evaluate(() => window.Module.FS.writeFile('/zorb/C/Kelvane/Zorb/File-C', 'Gone\r\n 2 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n'));
    await first.evaluate(async () => { await window.Module.zvStore.flush(); window.Module.FS.unlink('/zorb/C/Kelvane/Zorb/File-C'); await window.Module.zvStore.flush(); });
    await first.waitForTimeout(1500);
    const stored = await storedPaths(first);
    assert.ok(stored.includes(kSlotA), 'the save is in the store');
    assert.ok(!stored.includes('/zorb/C/Kelvane/Zorb/File-C'), 'the removed slot stays removed');

    // The first tab goes: the second takes the game up with the first one's save.
    await first.close();
    await waitForText(second, /Main Menu/);
    assert.strictEqual(await noticeText(second), '');
    await loadGameLists(second, /File-A  First +world 3 /);

    // A save of its own; after a reload both are there.
    await putGameFiles(second, { 'File-B': slot('Second', 4) });
    await second.reload();
    await waitForText(second, /Main Menu/);
    await choose(second, 'Load Game');
    await waitForText(second, /File-B  Second +world 4 /);
    assert.match((await screen(second)).join('\n'), /File-A  First +world 3 /);
    assert.deepStrictEqual([...first.errors, ...second.errors], [], 'the pages raised no script error');
  } finally {
    await browser.close(context);
  }
});

test('the store deleted or closed under the running page is opened again and given everything', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await putGameFiles(page, { 'File-A': slot('Kept', 5) });
    // As clearing the site's data does: the database goes while the page has it open.
    await page.evaluate(() => new Promise((done, failed) => {
      const removal = indexedDB.deleteDatabase('/zorb');
      removal.onsuccess = done;
      removal.onerror = () => failed(removal.error);
    }));
    assert.deepStrictEqual(await storedPaths(page), [], 'the store is empty');
    // The next write finds it gone: the save made before is written again with it.
    await putGameFiles(page, { 'File-B': slot('After', 6) });
    const stored = await storedPaths(page);
    assert.ok(stored.includes(kSlotA) && stored.includes('/zorb/C/Kelvane/Zorb/File-B'), 'both saves are stored: ' + stored);
    // A connection the browser closed: the first transaction fails, the store is opened again.
    await page.evaluate(() => {
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function () {
        IDBDatabase.prototype.transaction = transaction;
        throw new DOMException('The database connection is closing.', 'InvalidStateError');
      };
    });
    await putGameFiles(page, { 'File-C': slot('Third', 7) });
    assert.ok((await storedPaths(page)).includes('/zorb/C/Kelvane/Zorb/File-C'));
    assert.strictEqual(await noticeText(page), '', 'nothing failed that the page could mend');
    await page.reload();
    await waitForText(page, /Main Menu/);
    await choose(page, 'Load Game');
    await waitForText(page, /File-C  Third +world 7 /);
    assert.match((await screen(page)).join('\n'), /File-A  Kept +world 5 [\s\S]*File-B  After +world 6 /);
  });
});

// What the browser's store does with every write, and what the page then says.
const refusals = [
  { why: 'a full store', error: 'QuotaExceededError', result: 1, notice: /^Your game could not be saved: the browser's storage is full$/ },
  { why: 'a store that fails', error: 'UnknownError', result: 2, notice: /^Your game could not be saved: the browser's storage cannot be written$/ },
];

test('a write the store refuses is said on the page and tried again until it lands', async (t) => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    for (const refusal of refusals) {
      await t.test(refusal.why, async () => {
        await page.evaluate((name) => {
          window.zvStorePut = window.zvStorePut || IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function () { throw new DOMException('refused', name); };
        }, refusal.error);
        const result = await page.evaluate(async () => {
          window.Module.FS.writeFile('/zorb/C/Kelvane/Zorb/File-B', 'Refused\r\n 2 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n');
          return window.Module.zvStore.flush();
        });
        assert.strictEqual(result, refusal.result);
        assert.match(await noticeText(page), refusal.notice);
        // The store takes writes again: the next try lands, and the page says nothing more.
        await page.evaluate(() => { IDBObjectStore.prototype.put = window.zvStorePut; });
        assert.strictEqual(await page.evaluate(() => window.Module.zvStore.flush()), 0);
        assert.strictEqual(await noticeText(page), '');
        assert.ok((await storedPaths(page)).includes('/zorb/C/Kelvane/Zorb/File-B'));
      });
    }
  });
});

test('a save the full store refuses is "Not saved" for the launcher, and saved once it has room', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    const script = fs.readFileSync(path.join(levelsDir, 'world1.keys'), 'utf8');
    assert.strictEqual(await page.evaluate((s) => window.zorbPlayScript(s, 1), script), '');
    await page.keyboard.press('Enter');  // New Game
    await waitForText(page, /World 1 cleared!/, 60000);
    await page.evaluate(() => {
      window.zvStorePut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    });
    const save = () => browser.saveAs(page, 'File-A', 'Tester');
    await save();
    await waitForText(page, /Not saved/);
    assert.match((await screen(page)).join('\n'), /File-A: not stored: Quota exceeded/);
    assert.match(await noticeText(page), /^Your game could not be saved: the browser's storage is full$/);
    assert.ok(!(await storedPaths(page)).includes(kSlotA), 'nothing was stored');
    await page.keyboard.press('Enter');
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.zvStorePut; });
    await waitForText(page, /World 1 cleared!/);
    await save();
    await waitForText(page, /World 2 waits in File-A/);
    assert.strictEqual(await noticeText(page), '');
    assert.ok((await storedPaths(page)).includes(kSlotA), 'the save is stored');
  });
});
