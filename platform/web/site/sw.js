// The offline copy of the app: the files of one build in a cache named by the build's content. A new build's
// worker fills its own cache with the shell (everything but the pictures) and then waits; the page lets it take
// over only as it starts, so a session in progress keeps the build it began with. Taking over removes the
// older builds' caches. Of the pictures only those of the density the page draws are kept, in the order a
// first day shows them: the page names its density once its first frame is up, and the worker keeps what a
// picture the page asked for brought meanwhile.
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
  const keepNext = async () => {
    for (let address = queue.shift(); address !== undefined; address = queue.shift()) {
      if (!(await cache.match(address))) await cache.add(address);
    }
  };
  await Promise.all(Array.from({ length: AT_ONCE }, keepNext));
}

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data && event.data.pictures) {
    event.waitUntil(keepPictures(event.data.pictures).catch((e) => console.warn('armcoach: pictures not kept', e)));
  }
});

const isPicture = (url) => /\/images(@2x)?\//.test(url.pathname);

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && isPicture(url)) event.waitUntil(cache.put(request, response.clone()));
    return response;
  })());
});
