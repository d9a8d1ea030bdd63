// The coach in the browser: a rest's cues scheduled ahead on the audio graph and the buzz as it ends, the Sound
// and Vibration switches of the page menu (kept across a reload), and the reminder as a calendar file.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, openAt, profile, serve, state, tapAndSettle, until } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const START = new Date(2026, 2, 5, 9, 0, 0);

// Watches, at page level, every buzz asked of the device and every sound source started on the audio graph:
// its length, and how far ahead of the audio clock it was started.
const watchCues = () => {
  window.buzzes = [];
  navigator.vibrate = (pattern) => {
    window.buzzes.push(pattern);
    return true;
  };
  window.started = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function watched(when, ...rest) {
    window.started.push({ length: this.buffer.duration, ahead: when === undefined ? 0 : when - this.context.currentTime });
    return start.call(this, when, ...rest);
  };
};

// From the main menu to the first rest of a first day, its sounds' buffers loaded.
async function toFirstRest(page) {
  await tapAndSettle(page, 320, 637);
  await page.locator('#question-ok').click();
  await page.clock.runFor(600);
  await tapAndSettle(page, 320, 750);
  await page.evaluate(() => { window.started = []; });
  await tapAndSettle(page, 320, 850);
  assert.equal((await state(page)).controllers.at(-1), 'training_control_3');
}

// The sources started ahead of the audio clock (a click starts at once), rounded to what tells them apart.
const scheduled = (page) =>
  page.evaluate(() =>
    window.started
      .filter((s) => s.ahead > 1)
      .map((s) => ({ length: Math.round(s.length * 100) / 100, ahead: Math.round(s.ahead) })));

async function openMenu(page) {
  await page.locator('#record-menu-button').tap();
  await page.locator('#record-menu-list').waitFor({ state: 'visible' });
}

const checked = (page, id) => page.locator(id).getAttribute('aria-checked');

test('with sound and vibration on, a rest schedules its cues as it starts and buzzes once as it ends', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE);
    await context.addInitScript(watchCues);
    const page = await openAt(context, server.url, START);
    await toFirstRest(page);
    // Three ticks and the end cue, on the audio clock, 57 to 60 seconds on: told ahead, before any of them.
    assert.deepEqual(await scheduled(page), [
      { length: 0.08, ahead: 57 },
      { length: 0.08, ahead: 58 },
      { length: 0.08, ahead: 59 },
      { length: 0.65, ahead: 60 },
    ]);
    assert.deepEqual(await page.evaluate(() => window.buzzes), []);
    await page.clock.runFor(61_000);
    assert.equal((await state(page)).controllers.at(-1), 'training_control_2');
    assert.deepEqual(await page.evaluate(() => window.buzzes), [200], 'one buzz as the rest ended');
    // The cues' plays at their ticks were those already scheduled: no source started a second time.
    assert.deepEqual(await page.evaluate(() => window.started.filter((s) => s.ahead <= 1 && s.length > 0.05)), []);
  } finally {
    await context?.close();
    await user.remove();
  }
});

test('a skipped rest takes back its scheduled cues and never buzzes', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE);
    await context.addInitScript(() => {
      window.stopped = 0;
      const stop = AudioBufferSourceNode.prototype.stop;
      AudioBufferSourceNode.prototype.stop = function counted(...args) {
        window.stopped += 1;
        return stop.apply(this, args);
      };
    });
    await context.addInitScript(watchCues);
    const page = await openAt(context, server.url, START);
    await toFirstRest(page);
    await tapAndSettle(page, 320, 850);
    assert.equal((await state(page)).controllers.at(-1), 'training_control_2');
    assert.equal(await page.evaluate(() => window.stopped), 4);
    await page.clock.runFor(61_000);
    assert.deepEqual(await page.evaluate(() => window.buzzes), []);
  } finally {
    await context?.close();
    await user.remove();
  }
});

test('switched off, a rest neither schedules a sound nor buzzes, and the switches stay off after a reload', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE);
    await context.addInitScript(watchCues);
    let page = await openAt(context, server.url, START);
    await openMenu(page);
    assert.equal(await checked(page, '#switch-sound'), 'true', 'on by default');
    assert.equal(await checked(page, '#switch-vibration'), 'true');
    await page.screenshot({ path: join(SHOTS, 'coach-menu-on.png') });
    await page.locator('#switch-sound').tap();
    await page.locator('#switch-vibration').tap();
    assert.equal(await checked(page, '#switch-sound'), 'false');
    assert.equal(await checked(page, '#switch-vibration'), 'false');
    await page.screenshot({ path: join(SHOTS, 'coach-menu-off.png') });
    // Kept beside the record, in the database, before the page goes.
    await until(page, () => new Promise((resolve) => {
      const opening = indexedDB.open('armcoach');
      opening.onsuccess = () => {
        const read = opening.result.transaction('files').objectStore('files').get('preferences.ini');
        read.onsuccess = () => {
          opening.result.close();
          resolve(read.result !== undefined && new TextDecoder().decode(read.result.bytes).includes('sound = off'));
        };
      };
    }));

    page = await openAt(context, server.url, START);
    await openMenu(page);
    assert.equal(await checked(page, '#switch-sound'), 'false', 'still off after the reload');
    assert.equal(await checked(page, '#switch-vibration'), 'false');
    await page.keyboard.press('Escape');
    await toFirstRest(page);
    assert.deepEqual(await scheduled(page), []);
    await page.clock.runFor(61_000);
    assert.equal((await state(page)).controllers.at(-1), 'training_control_2');
    assert.deepEqual(await page.evaluate(() => window.buzzes), []);
    assert.deepEqual(await scheduled(page), []);
  } finally {
    await context?.close();
    await user.remove();
  }
});

test('the closing screen and the menu add the reminder to a calendar as an iCalendar file', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE, { acceptDownloads: true });
    const page = await openAt(context, server.url, START);
    await openMenu(page);
    await page.locator('#record-calendar').tap();
    await page.locator('#toast').waitFor({ state: 'visible' });
    assert.match(await page.locator('#toast').innerText(), /No reminder is set yet/);
    assert.equal(await page.locator('#calendar-action').isVisible(), false, 'offered only as a day closes');

    await tapAndSettle(page, 320, 637);
    await page.locator('#question-ok').click();
    await page.clock.runFor(600);
    await tapAndSettle(page, 320, 750);
    for (let press = 0; press < 5; press++) await tapAndSettle(page, 320, 850);
    await tapAndSettle(page, 320, 750);
    assert.equal((await state(page)).controllers.at(-1), 'training_control_5');
    await page.locator('#calendar-action').waitFor({ state: 'visible' });
    await page.screenshot({ path: join(SHOTS, 'coach-closing-calendar.png') });
    const [file] = await Promise.all([page.waitForEvent('download'), page.locator('#calendar-action').tap()]);
    assert.equal(file.suggestedFilename(), 'armcoach-reminder.ics');
    const text = await readFile(await file.path(), 'utf8');
    assert.match(text, /^BEGIN:VCALENDAR\r\n/);
    assert.match(text, /\r\nSUMMARY:Time to Workout!\r\n/);
    assert.match(text, /\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n/);
    // Two days after the day, at its time of day, in UTC.
    const at = new Date(START.getTime() + 2 * 24 * 3600 * 1000);
    const utc = at.toISOString().slice(0, 16).replace(/[-:]/g, '');
    assert.match(text, new RegExp(`\\r\\nDTSTART:${utc}\\d\\dZ\\r\\n`));

    await tapAndSettle(page, 320, 850);
    assert.equal(await page.locator('#calendar-action').isVisible(), false, 'gone with the closing screen');
  } finally {
    await context?.close();
    await user.remove();
  }
});
