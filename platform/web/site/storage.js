// The record's storage in this browser: the lock by which one tab owns the record, and the IndexedDB database
// that keeps the app's files and the reminders it scheduled.

const RECORD_LOCK = 'armcoach-record';
const DATABASE = 'armcoach';
// How long a failed write of a file waits before it is tried again.
const RETRY_MS = 2000;

// Resolves once this tab holds the record's lock, which it keeps for as long as it lives. While another tab has
// it, `waiting()` runs once and the tab looks again every second, so it starts once that tab is closed. It asks
// without queueing: a tab that waited in the lock's queue would take the record from a tab that is only
// reloading. The first second is tried more often, while a reloading tab's previous page lets go.
export function ownRecord(waiting) {
  if (!navigator.locks) return Promise.resolve();
  return new Promise((resolve, reject) => {
    let tries = 0;
    const attempt = () => {
      navigator.locks
        .request(RECORD_LOCK, { ifAvailable: true }, (lock) => {
          if (lock === null) {
            tries += 1;
            if (tries === 5) waiting();
            setTimeout(attempt, tries < 5 ? 200 : 1000);
            return undefined;
          }
          resolve();
          // Held until the page goes.
          return new Promise(() => {});
        })
        .catch(reject);
    };
    attempt();
  });
}

export function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

export function openDatabase() {
  const opening = indexedDB.open(DATABASE, 1);
  opening.onupgradeneeded = () => {
    opening.result.createObjectStore('files');
    opening.result.createObjectStore('reminders');
  };
  return request(opening);
}

// A write: strict, so the browser reports it done only once it is on disk, where it offers the choice.
export function writeTo(database, store) {
  return database.transaction(store, 'readwrite', { durability: 'strict' });
}

// Every [key, value] of a store.
export async function readStore(database, store) {
  const t = database.transaction(store, 'readonly');
  const [keys, values] = await Promise.all([
    request(t.objectStore(store).getAllKeys()),
    request(t.objectStore(store).getAll()),
  ]);
  return keys.map((key, i) => [key, values[i]]);
}

// A second copy of the record in the page's local storage, a store of its own apart from the database: a
// browser killed while it writes may find its IndexedDB damaged at the next start and delete the whole
// database, record and all. Its bytes are kept one character each, so a damaged record is kept as it is.
const MIRROR = 'armcoach-record-copy';

function keepCopy(bytes, version) {
  try {
    if (bytes === null) {
      localStorage.removeItem(MIRROR);
      return;
    }
    const data = typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes;
    let text = '';
    for (let at = 0; at < data.length; at += 8192) text += String.fromCharCode(...data.subarray(at, at + 8192));
    localStorage.setItem(MIRROR, JSON.stringify({ version, text }));
  } catch (e) {
    console.warn('armcoach: no second copy of the record is kept', e);
  }
}

function keptCopy() {
  try {
    const kept = JSON.parse(localStorage.getItem(MIRROR));
    if (!kept || typeof kept.text !== 'string') return null;
    return { bytes: Uint8Array.from(kept.text, (c) => c.charCodeAt(0)), version: kept.version };
  } catch (e) {
    console.warn('armcoach: the second copy of the record cannot be read', e);
    return null;
  }
}

// The app's files: what the database holds, and each write of one, in the order handed over. While a write of
// the record keeps failing, `unsaved()` has told the user once. A record the database lost comes back from its
// copy.
export function createFiles(database, unsaved) {
  // The newest version handed over for each file; a failed write is tried again unless a newer one came.
  const newestVersion = new Map();
  let told = false;

  function persist(name, bytes, version) {
    newestVersion.set(name, version);
    if (name === 'savedata.ini') keepCopy(bytes, version);
    const t = writeTo(database, 'files');
    const files = t.objectStore('files');
    if (bytes === null) {
      files.delete(name);
    } else {
      files.put({ bytes, version }, name);
    }
    t.oncomplete = () => {
      if (name === 'savedata.ini') told = false;
    };
    // A failed write aborts its transaction, so the database keeps the file as it was before it.
    t.onabort = () => {
      console.warn(`armcoach: could not store ${name}; trying again`, t.error);
      if (name === 'savedata.ini' && !told) {
        told = true;
        unsaved();
      }
      setTimeout(() => {
        if (newestVersion.get(name) === version) persist(name, bytes, version);
      }, RETRY_MS);
    };
  }

  async function read() {
    const files = await readStore(database, 'files');
    const copy = keptCopy();
    if (copy && !files.some(([name]) => name === 'savedata.ini')) {
      console.warn('armcoach: the database had lost the record; it is back from its copy');
      files.push(['savedata.ini', copy]);
      persist('savedata.ini', copy.bytes, copy.version);
    }
    return files;
  }

  return { read, persist };
}
