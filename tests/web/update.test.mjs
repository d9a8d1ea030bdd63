// A new build of the site: its service worker fills a cache of its own while a session of the old build
// goes on untouched, and takes over at the next visit, when the old build's cache goes.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { PHONE, SITE, openApp, profile, serve, state, tap, until, waitTicks } from './support.mjs';

const cacheNames = (page) => page.evaluate(() => caches.keys());
const pageMark = (page) => page.evaluate(() => fetch('app.css').then((r) => r.text()).then((t) => t.includes('new build')));

// Makes the site in `folder` a new build: other contents, and so a worker of another version.
async function rebuild(folder) {
  await writeFile(join(folder, 'app.css'), `${await readFile(join(folder, 'app.css'), 'utf8')}\n/* new build */\n`);
  const worker = join(folder, 'sw.js');
  await writeFile(worker, (await readFile(worker, 'utf8')).replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = 'n$1'"));
}

for (const nextVisit of ['a reload', 'a new tab after the old one closed']) {
  test(`a new build waits while a session goes on and takes over at ${nextVisit}`, async () => {
    const folder = await mkdtemp(join(tmpdir(), 'armcoach-site-'));
    await cp(SITE, folder, { recursive: true });
    const server = await serve({ root: folder });
    const user = await profile();
    const context = await user.launch(PHONE);
    try {
      let page = context.pages()[0];
      await openApp(page, server.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const [old] = await cacheNames(page);
      assert.match(old, /^armcoach-[0-9a-f]+$/);

      await waitTicks(page, 16);
      await tap(page, 320, 637);
      await until(page, () => window.armcoach.state().scene === 'training');

      await rebuild(folder);
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        await new Promise((done) => {
          const waiting = () => registration.waiting && registration.waiting.state === 'installed';
          if (waiting()) return done();
          const timer = setInterval(() => waiting() && (clearInterval(timer), done()), 50);
        });
      });
      // The session goes on with the build it began with.
      assert.equal((await cacheNames(page)).length, 2, 'the new build cached beside the old');
      assert.equal(await pageMark(page), false);
      await page.locator('#question-field').fill('9');
      await page.locator('#question-ok').click();
      await until(page, () => window.armcoach.state().globals.firsttime === 1);
      await waitTicks(page, 5);
      const { progress } = (await state(page)).globals;

      if (nextVisit === 'a reload') {
        await page.reload();
      } else {
        const next = await context.newPage();
        await page.close();
        page = next;
        await page.goto(server.url);
      }
      await until(page, () => window.armcoach && window.armcoach.shown());
      assert.equal(await pageMark(page), true, 'the new build is served');
      const now = await cacheNames(page);
      assert.equal(now.length, 1, 'the old cache is gone');
      assert.notEqual(now[0], old);
      // The record carried over: the overview asks no question and starts where the answer put it.
      await waitTicks(page, 16);
      await tap(page, 320, 637);
      await until(page, () => window.armcoach.state().scene === 'training');
      await waitTicks(page, 10);
      assert.equal(await page.locator('#question').isVisible(), false);
      assert.equal((await state(page)).globals.progress, progress);
    } finally {
      await context.close();
      await user.remove();
      await server.close();
      await rm(folder, { recursive: true, force: true });
    }
  });
}
