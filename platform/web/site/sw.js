// The offline copy of the app: the files of one build in a cache named by the build's content. A new build's
// worker fills its own cache with the shell (everything but the pictures) and then waits; the page lets it take
// over only as it starts, so a session in progress keeps the build it began with. Taking over removes the
// older builds' caches. Of the pictures only those of the density the page draws are kept, in the order a
// first day shows them: the page names its density once its first frame is up. (The pictures the page asked
// for before then are kept again from the browser's HTTP cache, which answers the worker without a body.)
const VERSION = '@VERSION@';
const CACHE = `armcoach-${VERSION}`;
const SHELL = [
  './',
  '@SHELL@',
];
const PICTURES = {
  1: [
    '@PICTURES_1X@',
  ],
  2: [
    '@PICTURES_2X@',
  ],
};
// Requests in flight at once while the pictures are kept: enough to fill the link, few enough that the page's
// own requests are not queued behind them.
const AT_ONCE = 4;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('armcoach-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function keepPictures(density) {
  const cache = await caches.open(CACHE);
  const queue = [...(PICTURES[density] || [])];
  // A newer build waiting to take over keeps its own; this one's cache is about to go.
  const superseded = () => Boolean(self.registration.installing || self.registration.waiting);
  const keepNext = async () => {
    for (let address = queue.shift(); address !== undefined && !superseded(); address = queue.shift()) {
      if (!(await cache.match(address))) await cache.add(address);
    }
  };
  await Promise.all(Array.from({ length: AT_ONCE }, keepNext));
}

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  // Not held open with waitUntil: a new build's worker could not take over until every picture had come.
  // A worker stopped halfway goes on at the page's next start, from where it was.
  if (event.data && event.data.pictures) {
    keepPictures(event.data.pictures).catch((e) => console.warn('armcoach: pictures not kept', e));
  }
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
