// The offline copy of the app: the files of one build in a cache named by the build's content. A new build's
// worker fills its own cache with the shell (everything but the pictures) and then waits; the page lets it take
// over only as it starts, so a session in progress keeps the build it began with. Taking over removes the
// older builds' caches. Of the pictures only those of the folders the page draws from (its language's and
// English's, in its theme) are kept, in the order a first day shows them: the page names its folders once its
// first frame is up, and the worker keeps what a picture the page asked for brought meanwhile. A language's
// own files (its catalogue, the list of its pictures with words, the fonts' other letters) are kept only once
// the page speaks it. Where the browser offers periodic background sync (an installed app), the worker also
// shows the reminders the page kept once their time has come, while the app is closed.
const VERSION = '@VERSION@';
const CACHE = `armcoach-${VERSION}`;
const SHELL = [
  './',
  '@SHELL@',
];
// Each language's own files, kept only once the page speaks it: its catalogue, which of its pictures carry
// words, the fonts' letters beyond ASCII.
const LANGUAGES = {
  '@LANGUAGES@': [],
};
// The folders of pictures: art, art.dark in the dark palette, and either with .<language> for a language's
// pictures with words.
const isFolder = (folder) => /^art(\.[A-Za-z_]+)*$/.test(folder);
// A picture kept from a bundle is answered as the server answers for the file: an SVG that may run nothing.
const PICTURE_HEADERS = {
  'Content-Type': 'image/svg+xml',
  'Content-Security-Policy': "default-src 'none'",
  'X-Content-Type-Options': 'nosniff',
};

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

// A folder's pictures come in two bundles (on one line a picture's address in the folder, on the next its
// SVG): the main menu's, then the others in the order a first day shows them. Each bundle is kept as the page
// asks for it, and each of its pictures as the file a page asks for when no bundle has it.
async function keepFolder(cache, folder) {
  if (!isFolder(folder)) return;
  for (const part of ['menu', 'rest']) {
    const bundle = `./${folder}/${part}.txt`;
    const kept = await cache.match(bundle);
    const response = kept || (await fetch(bundle));
    if (!response.ok) throw new Error(`no pictures in ${bundle}: ${response.status}`);
    if (!kept) await cache.put(bundle, response.clone());
    // A bundle's pictures are kept all at once rather than each waiting for the last, the next bundle's after.
    const lines = (await response.text()).split('\n');
    const keeping = [];
    for (let i = 0; i + 1 < lines.length; i += 2) {
      const address = `./${folder}/${lines[i]}`;
      const svg = lines[i + 1];
      keeping.push(cache.match(address).then((held) => held || cache.put(address, new Response(svg, { headers: PICTURE_HEADERS }))));
    }
    await Promise.all(keeping);
  }
}

// What the page asks to keep: for a language other than English that language's files first, since a screen
// in it waits for them, then the pictures of each of its folders in turn.
async function keepPictures(folders, language) {
  const cache = await caches.open(CACHE);
  // A newer build waiting to take over keeps its own; this one's cache is about to go.
  const superseded = () => Boolean(self.registration.installing || self.registration.waiting);
  const own = Object.hasOwn(LANGUAGES, language) ? LANGUAGES[language] : [];
  for (const address of own) {
    if (superseded()) return;
    if (!(await cache.match(address))) await cache.add(address);
  }
  for (const folder of folders) {
    if (superseded()) return;
    await keepFolder(cache, folder);
  }
}

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  // Not held open with waitUntil: a new build's worker could not take over until every picture had come.
  // A worker stopped halfway goes on at the page's next start, from where it was.
  if (event.data && Array.isArray(event.data.pictures)) {
    keepPictures(event.data.pictures, event.data.language).catch((e) => console.warn('armcoach: pictures not kept', e));
  }
});

const isPicture = (url) => /\/art(\.[A-Za-z_]+)*\//.test(url.pathname);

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

// The page's database and the name its periodic sync is registered under (reminders.js).
const DATABASE = 'armcoach';
const REMINDER_SYNC = 'armcoach-reminders';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// The page's database as it made it; null where it has not made one yet, which the worker never does itself.
function openDatabase() {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open(DATABASE);
    let none = false;
    opening.onupgradeneeded = () => {
      none = true;
      opening.transaction.abort();
    };
    opening.onsuccess = () => resolve(opening.result);
    opening.onerror = () => (none ? resolve(null) : reject(opening.error));
  });
}

// The kept reminders whose time has come, taken out of the database in the same transaction that reads them,
// so that the page and the worker never both show one.
async function takeDue(database) {
  if (!database.objectStoreNames.contains('reminders')) return [];
  const t = database.transaction('reminders', 'readwrite', { durability: 'strict' });
  const store = t.objectStore('reminders');
  const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
  const now = Date.now() / 1000;
  const due = [];
  keys.forEach((key, i) => {
    if (values[i].at > now) return;
    store.delete(key);
    due.push(values[i]);
  });
  await new Promise((resolve, reject) => {
    t.oncomplete = resolve;
    t.onabort = () => reject(t.error);
  });
  return due;
}

// Puts back a reminder that could not be shown, so that the page shows it at its next start.
async function keepForThePage(database, r) {
  const t = database.transaction('reminders', 'readwrite', { durability: 'strict' });
  t.objectStore('reminders').put(r, r.tag);
  await new Promise((resolve, reject) => {
    t.oncomplete = resolve;
    t.onabort = () => reject(t.error);
  });
}

async function showDueReminders() {
  // Without leave to notify, the page shows them as a message when it next opens.
  if (self.Notification?.permission !== 'granted') return;
  const database = await openDatabase();
  if (database === null) return;
  try {
    for (const r of await takeDue(database)) {
      try {
        await self.registration.showNotification(r.title, { body: r.body, tag: r.tag, icon: 'icons/icon-192.png' });
      } catch (e) {
        console.warn('armcoach: could not show the reminder', e);
        await keepForThePage(database, r);
      }
    }
  } finally {
    database.close();
  }
}

self.addEventListener('periodicsync', (event) => {
  if (event.tag !== REMINDER_SYNC) return;
  event.waitUntil(showDueReminders().catch((e) => console.warn('armcoach: could not show the reminders', e)));
});

// A tap on a reminder opens the app, or brings its open window forward.
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  event.waitUntil((async () => {
    const open = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (open.length > 0) return open[0].focus();
    return self.clients.openWindow('./');
  })());
});
