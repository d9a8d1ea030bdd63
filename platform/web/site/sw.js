// The offline copy of the app: the files of one build in a cache named by the build's content. A new build's
// worker fills its own cache with the shell (everything but the pictures) and then waits; the page lets it take
// over only as it starts, so a session in progress keeps the build it began with. Taking over removes the
// older builds' caches. Of the pictures only those of the density and the theme the page draws are kept, in
// the order a first day shows them: the page names its density and theme once its first frame is up (and the
// theme again when it changes), and the worker keeps what a picture the page asked for brought meanwhile. The
// dark pictures are thus fetched and kept only by a page that is shown dark. A language's own files (its
// catalogue, its pictures with words, the fonts' other letters) are kept only once the page speaks it. Where
// the browser offers periodic background sync (an installed app), the worker also shows the reminders the
// page kept once their time has come, while the app is closed.
const VERSION = '@VERSION@';
const CACHE = `armcoach-${VERSION}`;
const SHELL = [
  './',
  '@SHELL@',
];
const PICTURES = {
  light: {
    1: [
      '@PICTURES_1X@',
    ],
    2: [
      '@PICTURES_2X@',
    ],
  },
  dark: {
    1: [
      '@PICTURES_1X_DARK@',
    ],
    2: [
      '@PICTURES_2X_DARK@',
    ],
  },
};
// Each language's own files, kept only once the page speaks it: its catalogue, which of its pictures carry
// words, the fonts' letters beyond ASCII, and those pictures at each density, light and (`dark`) dark.
const LANGUAGES = {
  '@LANGUAGES@': {},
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

// What the page asks to keep: the pictures of its density and theme and, for a language other than English,
// that language's files first, since a screen in it waits for them.
const toKeep = (density, language, theme) => {
  const own = Object.hasOwn(LANGUAGES, language) ? LANGUAGES[language] : { files: [] };
  const themed = theme === 'dark' ? own.dark || {} : own;
  return [...own.files, ...(themed[density] || []), ...((PICTURES[theme] || PICTURES.light)[density] || [])];
};

async function keepPictures(density, language, theme) {
  const cache = await caches.open(CACHE);
  const queue = toKeep(density, language, theme);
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
    keepPictures(event.data.pictures, event.data.language, event.data.theme)
      .catch((e) => console.warn('armcoach: pictures not kept', e));
  }
});

const isPicture = (url) => /\/images(@2x)?(\.dark)?(\.\w+)?\//.test(url.pathname);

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
