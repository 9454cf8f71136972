// The page's files kept in the browser, so that after one visit the game starts with no
// network. Each build has its own cache, filled whole when the build's worker installs; a
// page is asked of the network first, so a new build is taken at the next visit, and of the
// cache when there is no network; its files come from the same build as the page.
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

// Where each page of the site came from, by its client: the cache of this build, or the
// network with the page's text. A page's files must be of its own build: a page from the cache
// takes them from the cache; a page from the network takes them from the network, or from the
// cache only when the cache holds that very page (a new build's page never runs an old
// build's scripts when the network goes between them).
const pages = new Map();

function fromCache(request) {
  // The address's query (?seed=N) picks no other file.
  return caches.open(CACHE).then(function(cache) { return cache.match(request, {ignoreSearch: true}); });
}

function keep(request, response) {
  if (response.ok) {
    const copy = response.clone();
    caches.open(CACHE).then(function(cache) { return cache.put(request, copy); });
  }
  return response;
}

function page(event) {
  const request = event.request;
  // The pages of clients gone are forgotten.
  self.clients.matchAll({includeUncontrolled: true}).then(function(list) {
    const live = new Set(list.map(function(client) { return client.id; }));
    for (const id of pages.keys()) {
      if (!live.has(id) && id !== event.resultingClientId) pages.delete(id);
    }
  });
  return fetch(request).then(function(response) {
    if (!response.ok) return response;
    return response.clone().text().then(function(text) {
      pages.set(event.resultingClientId, {cached: false, text: text});
      return keep(request, response);
    });
  }, function() {
    pages.set(event.resultingClientId, {cached: true});
    return fromCache(request).then(function(hit) { return hit || Response.error(); });
  });
}

// Whether this build's cache holds the page whose text this is.
function cacheHoldsPage(text) {
  return fromCache(new Request('index.html')).then(function(hit) {
    return hit ? hit.text().then(function(cached) { return cached === text; }) : false;
  });
}

function file(event) {
  const request = event.request;
  const from = pages.get(event.clientId);
  if (from && from.cached) {
    return fromCache(request).then(function(hit) { return hit || fetch(request); });
  }
  return fetch(request).then(function(response) { return keep(request, response); }, function() {
    // A page this worker has not seen (it was started again since) takes what the cache has.
    const same = from ? cacheHoldsPage(from.text) : Promise.resolve(true);
    return same.then(function(ok) {
      if (!ok) return Response.error();
      return fromCache(request).then(function(hit) { return hit || Response.error(); });
    });
  });
}

self.addEventListener('fetch', function(event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(event) : file(event));
});
