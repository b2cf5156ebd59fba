// The page's data leaves the browser and comes back: Options exports the saves, settings,
// packs and demos as one download, another browser imports it (asking before it replaces
// anything) and plays on; the desktop launcher reads the same file. The browser is asked to keep
// the store at the first save, and Options says what it answered. A demo dropped on the page
// is listed in Demos and plays there.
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
const demosDir = process.env.ZV_DEMOS_DIR;
const nativeZorbsim = process.env.ZV_NATIVE_ZORBSIM;
const { screen, waitForText, choose, putGameFiles } = browser;
const save = 'Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n';

async function screenText(page) { return (await screen(page)).join('\n'); }
async function options(page) {
  await choose(page, 'Options');
  await waitForText(page, /Export saved data/);
}

test('saved data exported from one browser is imported into another, asking before it replaces a save', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-saved-data-'));
  let exported = null;
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await putGameFiles(page, { 'File-A': save, 'File-C': save });
    await options(page);
    const download = page.waitForEvent('download');
    await choose(page, 'Export saved data');
    const file = await download;
    assert.match(file.suggestedFilename(), /^zorbs-voyra-saved-data-\d{4}-\d\d-\d\d-\d{6}\.zvdata$/);
    exported = path.join(work, file.suggestedFilename());
    await file.saveAs(exported);
    await waitForText(page, /Saved data exported/);
    assert.match(await screenText(page), /2 saves/);
  });
  const text = fs.readFileSync(exported, 'latin1');
  assert.ok(text.startsWith('zorbs-voyra-saved-data 1\nexported '), 'the documented format');
  assert.ok(text.includes('file save File-A ' + save.length + '\n' + save + '\n'), 'the save, byte for byte');
  assert.ok(text.includes('file pack ZVMain/001LEV.DAT '), 'the level packs of C:\\Backups');

  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    const theirs = 'Bob\r\n 2 \r\n 60 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n';
    await putGameFiles(page, { 'File-A': theirs });
    await options(page);
    const chooser = page.waitForEvent('filechooser');
    await choose(page, 'Import saved data');
    await (await chooser).setFiles(exported);
    await waitForText(page, /These would replace yours: File-A/);
    await page.keyboard.press('Enter');
    await waitForText(page, /Replace 1 file of yours\?/);
    await choose(page, 'Keep mine, take the rest');
    await waitForText(page, /Imported/);
    const kept = await page.evaluate(() => new TextDecoder().decode(window.Module.FS.readFile('/zorb/C/Kelvane/Zorb/File-A')));
    assert.strictEqual(kept, theirs, 'the player said keep mine');
    const taken = await page.evaluate(() => new TextDecoder().decode(window.Module.FS.readFile('/zorb/C/Kelvane/Zorb/File-C')));
    assert.strictEqual(taken, save, 'the rest came in');
    // Once more, and this time the save replaces theirs: Load Game shows it.
    await page.keyboard.press('Enter');
    await waitForText(page, /Main Menu/);
    await options(page);
    const again = page.waitForEvent('filechooser');
    await choose(page, 'Import saved data');
    await (await again).setFiles(exported);
    await waitForText(page, /These would replace yours/);
    await page.keyboard.press('Enter');
    await choose(page, 'Replace them');
    await waitForText(page, /Imported/);
    await page.keyboard.press('Enter');
    await waitForText(page, /Main Menu/);
    await choose(page, 'Load Game');
    await waitForText(page, /File-A  Ann/);
  });
  fs.rmSync(work, { recursive: true, force: true });
});

test('a file that is not saved data is refused and changes nothing', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-saved-data-'));
  const bad = path.join(work, 'theirs.zvdata');
  fs.writeFileSync(bad, 'zorbs-voyra-saved-data 1\nexported x\nfile demo ../../escape.zvdemo 1\nx\nend\n');
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    const before = await page.evaluate(() => JSON.stringify(window.Module.FS.readdir('/zorb/C/Kelvane/Zorb').sort()));
    await options(page);
    const chooser = page.waitForEvent('filechooser');
    await choose(page, 'Import saved data');
    await (await chooser).setFiles(bad);
    await waitForText(page, /Not imported/);
    assert.match(await screenText(page), /no place in the game/);
    assert.strictEqual(await page.evaluate(() => JSON.stringify(window.Module.FS.readdir('/zorb/C/Kelvane/Zorb').sort())), before);
  });
  fs.rmSync(work, { recursive: true, force: true });
});

test('the browser is asked to keep the store at the first save, and Options says what it answered', async () => {
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await options(page);
    assert.match(await screenText(page), /Browser storage: (not asked yet|kept for good)/);
    await page.keyboard.press('Escape');
    await waitForText(page, /Main Menu/);
    await putGameFiles(page, { 'File-B': save });
    await page.waitForFunction(() => window.Module.zvStore.persisted() !== -1);
    await options(page);
    assert.match(await screenText(page), /Browser storage: (kept for good|may be cleared)/);
  });
});

test('a demo dropped on the page is listed in Demos and plays to the end zorbsim --replay gives', async () => {
  const name = fs.readdirSync(demosDir).find((n) => n.startsWith('page-') && n.endsWith('.zvdemo'));
  const demo = path.join(demosDir, name);
  const snaps = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-drop-snaps-'));
  const native = spawnSync(nativeZorbsim, ['--replay', demo, '--snap', 'end', '--snap-dir', snaps], { encoding: 'utf8' });
  assert.strictEqual(native.status, 0, native.stderr);
  await browser.atMainMenu(playwright, pageUrl, async (page) => {
    await page.evaluate(({ name, bytes }) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], name));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, { name, bytes: Array.from(fs.readFileSync(demo)) });
    await page.waitForFunction((n) => document.getElementById('toast').textContent === 'Added to Demos: ' + n, name);
    await choose(page, 'Demos');
    await waitForText(page, /Enter watch/);
    assert.match(await screenText(page), /won/, 'the demo is listed with its outcome');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.zorbLastRunScreen() !== '', null, { timeout: 120000 });
    assert.strictEqual(await page.evaluate(() => window.zorbLastRunScreen()), fs.readFileSync(path.join(snaps, 'end.txt'), 'utf8'));
  });
  fs.rmSync(snaps, { recursive: true, force: true });
});
