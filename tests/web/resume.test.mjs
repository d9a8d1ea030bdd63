// A training day that survives the page: a page that starts again on the set screen of exercise 2, and on a
// rest reloaded with 40 s left 10 s later, takes the day up there (the right set and count, about 30 s of
// rest left), and the finished day leaves the record of a day never interrupted; a snapshot 3 hours old is
// dropped and the app starts on the main menu.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, draw, openOnClock, profile, serve, state } from './support.mjs';
import { bandCentre, fingerTap, screenOf, settledFiles } from './finger.mjs';

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

const NINE = new Date(2026, 2, 5, 9, 0, 0).getTime();
const number = async (page) => (await draw(page)).calls.find((c) => c.kind === 'text' && c.font === 'number').text;

// A page of the user's browser whose clock starts at `time`, on the app; the previous page closed first.
async function pageAt(context, time) {
  for (const old of context.pages()) await old.close();
  const page = await context.newPage();
  await openOnClock(page, server.url, time);
  const cdp = await context.newCDPSession(page);
  return { page, press: async (label) => fingerTap(page, cdp, await bandCentre(page, label)) };
}

// The first day up to the set screen of exercise 2, the second rest skipped.
async function toSecondSet({ page, press }) {
  await press('Training');
  await page.locator('#question-field').fill('11');
  await page.locator('#question-ok').click();
  await page.clock.runFor(600);
  await press("Start Today's Workout");
  await press('Done');
  await press('Continue');
}

// The last set done at a fixed time and the day rated, so that two days compare byte for byte.
async function finish({ page, press }) {
  await page.clock.setSystemTime(NINE + 3_600_000);
  await press('Done');
  await press('Just Right');
  return (await settledFiles(page))['savedata.ini'];
}

async function withUser(run) {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    await run(context);
  } finally {
    await context.close();
    await user.remove();
  }
}

test('a day reloaded on a set and on a rest goes on there and ends with the record of an uninterrupted day', async () => {
  let uninterrupted;
  await withUser(async (context) => {
    const app = await pageAt(context, NINE);
    await toSecondSet(app);
    await app.press('Done');
    await app.press('Continue');
    uninterrupted = await finish(app);
  });

  await withUser(async (context) => {
    let app = await pageAt(context, NINE);
    await toSecondSet(app);
    const kept = await settledFiles(app.page);
    assert.match(kept['training-day.ini'], /screen = set/);
    app = await pageAt(context, NINE + 5 * 60_000);
    assert.equal(await screenOf(app.page), 'training_control_2', 'the set screen again');
    assert.equal((await state(app.page)).globals.set, 2);
    assert.equal(await number(app.page), String((await state(app.page)).globals.set2));

    await app.press('Done');
    assert.equal(await screenOf(app.page), 'training_control_3');
    await app.page.clock.runFor(20_000 - 1000);
    for (let i = 0; i < 20 && (await number(app.page)) !== '40'; ++i) await app.page.clock.runFor(100);
    assert.equal(await number(app.page), '40');
    const reloadedAt = (await app.page.evaluate(() => Date.now())) + 10_000;
    app = await pageAt(context, reloadedAt);
    assert.equal(await screenOf(app.page), 'training_control_3', 'the rest again');
    const left = Number(await number(app.page));
    assert.ok(left >= 29 && left <= 31, `about 30 s left, not ${left}`);
    await app.page.screenshot({ path: `${SHOTS}/phone-resumed-rest.png` });
    await app.press('Continue');
    assert.equal((await state(app.page)).globals.set, 3);
    assert.equal(await finish(app), uninterrupted);
    assert.equal((await settledFiles(app.page))['training-day.ini'], undefined, 'the closing screen drops the day');
  });
});

test('a day left 3 hours ago starts afresh on the main menu', async () => {
  await withUser(async (context) => {
    let app = await pageAt(context, NINE);
    await toSecondSet(app);
    assert.ok((await settledFiles(app.page))['training-day.ini']);
    app = await pageAt(context, NINE + 3 * 3_600_000);
    assert.equal(await screenOf(app.page), 'start_control');
    assert.equal((await settledFiles(app.page))['training-day.ini'], undefined);
  });
});
