// The user's record in the browser: kept in IndexedDB across a reload and a browser restart, the app
// working from its offline copy once the server is gone, and a second tab of the app held off the
// record until the first one is closed; a write that fails is told and tried again, and a record the browser
// deleted with its database comes back from its copy.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { artMismatches } from './art.mjs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { PHONE, SITE, openApp, profile, serve, state, tap, until, waitTicks } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// Answers the fitness question of a first visit to the training overview; the answer is saved at once.
async function answerFitnessQuestion(page, reps) {
  await waitTicks(page, 16);
  await tap(page, 320, 637);
  await page.locator('#question').waitFor({ state: 'visible' });
  await page.locator('#question-field').fill(String(reps));
  await page.locator('#question-ok').click();
  await page.locator('#question').waitFor({ state: 'hidden' });
  await until(page, () => window.armcoach.state().globals.firsttime === 1);
  await waitTicks(page, 5);
  return (await state(page)).globals.progress;
}

// On a later visit the overview knows the answer: no question, the same starting code.
async function overviewRemembers(page, progress) {
  await waitTicks(page, 16);
  await tap(page, 320, 637);
  await until(page, () => window.armcoach.state().scene === 'training');
  await waitTicks(page, 10);
  assert.equal(await page.locator('#question').isVisible(), false, 'no question the second time');
  assert.equal((await state(page)).globals.progress, progress);
}

test('the record lasts across a reload and a browser restart', async () => {
  const user = await profile();
  try {
    let context = await user.launch(PHONE);
    let page = context.pages()[0];
    await openApp(page, server.url);
    const progress = await answerFitnessQuestion(page, 30);
    assert.notEqual(progress, 0);

    await page.reload();
    await until(page, () => window.armcoach && window.armcoach.shown());
    await overviewRemembers(page, progress);

    await context.close();
    context = await user.launch(PHONE);
    page = context.pages()[0];
    await openApp(page, server.url);
    await overviewRemembers(page, progress);
    await context.close();
  } finally {
    await user.remove();
  }
});

// The addresses the worker keeps with the pictures of `folder`: its shell, the folder's two bundles and the
// pictures in them (on every other line a picture's address in the folder).
async function offlineAddresses(folder) {
  const worker = await readFile(join(SITE, 'sw.js'), 'utf8');
  const lists = worker.slice(0, worker.indexOf('self.addEventListener'));
  const shell = new Function(`${lists}; return SHELL;`)();
  const pictures = [];
  for (const part of ['menu', 'rest']) {
    const bundle = (await readFile(join(SITE, folder, `${part}.txt`), 'utf8')).split('\n');
    pictures.push(`/${folder}/${part}.txt`,
      ...bundle.filter((line, i) => i % 2 === 0 && line !== '').map((picture) => `/${folder}/${picture}`));
  }
  return [...shell.map((file) => file.slice(1)), ...pictures];
}

// The addresses in the worker's cache, once it holds every one of `wanted`.
async function completeOfflineCopy(page, wanted) {
  const held = () =>
    page.evaluate(async () => {
      const [name] = await caches.keys();
      const kept = name ? await (await caches.open(name)).keys() : [];
      return kept.map((request) => new URL(request.url).pathname);
    });
  const deadline = Date.now() + 30_000;
  for (;;) {
    const addresses = await held();
    if (wanted.every((address) => addresses.includes(address))) return addresses;
    assert.ok(Date.now() < deadline, `the offline copy lacks ${wanted.filter((a) => !addresses.includes(a)).join(' ')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The picture folder of each theme in English.
const FOLDERS = { light: 'art', dark: 'art.dark' };

for (const theme of ['light', 'dark']) {
  test(`the offline copy holds the pictures of the page's language and its ${theme} theme only`, async () => {
    const own = await serve();
    const user = await profile();
    try {
      const context = await user.launch(PHONE, { colorScheme: theme });
      const page = context.pages()[0];
      await openApp(page, own.url);
      const addresses = await completeOfflineCopy(page, await offlineAddresses(FOLDERS[theme]));
      assert.ok(addresses.some((a) => a.startsWith(`/${FOLDERS[theme]}/`)));
      const others = addresses.filter((a) => /^\/art[./]/.test(a) && !a.startsWith(`/${FOLDERS[theme]}/`));
      assert.deepEqual(others, [], 'no other theme\'s or language\'s pictures');
      await context.close();
    } finally {
      await own.close();
      await user.remove();
    }
  });

  test(`the app starts and draws its ${theme} art with the server stopped`, async () => {
    const own = await serve();
    const user = await profile();
    try {
      const context = await user.launch(PHONE, { colorScheme: theme });
      const page = context.pages()[0];
      await openApp(page, own.url);
      await completeOfflineCopy(page, await offlineAddresses(FOLDERS[theme]));
      await own.close();

      await page.reload();
      await until(page, () => window.armcoach && window.armcoach.shown());
      assert.equal((await state(page)).scene, 'start');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), theme);
      assert.deepEqual(await artMismatches(page), []);
      // A screen whose pictures this visit never loaded comes from the offline copy too.
      await answerFitnessQuestion(page, 8);
      await until(page, () => window.armcoach.shown());
      assert.deepEqual(await artMismatches(page), []);
      await context.close();
    } finally {
      await user.remove();
    }
  });
}

test('a second tab of the app is refused while the first is open', async () => {
  const user = await profile();
  try {
    const context = await user.launch(PHONE);
    const first = context.pages()[0];
    await openApp(first, server.url);
    const progress = await answerFitnessQuestion(first, 20);

    const second = await context.newPage();
    await second.goto(server.url);
    await second.locator('#notice').waitFor({ state: 'visible' });
    assert.match(await second.locator('#notice-text').textContent(), /open in another tab/);
    assert.equal(await second.locator('#canvas').isVisible(), false);
    assert.equal(await second.evaluate(() => window.armcoach), undefined, 'the app has not started there');

    // The first tab still owns the record and goes on with it; a reload keeps it.
    await waitTicks(first, 5);
    assert.equal((await state(first)).globals.progress, progress);
    await first.reload();
    await until(first, () => window.armcoach && window.armcoach.shown());
    await overviewRemembers(first, progress);
    assert.equal(await second.evaluate(() => window.armcoach), undefined, 'nor during the reload');

    // Once the first tab is closed the second one takes the record over, as it was left.
    await first.close();
    await until(second, () => window.armcoach && window.armcoach.shown());
    assert.equal(await second.locator('#notice').isVisible(), false);
    await overviewRemembers(second, progress);
    await context.close();
  } finally {
    await user.remove();
  }
});

test('a write of the record that fails is told once and tried again until it is stored', async () => {
  const user = await profile();
  try {
    const context = await user.launch(PHONE);
    // The record's first two writes fail as a full disk's would.
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      let failures = 2;
      IDBObjectStore.prototype.put = function failing(value, key) {
        const request = put.call(this, value, key);
        if (key === 'savedata.ini' && failures > 0) {
          failures -= 1;
          this.transaction.abort();
        }
        return request;
      };
    });
    const page = context.pages()[0];
    await openApp(page, server.url);
    await answerFitnessQuestion(page, 30);
    await page.locator('#toast').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#toast').textContent(),
                 'Your record could not be saved on this device. The app keeps what you did and tries again.');
    const stored = () => page.evaluate(() => new Promise((resolve, reject) => {
      const opening = indexedDB.open('armcoach');
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const read = opening.result.transaction('files').objectStore('files').get('savedata.ini');
        read.onsuccess = () => { opening.result.close(); resolve(read.result !== undefined); };
        read.onerror = () => reject(read.error);
      };
    }));
    const deadline = Date.now() + 10_000;
    while (!(await stored()) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
    assert.ok(await stored(), 'the record reached the database on a later try');
    await context.close();
  } finally {
    await user.remove();
  }
});

test('a change is in the database when the page is reloaded at once, however slow the copy is to write', async () => {
  const user = await profile();
  try {
    const context = await user.launch(PHONE);
    // The copy's file takes seconds to open for writing, as on a busy phone.
    await context.addInitScript(() => {
      const open = FileSystemFileHandle.prototype.createWritable;
      FileSystemFileHandle.prototype.createWritable = function slowly(...options) {
        return new Promise((resolve) => { setTimeout(resolve, 5000); }).then(() => open.apply(this, options));
      };
    });
    const page = context.pages()[0];
    await openApp(page, server.url);
    const progress = await answerFitnessQuestion(page, 30);
    await page.reload();
    await until(page, () => window.armcoach && window.armcoach.shown());
    await overviewRemembers(page, progress);
    await context.close();
  } finally {
    await user.remove();
  }
});

// What a killed browser can do to its IndexedDB at the next start, done to the database of a closed app.
const databaseFaults = [
  // Chromium, finding the database damaged, deletes it whole.
  ['deletes the whole database', () => new Promise((resolve, reject) => {
    const deleting = indexedDB.deleteDatabase('armcoach');
    deleting.onsuccess = resolve;
    deleting.onerror = () => reject(deleting.error);
  })],
  // The record's last write did not last: the database holds a record of an earlier version, here empty.
  ['loses the record\'s last change', () => new Promise((resolve, reject) => {
    const opening = indexedDB.open('armcoach');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const t = opening.result.transaction('files', 'readwrite');
      const files = t.objectStore('files');
      const read = files.get('savedata.ini');
      read.onsuccess = () => files.put({ bytes: new Uint8Array(0), version: read.result.version - 1 }, 'savedata.ini');
      t.oncomplete = () => {
        opening.result.close();
        resolve();
      };
      t.onabort = () => reject(t.error);
    };
  })],
];

for (const [fault, inflict] of databaseFaults) {
  test(`a record comes back from its copy when the browser ${fault}`, async () => {
    const user = await profile();
    try {
      let context = await user.launch(PHONE);
      let page = context.pages()[0];
      await openApp(page, server.url);
      const progress = await answerFitnessQuestion(page, 30);
      await context.close();

      context = await user.launch(PHONE);
      page = context.pages()[0];
      await page.goto(`${server.url}manifest.webmanifest`);
      await page.evaluate(inflict);
      await openApp(page, server.url);
      await overviewRemembers(page, progress);
      await context.close();
    } finally {
      await user.remove();
    }
  });
}
