// The offline site (BUILD/site) from a static server on this machine: the first visit keeps
// the game, world 1 is won and saved, the server goes, and the page reloaded without it still
// shows the title and the save.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const playwright = require('playwright-core');
const browser = require('./browser.js');

const site = path.join(path.dirname(process.env.ZV_PAGE), 'site');
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const levelsDir = process.env.ZV_LEVELS_DIR;

// Serves the site's files and nothing else; closed with every connection it has.
function serve() {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html').slice(1);
    const file = path.join(site, name);
    if (name.includes('/') || name.startsWith('.') || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(name)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  return new Promise((ready) => server.listen(0, '127.0.0.1', () => ready({
    url: 'http://127.0.0.1:' + server.address().port + '/',
    stop: () => new Promise((done) => { server.close(done); sockets.forEach((s) => s.destroy()); }),
  })));
}

test('the site names its manifest, icons and worker', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.strictEqual(manifest.name, 'Zorbs Voyra');
  assert.strictEqual(manifest.start_url, './');
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(site, icon.src));
    assert.strictEqual(png.subarray(1, 4).toString(), 'PNG', icon.src);
    assert.strictEqual(png.readUInt32BE(16) + 'x' + png.readUInt32BE(20), icon.sizes, icon.src);
  }
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  assert.match(page, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(page, /serviceWorker\.register\('sw\.js'\)/);
  assert.match(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'), /const kCache = 'zorbs-voyra-[0-9a-f]{16}'/);
});

test('after its first visit the site starts with the server gone, its save still there', async () => {
  const server = await serve();
  const context = await browser.launch(playwright);
  try {
    const page = await browser.openTab(context);
    await page.goto(server.url);
    await browser.waitForText(page, /Main Menu/);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const script = fs.readFileSync(path.join(levelsDir, 'world1.keys'), 'utf8');
    assert.strictEqual(await page.evaluate((s) => window.zorbPlayScript(s, 1), script), '');
    await page.keyboard.press('Enter');  // New Game
    await browser.waitForText(page, /World 1 cleared!/, 60000);
    await browser.saveAs(page, 'File-A', 'Ann');
    await browser.waitForText(page, /World 2 waits in/);
    await page.evaluate(() => window.Module.zvStore.flush());
    await server.stop();
    await page.reload();
    await browser.waitForText(page, /Main Menu/, 20000);
    assert.strictEqual(await page.title(), 'Zorbs Voyra');
    await browser.choose(page, 'Load Game');
    await browser.waitForText(page, /File-A  Ann +world 2 /);
    assert.deepStrictEqual(page.errors, [], 'the page raised no script error');
  } finally {
    await browser.close(context);
    await server.stop().catch(() => {});
  }
});
