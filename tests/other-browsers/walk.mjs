// The browser app walked as a phone's user walks it, in the browsers other than Chromium that Debian has:
// Firefox ESR and WebKitGTK. The Chromium suite (tests/web) shows each behaviour in depth; this walk shows that
// the platform features it rests on work here too: the first start, a band pressed by a key, the fitness
// question as a modal <dialog> (Escape cancels it), a first day by finger (a press lands on the lift, a slide
// off a band cancels it), Back from history, a reload that resumes the day, the record pages, the page menu as a
// popover with the chart's dialog, a restore too large to read and one of a backup, the page in German and the
// dark theme chosen in its menu, reminders where the browser has no periodic sync, the record in IndexedDB and
// back from its second copy once the database is lost, a new build's worker taking over at a reload, a start
// offline from the service worker's copy, and a record too large for memory (1,050 MB in Firefox, 700 MB in
// WebKit: the browser needs some GB more for that step). Each step prints one line; the screenshots are left in the shots folder.
//
//   node walk.mjs firefox|webkit [SHOTS]      (webkit under xvfb-run)
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { startServer } from '../../platform/web/serve.mjs';
import { launchFirefox } from './firefox.mjs';
import { launchWebKit } from './webkit.mjs';

const SITE = resolve(process.env.ARMCOACH_SITE || new URL('../../build/web/site-test', import.meta.url).pathname);
const which = process.argv[2];
const SHOTS = resolve(process.argv[3] || new URL(`../../build/web/shots/${which}`, import.meta.url).pathname);
const launchers = { firefox: launchFirefox, webkit: launchWebKit };
// A record beyond what the module's memory holds in the copies a read makes, and within what the browser's
// IndexedDB takes for one value: Firefox's module grows far enough to read 700 MB whole, and its store takes
// at most 1,092 MB in one value; WebKit's store refuses 1,050 MB for the origin.
const HUGE_RECORD = { firefox: 1_050_000_000, webkit: 700_000_000 }[which];
if (!launchers[which]) {
  console.error('usage: node walk.mjs firefox|webkit [SHOTS]');
  process.exit(2);
}

// Run in the page (their text is sent there): the app's state, and what the page shows of it.
const inPage = {
  started: () => Boolean(window.armcoach && window.armcoach.shown()),
  state: () => window.armcoach.state(),
  // The live screen: the newest controller that draws one.
  screen: () => window.armcoach.state().controllers
    .filter((c) => !['ad_control', 'Facebook_Init', 'Facebook_Init_record'].includes(c)).at(-1),
  // A point of the canvas (640 x 960 units) in the window's CSS pixels.
  canvasPoint: ([x, y]) => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + ((x + 0.5) * box.width) / 640, y: box.top + ((y + 0.5) * box.height) / 960 };
  },
  // The canvas point where a key would press the live screen's band of this label.
  bandCentre: (label) => {
    const band = [...document.querySelectorAll('#bands .band')].find((b) => b.textContent.replace(/, selected$/, '') === label);
    return [Number(band.dataset.x), Number(band.dataset.y)];
  },
  // Scrolled into sight first, as the user would (the page menu scrolls inside itself in a short window).
  centreOf: (selector) => {
    const element = document.querySelector(selector);
    element.scrollIntoView({ block: 'nearest' });
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  },
  // Whatever the page let fall from here on (errors, promises no one handled), and the kinds of pointer that
  // pressed it.
  watch: () => {
    if (window.walk) return;
    window.walk = { errors: [], pointers: [] };
    window.addEventListener('error', (e) => window.walk.errors.push(`error: ${e.message}`));
    window.addEventListener('unhandledrejection', (e) => window.walk.errors.push(`unhandled: ${e.reason}`));
    document.addEventListener('pointerdown', (e) => {
      if (!window.walk.pointers.includes(e.pointerType)) window.walk.pointers.push(e.pointerType);
    }, true);
  },
  seen: () => window.walk || { errors: [], pointers: [] },
  storedRecord: () => new Promise((done, failed) => {
    const opening = indexedDB.open('armcoach');
    opening.onerror = () => failed(opening.error);
    opening.onsuccess = () => {
      const read = opening.result.transaction('files').objectStore('files').get('savedata.ini');
      read.onsuccess = () => {
        opening.result.close();
        done(read.result ? new TextDecoder().decode(read.result.bytes) : null);
      };
      read.onerror = () => failed(read.error);
    };
  }),
};

// Makes the site in `folder` a new build: other contents, and so a worker of another version.
async function rebuild(folder) {
  await writeFile(join(folder, 'app.css'), `${await readFile(join(folder, 'app.css'), 'utf8')}\n/* new build */\n`);
  const worker = join(folder, 'sw.js');
  await writeFile(worker, (await readFile(worker, 'utf8')).replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = 'n$1'"));
}

// The site as over a slow link for the other letters' font files (fetched only for a text that has one),
// which come 3 s late; the rest is passed on as the site's server answers it.
async function lateFonts(site) {
  const target = new URL(site.url);
  const proxy = createServer((asked, answer) => {
    setTimeout(() => {
      const passed = request({ host: target.hostname, port: target.port, path: asked.url, method: asked.method,
        headers: { ...asked.headers, host: target.host } }, (got) => {
        answer.writeHead(got.statusCode, got.headers);
        got.pipe(answer);
      });
      passed.on('error', () => answer.destroy());
      asked.pipe(passed);
    }, /-latin\.woff2$/.test(asked.url) ? 3000 : 0);
  });
  await new Promise((listening) => proxy.listen(0, '127.0.0.1', listening));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/`,
    close: async () => {
      await new Promise((closed) => { proxy.closeAllConnections(); proxy.close(closed); });
      await site.close();
    },
  };
}

async function walk(browser, server, site, shots) {
  const run = (fn, arg) => browser.run(fn.toString(), arg);
  const until = async (what, fn, arg) => {
    const deadline = Date.now() + 30_000;
    for (;;) {
      const value = await run(fn, arg).catch(() => false);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const started = async () => {
    await until('the app to start and draw', inPage.started);
    await run(inPage.watch);
  };
  const ticks = async (n) => {
    const from = (await run(inPage.state)).tick;
    await until(`${n} ticks`, (t) => window.armcoach.state().tick >= t, from + n);
  };
  // What each page load saw, gathered before the next load replaces it.
  const seen = { errors: [], pointers: new Set() };
  const gather = async () => {
    const page = await run(inPage.seen).catch(() => ({ errors: [], pointers: [] }));
    seen.errors.push(...page.errors);
    for (const p of page.pointers) seen.pointers.add(p);
  };
  const reload = async () => {
    await gather();
    await browser.reload();
  };
  const shot = (name) => browser.shot(join(shots, `${name}.png`));
  // A finger on the canvas's point, through the points of `path`, lifted at the last, once the screen's
  // input guard has opened.
  const finger = async (at, path = [], hold = 120) => {
    await ticks(16);
    const points = [];
    for (const p of [at, ...path]) points.push(await run(inPage.canvasPoint, p));
    await browser.finger(points, hold);
  };
  const tapOn = async (selector) => browser.finger([await run(inPage.centreOf, selector)], 80);
  const screenIs = (name) => until(`the screen ${name}`, (n) => window.armcoach.state().controllers.includes(n), name);
  const questionOpen = (open) => until(`the question ${open ? 'open' : 'closed'}`,
    (o) => document.getElementById('question').open === o, open);

  // The record as the fitness question left it, restored later from a file.
  let firstRecord = null;
  const steps = [
    ['first start: the main menu, drawn, with its bands', async () => {
      await browser.open(server.url);
      await started();
      await until('the main menu', () => window.armcoach.state().scene === 'start');
      assert.ok(await run(() => document.querySelectorAll('#bands .band').length >= 5));
      assert.equal(await run(() => document.getElementById('splash').hidden), true);
      await shot('00-main-menu');
    }],
    ['the fitness question: a modal <dialog> holding the focus in its field; Escape cancels it', async () => {
      await finger([320, 637]);
      await questionOpen(true);
      assert.equal(await run(() => document.activeElement.id), 'question-field');
      assert.equal(await run(() => document.getElementById('question').matches(':modal')), true);
      await shot('01-question');
      await browser.key('Escape');
      await questionOpen(false);
      await screenIs('training_control');
      await ticks(16);
      await browser.back();
      await until('the main menu, by Back', () => window.armcoach.state().scene === 'start');
    }],
    ['a key presses the focused band; the question answered with the keyboard: the overview of level 1', async () => {
      await ticks(16);
      assert.equal(await run(() => document.activeElement.textContent), 'Training', 'the focus starts on the first band');
      await browser.key('Enter');
      await questionOpen(true);
      await browser.type('11');
      await browser.key('Enter');
      await questionOpen(false);
      await until('the overview', () => window.armcoach.state().scene === 'training');
      await shot('02-overview');
      firstRecord = await until('the record stored', inPage.storedRecord);
    }],
    ['a tap presses; a finger slid off the band before it lifts presses nothing', async () => {
      await finger([320, 750]);
      await screenIs('training_control_2');
      await finger([320, 850], [[320, 820], [320, 600], [320, 400]], 240);
      await ticks(20);
      assert.equal(await run(inPage.screen), 'training_control_2', 'the slide pressed nothing');
      await shot('03-first-set');
    }],
    ['a set done by a finger held on Done: nothing before the lift, the press as it lifts', async () => {
      await ticks(16);
      await browser.down(await run(inPage.canvasPoint, [320, 850]));
      await ticks(20);
      assert.equal(await run(inPage.screen), 'training_control_2', 'a finger held down pressed nothing yet');
      await browser.lift();
      await screenIs('training_control_3');
    }],
    ['the rest counting, and skipped', async () => {
      await ticks(35);
      await shot('04-rest');
      await finger([320, 850]);
      await until('the second set', () => !window.armcoach.state().controllers.includes('training_control_3'));
    }],
    ['Back on a set keeps the user there, in the app', async () => {
      const before = await run(inPage.screen);
      const address = await run(() => location.href);
      await browser.back();
      await until('the way out said', () => /no going back during a set/.test(document.getElementById('toast').textContent));
      assert.equal(await run(inPage.screen), before);
      assert.equal(await run(() => location.href), address);
      assert.equal(await run(() => history.state && history.state.armcoach), 'in the app');
      await shot('05-back-on-a-set');
    }],
    ['a reload mid-day takes the day up at its screen', async () => {
      const before = await run(inPage.screen);
      await reload();
      await started();
      await until('the day resumed', (s) => window.armcoach.state().controllers.includes(s), before);
      await shot('06-resumed');
    }],
    ['the day finished and rated: the record in IndexedDB', async () => {
      for (let press = 0; press < 3; press += 1) await finger([320, 850]);
      await screenIs('training_control_4');
      await shot('07-rating');
      await finger([320, 750]);
      await until('the day logged', () => !window.armcoach.state().controllers.includes('training_control_4'));
      await ticks(10);
      const record = await until('the record stored', inPage.storedRecord);
      assert.match(record, /^Progress = \d+\r?$/m);
      assert.match(record, /^Day = 1\r?$/m);
      await shot('08-day-done');
    }],
    ['Back on the closing screen presses its Continue, to the record; its Next, and Back to the main menu', async () => {
      await ticks(16);
      await browser.back();
      await screenIs('record_control');
      await ticks(10);
      await shot('09-record');
      await finger(await run(inPage.bandCentre, 'Next >>>'));
      await screenIs('record_control2');
      await ticks(16);
      await browser.back();
      await until('the first record page', () => window.armcoach.state().controllers.at(-1) !== 'record_control2');
      await ticks(16);
      await browser.back();
      await until('the main menu', () => window.armcoach.state().scene === 'start');
    }],
    ['the page menu, a popover, and its chart, a modal dialog; Escape closes each', async () => {
      // The menu's list of languages asks for the other letters' font file, which comes late: the menu's
      // words show meanwhile as they do once it is there.
      const otherLetters = () => run(() => [...document.fonts]
        .find((f) => f.weight === '600' && /^u\+a1-/i.test(f.unicodeRange))?.status);
      const waits = (await otherLetters()) === 'unloaded';
      await tapOn('#record-menu-button');
      await until('the menu open', () => document.getElementById('record-menu-list').matches(':popover-open'));
      if (waits) {
        await until('the other letters loading', () => [...document.fonts]
          .some((f) => f.weight === '600' && /^u\+a1-/i.test(f.unicodeRange) && f.status === 'loading'));
        const meanwhile = await browser.shotOf('#record-back-up');
        // Loaded, or given up once it came later than the page waits for it.
        await until('the other letters come', () => [...document.fonts]
          .some((f) => f.weight === '600' && /^u\+a1-/i.test(f.unicodeRange) && f.status !== 'loading'));
        assert.equal(meanwhile, await browser.shotOf('#record-back-up'), 'the menu\'s words show while the file loads');
      }
      await until('the way reminders come, said', () => document.getElementById('reminder-route').textContent !== '');
      await shot('10-page-menu');
      await browser.key('Escape');
      await until('the menu closed', () => !document.getElementById('record-menu-list').matches(':popover-open'));
      await tapOn('#record-menu-button');
      await until('the menu open', () => document.getElementById('record-menu-list').matches(':popover-open'));
      await tapOn('#record-progress');
      await until('the chart', () => document.getElementById('chart').open);
      await until('the chart drawn', () => document.getElementById('chart-picture').naturalWidth > 0);
      await shot('11-chart');
      await browser.key('Escape');
      await until('the chart closed', () => !document.getElementById('chart').open);
    }],
    ['reminders without periodic sync: said as shown while the app is open', async () => {
      const route = await run(() => document.getElementById('reminder-route').textContent);
      const sync = await run(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.periodicSync)));
      if (!sync) assert.match(route, /^Reminders show while the app is open/);
    }],
    ['a restore too large to read is refused, and says so', async () => {
      const big = join(tmpdir(), `armcoach-walk-${process.pid}.ini`);
      await writeFile(big, Buffer.alloc(11_000_000, 'x'));
      try {
        await browser.choose('#record-file', big);
        await until('the refusal', () => /larger than 10 MB/.test(document.getElementById('toast').textContent));
        await shot('12-too-large');
      } finally {
        await rm(big, { force: true });
      }
      assert.match(await until('the record kept', inPage.storedRecord), /^Day = 1\r?$/m);
    }],
    ['a backup restored through the file picker replaces the record', async () => {
      assert.doesNotMatch(firstRecord, /^Day = 1\r?$/m, 'the backup is from before the day');
      const backup = join(tmpdir(), `armcoach-walk-${process.pid}-backup.ini`);
      await writeFile(backup, firstRecord);
      try {
        await browser.choose('#record-file', backup);
        await until('the restore said', (name) => document.getElementById('toast').textContent === `Restored the record from ${name}.`,
          basename(backup));
      } finally {
        await rm(backup, { force: true });
      }
      await until('the record restored', (text) => new Promise((done) => {
        const opening = indexedDB.open('armcoach');
        opening.onsuccess = () => {
          const read = opening.result.transaction('files').objectStore('files').get('savedata.ini');
          read.onsuccess = () => done(new TextDecoder().decode(read.result.bytes) === text);
        };
      }), firstRecord);
      await until('the main menu of the restored record', () => window.armcoach.state().scene === 'start');
    }],
    // The choice is made as the list's own change would make it: a native list's popup is the system's, out
    // of the page's reach.
    ['the page in German, chosen in its menu, and back in the browser\'s language', async () => {
      const choose = (code) => run((value) => {
        const list = document.getElementById('record-language');
        list.value = value;
        list.dispatchEvent(new Event('change'));
      }, code);
      await gather();
      await choose('de');
      await until('the page in German', () => document.documentElement.lang === 'de' && window.armcoach && window.armcoach.shown());
      await run(inPage.watch);
      await until('the main menu in German', () => document.title.endsWith('Hauptmenü'));
      assert.equal(await run(() => document.getElementById('record-menu-button').textContent), 'Mein Verlauf');
      await ticks(10);
      await shot('13-german');
      await gather();
      await choose('');
      await until('the page in English again', () => document.documentElement.lang === 'en' && window.armcoach && window.armcoach.shown());
      await run(inPage.watch);
      await until('the main menu in English', () => document.title.endsWith('Main Menu'));
    }],
    ['the page dark, chosen in its menu, and back to the system\'s theme', async () => {
      // The page's corner as the canvas has it now, drawn in the page's colours.
      const corner = () => run(() => [...document.getElementById('canvas').getContext('2d').getImageData(4, 4, 1, 1).data.slice(0, 3)]);
      const choose = async (choice) => {
        await tapOn('#record-menu-button');
        await until('the menu open', () => document.getElementById('record-menu-list').matches(':popover-open'));
        await tapOn(`#theme-choice input[value="${choice}"] + span`);
        await until('the choice taken', (c) => document.querySelector(`#theme-choice input[value="${c}"]`).checked, choice);
      };
      assert.ok((await corner()).every((c) => c > 200), 'a light page first');
      await choose('dark');
      await until('the page dark', () => document.documentElement.dataset.theme === 'dark');
      await until('the canvas drawn dark', () => window.armcoach.shown()
        && [...document.getElementById('canvas').getContext('2d').getImageData(4, 4, 1, 1).data.slice(0, 3)].every((c) => c < 60));
      await ticks(10);
      await shot('14-dark-menu');
      await browser.key('Escape');
      await ticks(10);
      await shot('15-dark');
      await choose('system');
      await until('the page light again', () => document.documentElement.dataset.theme === 'light');
      await browser.key('Escape');
      await until('the canvas drawn light', () => window.armcoach.shown()
        && [...document.getElementById('canvas').getContext('2d').getImageData(4, 4, 1, 1).data.slice(0, 3)].every((c) => c > 200));
    }],
    ['a new build waits while the session goes on, and takes over at the reload with the record', async () => {
      const old = await until('the worker ready', () => navigator.serviceWorker.ready.then(() => caches.keys()));
      await rebuild(site);
      await run(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
      await until('the new build installed', () => navigator.serviceWorker.getRegistration()
        .then((registration) => Boolean(registration.waiting && registration.waiting.state === 'installed')));
      assert.equal((await run(() => caches.keys())).length, 2, 'the new build cached beside the old');
      await reload();
      await started();
      await until('the new build served', () => fetch('app.css').then((r) => r.text()).then((t) => t.includes('new build')));
      const now = await run(() => caches.keys());
      assert.equal(now.length, 1, 'the old cache is gone');
      assert.notEqual(now[0], old[0]);
      assert.equal(await run(inPage.storedRecord), firstRecord);
    }],
    ['a record whose database the browser lost comes back from its second copy', async () => {
      const before = await run(inPage.storedRecord);
      await gather();
      // Away from the app (its own text file, of the same site), so that nothing holds the database open.
      await browser.open(`${server.url}settings.ini`);
      await run(() => new Promise((done, failed) => {
        const removing = indexedDB.deleteDatabase('armcoach');
        removing.onsuccess = () => done(true);
        removing.onerror = () => failed(removing.error);
      }));
      await browser.open(server.url);
      await started();
      await until('the record back', (text) => new Promise((done) => {
        const opening = indexedDB.open('armcoach');
        opening.onsuccess = () => {
          const read = opening.result.transaction('files').objectStore('files').get('savedata.ini');
          read.onsuccess = () => done(Boolean(read.result) && new TextDecoder().decode(read.result.bytes) === text);
        };
      }), before);
    }],
    ['offline: the worker\'s copy starts the app with the record', async () => {
      await until('the worker in control', () => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null));
      await server.close();
      await reload();
      await started();
      await until('the main menu offline', () => window.armcoach.state().scene === 'start');
      assert.equal(await run(inPage.storedRecord), firstRecord);
      await ticks(10);
      await shot('16-offline');
    }],
    // The save file reader catches the allocation that fails (a C++ exception, thrown and caught in the
    // WebAssembly module), so a record far beyond memory is left as it is rather than ending the app.
    ['a record too large for memory: the app starts, and leaves it as it is', async () => {
      await run((bytes) => new Promise((done, failed) => {
        const opening = indexedDB.open('armcoach');
        opening.onerror = () => failed(opening.error);
        opening.onsuccess = () => {
          const t = opening.result.transaction('files', 'readwrite');
          const files = t.objectStore('files');
          // A version after the record's, as the app's next write of it would have (its copy elsewhere is
          // older, then).
          const current = files.get('savedata.ini');
          current.onsuccess = () => {
            files.put({ bytes: new Uint8Array(bytes).fill(120), version: current.result.version + 1 }, 'savedata.ini');
          };
          t.oncomplete = () => {
            opening.result.close();
            done(true);
          };
          t.onabort = () => failed(t.error);
        };
      }), HUGE_RECORD);
      await reload();
      await started();
      await until('the main menu', () => window.armcoach.state().scene === 'start');
      const left = await run(() => new Promise((done, failed) => {
        const opening = indexedDB.open('armcoach');
        opening.onsuccess = () => {
          const read = opening.result.transaction('files').objectStore('files').get('savedata.ini');
          read.onsuccess = () => done(read.result.bytes.length);
          read.onerror = () => failed(read.error);
        };
      }));
      assert.equal(left, HUGE_RECORD, 'the record is left as it was');
      const logged = browser.logged();
      if (logged) assert.ok(logged.includes('savedata.ini is too large to read into memory; it is left as it is'));
      await shot('17-record-too-large-for-memory');
    }],
  ];

  let failed = 0;
  for (const [name, step] of steps) {
    try {
      await step();
      console.log(`ok   ${name}`);
    } catch (e) {
      failed += 1;
      console.log(`FAIL ${name}\n     ${String(e.message || e).split('\n')[0]}`);
      await shot(`failed-${steps.findIndex(([n]) => n === name) + 1}`).catch(() => {});
    }
  }
  await gather();
  console.log(`     pressed by pointers of type: ${[...seen.pointers].join(', ')}`);
  if (seen.errors.length > 0) {
    failed += 1;
    console.log(`FAIL the page let errors fall:\n     ${seen.errors.join('\n     ')}`);
  }
  return failed;
}

await mkdir(SHOTS, { recursive: true });
// A copy of the site, which the walk makes a new build of.
const site = await mkdtemp(join(tmpdir(), 'armcoach-walk-site-'));
await cp(SITE, site, { recursive: true });
const server = await lateFonts(await startServer({ root: site, port: 0 }));
const browser = await launchers[which]({ width: 360, height: 640 });
let failed = 1;
try {
  const size = await browser.run('() => [innerWidth, innerHeight, devicePixelRatio, navigator.maxTouchPoints]');
  console.log(`${browser.name}, a window of ${size[0]} x ${size[1]} CSS pixels at ${size[2]}x, ${size[3]} touch points`);
  failed = await walk(browser, server, site, SHOTS);
} finally {
  await browser.close();
  await server.close().catch(() => {});
  await rm(site, { recursive: true, force: true });
}
console.log(failed === 0 ? `${browser.name}: the walk passes` : `${browser.name}: ${failed} step(s) failed`);
process.exit(failed === 0 ? 0 : 1);
