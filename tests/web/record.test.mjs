// The user's record in the browser: kept in IndexedDB across a reload and a browser restart, the app
// working from its offline copy once the server is gone, and a second tab of the app held off the
// record until the first one is closed; a write that fails is told and tried again, and a record the browser
// deleted with its database comes back from its copy.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { artMismatches } from './art.mjs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  PHONE, SITE, answerFitness, busyDatabase, leavings, openApp, press, profile, serve, state, tap, toLastExercise,
  until, waitTicks,
} from './support.mjs';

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
  let context = null;
  try {
    context = await user.launch(PHONE);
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
  } finally {
    await context?.close();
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
    let context = null;
    try {
      context = await user.launch(PHONE, { colorScheme: theme });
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
    } finally {
      await context?.close();
      await user.remove();
    }
  });
}

test('a second tab of the app is refused while the first is open', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE);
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
  } finally {
    await context?.close();
    await user.remove();
  }
});

test('a write of the record that fails is told once and tried again until it is stored', async () => {
  const user = await profile();
  let context = null;
  try {
    context = await user.launch(PHONE);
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
  } finally {
    await context?.close();
    await user.remove();
  }
});

// The copy's file takes seconds to open for writing, as on a busy phone.
const slowCopyFile = () => {
  const open = FileSystemFileHandle.prototype.createWritable;
  FileSystemFileHandle.prototype.createWritable = function slowly(...options) {
    return new Promise((resolve) => { setTimeout(resolve, 5000); }).then(() => open.apply(this, options));
  };
};

// What a test does to the record's places in the browser (the database, the copy's file, the copy in local
// storage), run in a page of the site where no app runs.
const deleteDatabase = () => new Promise((resolve, reject) => {
  const deleting = indexedDB.deleteDatabase('armcoach');
  deleting.onsuccess = resolve;
  deleting.onerror = () => reject(deleting.error);
});
// The record's last write did not last: the database holds a record of an earlier version, here empty.
const loseLastChange = () => new Promise((resolve, reject) => {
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
});
const removeFileCopy = async () => (await navigator.storage.getDirectory()).removeEntry('armcoach-record-copy');
const removeLocalCopy = () => localStorage.removeItem('armcoach-copy:savedata.ini');
// By hand: a newer version of another programme, its checksum left as it was.
const editLocalCopy = () => {
  const key = 'armcoach-copy:savedata.ini';
  const [, check, version, rest] = /^(\S+) (\d+)(.*)$/s.exec(localStorage.getItem(key));
  localStorage.setItem(key, `${check} ${Number(version) + 5}${rest.replace(/Progress = \d+/, 'Progress = 111')}`);
};
const cutLocalCopyShort = () => {
  const key = 'armcoach-copy:savedata.ini';
  localStorage.setItem(key, localStorage.getItem(key).slice(0, -20));
};
// Only the copy the page's earlier builds kept in local storage is left: JSON of the version and the bytes one
// character each.
const onlyEarlierBuildsCopy = () => new Promise((resolve, reject) => {
  const opening = indexedDB.open('armcoach');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const read = opening.result.transaction('files').objectStore('files').get('savedata.ini');
    read.onerror = () => reject(read.error);
    read.onsuccess = () => {
      opening.result.close();
      const { bytes, version } = read.result;
      localStorage.setItem('armcoach-record-copy', JSON.stringify({ version, text: String.fromCharCode(...bytes) }));
      resolve();
    };
  };
});
// Local storage full to its last character, as other data of the site or a record too large for it leaves it.
const fillLocalStorage = () => {
  for (let size = 1 << 22, n = 0; size >= 1;) {
    try {
      localStorage.setItem(`filler-${n}`, 'x'.repeat(size));
      n += 1;
    } catch {
      size = Math.floor(size / 2);
    }
  }
};

// How the record fares when a place of it fails: `before` runs before the app's first visit, `reload` is a
// reload right after the fitness answer was stored; `faults` run, in order, on the closed app's storage before
// it is launched again. Either way the app then remembers the answer.
const copyCases = [
  ['a change is in the database when the page is reloaded at once, however slow the copy is to write and with local storage full',
    { init: slowCopyFile, before: fillLocalStorage, reload: true }],
  ['a record comes back from its file copy when the browser deletes the whole database',
    { faults: [deleteDatabase, removeLocalCopy] }],
  ['a record comes back from its copy in local storage when the browser deletes the whole database',
    { faults: [deleteDatabase, removeFileCopy] }],
  ['a record comes back from its file copy when the browser loses the record\'s last change',
    { faults: [loseLastChange, removeLocalCopy] }],
  ['a record comes back from its copy in local storage when the browser loses the record\'s last change',
    { faults: [loseLastChange, removeFileCopy] }],
  ['a copy in local storage edited by hand counts for nothing',
    { faults: [loseLastChange, editLocalCopy] }],
  ['a copy in local storage cut short counts for nothing',
    { faults: [loseLastChange, cutLocalCopyShort] }],
  ['a record comes back from the copy an earlier build kept in local storage',
    { faults: [onlyEarlierBuildsCopy, deleteDatabase, removeFileCopy, removeLocalCopy] }],
];

for (const [name, { init, before = null, reload = false, faults = [] }] of copyCases) {
  test(name, async () => {
    const user = await profile();
    let context = null;
    try {
      context = await user.launch(PHONE);
      if (init) await context.addInitScript(init);
      let page = context.pages()[0];
      if (before) {
        await page.goto(`${server.url}manifest.webmanifest`);
        await page.evaluate(before);
      }
      await openApp(page, server.url);
      const progress = await answerFitnessQuestion(page, 30);
      if (reload) {
        await page.reload();
        await until(page, () => window.armcoach && window.armcoach.shown());
      } else {
        await context.close();
        context = await user.launch(PHONE);
        page = context.pages()[0];
        await page.goto(`${server.url}manifest.webmanifest`);
        for (const fault of faults) await page.evaluate(fault);
        await openApp(page, server.url);
      }
      await overviewRemembers(page, progress);
    } finally {
      // Also after a failure: an open browser would keep the run from ending.
      await context?.close();
      await user.remove();
    }
  });
}

// A record of `days` logged days, the fitness question answered.
function loggedDays(days) {
  let text = `[save1]\nFirsttime = 0\nProgress = 111\nTotal = ${days * 30}\nDay = ${days}\nNextworkout = 1772787603\n\n[Date]\n`;
  for (let d = 0; d < days; d++) text += `${d} = ${1 + (d % 28)}/${1 + (Math.floor(d / 28) % 12)}/${2000 + Math.floor(d / 336)}\n`;
  text += '\n[Dailytotal]\n';
  for (let d = 0; d < days; d++) text += `${d} = 30\n`;
  return text;
}

// The record the app starts the day on: a first visit's, its fitness question answered, or a long one put in
// the database, newer than anything the visit before kept.
const records = {
  'a first visit\'s': (page) => answerFitness(page, server.url),
  'a record of 10,000 days': async (page) => {
    await openApp(page, server.url);
    await page.evaluate((text) => new Promise((resolve, reject) => {
      const opening = indexedDB.open('armcoach');
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const t = opening.result.transaction('files', 'readwrite');
        t.objectStore('files').put({ bytes: new TextEncoder().encode(text), version: 1000 }, 'savedata.ini');
        t.oncomplete = () => {
          opening.result.close();
          resolve();
        };
        t.onabort = () => reject(t.error);
      };
    }), loggedDays(10_000));
    await page.reload();
    await until(page, () => window.armcoach && window.armcoach.shown());
  },
};

const leavingCases = [
  ...leavings.map(([leaving, leave]) => [leaving, leave, 'a first visit\'s']),
  [...leavings[0], 'a record of 10,000 days'],
];

for (const [leaving, leave, record] of leavingCases) {
  test(`a day rated a moment before the user ${leaving} is kept, on ${record}`, async () => {
    const user = await profile();
    let context = null;
    try {
      context = await user.launch(PHONE);
      await context.addInitScript(slowCopyFile);
      let page = context.pages()[0];
      await records[record](page);
      await toLastExercise(page);
      await press(page, 850);
      await until(page, () => window.armcoach.state().controllers.includes('training_control_4'));
      // The page calls out in the tick that takes the rating, and is left at once.
      let taken;
      const rated = new Promise((resolve) => { taken = resolve; });
      await page.exposeFunction('rated', taken);
      await page.evaluate(() => {
        const watch = setInterval(() => {
          if (window.armcoach.state().controllers.includes('training_control_4')) return;
          clearInterval(watch);
          window.rated();
        }, 1);
      });
      const { progress } = (await state(page)).globals;
      await page.evaluate(busyDatabase);
      await press(page, 850);
      await Promise.race([rated, new Promise((resolve, reject) => {
        setTimeout(() => reject(new Error('the rating was not taken within 40 s')), 40_000).unref();
      })]);
      page = await leave(page, server.url);

      await until(page, () => window.armcoach && window.armcoach.shown());
      assert.equal((await state(page)).scene, 'start', 'the day is over: the main menu, not the rating again');
      await waitTicks(page, 16);
      await tap(page, 320, 637);
      await until(page, () => window.armcoach.state().scene === 'training');
      assert.notEqual((await state(page)).globals.progress, progress, 'the rating moved the programme on');
    } finally {
      await context?.close();
      await user.remove();
    }
  });
}
