// A browser that may clear the record by itself (persist() refused, as Safari on iOS away from the home
// screen): the record menu says so, and the third training day since the last backup brings a button that
// backs the record up in one tap. Where storage is kept, neither shows.
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, answerFitness, finishDay, profile, serve, startAtMainMenu, toLastExercise } from './support.mjs';

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

// `kept` is what persist() answers: true, false, or 'asking', a prompt of the browser's own (Firefox's) that
// the user has not answered yet; window.answerPersist(kept) answers it.
async function withStorage(kept, body) {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    await context.addInitScript((persisted) => {
      const answer = persisted === 'asking'
        ? new Promise((resolve) => { window.answerPersist = resolve; })
        : Promise.resolve(persisted);
      navigator.storage.persist = () => answer;
      navigator.storage.persisted = () => Promise.resolve(false);
    }, kept);
    await body(context.pages()[0]);
  } finally {
    await context.close();
    await user.remove();
  }
}

const offer = (page) => page.locator('#backup-offer');

test('where the record may be cleared, every third day since the last backup offers one in a tap', async () => {
  await withStorage(false, async (page) => {
    await answerFitness(page, server.url);
    await page.locator('#record-menu-button').click();
    assert.ok(await page.locator('#record-storage-note').isVisible(), 'the menu says the browser may clear it');
    await page.screenshot({ path: `${SHOTS}/storage-note.png` });
    await page.keyboard.press('Escape');
    for (let day = 1; day <= 3; day += 1) {
      await startAtMainMenu(page, server.url);
      assert.equal(await offer(page).isVisible(), false, `no offer before day ${day}`);
      await toLastExercise(page);
      await finishDay(page);
    }
    await offer(page).waitFor({ state: 'visible' });
    await page.screenshot({ path: `${SHOTS}/backup-offer.png` });
    const [download] = await Promise.all([page.waitForEvent('download'), offer(page).click()]);
    assert.match(download.suggestedFilename(), /^armcoach-record-\d{4}-\d{2}-\d{2}\.ini$/);
    assert.match(await readFile(await download.path(), 'utf8'), /^Day = 3\r?$/m);
    await offer(page).waitFor({ state: 'hidden' });
    // The count starts again from the backup: a reload offers nothing.
    await startAtMainMenu(page, server.url);
    assert.equal(await offer(page).isVisible(), false);
  });
});

test('where the browser keeps the record, the menu says nothing of it and no offer comes', async () => {
  await withStorage(true, async (page) => {
    await answerFitness(page, server.url);
    await page.locator('#record-menu-button').click();
    assert.equal(await page.locator('#record-storage-note').isVisible(), false);
    assert.equal(await offer(page).isVisible(), false);
  });
});

test('a browser that asks the user before it keeps the record starts at once, and says so once refused', async () => {
  await withStorage('asking', async (page) => {
    await answerFitness(page, server.url);
    await page.locator('#record-menu-button').click();
    assert.equal(await page.locator('#record-storage-note').isVisible(), false, 'nothing said before the answer');
    await page.evaluate(() => window.answerPersist(false));
    await page.locator('#record-storage-note').waitFor({ state: 'visible' });
  });
});
