// The main menu changes nothing from tick to tick (the browser runs its icon), so the page lets its ticks wait
// and runs them together later: still 30 to a second of the page's clock, all of them run before a press that
// comes, which goes into the tick after it came, as on a page that ran every tick on time; and the menu's input
// guard still opens in its tick, which the page wakes for.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, FIRST_MORNING, profile, serve, state, tap, until } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const handedOver = (page) => page.evaluate(() => window.armcoach.handedOver());
const passes = async (page) => (await page.evaluate(() => window.armcoach.bands())).bands.map((b) => b.pass);

test('a sleeping main menu keeps the clock\'s ticks, opens its guard on time and takes a press at once', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    // The clock stands from the page's start: the app ticks only as the test moves it. Its first tick runs
    // as it starts, its guard opens in tick 15, 467 ms later.
    await page.clock.install({ time: FIRST_MORNING });
    await page.clock.pauseAt(FIRST_MORNING + 1000);
    await page.goto(server.url);
    await until(page, () => window.armcoach !== undefined && window.armcoach.shown());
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
