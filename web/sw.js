// The service worker: the whole site of one build, kept at the first visit, so that the game
// opens and plays without a network. `build` (the build's name and its files) comes first, written
// by pack-site.mjs. Each build keeps its files in a cache of its own, filled in full from the
// server before the worker takes over, which it does once no page of the old build is open (the
// browser's own rule for a new worker); the old build's cache goes then. A page therefore never
// runs on the files of two builds.
const cacheName = `horde-highway-${build.version}`;
const page = new URL("./", self.registration.scope).href;

self.addEventListener("install", (event) => {
  // "no-cache": the browser's copies are checked with the server first, so that they are this build's.
  event.waitUntil(
    caches.open(cacheName).then((cache) => cache.addAll(build.files.map((file) => new Request(file, { cache: "no-cache" })))),
  );
});

// The other builds' caches go once this worker has taken over (never while a newer one waits
// with its own); not as part of taking over, so that a page opening meanwhile does not wait for
// the disk.
let cleaned = null;
// Called only where this worker is the active one (its activation, its fetches).
function dropOtherBuilds() {
  if (self.registration.installing || self.registration.waiting) return Promise.resolve();
  cleaned ||= caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith("horde-highway-") && name !== cacheName).map((name) => caches.delete(name))));
  return cleaned;
}

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
  dropOtherBuilds();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
  event.waitUntil(dropOtherBuilds());  // should the worker have stopped before it was done
  event.respondWith(
    (async () => {
      const cache = await caches.open(cacheName);
      const kept = await cache.match(request.mode === "navigate" ? page : request, { ignoreSearch: true });
      return kept || fetch(request);
    })(),
  );
});
