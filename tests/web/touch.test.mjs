// The app under a finger at a phone's viewport: every band of every screen that a first day, the record pages
// and the settings reach, tapped as a finger taps (down, a hold of 30, 100 or 250 ms with a wobble of a few
// pixels, up): each tap acts once, on the screen it was made on, so Settings opens by touch; a finger that
// lands on "Reset Everything" and slides away erases nothing. The walk is made three times, each band held
// for another of the three holds each time.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openOnClock, profile, serve, state } from './support.mjs';
import { bandCentre, fingerTap, screenOf, settledFiles } from './finger.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

const HOLDS = [30, 100, 250];
const opened = (page) => page.evaluate(() => window.opened.length);
const progress = async (page) => (await state(page)).globals.progress;
const closing = ['training_control_5', 'training_control_6', 'training_control_7'];

// One tap: on the screen `on`, the band `band`; it leads to `then` (one screen of a list), and `check`
// says what else it did, given what the page showed before it.
const tap = (on, band, then, check) => ({ on, band, then: [then].flat(), check });
const opensALink = async (page, before) => assert.equal(await opened(page), before.opened + 1, 'one link opened');
const setsCode = (code) => async (page) => assert.equal(await progress(page), code);
const turnsThePage = async (page) => {
  const texts = await page.locator('#screen-text p').allTextContents();
  assert.ok(texts.includes('Muscle Contraction:'), `page 2 of the guide: ${texts}`);
};

function walk(rating) {
  return [
    tap('start_control', 'Full Version', 'start_control', opensALink),
    tap('start_control', 'Community', 'start_control', opensALink),
    tap('start_control', 'More Apps', 'start_control', opensALink),
    tap('start_control', 'Settings', 'setting_control'),
    tap('setting_control', 'Hard', 'setting_control', setsCode(113)),
    tap('setting_control', 'Normal', 'setting_control', setsCode(112)),
    tap('setting_control', 'Easy', 'setting_control', setsCode(111)),
    ...[2, 3, 4, 5, 6, 7, 8, 1].map((level) =>
      tap('setting_control', `Level ${level}`, 'setting_control', setsCode(level * 100 + 11))),
    tap('setting_control', 'Reset Everything', 'reset_control'),
    tap('reset_control', 'Main Menu', 'start_control'),
    tap('start_control', 'Settings', 'setting_control'),
    tap('setting_control', 'Main Menu', 'start_control'),
    tap('start_control', 'Training', 'training_control'),
    tap('training_control', 'Main Menu', 'start_control'),
    tap('start_control', 'Training', 'training_control'),
    tap('training_control', "Start Today's Workout", 'training_control_2'),
    tap('training_control_2', 'Exercise Guide', '1_tutorial_control'),
    tap('1_tutorial_control', 'Continue', '1_tutorial_control', turnsThePage),
    tap('1_tutorial_control', 'Done', 'training_control_2'),
    tap('training_control_2', 'Done', 'training_control_3'),
    tap('training_control_3', 'Continue', 'training_control_2'),
    tap('training_control_2', 'Done', 'training_control_3'),
    tap('training_control_3', 'Continue', 'training_control_2'),
    tap('training_control_2', 'Done', 'training_control_4'),
    tap('training_control_4', rating, closing),
    tap(closing, 'Full Version', closing, opensALink),
    tap(closing, 'Continue', 'record_control'),
    tap('record_control', 'Share', 'record_control'),
    tap('record_control', 'Next >>>', 'record_control2'),
    tap('record_control2', 'Share', 'record_control2'),
    tap('record_control2', 'Next >>>', 'record_control3'),
    tap('record_control3', 'Next >>>', 'record_control4'),
    tap('record_control4', 'Share', 'record_control4'),
    tap('record_control4', '<<< Previous', 'record_control3'),
    tap('record_control3', '<<< Previous', 'record_control2'),
    tap('record_control2', '<<< Previous', 'record_control'),
    tap('record_control', 'Next >>>', 'record_control2'),
    tap('record_control2', 'Continue', 'start_control'),
    tap('start_control', 'Record', 'record_control'),
    tap('record_control', 'Continue', 'start_control'),
  ];
}

async function phone() {
  const user = await profile();
  const context = await user.launch(PHONE);
  // A link the app opens is counted, not followed.
  await context.addInitScript(() => {
    window.opened = [];
    window.open = (url) => { window.opened.push(url); return null; };
  });
  const page = context.pages()[0];
  await openOnClock(page, server.url);
  const cdp = await context.newCDPSession(page);
  return { user, context, page, cdp };
}

for (const [pass, rating] of ['Too Hard', 'Just Right', 'Too Easy'].entries()) {
  test(`every band of a first day, the record pages and the settings, tapped by a finger (walk ${pass + 1})`, async () => {
    const { user, context, page, cdp } = await phone();
    try {
      for (const [i, step] of walk(rating).entries()) {
        const what = `${i}: "${step.band}" on ${step.on}`;
        const on = await screenOf(page);
        assert.ok([step.on].flat().includes(on), `${what}: the walk is on ${on}`);
        const at = await bandCentre(page, step.band);
        const before = { opened: await opened(page) };
        // A finger wobbles: a few pixels off where it landed, and back a little.
        await fingerTap(page, cdp, at, { hold: HOLDS[(i + pass) % 3], path: [{ x: at.x + 4, y: at.y + 3 }, { x: at.x + 2, y: at.y - 3 }] });
        assert.ok(step.then.includes(await screenOf(page)), `${what} leads to ${step.then}, not ${await screenOf(page)}`);
        if (step.check) await step.check(page, before);
        if (step.band === 'Training' && (await page.locator('#question').isVisible())) {
          await page.locator('#question-field').fill('11');
          await page.locator('#question-ok').click();
          await page.clock.runFor(600);
        }
      }
    } finally {
      await context.close();
      await user.remove();
    }
  });
}

test('a finger that lands on "Reset Everything" and slides away erases nothing', async () => {
  const { user, context, page, cdp } = await phone();
  try {
    await fingerTap(page, cdp, await bandCentre(page, 'Settings'));
    await fingerTap(page, cdp, await bandCentre(page, 'Hard'));
    const record = (await settledFiles(page))['savedata.ini'];
    assert.match(record, /Progress = 113/);
    await fingerTap(page, cdp, await bandCentre(page, 'Reset Everything'));
    assert.equal(await screenOf(page), 'reset_control');
    for (const hold of HOLDS) {
      const at = await bandCentre(page, 'Reset Everything');
      await fingerTap(page, cdp, at, { hold, path: [{ x: at.x, y: at.y - 40 }, { x: at.x, y: 400 }] });
      assert.equal(await screenOf(page), 'reset_control', `held ${hold} ms`);
    }
    // Off the side of the canvas and back is a slide out too.
    const at = await bandCentre(page, 'Reset Everything');
    await fingerTap(page, cdp, at, { hold: 250, path: [{ x: 700, y: at.y }, at] });
    assert.equal(await screenOf(page), 'reset_control');
    assert.equal((await settledFiles(page))['savedata.ini'], record);

    await fingerTap(page, cdp, await bandCentre(page, 'Reset Everything'));
    assert.equal(await screenOf(page), 'start_control');
    assert.equal((await settledFiles(page))['savedata.ini'], undefined, 'a tap that stays erases the record');
  } finally {
    await context.close();
    await user.remove();
  }
});

test('while one finger is on Settings, a second finger that taps Training counts for nothing', async () => {
  const { user, context, page, cdp } = await phone();
  try {
    const box = await page.locator('#canvas').boundingBox();
    const point = (p, id) => ({ x: box.x + ((p.x + 0.5) * box.width) / 640, y: box.y + ((p.y + 0.5) * box.height) / 960, id });
    const settings = point(await bandCentre(page, 'Settings'), 1);
    const training = point(await bandCentre(page, 'Training'), 2);
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await touch('touchStart', [settings]);
    await page.clock.runFor(50);
    await touch('touchStart', [settings, training]);
    await page.clock.runFor(50);
    // The second finger lifted, the first still down: a touch list without it.
    await touch('touchMove', [settings]);
    await page.clock.runFor(50);
    assert.equal(await screenOf(page), 'start_control', 'the second finger pressed nothing');
    await touch('touchEnd', []);
    await page.clock.runFor(600);
    assert.equal(await screenOf(page), 'setting_control', 'the first finger pressed Settings');
  } finally {
    await context.close();
    await user.remove();
  }
});
