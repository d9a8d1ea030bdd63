// The reminders the app schedules: kept in the database until their time, shown then while the page is open and
// at the next start for those that fell due while it was closed, as a notification where the user allows one
// and as a message otherwise. Where the browser offers periodic background sync, the service worker shows them
// too while the app is closed; whichever takes a due reminder out of the database first shows it.

import { createLocalCopies } from './local_copy.js';

// A timer wakes at least this often, so a clock that was changed meanwhile is seen.
const LONGEST_WAIT_MS = 3600 * 1000;
// The periodic sync the service worker shows due reminders in (sw.js), and how often it asks to be woken.
const REMINDER_SYNC = 'armcoach-reminders';
const SYNC_EVERY_MS = 3600 * 1000;
// Where a reminder's copy is kept in local storage, by its tag, until the database has it.
const COPIES = 'armcoach-reminder:';

// The service worker's registration where this browser offers periodic background sync to this page (an
// installed app, as a rule) and lets it use it; null elsewhere.
async function syncRegistration() {
  if (!('serviceWorker' in navigator) || !navigator.permissions) return null;
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration || !registration.periodicSync) return null;
  try {
    const allowed = await navigator.permissions.query({ name: 'periodic-background-sync' });
    return allowed.state === 'granted' ? registration : null;
  } catch {
    // A browser that does not know the permission's name does not offer it.
    return null;
  }
}

// `text` puts one of the page's texts in its language (a reminder's title and words come in it already).
export function createReminders({ database, readStore, writeTo, showMessage, text }) {
  let timer = 0;
  // A reminder is written at once to local storage too, which the page has the moment it is written: a page
  // that goes (a reload, a closed tab) right after scheduling one takes with it the database's transaction
  // that was to keep it, and the next start puts back what the copies hold. A copy goes once its reminder's
  // write completes. A page that goes between that write and its completion leaves its copy, which the next
  // start puts back again: should the service worker have shown that reminder meanwhile, it shows twice,
  // where without the copy a reminder lost before its write would not show at all.
  const copies = createLocalCopies(COPIES);
  // The newest reminder of each tag whose write has not completed: only that write's completion forgets the
  // tag's copy, which is that reminder's.
  const pending = new Map();

  // Writes the reminder, replacing the kept one of its tag as the system's notifications of one tag do;
  // resolves once the database has it.
  function keep(r) {
    return new Promise((resolve, reject) => {
      const t = writeTo(database, 'reminders');
      t.objectStore('reminders').put(r, r.tag);
      t.oncomplete = () => {
        if (pending.get(r.tag) === r) {
          pending.delete(r.tag);
          copies.forget(r.tag);
        }
        resolve();
      };
      t.onabort = () => reject(t.error);
    });
  }

  async function notify(r) {
    if (window.Notification && Notification.permission === 'granted') {
      try {
        const registration = await navigator.serviceWorker?.getRegistration();
        const options = { body: r.body, tag: r.tag, icon: 'icons/icon-192.png' };
        if (registration) {
          await registration.showNotification(r.title, options);
        } else {
          // The notification shows as it is made; nothing more is done with it.
          new Notification(r.title, options);
        }
        return;
      } catch (e) {
        console.warn('armcoach: could not show the reminder as a notification', e);
      }
    }
    showMessage(`${r.title}\n${r.body}`);
  }

  // The reminders whose time has come, taken out of the database in the transaction that reads them, so that
  // the service worker never shows one of them too.
  function takeDue() {
    return new Promise((resolve, reject) => {
      const now = Date.now() / 1000;
      const t = writeTo(database, 'reminders');
      const store = t.objectStore('reminders');
      const due = [];
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) return;
        if (entry.value.at <= now) {
          due.push(entry.value);
          entry.delete();
        }
        entry.continue();
      };
      t.oncomplete = () => resolve(due);
      t.onabort = () => reject(t.error);
    });
  }

  // Shows the reminders whose time has come and forgets them.
  async function showDue() {
    let due = [];
    try {
      due = await takeDue();
    } catch (e) {
      // Left in the database, they show at the next chance.
      console.warn('armcoach: could not take the due reminders', e);
    }
    for (const r of due) await notify(r);
  }

  // Wakes up at the next reminder's time while the page is open.
  async function arm() {
    clearTimeout(timer);
    const kept = await readStore(database, 'reminders');
    if (kept.length === 0) return;
    const next = Math.min(...kept.map(([, r]) => r.at)) * 1000;
    const wait = Math.min(Math.max(0, next - Date.now()), LONGEST_WAIT_MS);
    timer = setTimeout(() => {
      showDue()
        .then(arm)
        .catch((e) => console.warn('armcoach: could not show the reminders', e));
    }, wait);
  }

  const armed = () => arm().catch((e) => console.warn('armcoach: could not read the reminders', e));

  // The reminders whose copies are left, each put back in the database. A copy that reads whole but is no
  // reminder of its tag counts for nothing, as a damaged one does.
  async function putBack() {
    for (const [tag, { bytes }] of copies.kept()) {
      try {
        const r = JSON.parse(new TextDecoder().decode(bytes));
        if (r?.tag !== tag || !Number.isFinite(r.at) || typeof r.title !== 'string' || typeof r.body !== 'string') {
          throw new Error('it is no reminder of its tag');
        }
        pending.set(tag, r);
        await keep(r);
      } catch (e) {
        console.warn(`armcoach: the reminder ${tag} left in local storage is not back`, e);
      }
    }
  }

  // Asks the browser to wake the service worker now and then, where it can, so a closed app still reminds.
  async function wakeWorker() {
    const registration = await syncRegistration();
    if (registration) await registration.periodicSync.register(REMINDER_SYNC, { minInterval: SYNC_EVERY_MS });
  }

  // The database's transaction begins before the copy is written, so that it is under way however long local
  // storage takes.
  function schedule(at, title, body, tag) {
    const r = { at, title, body, tag };
    pending.set(tag, r);
    keep(r).then(() => {
      armed();
      wakeWorker().catch((e) => console.warn('armcoach: reminders wait for the app to open', e));
    }).catch((e) => {
      console.warn('armcoach: could not keep the reminder', e);
      // As the message says: the copy would put it back at the next start.
      if (pending.get(tag) === r) {
        pending.delete(tag);
        copies.forget(tag);
      }
      showMessage(text('This browser could not keep the reminder; it will not show.'));
    });
    // One copy a tag, so its version says nothing.
    copies.keep(tag, JSON.stringify(r), 0);
    if (window.Notification && Notification.permission === 'default') {
      Notification.requestPermission().catch((e) => console.warn('armcoach: no answer on notifications', e));
    }
  }

  return {
    schedule,
    kept: () => readStore(database, 'reminders'),
    // "background" where a closed app is reminded, "open" where only an open one is.
    route: async () => ((await syncRegistration()) ? 'background' : 'open'),
    // At the start: the reminders a page that went did not see kept, then those that fell due while the page
    // was closed, then a timer for the next one.
    async start() {
      await putBack();
      await showDue();
      await armed();
    },
  };
}
