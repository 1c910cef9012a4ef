// The pages' service worker (registered by the page shell as service-worker.js?page=NAME).
//
// Two jobs:
// - Offline: once active it keeps the page's files (NAME.html, .js, .wasm, .worker.js, the
//   manifest and the icons) in the cache; every answer from the network afterwards refreshes
//   the kept copy, and when the network fails the kept copy answers. A second visit starts with
//   no network at all.
// - Cross-origin isolation on any host: every answer it gives carries the two isolation headers
//   (and the resource policy that lets an isolated page load it), so a page served from a plain
//   static folder, by a server that sends no headers, gets shared memory and its threads.
"use strict";

const CACHE = "cchess-pages";
const page = new URL(self.location).searchParams.get("page") || "cchess";
const PAGE_FILES = [`${page}.html`, `${page}.js`, `${page}.wasm`, `${page}.worker.js`];
// Present only beside the game; a missing one is left out rather than failing the install.
const OPTIONAL_FILES = ["manifest.webmanifest", "icon-192.png", "icon-512.png"];

// Installed at once and the page's files kept while it activates: the page waits for an active
// worker before its one reload (on a host without the headers), and must not wait for a download.
self.addEventListener("install", () => self.skipWaiting());

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    await self.clients.claim();
    const cache = await caches.open(CACHE);
    await Promise.all(PAGE_FILES.map((file) => cache.add(file).catch(() => {})));
    await Promise.all(OPTIONAL_FILES.map((file) => cache.add(file).catch(() => {})));
  })());
});

function isolated(response) {
  // Opaque answers (another origin's, without CORS) cannot be rewritten; an isolated page could
  // not use them anyway.
  if (response.type === "opaque" || response.type === "opaqueredirect" || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  headers.set("Cross-Origin-Resource-Policy", "same-origin");
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

async function answer(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok && new URL(request.url).origin === self.location.origin) {
      // Kept without the query, so that a page opened with one (?seconds=2) still has its copy.
      await cache.put(new URL(request.url).pathname, response.clone());
    }
    return isolated(response);
  } catch (networkError) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return isolated(kept);
    throw networkError;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  // A request that may only come from the HTTP cache cannot be answered by a fetch of ours.
  if (request.cache === "only-if-cached" && request.mode !== "same-origin") return;
  event.respondWith(answer(request));
});
