// The browser's Back inside the app, at a phone's viewport: on every screen of a first day, the record pages
// and the settings, where it leads (the screen's back band, or it stays and says the way out), and that the
// record is the same after it; an open question is cancelled by it; on the main menu it leaves the app.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, openOnClock, profile, serve, until } from './support.mjs';
import { bandCentre, fingerTap, screenOf, settledFiles } from './finger.mjs';

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

const toast = (page) => page.locator('#toast');

test('Back on every screen leads where its back band does, or says the way out, and changes no record', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    await openOnClock(page, server.url);
    const cdp = await context.newCDPSession(page);
    const press = async (label) => fingerTap(page, cdp, await bandCentre(page, label));
    // Back on the screen `on`: the screen it leads to, and the record as it was.
    const back = async (on, then, wayOut) => {
      assert.equal(await screenOf(page), on, `Back is tried on ${on}`);
      const record = (await settledFiles(page))['savedata.ini'];
      await page.goBack();
      await page.clock.runFor(600);
      assert.equal(await screenOf(page), then, `Back on ${on} leads to ${then}`);
      assert.equal((await settledFiles(page))['savedata.ini'], record, `Back on ${on} changes no record`);
      if (wayOut) {
        assert.equal(await toast(page).textContent(), wayOut, `${on} says the way out`);
        assert.ok(await toast(page).isVisible());
      }
    };

    await press('Settings');
    await back('setting_control', 'start_control');
    await press('Settings');
    await press('Hard');
    await press('Reset Everything');
    await back('reset_control', 'start_control');
    await press('Record');
    await back('record_control', 'start_control');
    await press('Record');
    await press('Next >>>');
    await press('Next >>>');
    await press('Next >>>');
    await back('record_control4', 'record_control3');
    await back('record_control3', 'record_control2');
    await back('record_control2', 'record_control');
    await back('record_control', 'start_control');

    await press('Training');
    await page.locator('#question').waitFor({ state: 'visible' });
    await page.goBack();
    await page.clock.runFor(600);
    assert.ok(!(await page.locator('#question').isVisible()), 'Back cancels the question');
    await back('training_control', 'start_control');
    await press('Training');
    await page.locator('#question-field').fill('11');
    await page.locator('#question-ok').click();
    await page.clock.runFor(600);
    await press("Start Today's Workout");
    await back('training_control_2', 'training_control_2',
      'There is no going back during a set: press Done once you have finished it.');
    await page.screenshot({ path: `${SHOTS}/phone-back-message-set.png` });
    await page.clock.runFor(4000);
    await press('Exercise Guide');
    await back('1_tutorial_control', 'training_control_2');
    await press('Done');
    await back('training_control_3', 'training_control_3',
      'There is no going back during a rest: it ends by itself, or press Continue.');
    await page.clock.runFor(4000);
    await press('Continue');
    await press('Done');
    await press('Continue');
    await press('Done');
    await back('training_control_4', 'training_control_4', "There is no going back now: rate today's workout to go on.");
    await page.clock.runFor(4000);
    await press('Just Right');
    const closing = await screenOf(page);
    assert.match(closing, /^training_control_[567]$/);
    await back(closing, 'record_control');
    await back('record_control', 'start_control');

    // On the main menu Back leaves the app for the page before it.
    await page.goBack();
    await until(page, () => location.href === 'about:blank');
  } finally {
    await context.close();
    await user.remove();
  }
});

// WebKit passes over a history entry that a page made by itself, so Back from the app would leave it; the entry
// is made as the user first acts on the page in a way that lets it act for them (a reload keeps it).
// Chromium's Back goes to it either way, so here it shows as the entry's coming with the first tap's lift and
// not before.
test('the app\'s history entry is made as the user\'s first tap lifts, not at load, and a reload keeps it', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    await openOnClock(page, server.url);
    const entries = () => page.evaluate(() => ({ length: history.length, ours: history.state?.armcoach === 'in the app' }));
    const loaded = await entries();
    assert.equal(loaded.ours, false, 'no entry before the user acts');
    // A finger put down does not yet let a page act for the user (its lift does), so an entry made then would
    // be passed over too.
    const cdp = await context.newCDPSession(page);
    const box = await page.locator('#canvas').boundingBox();
    const onSettings = await bandCentre(page, 'Settings');
    const touch = { x: box.x + (onSettings.x * box.width) / 640, y: box.y + (onSettings.y * box.height) / 960, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [touch] });
    await page.clock.runFor(100);
    assert.deepEqual(await entries(), loaded, 'no entry while the finger is down');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.clock.runFor(600);
    assert.deepEqual(await entries(), { length: loaded.length + 1, ours: true }, 'the entry made as it lifts');
    assert.equal(await screenOf(page), 'setting_control');
    await page.reload();
    await until(page, () => window.armcoach !== undefined);
    await page.clock.runFor(600);
    await fingerTap(page, cdp, await bandCentre(page, 'Settings'));
    assert.deepEqual(await entries(), { length: loaded.length + 1, ours: true }, 'the reloaded page keeps its entry');
    await page.goBack();
    await page.clock.runFor(600);
    assert.equal(await screenOf(page), 'start_control', 'Back on the settings leads to the main menu');
  } finally {
    await context.close();
    await user.remove();
  }
});
