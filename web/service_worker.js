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

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) =>
    kept || (request.mode === "navigate" ? caches.match("index.html") : undefined))
    .then((kept) => kept || Response.error())));
});
