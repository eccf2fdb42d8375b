// Keeps the page's files for use without a network. The build writes its version
// into this file, so a new build is a new worker: it fetches the new files, and the
// old copy goes once the new one is complete. Files are answered from the copy.
'use strict';

const VERSION = '@VERSION@';
const CACHE = `linework-${VERSION}`;
const FILES = ['./', 'linework-page.js', 'linework.js', 'linework.wasm', 'linework.webmanifest',
  'icon-48.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE)
    .then(cache => cache.addAll(FILES.map(file => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('linework-') && name !== CACHE)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const asked = request.mode === 'navigate' ? new Request('./') : request;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(asked, { ignoreSearch: true }))
    .then(kept => kept || fetch(request)));
});
