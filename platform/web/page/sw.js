// The page's service worker: after one full visit the game starts and plays
// with no network. It keeps every file of one build in a cache named after
// that build; a new build installs beside it and, once it holds all its
// files, takes over and deletes the older caches. Only the page's own
// origin is ever asked for anything.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "velmora-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith("velmora-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  // The page's own options ("?lang=de") are in the address, not in the files.
  event.respondWith(caches.open(CACHE).then((c) => c.match(req, { ignoreSearch: true }))
    .then((hit) => hit || fetch(req)));
});
