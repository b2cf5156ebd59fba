// The offline site's service worker (make_site.py writes it as site/sw.js): the page, its
// manifest and icons are kept at the first visit, and served from there ever after, so the game
// starts without the network. A new build is a new cache (its name carries the files' hash):
// the browser finds the new sw.js, keeps the new files and drops the old ones.
'use strict';
const kCache = 'zorbs-voyra-@CACHE_VERSION@';
const kFiles = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zorbs-voyra-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache (the page as "./" or "index.html"), anything else as asked.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
