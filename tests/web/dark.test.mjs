// The page in the dark theme: with the system's scheme dark the canvas, its pictures, the page around it and
// the address bar's colour are dark, and axe-core finds no contrast fault with the menu, the question and a
// message open; a German page takes its pictures with words from the dark German folder; the choice in the
// page's menu overrides the system's scheme and is kept across a reload, and without one the page follows the
// system as it changes, a change while the page starts too; a light visit fetches nothing of the dark theme.
import assert from 'node:assert/strict';
import { readFile, mkdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, draw, holdBack, openApp, profile, serve, tap, until, waitTicks } from './support.mjs';
import { artMismatches } from './art.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];
const DARK_PAGE = [18, 24, 27];
const WHITE = [255, 255, 255];

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

async function open(user, colorScheme, locale = 'en-US') {
  const context = await user.launch(PHONE, { colorScheme, locale, bypassCSP: true });
  const page = context.pages()[0];
  await openApp(page, server.url);
  return { context, page };
}

// What the page shows of its theme: the root's, the canvas's corner pixel, the body's and the menu's
// colours, the address bar's colour of the scheme the browser is in, and the texts' ink on the canvas.
async function shownTheme(page) {
  const seen = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const corner = [...canvas.getContext('2d').getImageData(canvas.width - 1, canvas.height - 1, 1, 1).data.slice(0, 3)];
    const rgb = (element, property) => getComputedStyle(element)[property].match(/\d+/g).slice(0, 3).map(Number);
    const scheme = matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light';
    return {
      theme: document.documentElement.dataset.theme,
      corner,
      body: rgb(document.body, 'backgroundColor'),
      menuButton: rgb(document.getElementById('record-menu-button'), 'backgroundColor'),
      bar: document.querySelector(`meta[name="theme-color"][media*="${scheme}"]`).content,
    };
  });
  const inks = new Set((await draw(page)).calls.filter((c) => c.kind === 'text').map((c) => c.colour));
  return { ...seen, inks: [...inks] };
}

// The home-screen manifest the page names, as the browser reads it for its install offer.
async function shownManifest(page) {
  await until(page, () => document.querySelector('link[rel="manifest"]') !== null);
  const cdp = await page.context().newCDPSession(page);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  await cdp.detach();
  const manifest = JSON.parse(data);
  return {
    file: new URL(url).pathname.slice(1),
    errors,
    id: manifest.id,
    theme: manifest.theme_color,
    background: manifest.background_color,
  };
}

// axe-core's findings on the page as it stands, one line each.
function faults(page) {
  return page.evaluate(async ([source, tags]) => {
    if (!window.axe) (0, eval)(source);
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, [axeSource, WCAG]);
}

// The pictures the page fetched, by their folders.
const pictureFolders = (page) => page.evaluate(() => [...new Set(performance.getEntriesByType('resource')
  .map((e) => new URL(e.name).pathname.match(/^\/(art[^/]*)\//)?.[1]).filter(Boolean))].sort());

test('a dark system shows the canvas, its pictures and the page dark, every part readable', async () => {
  const user = await profile();
  try {
    const { context, page } = await open(user, 'dark');
    assert.deepEqual(await shownTheme(page), {
      theme: 'dark', corner: DARK_PAGE, body: DARK_PAGE, menuButton: [27, 37, 40], bar: '#12181b', inks: ['white'],
    });
    assert.deepEqual(await pictureFolders(page), ['art.dark']);
    assert.deepEqual(await artMismatches(page), []);
    assert.deepEqual(await shownManifest(page), {
      file: 'manifest.dark.webmanifest', errors: [], id: './', theme: '#12181b', background: '#12181b',
    });
    await page.screenshot({ path: `${SHOTS}/dark-main-menu.png` });
    assert.deepEqual(await faults(page), [], 'the main menu');

    await page.locator('#record-menu-button').click();
    await page.locator('#record-menu-list').waitFor({ state: 'visible' });
    await page.screenshot({ path: `${SHOTS}/dark-menu.png` });
    assert.deepEqual(await faults(page), [], 'the menu open');
    await page.keyboard.press('Escape');

    await waitTicks(page, 16);
    await tap(page, 320, 640);
    await page.locator('#question').waitFor({ state: 'visible' });
    await page.locator('#question-field').fill('a lot');
    await page.locator('#question-ok').click();
    await until(page, () => document.getElementById('question-problem').textContent !== '');
    await page.screenshot({ path: `${SHOTS}/dark-question.png` });
    assert.deepEqual(await faults(page), [], 'the question with its problem');
    await page.locator('#question-field').fill('8');
    await page.locator('#question-ok').click();
    await until(page, () => window.armcoach.state().scene === 'training' && window.armcoach.shown());
    assert.deepEqual(await artMismatches(page), []);
    await page.screenshot({ path: `${SHOTS}/dark-overview.png` });
    assert.deepEqual(await faults(page), [], 'the overview');
    await context.close();
  } finally {
    await user.remove();
  }
});

test("a dark German page draws the dark pictures with German words, and names the menu's choice in German", async () => {
  const user = await profile();
  try {
    const { context, page } = await open(user, 'dark', 'de-DE');
    await until(page, () => window.armcoach.language.code === 'de');
    assert.deepEqual(await pictureFolders(page), ['art.dark', 'art.dark.de']);
    assert.deepEqual(await artMismatches(page), []);
    await page.locator('#record-menu-button').click();
    await page.locator('#record-menu-list').waitFor({ state: 'visible' });
    assert.deepEqual(await page.locator('#theme-choice').evaluate((f) => f.innerText.split(/\s+/)),
      ['Design', 'System', 'Hell', 'Dunkel']);
    await page.screenshot({ path: `${SHOTS}/dark-de-menu.png` });
    assert.deepEqual(await faults(page), [], 'the German menu open');
    await context.close();
  } finally {
    await user.remove();
  }
});

// Chooses a theme in the page's menu, as a finger would.
async function choose(page, label) {
  await page.locator('#record-menu-button').click();
  await page.locator('#record-menu-list').waitFor({ state: 'visible' });
  await page.locator('#theme-choice label', { hasText: label }).click();
  await page.keyboard.press('Escape');
}

const chosen = (page) => page.evaluate(() => document.querySelector('#theme-choice input:checked').value);

test("the menu's choice overrides the system's scheme, is kept across a reload, and System follows it again", async () => {
  const user = await profile();
  try {
    const { context, page } = await open(user, 'dark');
    assert.equal(await chosen(page), 'system');
    await choose(page, 'Light');
    await until(page, () => window.armcoach.shown() && document.documentElement.dataset.theme === 'light');
    assert.deepEqual(await shownTheme(page), {
      theme: 'light', corner: WHITE, body: WHITE, menuButton: WHITE, bar: '#00897b', inks: ['black'],
    });
    assert.deepEqual(await artMismatches(page), []);
    assert.deepEqual(await shownManifest(page), {
      file: 'manifest.webmanifest', errors: [], id: './', theme: '#00897b', background: '#ffffff',
    }, 'the light manifest once Light is chosen');

    await page.reload();
    await until(page, () => window.armcoach && window.armcoach.shown());
    assert.equal(await chosen(page), 'light');
    assert.equal((await shownTheme(page)).theme, 'light');
    assert.deepEqual(await pictureFolders(page), ['art'], 'a light start fetches no dark picture');

    await choose(page, 'System');
    await until(page, () => window.armcoach.shown() && document.documentElement.dataset.theme === 'dark');
    assert.equal((await shownTheme(page)).corner.join(), DARK_PAGE.join());
    assert.deepEqual(await artMismatches(page), []);
    // The system turning light while the page is open: System follows it at once.
    await page.emulateMedia({ colorScheme: 'light' });
    await until(page, () => window.armcoach.shown() && document.documentElement.dataset.theme === 'light');
    assert.deepEqual((await shownTheme(page)).corner, WHITE);
    assert.deepEqual(await artMismatches(page), []);
    await page.emulateMedia({ colorScheme: 'dark' });
    await until(page, () => window.armcoach.shown() && document.documentElement.dataset.theme === 'dark');
    await page.reload();
    await until(page, () => window.armcoach && window.armcoach.shown());
    assert.equal(await chosen(page), 'system');
    await context.close();

    // Dark chosen on a light system.
    const light = await open(user, 'light');
    assert.equal((await shownTheme(light.page)).theme, 'light');
    await choose(light.page, 'Dark');
    await until(light.page, () => window.armcoach.shown() && document.documentElement.dataset.theme === 'dark');
    const dark = await shownTheme(light.page);
    assert.deepEqual([dark.corner, dark.body, dark.inks], [DARK_PAGE, DARK_PAGE, ['white']]);
    // The light scheme's address bar takes the dark page's colour while Dark is chosen.
    assert.equal(dark.bar, '#12181b');
    await light.context.close();
  } finally {
    await user.remove();
  }
});

test('a kept choice that cannot be read, or storage the browser refuses, leaves the page on the system theme', async () => {
  const user = await profile();
  try {
    const { context, page } = await open(user, 'dark');
    await page.evaluate(() => localStorage.setItem('armcoach-theme', 'purple'));
    await page.reload();
    await until(page, () => window.armcoach && window.armcoach.shown());
    assert.equal(await chosen(page), 'system');
    assert.equal((await shownTheme(page)).theme, 'dark');

    // Storage that throws: the choice still holds for the visit.
    await page.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    await page.reload();
    await until(page, () => window.armcoach && window.armcoach.shown());
    assert.equal((await shownTheme(page)).theme, 'dark');
    await choose(page, 'Light');
    await until(page, () => window.armcoach.shown() && document.documentElement.dataset.theme === 'light');
    assert.deepEqual((await shownTheme(page)).corner, WHITE);
    await context.close();
  } finally {
    await user.remove();
  }
});

test('a system that turns dark while the page starts has its first frame drawn dark', async () => {
  const user = await profile();
  try {
    const context = await user.launch(PHONE, { colorScheme: 'light' });
    const page = context.pages()[0];
    // The settings held back: the app waits for them to start, with its drawing made in the light theme.
    const release = await holdBack(page, '**/settings.ini');
    await page.goto(server.url);
    await until(page, () => document.getElementById('canvas').style.width !== '');
    await page.emulateMedia({ colorScheme: 'dark' });
    // The page has heard of it (the browser tells it at its next rendering) before the app starts.
    await until(page, () => document.documentElement.dataset.theme === 'dark');
    release();
    await until(page, () => window.armcoach && window.armcoach.shown());
    assert.deepEqual(await shownTheme(page), {
      theme: 'dark', corner: DARK_PAGE, body: DARK_PAGE, menuButton: [27, 37, 40], bar: '#12181b', inks: ['white'],
    });
    assert.deepEqual(await artMismatches(page), []);
    await context.close();
  } finally {
    await user.remove();
  }
});
