// The service worker: every file of the site is kept on the first visit, so that the book
// opens and plays with no network afterwards. A new build has a new version; its worker
// keeps the new files and drops the old ones.
'use strict';

var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'picturebook-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('picturebook-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return; // other sites (the more-apps page) as usual
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var key = request.mode === 'navigate' && url.pathname.endsWith('/')
      ? new URL('index.html', url).href : request;
    return cache.match(key, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
