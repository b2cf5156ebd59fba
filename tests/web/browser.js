// Shared by the browser tests: Debian's chromium driven by playwright-core, a fresh profile.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('chromium is not on PATH (make web installs Debian\'s)');
}

async function launch(playwright) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorb-chromium-'));
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root gets no sandbox
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args });
  context.profile = profile;
  return context;
}

async function close(context) {
  await context.close();
  fs.rmSync(context.profile, { recursive: true, force: true });
}

module.exports = { launch, close };
