// The main menu changes nothing from tick to tick (the browser runs its icon), so the page lets its ticks wait
// and runs them together later: still 30 to a second of the page's clock, all of them run before a press that
// comes, which goes into the tick after it came, as on a page that ran every tick on time; and the menu's input
// guard still opens in its tick, which the page wakes for.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, FIRST_MORNING, draw, profile, serve, state, tap, until } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// Opens the app on a clock that stands from the page's start: the app ticks only as the test moves it.
async function openPaused(page) {
  await page.clock.install({ time: FIRST_MORNING });
  await page.clock.pauseAt(FIRST_MORNING + 1000);
  await page.goto(server.url);
  await until(page, () => window.armcoach !== undefined && window.armcoach.shown());
}

const handedOver = (page) => page.evaluate(() => window.armcoach.handedOver());
const passes = async (page) => (await page.evaluate(() => window.armcoach.bands())).bands.map((b) => b.pass);

test('a sleeping main menu keeps the clock\'s ticks, opens its guard on time and takes a press at once', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    // Its first tick runs as it starts, its guard opens in tick 15, 467 ms later.
    await openPaused(page);
    assert.equal((await state(page)).tick, 1);
    assert.ok((await passes(page)).includes('held'));
    const handed = await handedOver(page);
    await page.clock.runFor(450);
    assert.equal(await handedOver(page), handed, 'nothing changed before the guard opens');
    await page.clock.runFor(50);
    assert.ok(await handedOver(page) > handed, 'the guard\'s end drawn in its tick');
    assert.ok(!(await passes(page)).includes('held'));
    // Five seconds more of a menu that changes nothing, then a press on Training: the ticks of those 5.5 s
    // have run when it comes (tick 166), and it goes into the next one.
    await page.clock.runFor(5000);
    await tap(page, 320, 640);
    const pressed = await state(page);
    assert.equal(pressed.tick, 166);
    assert.equal(pressed.scene, 'start');
    await page.clock.runFor(40);
    const next = await state(page);
    assert.equal(next.tick, 167);
    assert.equal(next.scene, 'training');
  } finally {
    await context.close();
    await user.remove();
  }
});

// Every screen after the menu lets its ticks wait too, until the tick it changes in: its guard's end, and on a
// rest each fall of its count. A screen just made in tick `made`: asleep until its guard opens, 500 ms on, and
// again after it.
async function sleepsUntilItsGuard(page, made, screen) {
  await page.clock.runFor(420);
  assert.equal((await state(page)).tick, made, `${screen}: no tick runs before the guard's`);
  await page.clock.runFor(450);
  assert.equal((await state(page)).tick, made + 15, `${screen}: the guard's tick ran, and none after it`);
}

// Runs `act` in the page, on a sleeping screen: the loop must be woken for the next tick. The tick the act left.
async function wokenBy(page, act) {
  await page.evaluate(act);
  const acted = (await state(page)).tick;
  await page.clock.runFor(40);
  assert.equal((await state(page)).tick, acted + 1, 'woken for the next tick');
  return acted;
}

// The tick a tap made its screen in, once the clock has run that tick.
async function tapMade(page, x, y) {
  await tap(page, x, y);
  await page.clock.runFor(40);
  return (await state(page)).tick;
}

test('a record page, a set screen and a rest sleep between their changes, and a rest\'s count falls in its tick', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    await openPaused(page);
    await page.clock.runFor(600);

    const record = await tapMade(page, 320, 780);
    assert.equal((await state(page)).scene, 'record');
    await sleepsUntilItsGuard(page, record, 'record page');
    await tap(page, 320, 850);
    await page.clock.runFor(600);
    await tap(page, 320, 640);
    await page.clock.runFor(600);
    await page.locator('#question').waitFor({ state: 'visible' });
    await page.locator('#question-ok').click();
    await page.clock.runFor(600);

    const set = await tapMade(page, 320, 750);
    assert.ok((await state(page)).controllers.includes('training_control_2'));
    await sleepsUntilItsGuard(page, set, 'set screen');

    const rest = await tapMade(page, 320, 850);
    assert.ok((await state(page)).controllers.includes('training_control_3'));
    const count = (frame) => frame.calls.find((c) => c.kind === 'text' && c.font === 'number').text;
    const full = count(await draw(page));
    const handed = await handedOver(page);
    await sleepsUntilItsGuard(page, rest, 'rest');
    assert.equal(count(await draw(page)), full);
    await page.clock.runFor(150);
    assert.equal((await state(page)).tick, rest + 30, 'woken for the tick its count falls in, and asleep again');
    assert.equal(Number(count(await draw(page))), Number(full) - 1);
    assert.ok(await handedOver(page) > handed, 'the fallen count handed over');

    // The sound switch turned: the ticks due by then run first, and the next tick plans its cues anew.
    const before = (await state(page)).tick;
    const turned = await wokenBy(page, () => document.getElementById('switch-sound').click());
    assert.ok(turned > before, 'the ticks that waited ran before the switch');
    await page.clock.runFor(300);
    assert.equal((await state(page)).tick, turned + 1, 'asleep again until the count falls');
  } finally {
    await context.close();
    await user.remove();
  }
});

// Another theme chosen on the sleeping menu: the next tick draws the frame in it, its texts in the new theme's
// ink, rather than leaving the last frame's on the new page until the menu next changes.
test('a theme chosen on a sleeping menu is drawn in the next tick', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    await openPaused(page);
    await page.clock.runFor(600);
    const inks = (calls) => [...new Set(calls.filter((c) => c.kind === 'text').map((c) => c.colour))];
    assert.deepEqual(inks((await draw(page)).calls), ['black']);
    await wokenBy(page, () => {
      const dark = document.querySelector('#theme-choice input[value="dark"]');
      dark.checked = true;
      dark.dispatchEvent(new Event('change'));
    });
    assert.deepEqual(inks((await draw(page)).calls), ['white'], 'the frame made in the dark theme');
    await until(page, () => window.armcoach.shown());
    assert.deepEqual(inks(await page.evaluate(() => window.armcoach.drawn())), ['white'], 'and drawn');
  } finally {
    await context.close();
    await user.remove();
  }
});
