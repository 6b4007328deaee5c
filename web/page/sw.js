// The service worker: keeps each file of the site as it arrives, fetches the rest when
// the page asks (once the book's packs are in), so that the book opens and plays with no
// network afterwards. A new edition has a new version: its worker fills a cache of its
// own from the server (never from the browser's HTTP cache, which may hold old files),
// waits, and takes over on the next start, so that a reader never mixes two editions.
'use strict';

var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'picturebook-' + VERSION;
// Packs are named by their content: the same name is the same bytes in any edition.
var IMMUTABLE = /\/packs\/[^/]+\.[0-9a-f]{12}\.pack$/;

function absolute(name) {
  return new URL(name, self.registration.scope).href;
}
var KEPT = null; // the addresses of FILES, made on the first fetch

function keyOf(request) {
  var url = new URL(request.url);
  url.search = '';
  if (request.mode === 'navigate' && url.pathname.endsWith('/')) {
    url.pathname += 'index.html';
  }
  return url.href;
}

function editions() {
  return caches.keys().then(function (names) {
    return names.filter(function (name) { return name.indexOf('picturebook-') === 0; });
  });
}

// A file from the server, past the HTTP cache: a pack from any kept edition as it is.
function fresh(url) {
  var lookup = IMMUTABLE.test(url) ? caches.match(url) : Promise.resolve(null);
  return lookup.then(function (kept) {
    if (kept) return kept;
    return fetch(url, { cache: IMMUTABLE.test(url) ? 'default' : 'no-cache' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      return response;
    });
  });
}

// Every file of this edition that the cache lacks, two at a time.
function keepAll() {
  return caches.open(CACHE).then(function (cache) {
    var missing = [];
    return Promise.all(FILES.map(function (name) {
      var url = absolute(name);
      return cache.match(url).then(function (kept) { if (!kept) missing.push(url); });
    })).then(function () {
      function next() {
        var url = missing.shift();
        if (!url) return Promise.resolve();
        return fresh(url).then(function (response) {
          return cache.put(url, response);
        }).then(next);
      }
      return Promise.all([next(), next()]);
    }).then(function () { return cache; });
  });
}

function allKept() {
  return caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (name) { return cache.match(absolute(name)); }));
  }).then(function (found) {
    return found.every(Boolean);
  });
}

function tell(client, message) {
  if (client) client.postMessage(message);
}

self.addEventListener('install', function (event) {
  event.waitUntil(editions().then(function (names) {
    var others = names.filter(function (name) { return name !== CACHE; });
    if (others.length === 0) {
      // A first visit: the page's own downloads are kept as they pass.
      return self.skipWaiting();
    }
    // A new edition for a returning reader: all of it, before it may take over.
    return keepAll();
  }));
});

// A new edition takes the open pages at once (they reload into it). On a first visit the
// page says when: once the program and the first pack are in, so that the downloads
// the cover waits for are not split between the page and the worker.
self.addEventListener('activate', function (event) {
  event.waitUntil(editions().then(function (names) {
    var others = names.filter(function (name) { return name !== CACHE; });
    return Promise.all(others.map(function (name) { return caches.delete(name); }))
      .then(function () { return others.length > 0 ? self.clients.claim() : null; });
  }));
});

self.addEventListener('message', function (event) {
  var data = event.data || {};
  var client = event.source;
  if (data.type === 'take-over') {
    self.skipWaiting();
  } else if (data.type === 'claim') {
    event.waitUntil(self.clients.claim());
  } else if (data.type === 'keep-all') {
    event.waitUntil(keepAll().then(function () {
      tell(client, { type: 'kept', version: VERSION });
    }).catch(function (e) {
      tell(client, { type: 'not-kept', version: VERSION, error: String(e) });
    }));
  } else if (data.type === 'status') {
    event.waitUntil(allKept().then(function (all) {
      tell(client, { type: all ? 'kept' : 'partly-kept', version: VERSION });
    }));
  }
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return; // other sites (the more-apps page) as usual
  var key = keyOf(request);
  KEPT = KEPT || new Set(FILES.map(absolute));
  if (!KEPT.has(key)) return; // not the book's: as the network says
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key).then(function (kept) {
      if (kept) return kept;
      return fetch(request).then(function (response) {
        if (response.ok && response.status === 200) {
          var copy = response.clone();
          event.waitUntil(cache.put(key, copy).catch(function () { /* full: stays online */ }));
        }
        return response;
      });
    });
  }));
});
