// The record's menu beside the canvas on a phone: a backup taken, the record reset in the app and the
// backup restored through the file picker gives back the same record; a file that does not read whole is
// refused with its sentence and changes nothing; the chart's panel opens and closes with Escape.
import assert from 'node:assert/strict';
import { readFile, mkdir } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, draw, openApp, profile, serve, state, tap, until, waitTicks } from './support.mjs';

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

const RECORD = [
  '[save1]', 'Firsttime = 1', 'Progress = 231', 'Total = 93', 'Day = 3', 'Nextworkout = 1772787600', '',
  '[Date]', '0 = 3/3/2026', '1 = 4/3/2026', '2 = 5/3/2026', '',
  '[Dailytotal]', '0 = 29', '1 = 31', '2 = 33', '',
].join('\n');

async function openMenu(page) {
  await page.locator('#record-menu-button').click();
  await page.locator('#record-menu-list').waitFor({ state: 'visible' });
}

// Chooses a file through the menu's picker, as a user would.
async function restoreFrom(page, name, text) {
  await openMenu(page);
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.locator('#record-restore').click()]);
  await chooser.setFiles({ name, mimeType: 'text/plain', buffer: Buffer.from(text) });
}

async function backUp(page) {
  await openMenu(page);
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#record-back-up').click()]);
  return { name: download.suggestedFilename(), bytes: await readFile(await download.path()) };
}

async function toast(page) {
  await page.locator('#toast').waitFor({ state: 'visible' });
  const text = await page.locator('#toast').textContent();
  await page.locator('#toast').dispatchEvent('pointerdown');
  await page.locator('#toast').waitFor({ state: 'hidden' });
  return text;
}

// The main menu's record band, then the record page's log: [date, repetitions] of each row.
async function recordRows(page) {
  await waitTicks(page, 16);
  await tap(page, 320, 780);
  await until(page, () => window.armcoach.state().scene === 'record' && window.armcoach.shown());
  const calls = (await draw(page)).calls.filter((c) => c.kind === 'text');
  const rows = calls.filter((c) => /^\d+\/\d+\/\d+$/.test(c.text))
    .map((d) => [d.text, calls.find((c) => c.y === d.y && c.x > d.x)?.text])
    .filter(([, reps]) => reps !== undefined);
  await waitTicks(page, 16);
  await tap(page, 320, 850);
  await until(page, () => window.armcoach.state().scene === 'start');
  return rows;
}

test('back up, reset, restore: the same record; a damaged file changes nothing; the chart panel', async () => {
  const user = await profile();
  const context = await user.launch(PHONE, { acceptDownloads: true });
  try {
    const page = context.pages()[0];
    await openApp(page, server.url);

    // At the phone's size the menu's button sits in the margin above the canvas, over no band.
    const button = await page.locator('#record-menu-button').boundingBox();
    const canvas = await page.locator('#canvas').boundingBox();
    assert.ok(button.y + button.height <= canvas.y, `the button (${JSON.stringify(button)}) is above the canvas`);

    await waitTicks(page, 90);
    await restoreFrom(page, 'old.ini', RECORD);
    assert.equal(await toast(page), 'Restored the record from old.ini.');
    assert.ok((await state(page)).tick < 90, 'the app started anew on the restored record');
    await until(page, () => window.armcoach.state().scene === 'start' && window.armcoach.shown());
    const rows = await recordRows(page);
    assert.deepEqual(rows, [['5/3/2026', '33'], ['4/3/2026', '31'], ['3/3/2026', '29']]);

    await openMenu(page);
    await page.screenshot({ path: `${SHOTS}/phone-record-menu.png` });
    await page.locator('#record-menu-button').click();
    const backup = await backUp(page);
    assert.match(backup.name, /^armcoach-record-\d{4}-\d{2}-\d{2}\.ini$/);
    assert.equal(backup.bytes.toString(), RECORD, 'the save file exactly as it is');

    // Settings, reset, confirm: the record is gone.
    await waitTicks(page, 16);
    await tap(page, 320, 850);
    await until(page, () => window.armcoach.state().scene === 'setting');
    await waitTicks(page, 16);
    await tap(page, 320, 750);
    await waitTicks(page, 16);
    await tap(page, 320, 750);
    await until(page, () => window.armcoach.state().scene === 'start' && window.armcoach.shown());
    assert.deepEqual(await recordRows(page), []);

    await restoreFrom(page, backup.name, backup.bytes);
    assert.equal(await toast(page), `Restored the record from ${backup.name}.`);
    assert.deepEqual(await recordRows(page), rows, 'the record pages as before the reset');
    assert.equal((await backUp(page)).bytes.toString(), RECORD, 'a byte-identical save file');

    // Refused files: each says why, and the record stays as it was.
    const before = await state(page);
    for (const [text, sentence] of [
      ['', 'The file is empty.'],
      ['[save1]\nProgress = 111\n[Date\n0 = 1/1/2026\n', 'Line 3 is a section header without its closing bracket.'],
      ['<html><body>not a record</body></html>\n', 'Line 1 is not a setting or a section header.'],
      ['[colours]\nsky = blue\n', 'The file is not an armcoach record: it holds none of the entries of its [save1] section.'],
    ]) {
      await restoreFrom(page, 'other.ini', text);
      assert.equal(await toast(page), sentence);
      assert.deepEqual((await state(page)).globals, before.globals);
      assert.equal((await backUp(page)).bytes.toString(), RECORD);
    }

    await openMenu(page);
    await page.locator('#record-progress').click();
    const panel = page.getByRole('dialog', { name: 'My progress' });
    await panel.waitFor({ state: 'visible' });
    await until(page, () => document.getElementById('chart-picture').complete &&
      document.getElementById('chart-picture').naturalWidth > 0);
    await page.screenshot({ path: `${SHOTS}/phone-progress-chart.png` });
    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'hidden' });
    assert.equal(await page.locator('#chart').evaluate((d) => d.open), false);
  } finally {
    await context.close();
    await user.remove();
  }
});
