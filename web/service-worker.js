// The site's service worker: keeps every file of one build in a cache named after that build, so
// that the game starts with no network, and a page never mixes the files of two builds.
//
// A new build replaces this worker at the next start: the page itself is asked of the network
// first (falling back to the cache when the network is gone or slow), and the new page asks for
// its own build's files by their build's name; the new worker then fills its own cache, takes
// over and drops the caches of other builds. The saved game lives in the page's storage, which no
// cache change touches.
"use strict";
const BUILD = "@BUILD@";
const CACHE = `tavorine-${BUILD}`;
const FILES = @FILES@;
// A page request that takes longer than this is answered from the cache.
const NETWORK_WAIT_MS = 3000;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past any HTTP cache: the files must be this build's.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("tavorine-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function fromCache(request) {
  const cache = await caches.open(CACHE);
  return cache.match(request);
}

// The page: the network's when it answers in time, else this build's.
async function page(request) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), NETWORK_WAIT_MS);
  try {
    const response = await fetch(request, { signal: abort.signal });
    if (response.ok) return response;
    return (await fromCache("index.html")) ?? response;
  } catch {
    const cached = await fromCache("index.html");
    if (cached) return cached;
    throw new Error("the page is not kept and the network is gone");
  } finally {
    clearTimeout(timer);
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(page(request));
    return;
  }
  event.respondWith((async () => (await fromCache(request)) ?? fetch(request))());
});
