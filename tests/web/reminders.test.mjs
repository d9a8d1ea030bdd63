// Reminders in the browser: asked for permission only when the first one is scheduled, kept, shown at
// their time while the app is open, and at the next start once due: as a notification where permitted,
// else as a message over the app, and only once.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openAt, profile, serve, shownNotifications, state, trainOneDay, until } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const DAY = 24 * 3600 * 1000;
const START = new Date(2026, 2, 5, 9, 0, 0);

// Counts the page's requests for permission, answering as a user who decides later would.
const countPermissionRequests = () => {
  window.permissionRequests = 0;
  Notification.requestPermission = () => {
    window.permissionRequests += 1;
    return Promise.resolve('default');
  };
};

test('without permission a due reminder is a message at the next start, once', async () => {
  const user = await profile();
  try {
    let context = await user.launch(PHONE);
    await context.addInitScript(countPermissionRequests);
    let page = await openAt(context, server.url, START);
    assert.equal(await page.evaluate(() => window.permissionRequests), 0, 'never asked at load');
    await trainOneDay(page);
    await until(page, () => window.permissionRequests === 1);
    assert.equal(await page.locator('#toast').isVisible(), false);
    await context.close();

    // Two days later the reminder is due.
    context = await user.launch(PHONE);
    page = await openAt(context, server.url, new Date(START.getTime() + 2 * DAY + 60_000));
    await page.locator('#toast').waitFor({ state: 'visible' });
    const [title, body] = (await page.locator('#toast').innerText()).split('\n');
    assert.equal(title, 'Time to Workout!');
    assert.match(body, /\w/);
    // The message leaves the app running.
    const before = (await state(page)).tick;
    await page.clock.runFor(1000);
    assert.ok((await state(page)).tick >= before + 25);
    await context.close();

    context = await user.launch(PHONE);
    page = await openAt(context, server.url, new Date(START.getTime() + 3 * DAY));
    await page.clock.runFor(1000);
    assert.equal(await page.locator('#toast').isVisible(), false, 'shown once only');
    await context.close();
  } finally {
    await user.remove();
  }
});

test('with permission a reminder becomes a notification at its time while the app is open', async () => {
  const user = await profile();
  try {
    const context = await user.launch(PHONE, { permissions: ['notifications'] });
    const page = await openAt(context, server.url, START);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await trainOneDay(page);
    await page.clock.runFor(1000);
    assert.deepEqual(await shownNotifications(page), [], 'not before its time');

    await page.clock.fastForward(2 * DAY);
    await page.clock.runFor(1000);
    const shown = await shownNotifications(page);
    assert.equal(shown.length, 1);
    assert.equal(shown[0].title, 'Time to Workout!');
    assert.equal(shown[0].tag, 'daily_reward');
    assert.match(shown[0].body, /\w/);
    assert.equal(await page.locator('#toast').isVisible(), false, 'a notification, not a message');
    await context.close();
  } finally {
    await user.remove();
  }
});
