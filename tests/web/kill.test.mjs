// The browser killed at random moments of a training day's last exercise and its rating, as a phone ends an
// app it needs the memory of: each start after a kill finds the record whole, and a day whose log had reached
// the database is still there. ARMCOACH_BROWSER_KILLS sets the number of kills (a few by default, for CI).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { CHROMIUM, answerFitness, finishDay, serve, startAtMainMenu, toLastExercise } from './support.mjs';

const KILLS = Number(process.env.ARMCOACH_BROWSER_KILLS || 5);

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// The browser as a process of its own group on a profile that outlives it, driven over its debugging port.
async function launch(profile) {
  const browser = spawn(CHROMIUM, [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=360,640', 'about:blank',
  ], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    browser.once('exit', () => reject(new Error(`the browser ended before it listened:\n${text}`)));
  });
  browser.stderr.resume();
  const connected = await chromium.connectOverCDP(address);
  const context = connected.contexts()[0];
  const page = context.pages()[0] || (await context.newPage());
  const ended = new Promise((resolve) => { browser.once('exit', resolve); });
  // Whether this start found the database without the record and took it from its copy.
  let recovered = false;
  page.on('console', (m) => { recovered = recovered || /database had lost the record/.test(m.text()); });
  return {
    page,
    recovered: () => recovered,
    // SIGKILL to the browser and every process it started, as the system ends an app.
    kill: async () => {
      process.kill(-browser.pid, 'SIGKILL');
      await ended;
    },
  };
}

// savedata.ini as the database holds it, or null.
const storedRecord = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const opening = indexedDB.open('armcoach');
  opening.onerror = () => reject(opening.error);
  opening.onsuccess = () => {
    const database = opening.result;
    const read = database.transaction('files', 'readonly').objectStore('files').get('savedata.ini');
    read.onerror = () => reject(read.error);
    read.onsuccess = () => {
      database.close();
      const bytes = read.result ? read.result.bytes : null;
      resolve(bytes === null ? null : typeof bytes === 'string' ? bytes : new TextDecoder().decode(bytes));
    };
  };
}));

// What a record's text says: whether every line reads, its Day, its Total and the sum of its day log.
function reading(text) {
  const values = new Map();
  let section = '';
  let whole = !text.includes('\0');
  for (const line of text.split(/\r?\n/)) {
    const body = line.trim();
    if (body === '' || body.startsWith(';') || body.startsWith('#')) continue;
    const header = body.match(/^\[([^\]]+)\]$/);
    if (header) {
      section = header[1].toLowerCase();
      continue;
    }
    const entry = body.match(/^([^=]+?)\s*=\s*(.*)$/);
    if (!entry || section === '') {
      whole = false;
      continue;
    }
    values.set(`${section}/${entry[1].toLowerCase()}`, entry[2]);
  }
  const day = Number(values.get('save1/day') || 0);
  let logged = 0;
  for (let d = 0; d < day; d += 1) logged += Number(values.get(`dailytotal/${d}`) || NaN);
  return { whole, day, total: Number(values.get('save1/total') || 0), logged };
}

test(`${KILLS} kills of the browser in a day's last exercise and rating leave the record whole and lose no day`, async () => {
  const profile = await mkdtemp(join(tmpdir(), 'armcoach-kills-'));
  let browser = null;
  try {
    // A first visit answers the fitness question and trains one day without a kill, to time the window.
    browser = await launch(profile);
    await answerFitness(browser.page, server.url);
    await toLastExercise(browser.page);
    const began = Date.now();
    await finishDay(browser.page);
    // The kill falls anywhere from the last exercise's Done to half a second after the rating.
    const span = Date.now() - began + 500;
    let written = reading(await storedRecord(browser.page)).day;
    assert.equal(written, 1, 'the day without a kill is logged');

    let whole = 0;
    let lost = 0;
    let databasesLost = 0;
    for (let k = 0; k < KILLS; k += 1) {
      await startAtMainMenu(browser.page, server.url);
      await toLastExercise(browser.page);
      // Watches the database until the kill: a day seen there is one the kill must not take away.
      let killed = false;
      const watching = (async () => {
        while (!killed) {
          const text = await storedRecord(browser.page).catch(() => null);
          if (text !== null && !killed) written = Math.max(written, reading(text).day);
          await new Promise((r) => setTimeout(r, 10));
        }
      })();
      const moment = Math.floor(Math.random() * span);
      const finishing = finishDay(browser.page).catch(() => {});
      await new Promise((r) => setTimeout(r, moment));
      killed = true;
      await browser.kill();
      await Promise.all([watching, finishing]);

      browser = await launch(profile);
      await startAtMainMenu(browser.page, server.url);
      const text = await storedRecord(browser.page);
      assert.notEqual(text, null, `the record is in the database after kill ${k + 1}`);
      const now = reading(text);
      if (now.whole && now.total >= now.logged) whole += 1;
      if (now.day < written) lost += written - now.day;
      databasesLost += browser.recovered() ? 1 : 0;
      written = Math.max(written, now.day);
    }
    await browser.kill();
    browser = null;
    console.log(`${KILLS} kills in a window of ${span} ms: ${whole} records whole, ${lost} days lost, ` +
                `${databasesLost} records back from their copy after the browser lost its database, ` +
                `the record reached day ${written}`);
    assert.equal(whole, KILLS);
    assert.equal(lost, 0);
    assert.ok(written > 1, 'some killed days were logged');
  } finally {
    // A browser left running would keep the test from ending.
    if (browser) await browser.kill();
    await rm(profile, { recursive: true, force: true });
  }
});
