// The record's storage in this browser: the lock by which one tab owns the record, and the IndexedDB database
// that keeps the app's files and the reminders it scheduled.

import { createLocalCopies } from './local_copy.js';
import { createRecordCopy } from './record_copy.js';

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

const RECORD = 'savedata.ini';

// The app's files: what the database holds, and each write of one, in the order handed over. While a write of
// the record keeps failing, `unsaved()` has told the user once. Each version of a file is also written at once
// to its copy in local storage, and each version of the record to its copy beside the database; at the start
// the newest version of each file is the one the app gets.
export function createFiles(database, unsaved) {
  const copy = createRecordCopy();
  const local = createLocalCopies();
  // The newest version handed over for each file; a failed write is tried again unless a newer one came.
  const newestVersion = new Map();
  // The copy's writes, one after the other, so that the newest version is the one it ends with.
  let copying = Promise.resolve();
  let told = false;

  function store(name, bytes, version) {
    const t = writeTo(database, 'files');
    const files = t.objectStore('files');
    if (bytes === null) {
      files.delete(name);
    } else {
      files.put({ bytes, version }, name);
    }
    t.oncomplete = () => {
      if (name === RECORD) told = false;
    };
    // A failed write aborts its transaction, so the database keeps the file as it was before it.
    t.onabort = () => {
      console.warn(`armcoach: could not store ${name}; trying again`, t.error);
      if (name === RECORD && !told) {
        told = true;
        unsaved();
      }
      setTimeout(() => {
        if (newestVersion.get(name) === version) persist(name, bytes, version);
      }, RETRY_MS);
    };
  }

  // The database's transaction begins at once, not after the copies: a page closed right after a change still
  // has the change in the database, which goes on with a transaction the page began, unless the page goes
  // before the database has come to it; the copy in local storage is written before the page can go.
  function persist(name, bytes, version) {
    newestVersion.set(name, version);
    store(name, bytes, version);
    local.keep(name, bytes, version);
    if (name === RECORD) {
      copying = copying
        .then(() => copy.keep(bytes, version))
        .catch((e) => console.warn('armcoach: no second copy of the record is kept', e));
    }
  }

  // What has come back from a copy, said of the record as the kill test counts it.
  function sayBack(name, held) {
    const what = held === undefined ? (name === RECORD ? 'the record' : name)
      : name === RECORD ? 'the record\'s last change' : `the last change of ${name}`;
    console.warn(`armcoach: the database had lost ${what}; it is back from its copy`);
  }

  async function read() {
    const [stored, kept] = await Promise.all([
      readStore(database, 'files'),
      copy.kept().catch((e) => {
        console.warn('armcoach: the second copy of the record cannot be read', e);
        return null;
      }),
    ]);
    const files = new Map(stored);
    const copies = local.kept();
    if (kept !== null && (!copies.has(RECORD) || kept.version > copies.get(RECORD).version)) copies.set(RECORD, kept);
    for (const [name, copied] of copies) {
      const held = files.get(name);
      // A removal that the database has kept too: the copy that says so is no longer needed, and would
      // outlast the version the app counts on from the files it is given.
      if (copied.bytes === null && held === undefined) {
        local.forget(name);
        continue;
      }
      if (held !== undefined && held.version >= copied.version) continue;
      sayBack(name, held);
      persist(name, copied.bytes, copied.version);
      if (copied.bytes === null) files.delete(name);
      else files.set(name, copied);
    }
    return [...files];
  }

  return { read, persist };
}
