// A reminder that reaches a closed app: the service worker, woken by a periodic background sync, shows the
// reminder the page kept once its time has come, and the app's next start shows it no second time.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, keptReminders, openAt, profile, serve, shownNotifications, trainOneDay, until } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const DAY = 24 * 3600 * 1000;
// The page's clock; the worker keeps the machine's own, which is later than the reminder two days on.
const START = new Date(2026, 2, 5, 9, 0, 0);

// Counts what the page shows of a reminder: notifications it makes and messages over the app.
const countShown = () => {
  window.shownByPage = 0;
  const show = ServiceWorkerRegistration.prototype.showNotification;
  ServiceWorkerRegistration.prototype.showNotification = function counted(...args) {
    window.shownByPage += 1;
    return show.apply(this, args);
  };
};

// The one reminder the page keeps, once it has kept it.
async function keptReminder(page) {
  const deadline = Date.now() + 15_000;
  for (;;) {
    const kept = await keptReminders(page);
    if (kept.length === 1) return kept[0];
    if (Date.now() > deadline) throw new Error(`the page keeps ${kept.length} reminders`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The periodic sync event, as the browser fires it for an installed app: through the DevTools protocol, on
// the worker of the app's scope.
async function firePeriodicSync(context, tag) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const registration = new Promise((resolve) => {
    cdp.on('ServiceWorker.workerRegistrationUpdated', ({ registrations }) => {
      const ours = registrations.find((r) => r.scopeURL === server.url && !r.isDeleted);
      if (ours) resolve(ours.registrationId);
    });
  });
  await cdp.send('ServiceWorker.enable');
  const registrationId = await registration;
  await cdp.send('ServiceWorker.dispatchPeriodicSyncEvent', {
    origin: new URL(server.url).origin,
    registrationId,
    tag,
  });
  await page.close();
}

test('a periodic sync shows the due reminder while the app is closed, and the next start shows it no second time', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE, { permissions: ['notifications'] });
    await context.addInitScript(countShown);
    const page = await openAt(context, server.url, START);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // What an installed app is given: the browser's leave to wake its worker now and then. The menu says so.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Browser.setPermission', {
      permission: { name: 'periodic-background-sync' },
      setting: 'granted',
      origin: new URL(server.url).origin,
    });
    await page.locator('#record-menu-button').tap();
    await until(page, () => document.getElementById('reminder-route').textContent.includes('even while the app is closed'));
    await page.keyboard.press('Escape');
    await trainOneDay(page);
    await until(page, async () => (await (await navigator.serviceWorker.ready).periodicSync.getTags()).includes('armcoach-reminders'));
    const kept = await keptReminder(page);
    assert.equal(kept.title, 'Time to Workout!');
    // Closed before the reminder's time on the page's clock, so the page never showed it; on the worker's
    // clock, the machine's, that time has passed.
    assert.ok(kept.at * 1000 > START.getTime() && kept.at * 1000 < Date.now());
    assert.equal(await page.evaluate(() => window.shownByPage), 0);
    await page.close();
    // The DevTools session went with the page, and the browser forgets the leave it gave through it.
    await context.grantPermissions(['notifications']);

    await firePeriodicSync(context, 'armcoach-reminders');
    const watcher = await openAt(context, server.url, new Date(START.getTime() + 2 * DAY + 120_000));
    await until(watcher, async () => {
      const registration = await navigator.serviceWorker.ready;
      return (await registration.getNotifications()).length === 1;
    });
    const shown = await shownNotifications(watcher);
    assert.deepEqual(shown, [{ title: 'Time to Workout!', body: kept.body, tag: 'daily_reward' }]);
    assert.deepEqual(await keptReminders(watcher), [], 'taken out as it was shown');
    // This start found nothing left to show.
    await watcher.clock.runFor(2000);
    assert.equal(await watcher.evaluate(() => window.shownByPage), 0, 'no second notification');
    assert.equal(await watcher.locator('#toast').isVisible(), false, 'no message either');
  } finally {
    await context?.close();
    await user.remove();
  }
});
