// The offline copy of the app: every file of one build in a cache named by the build's content. A new
// build's worker fills its own cache and then waits; the page lets it take over only as it starts, so a
// session in progress keeps the build it began with. Taking over removes the older builds' caches.
const VERSION = '@VERSION@';
const CACHE = `armcoach-${VERSION}`;
const FILES = [
  './',
  '@FILES@',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('armcoach-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
