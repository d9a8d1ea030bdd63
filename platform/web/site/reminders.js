// The reminders the app schedules: kept in the database until their time, shown then while the page is open and
// at the next start for those that fell due while it was closed, as a notification where the user allows one
// and as a message otherwise.

// A timer wakes at least this often, so a clock that was changed meanwhile is seen.
const LONGEST_WAIT_MS = 3600 * 1000;

export function createReminders({ database, readStore, writeTo, showMessage }) {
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

  // Shows the reminders whose time has come and forgets them.
  async function showDue() {
    const now = Date.now() / 1000;
    const due = (await readStore(database, 'reminders')).filter(([, r]) => r.at <= now);
    if (due.length === 0) return;
    const t = writeTo(database, 'reminders');
    for (const [tag] of due) t.objectStore('reminders').delete(tag);
    // Not forgotten, such a reminder shows once more at the next start: better than not at all.
    t.onabort = () => console.warn('armcoach: could not forget the reminders shown', t.error);
    for (const [, r] of due) await notify(r);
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

  // A reminder replaces the kept one with its tag, as the system's notifications of one tag do.
  function schedule(at, title, body, tag) {
    const t = writeTo(database, 'reminders');
    t.objectStore('reminders').put({ at, title, body, tag }, tag);
    t.oncomplete = armed;
    t.onabort = () => {
      console.warn('armcoach: could not keep the reminder', t.error);
      showMessage('This browser could not keep the reminder; it will not show.');
    };
    if (window.Notification && Notification.permission === 'default') {
      Notification.requestPermission().catch((e) => console.warn('armcoach: no answer on notifications', e));
    }
  }

  return {
    schedule,
    // At the start: the reminders that fell due while the page was closed, then a timer for the next one.
    async start() {
      await showDue();
      await armed();
    },
  };
}
