// The reminders the app schedules: kept in the database until their time, shown then while the page is open and
// at the next start for those that fell due while it was closed, as a notification where the user allows one
// and as a message otherwise. Where the browser offers periodic background sync, the service worker shows them
// too while the app is closed; whichever takes a due reminder out of the database first shows it.

// A timer wakes at least this often, so a clock that was changed meanwhile is seen.
const LONGEST_WAIT_MS = 3600 * 1000;
// The periodic sync the service worker shows due reminders in (sw.js), and how often it asks to be woken.
const REMINDER_SYNC = 'armcoach-reminders';
const SYNC_EVERY_MS = 3600 * 1000;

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

  // Asks the browser to wake the service worker now and then, where it can, so a closed app still reminds.
  async function wakeWorker() {
    const registration = await syncRegistration();
    if (registration) await registration.periodicSync.register(REMINDER_SYNC, { minInterval: SYNC_EVERY_MS });
  }

  // A reminder replaces the kept one with its tag, as the system's notifications of one tag do.
  function schedule(at, title, body, tag) {
    const t = writeTo(database, 'reminders');
    t.objectStore('reminders').put({ at, title, body, tag }, tag);
    t.oncomplete = () => {
      armed();
      wakeWorker().catch((e) => console.warn('armcoach: reminders wait for the app to open', e));
    };
    t.onabort = () => {
      console.warn('armcoach: could not keep the reminder', t.error);
      showMessage(text('This browser could not keep the reminder; it will not show.'));
    };
    if (window.Notification && Notification.permission === 'default') {
      Notification.requestPermission().catch((e) => console.warn('armcoach: no answer on notifications', e));
    }
  }

  return {
    schedule,
    kept: () => readStore(database, 'reminders'),
    // "background" where a closed app is reminded, "open" where only an open one is.
    route: async () => ((await syncRegistration()) ? 'background' : 'open'),
    // At the start: the reminders that fell due while the page was closed, then a timer for the next one.
    async start() {
      await showDue();
      await armed();
    },
  };
}
