// The served page's service worker: it keeps the page, its manifest and its icons, so the page
// opens and computes offline once it has been visited. Everything the page needs is inside it,
// so the files are served from the kept copy first and from the network only when missing.
// assemble.mjs writes the file list and a version that changes with any of the files: a new
// build is a new worker, which keeps the new files and drops the old ones.
'use strict';

const version = '/*@VERSION@*/';
const files = /*@FILES@*/[];
const kept = `tarquen-${version}`;

self.addEventListener('install', (event) => {
  // Fetched afresh, not from the HTTP cache, so a new version never keeps an old file.
  event.waitUntil(caches.open(kept)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('tarquen-') && name !== kept)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page under any address in the folder (a link's query or fragment included) is the one page.
self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  event.respondWith(caches.open(kept).then(async (cache) => {
    const found = await cache.match(request, { ignoreSearch: true })
      ?? (request.mode === 'navigate' ? await cache.match(files[0]) : undefined);
    return found ?? fetch(request);
  }));
});
