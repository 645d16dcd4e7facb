// Keeps the game's files for play without a network and for quick visits, as an app on the home
// screen is played: the site's files are answered from the copy kept for this build, so a
// revisit downloads only this worker. A new build changes the version below (the build writes
// it from the files' hash), so the browser installs the new worker beside the old one; the next
// time the game is opened, the page asks it to take over (web/page.js) before the game starts,
// and the old copy goes.
'use strict';
const version = '@DW_SITE_VERSION@';
const store = `dewfall-${version}`;
const files = ['index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];
const scope = new URL(self.registration.scope);

// One copy per file: the page's address with its options is the same page.
function keyOf(url) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return null;
  }
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return files.includes(name) ? new URL(name, scope).href : null;
}

self.addEventListener('install', (event) => {
  // Asked afresh from the server (which answers 304 for what the browser has already).
  event.waitUntil(caches.open(store).then((cache) =>
    cache.addAll(files.map((name) => new Request(name, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('dewfall') && n !== store)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const key = request.method === 'GET' ? keyOf(new URL(request.url)) : null;
  if (key === null) {
    return;
  }
  event.respondWith(caches.match(key).then((kept) => kept ?? fetch(request)));
});
