// Posting the record through the browser's share sheet: where navigator.share exists the post opens it
// with the post's message, name and link, and the outcome comes back as the app's own message; where it
// does not, the app says sharing is not available.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openApp, profile, serve, tap, waitTicks } from './support.mjs';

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
  try {
    const context = await user.launch(PHONE);
    await context.addInitScript(initScript);
    const page = context.pages()[0];
    await openApp(page, server.url);
    await use(page);
    await context.close();
  } finally {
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
