// CURVARIUM's service worker: keeps the page, its manifest and icons so that the page opens
// without a network after the first visit. Whatever comes from the network is taken first and
// kept, so a new version of the page replaces the old one at the next visit that reaches the
// server; without a network the kept copy is served. The build writes the page's hash into
// the cache's name: a new page is a new worker, which drops the old cache.
"use strict";
const kCache = "curvarium-@PAGE_HASH@";
const kFiles = ["index.html", "manifest.webmanifest", "icons/192x192.png", "icons/512x512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("curvarium-") && name !== kCache)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Kept under its address without the query: ?keys=1 or ?trace=0 ask for the same page.
function keyOf(request) {
  const url = new URL(request.url);
  url.search = "";
  return url.href;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const key = keyOf(request);
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(kCache).then((cache) => cache.put(key, copy)));
    }
    return response;
  }).catch(() => caches.match(key).then((kept) =>
    kept || (request.mode === "navigate" ? caches.match("index.html") : undefined))
    .then((kept) => kept || Response.error())));
});
