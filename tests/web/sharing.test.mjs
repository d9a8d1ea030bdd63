// Posting the record through the browser's share sheet: where navigator.share exists the post opens it
// with the post's message, name and link, and the outcome comes back as the app's own message; where it
// does not, the app says sharing is not available. A finished day's post, from the screen of a level
// completed, shows how each way the sheet ends reaches the post that opened it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openApp, press, profile, serve, state, tap, toLastExercise, until, waitTicks } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// A share sheet that records what it was given and completes or is cancelled as the test says.
const stubShareSheet = () => {
  window.shared = [];
  window.shareCompletes = true;
  navigator.share = (data) => {
    window.shared.push(data);
    return window.shareCompletes ? Promise.resolve() : Promise.reject(new DOMException('Share canceled', 'AbortError'));
  };
};
const noShareSheet = () => {
  delete Navigator.prototype.share;
};

async function postFromRecord(page) {
  await waitTicks(page, 16);
  await tap(page, 320, 780);
  await waitTicks(page, 16);
  await tap(page, 320, 750);
  await page.locator('#toast').waitFor({ state: 'visible' });
  const text = await page.locator('#toast').innerText();
  // Gone on a press, so the next post's message shows alone.
  await page.locator('#toast').dispatchEvent('pointerdown');
  await page.locator('#toast').waitFor({ state: 'hidden' });
  return text;
}

async function withPage(initScript, use) {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE);
    await context.addInitScript(initScript);
    const page = context.pages()[0];
    await openApp(page, server.url);
    await use(page);
  } finally {
    await context?.close();
    await user.remove();
  }
}

test('a completed share says posted, a cancelled one says not posted', async () => {
  await withPage(stubShareSheet, async (page) => {
    assert.equal(await postFromRecord(page), 'Your Record Have Been Posted To Facebook!');
    const [sheet] = await page.evaluate(() => window.shared);
    assert.equal(sheet.title, 'Roz Ivereru');
    assert.equal(sheet.url, 'https://www.korvel.example/roz-ivereru');
    assert.match(sheet.text, /reps/);

    await page.evaluate(() => { window.shareCompletes = false; });
    await tap(page, 320, 850);
    assert.equal(await postFromRecord(page), 'Your Record Could Not Be Posted To Facebook.');
    assert.equal(await page.evaluate(() => window.shared.length), 2);
  });
});

test('without a share sheet the login says sharing is not available', async () => {
  await withPage(noShareSheet, async (page) => {
    assert.equal(await postFromRecord(page), 'Sharing to Facebook is not available in this version.');
  });
});

// A share sheet that stays open until the test ends it, as a user's does until they choose: each call's data
// and its ending are kept in window.sheets. A second sheet asked for while one is open is refused at once, as
// Chromium refuses it.
const heldShareSheet = () => {
  window.sheets = [];
  navigator.share = (data) => {
    if (window.sheets.some((sheet) => sheet.open)) {
      return Promise.reject(new DOMException('An earlier share has not yet completed.', 'InvalidStateError'));
    }
    return new Promise((resolve, reject) => {
      const sheet = { data, open: true };
      sheet.end = (error) => {
        sheet.open = false;
        if (error) reject(new DOMException(error.message, error.name));
        else resolve();
      };
      window.sheets.push(sheet);
    });
  };
};

// One training day short of completing level 1: rated too easy, it leads to the level's closing screen.
const BEFORE_LEVEL_COMPLETED = '[save1]\nFirsttime = 0\nProgress = 131\nTotal = 100\nDay = 4\n';
const POSTED = 'Your Record Have Been Posted To Facebook!';
const NOT_POSTED = 'Your Record Could Not Be Posted To Facebook.';

async function toast(page) {
  await page.locator('#toast').waitFor({ state: 'visible' });
  const text = await page.locator('#toast').innerText();
  await page.locator('#toast').dispatchEvent('pointerdown');
  await page.locator('#toast').waitFor({ state: 'hidden' });
  return text;
}

const posts = async (page) => (await state(page)).controllers.filter((c) => c === 'Facebook_Init').length;

// The share band, and the sheet the post opens once its controller has polled the login.
async function share(page, sheets) {
  await press(page, 750);
  await until(page, (n) => window.sheets.length === n, sheets);
}

const endSheet = (page, index, error) =>
  page.evaluate(([i, e]) => window.sheets[i].end(e), [index, error]);

test('the post of a finished day: each way its sheet ends reaches the post that opened it', async () => {
  await withPage(heldShareSheet, async (page) => {
    const complaints = [];
    page.on('console', (message) => {
      if (['error', 'warning'].includes(message.type())) complaints.push(message.text());
    });
    page.on('pageerror', (error) => complaints.push(String(error)));
    await page.locator('#record-menu-button').click();
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator('#record-restore').click()]);
    await chooser.setFiles({ name: 'old.ini', mimeType: 'text/plain', buffer: Buffer.from(BEFORE_LEVEL_COMPLETED) });
    assert.equal(await toast(page), 'Restored the record from old.ini.');
    await until(page, () => window.armcoach.state().scene === 'start' && window.armcoach.shown());

    await toLastExercise(page);
    await press(page, 850);
    await until(page, () => window.armcoach.state().controllers.includes('training_control_4'));
    await press(page, 850);
    await until(page, () => window.armcoach.state().controllers.includes('training_control_6'));

    // Shared: the sheet holds the day's post; nothing is said while it is open.
    await share(page, 1);
    const [sheet] = await page.evaluate(() => window.sheets.map((s) => s.data));
    assert.deepEqual(sheet, {
      title: 'Roz Ivereru',
      text: 'I have finished level 1. I have done a total of 119 reps of arms workout in 5 training days.',
      url: 'https://www.korvel.example/roz-ivereru',
    });
    assert.equal(await posts(page), 1, 'the post waits for its sheet');
    assert.equal(await page.locator('#toast').isVisible(), false);
    await endSheet(page, 0);
    assert.equal(await toast(page), POSTED);
    assert.equal(await posts(page), 0);

    // Cancelled by the user, and refused by the browser (a share that came too long after the tap): the page
    // offers nothing else for a post, and the app says it was not posted.
    for (const [index, name] of [[1, 'AbortError'], [2, 'NotAllowedError']]) {
      await share(page, index + 1);
      await endSheet(page, index, { name, message: name });
      assert.equal(await toast(page), NOT_POSTED, name);
      assert.equal(await posts(page), 0, name);
    }

    // Two posts at once: the second sheet is refused while the first is open, and each answer ends its own post.
    await share(page, 4);
    await press(page, 750);
    assert.equal(await toast(page), NOT_POSTED, 'the second post, refused');
    assert.equal(await posts(page), 1, 'the first post still waits for its sheet');
    await endSheet(page, 3);
    assert.equal(await toast(page), POSTED);
    assert.equal(await posts(page), 0);

    // Left while its sheet is open: the post ends with the screen, and the sheet's late answer finds no one.
    await share(page, 5);
    await press(page, 850);
    await until(page, () => window.armcoach.state().scene === 'record');
    await endSheet(page, 4);
    await waitTicks(page, 30);
    assert.equal(await page.locator('#toast').isVisible(), false, 'nothing said on the record page');
    assert.equal(await page.evaluate(() => window.sheets.length), 5);
    assert.deepEqual(complaints, [], 'the page itself reports no error');
  });
});

