// Reminders in the browser: asked for permission only when the first one is scheduled, kept, also when the
// page goes a moment after, shown at their time while the app is open, and at the next start once due: as a
// notification where permitted, else as a message over the app, and only once.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  PHONE, answerFitness, busyDatabase, keptReminders, leavings, openAt, press, profile, serve, shownNotifications, state,
  toLastExercise, trainOneDay, until,
} from './support.mjs';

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
  let context = null;
  try {
    context = await user.launch(PHONE);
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
  } finally {
    // Also after a failure: an open browser would keep the run from ending.
    await context?.close();
    await user.remove();
  }
});

test('with permission a reminder becomes a notification at its time while the app is open', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE, { permissions: ['notifications'] });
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
  } finally {
    await context?.close();
    await user.remove();
  }
});

// What a test does to the reminder's copy in local storage, on a page of the site where no app runs.
// By hand: a reminder a day sooner, its checksum left as it was.
const editReminderCopy = () => {
  const key = 'armcoach-reminder:daily_reward';
  const text = localStorage.getItem(key);
  const at = /"at":(\d+)/.exec(text)[1];
  localStorage.setItem(key, text.replace(`"at":${at}`, `"at":${Number(at) - 86400}`));
};
const cutReminderCopyShort = () => {
  const key = 'armcoach-reminder:daily_reward';
  localStorage.setItem(key, localStorage.getItem(key).slice(0, -5));
};

const [, awayAndBack] = leavings[1];
// The day is logged and its reminder scheduled in the tick that takes the last exercise as done; the database
// is busy, so the reminder's write waits, and the page is left at once: the reminder is kept if the next start
// has it, from what the page wrote before it went, and counts for nothing where that copy was damaged meanwhile.
const leftCases = [
  ...leavings.map(([leaving, leave]) => [`a reminder scheduled a moment before the user ${leaving} is kept`,
    { leave, kept: true }]),
  ['a reminder\'s copy in local storage edited by hand counts for nothing',
    { leave: (page, url) => awayAndBack(page, url, [editReminderCopy]), kept: false }],
  ['a reminder\'s copy in local storage cut short counts for nothing',
    { leave: (page, url) => awayAndBack(page, url, [cutReminderCopyShort]), kept: false }],
];

for (const [name, { leave, kept }] of leftCases) {
  test(name, async () => {
    const user = await profile();
    let context = null;
    try {
      context = await user.launch(PHONE);
      let page = context.pages()[0];
      await answerFitness(page, server.url);
      await toLastExercise(page);
      assert.deepEqual(await keptReminders(page), [], 'no reminder before the day is logged');
      let logged;
      const dayLogged = new Promise((resolve) => { logged = resolve; });
      await page.exposeFunction('logged', logged);
      await page.evaluate(() => {
        const watch = setInterval(() => {
          if (!window.armcoach.state().controllers.includes('training_control_4')) return;
          clearInterval(watch);
          window.logged(Date.now() / 1000);
        }, 1);
      });
      await page.evaluate(busyDatabase);
      await press(page, 850);
      const at = await Promise.race([dayLogged, new Promise((resolve, reject) => {
        setTimeout(() => reject(new Error('the day was not logged within 40 s')), 40_000).unref();
      })]);
      page = await leave(page, server.url);

      await until(page, () => window.armcoach && window.armcoach.shown());
      const reminders = await keptReminders(page);
      if (!kept) {
        assert.deepEqual(reminders, []);
        return;
      }
      assert.deepEqual(reminders.map((r) => r.tag), ['daily_reward']);
      // Two days after the day was logged.
      assert.ok(Math.abs(reminders[0].at - (at + 2 * 86400)) < 60, `${reminders[0].at} is not two days after ${at}`);
    } finally {
      await context?.close();
      await user.remove();
    }
  });
}
