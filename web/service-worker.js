// The page's files kept in the browser, so that after one visit the game starts with no
// network. Each build has its own cache, filled whole when the build's worker installs; a
// request goes to the network first, so a new build is taken at the next visit, and to the
// cache when there is no network.
'use strict';
const BUILD = '@ZENDRILO_BUILD_ID@';
const CACHE = 'zendrilo-' + BUILD;
const FILES = ['./', 'index.html', 'zendrilo.js', 'zendrilo.wasm', 'zendrilo.data', 'player_files.js',
               'manifest.webmanifest', 'icon-32.png', 'icon-180.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(file) { return new Request(file, {cache: 'no-cache'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.startsWith('zendrilo-') && name !== CACHE; })
                            .map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function(response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(function(cache) { return cache.put(request, copy); });
    }
    return response;
  }, function() {
    // The address's query (?seed=N) picks no other file.
    return caches.open(CACHE).then(function(cache) {
      return cache.match(request, {ignoreSearch: true}).then(function(hit) {
        return hit || Response.error();
      });
    });
  }));
});
