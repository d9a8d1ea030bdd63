// What the browser tests share: Debian's Chromium driven by playwright-core (no browser download), the
// site served on the loopback address, a phone's and a desktop's viewport, and the test build's view of
// the running app (the driver's `draw` and `state` JSON).
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../../platform/web/serve.mjs';

export const SITE = resolve(process.env.ARMCOACH_SITE || new URL('../../build/web/site-test', import.meta.url).pathname);
export const SHOTS = resolve(process.env.ARMCOACH_SHOTS || new URL('../../build/web/shots', import.meta.url).pathname);
export const CHROMIUM = process.env.ARMCOACH_CHROMIUM || '/usr/bin/chromium';

export const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

export const serve = (options = {}) => startServer({ root: SITE, port: 0, ...options });

// A browser with a profile of its own that lives across launches until removed: what a user's browser
// keeps between visits. Removing it closes a browser of it still open, as a test that failed half-way leaves
// one, which would otherwise keep the test file's run from ending.
export async function profile() {
  const folder = await mkdtemp(join(tmpdir(), 'armcoach-browser-'));
  const open = new Set();
  return {
    folder,
    async launch(device, extra = {}) {
      const context = await chromium.launchPersistentContext(folder, {
        executablePath: CHROMIUM,
        headless: true,
        args: ['--no-sandbox', '--disable-gpu'],
        ...device,
        ...extra,
      });
      open.add(context);
      context.on('close', () => open.delete(context));
      return context;
    },
    async remove() {
      for (const context of [...open]) await context.close();
      await rm(folder, { recursive: true, force: true });
    },
  };
}

// Waits, polling from here (a page whose clock is Playwright's has no timers of its own running), until
// `holds` is true in the page. The deadline is generous: a loaded two-core machine takes a new build's
// service worker and a page that loads itself again well past 15 s, and only a failing run waits it out.
export async function until(page, holds, arg) {
  const deadline = Date.now() + 40_000;
  // A page that loads itself again (a new build taking over) has no context for a moment.
  const check = () => page.evaluate(holds, arg).catch((e) => {
    if (/context was destroyed|navigat/i.test(String(e))) return false;
    throw e;
  });
  while (!(await check())) {
    if (Date.now() > deadline) {
      // Where the app stood, to say why it never got there.
      const at = await page.evaluate(() => {
        const s = window.armcoach?.state();
        return s && { tick: s.tick, scene: s.scene, controllers: s.controllers, texts: window.armcoach.bands().texts };
      }).catch((e) => String(e));
      throw new Error(`timed out waiting for ${holds}; the app: ${JSON.stringify(at)}`);
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}

// Waits until the app has started and drawn a frame of this scene.
export async function openApp(page, url, scene = 'start') {
  await page.goto(url);
  await until(page, (s) => window.armcoach && window.armcoach.state().scene === s && window.armcoach.shown(), scene);
}

// The morning of the first day most browser tests start on, by the page's clock.
export const FIRST_MORNING = new Date(2026, 2, 5, 9, 0, 0).getTime();

// Opens the app on `page` with Playwright's clock installed at `time`, waits for its first frame on the canvas
// and runs the clock past the first screen's half-second input guard.
export async function openOnClock(page, url, time = FIRST_MORNING) {
  await page.clock.install({ time });
  await page.goto(url);
  await until(page, () => window.armcoach !== undefined && window.armcoach.shown());
  await page.clock.runFor(600);
}

// The same on the browser's first page, or a new one where it has none.
export async function openAt(context, url, time = FIRST_MORNING) {
  const page = context.pages()[0] ?? (await context.newPage());
  await openOnClock(page, url, time);
  return page;
}

// A first day by taps from the main menu, the fitness question answered as offered and both rests skipped;
// its rating schedules the reminder.
export async function trainOneDay(page) {
  await tapAndSettle(page, 320, 637);
  await page.locator('#question-ok').click();
  await page.clock.runFor(600);
  await tapAndSettle(page, 320, 750);
  for (let press = 0; press < 5; press++) await tapAndSettle(page, 320, 850);
  const { controllers } = await page.evaluate(() => window.armcoach.state());
  if (!controllers.includes('training_control_4')) throw new Error(`not on the rating screen: ${controllers}`);
  await tapAndSettle(page, 320, 750);
}

// The notifications the service worker shows now.
export const shownNotifications = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return (await registration.getNotifications()).map((n) => ({ title: n.title, body: n.body, tag: n.tag }));
  });

// Holds the page's requests for `pattern` back until the returned function is called.
export async function holdBack(page, pattern) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route(pattern, async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

export const state = (page) => page.evaluate(() => window.armcoach.state());
export const draw = (page) => page.evaluate(() => window.armcoach.draw());

// Taps a canvas point as a finger (or a mouse on a desktop) would, through the page's letterbox.
export async function tap(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const at = { x: box.x + ((x + 0.5) * box.width) / 640, y: box.y + ((y + 0.5) * box.height) / 960 };
  if (await page.evaluate(() => navigator.maxTouchPoints > 0)) {
    await page.touchscreen.tap(at.x, at.y);
  } else {
    await page.mouse.click(at.x, at.y);
  }
}

// On a page whose clock is Playwright's: a tap, and the clock moved on past the next screen's
// half-second input guard.
export async function tapAndSettle(page, x, y) {
  await tap(page, x, y);
  await page.clock.runFor(600);
}

// Runs until the app's tick count has moved on by `ticks` (in real time).
export async function waitTicks(page, ticks) {
  const from = (await state(page)).tick;
  await until(page, (t) => window.armcoach.state().tick >= t, from + ticks);
}

export const texts = (frame) => frame.calls.filter((c) => c.kind === 'text').map((c) => c.text);
export const images = (frame) => frame.calls.filter((c) => c.kind === 'image').map((c) => c.name);

// The day in progress is dropped, from the database and from its copy in local storage, so that the page
// starts at the main menu.
export const dropDayInProgress = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  localStorage.removeItem('armcoach-copy:training-day.ini');
  const opening = indexedDB.open('armcoach');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const t = opening.result.transaction('files', 'readwrite');
    t.objectStore('files').delete('training-day.ini');
    t.oncomplete = () => { opening.result.close(); resolve(); };
    t.onerror = () => reject(t.error);
  };
}));

// Opens the app at its main menu, dropping a day in progress that a start would resume.
export async function startAtMainMenu(page, url) {
  await page.goto(url);
  await until(page, () => window.armcoach && window.armcoach.shown());
  if ((await page.evaluate(() => window.armcoach.state().scene)) !== 'start') {
    await dropDayInProgress(page);
    await page.goto(url);
    await until(page, () => window.armcoach && window.armcoach.shown() && window.armcoach.state().scene === 'start');
  }
}

// A tap at the canvas's centre line once the screen's input guard is open.
export async function press(page, y) {
  await waitTicks(page, 16);
  await tap(page, 320, y);
}

// From the main menu to the last exercise of a day: the overview, the start, two exercises with their rests
// skipped.
export async function toLastExercise(page) {
  await press(page, 637);
  await until(page, () => window.armcoach.state().scene === 'training');
  await press(page, 750);
  for (let i = 0; i < 4; i += 1) await press(page, 850);
}

// The last exercise done and the day rated.
export async function finishDay(page) {
  await press(page, 850);
  await until(page, () => window.armcoach.state().controllers.includes('training_control_4'));
  await press(page, 750);
  await waitTicks(page, 15);
}

// A first visit's fitness question answered, back at the main menu.
export async function answerFitness(page, url) {
  await startAtMainMenu(page, url);
  await press(page, 637);
  await page.locator('#question').waitFor({ state: 'visible' });
  await page.locator('#question-field').fill('20');
  await page.locator('#question-ok').click();
  await page.locator('#question').waitFor({ state: 'hidden' });
  // The app takes the answer at its next tick, and the database keeps it a moment later: a page left before
  // then loses it.
  await until(page, () => window.armcoach.state().globals.firsttime === 1);
  await waitTicks(page, 10);
  await startAtMainMenu(page, url);
}

// How a user leaves the page and comes back to it: the page they come back on. On another address of the site
// `away` runs there, in order, before the user comes back.
export const leavings = [
  ['reloads it', async (page) => {
    await page.reload();
    return page;
  }],
  ['goes to another address and back', async (page, url, away = []) => {
    await page.goto(`${url}manifest.webmanifest`);
    for (const what of away) await page.evaluate(what);
    await page.goto(url);
    return page;
  }],
  ['closes its tab and opens the app again', async (page, url) => {
    const context = page.context();
    await page.close();
    const again = await context.newPage();
    await again.goto(url);
    return again;
  }],
];

// The database is busy for seconds with a transaction ahead of the app's next writes, of its files and its
// reminders, as a slow disk's flush would hold it: the writes wait behind it.
export const busyDatabase = () => new Promise((resolve, reject) => {
  const opening = indexedDB.open('armcoach');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const files = opening.result.transaction(['files', 'reminders'], 'readwrite').objectStore('files');
    const until = Date.now() + 5000;
    const next = () => {
      if (Date.now() < until) files.count().onsuccess = next;
    };
    next();
    resolve();
  };
});

// The reminders the page's database keeps.
export const keptReminders = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const opening = indexedDB.open('armcoach');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const read = opening.result.transaction('reminders').objectStore('reminders').getAll();
    read.onsuccess = () => {
      opening.result.close();
      resolve(read.result);
    };
    read.onerror = () => reject(read.error);
  };
}));
