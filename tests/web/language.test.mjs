// The page in the user's language, at a phone's viewport: a German and a Polish browser get the document's
// language and title, the band buttons a screen reader reads, the question and the page's own texts in their
// language, and the pictures with that language's words (the art check on each screen of a walk); the page
// menu's choice of a language holds across reloads and gives way to the browser's again; an English browser
// fetches none of another language's files, and the offline copy keeps a language's files once it is spoken.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { artMismatches } from './art.mjs';
import { bandCentre, fingerTap, screenOf } from './finger.mjs';
import { PHONE, SHOTS, profile, serve, until } from './support.mjs';

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

// A language's own files: its catalogue, the fonts' letters beyond ASCII, its pictures with words.
const ownFile = (path) => /^\/(locale\/|fonts\/.*-latin\.woff2$|art\.)/.test(path);

async function phone(locale) {
  const user = await profile();
  const context = await user.launch({ ...PHONE, locale });
  const page = context.pages()[0];
  await page.clock.install({ time: new Date(2026, 2, 5, 9, 0, 0) });
  const cdp = await context.newCDPSession(page);
  const asked = [];
  context.on('request', (r) => asked.push(new URL(r.url()).pathname));
  return {
    page, asked,
    open: async () => {
      await page.goto(server.url);
      await until(page, () => window.armcoach !== undefined && window.armcoach.shown());
      await page.clock.runFor(600);
    },
    press: async (label) => fingerTap(page, cdp, await bandCentre(page, label)),
    // What a screen reader finds: the document's language and title, and the band buttons' names.
    heard: () => page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      bands: [...document.querySelectorAll('#bands .band')].map((b) => b.textContent),
    })),
    close: async () => {
      await context.close();
      await user.remove();
    },
  };
}

// The paths the offline copy holds.
const keptPaths = (page) => page.evaluate(async () => {
  const lists = await Promise.all((await caches.keys()).map(async (n) => (await caches.open(n)).keys()));
  return lists.flat().map((r) => new URL(r.url).pathname);
});

// Waits until the offline copy holds `path`.
async function untilKept(page, path) {
  const deadline = Date.now() + 40_000;
  while (!(await keptPaths(page)).includes(path)) {
    if (Date.now() > deadline) throw new Error(`the offline copy never kept ${path}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Waits for the page to show the newest frame whole, then checks its pictures against the language's art.
async function artHolds(page, name) {
  await until(page, () => window.armcoach.shown());
  assert.deepEqual(await artMismatches(page), [], name);
}

test('a German browser gets the screens, the question, the page and the pictures in German', async () => {
  const app = await phone('de-DE');
  try {
    await app.open();
    assert.deepEqual(await app.heard(), {
      lang: 'de',
      title: 'Roz Ivereru - Hauptmenü',
      bands: ['Training', 'Vollversion', 'Verlauf', 'Mehr Apps', 'Optionen', 'Community'],
    });
    assert.ok(app.asked.includes('/art.de/menu.txt'), "the main menu's pictures with their German words");
    await artHolds(app.page, 'main menu');
    await app.page.screenshot({ path: `${SHOTS}/language-de-main-menu.png` });
    assert.equal(await app.page.locator('#record-menu-button').textContent(), 'Mein Verlauf');
    assert.equal(await app.page.locator('#splash').getAttribute('aria-label'), 'Roz Ivereru startet');

    await app.press('Training');
    await app.page.locator('#question').waitFor({ state: 'visible' });
    assert.equal(await app.page.locator('#question-prompt').textContent(),
      'Damit wir deine Fitness einschätzen können: Wie viele Dips an der Bank schaffst du am Stück? ');
    assert.deepEqual(await app.page.locator('#question button').allTextContents(), ['Abbrechen', 'OK']);
    await app.page.locator('#question-field').fill('elf');
    await app.page.locator('#question-ok').click();
    assert.equal(await app.page.locator('#question-problem').textContent(), 'Bitte gib eine ganze Zahl ein.');
    await app.page.screenshot({ path: `${SHOTS}/language-de-question.png` });
    await app.page.locator('#question-field').fill('11');
    await app.page.locator('#question-ok').click();
    await app.page.clock.runFor(600);
    // The day in German, each screen's pictures with German words and a screenshot of each.
    const shot = async () => {
      const screen = await screenOf(app.page);
      await artHolds(app.page, screen);
      await app.page.screenshot({ path: `${SHOTS}/language-de-${screen}.png` });
    };
    await shot();
    await app.press('Heutiges Training starten');
    await shot();
    await app.press('Übungsanleitung');
    await shot();
    await app.press('Fertig');
    await app.press('Fertig');
    await shot();
    await app.page.clock.runFor(4000);
    for (const band of ['Weiter', 'Fertig', 'Weiter', 'Fertig']) await app.press(band);
    await shot();
    await app.press('Genau richtig');
    await shot();

    await app.page.locator('#record-menu-button').click();
    assert.deepEqual(
      await app.page.locator('#record-menu-list button:visible').allTextContents(),
      ['Sichern', 'Wiederherstellen', 'Als CSV exportieren', 'Mein Fortschritt', 'Zum Kalender hinzufügen', 'Ton',
        'Vibration'],
    );
    assert.equal(await app.page.locator('label[for="record-language"]').textContent(), 'Sprache');
    await app.page.screenshot({ path: `${SHOTS}/language-de-menu.png` });

    // Spoken once, German goes into the offline copy: its catalogue, its pictures, the fonts' letters.
    for (const path of ['/locale/de.mo', '/locale/pictures.json', '/fonts/OpenSans-Bold-latin.woff2',
      '/art.de/record/0.svg']) {
      await untilKept(app.page, path);
    }
    assert.deepEqual((await keptPaths(app.page)).filter((p) => /^\/(locale\/pl|art\.pl)/.test(p)), [],
      'no other language is kept');
  } finally {
    await app.close();
  }
});

test('a Polish browser gets Polish; the menu\'s choice of German holds across reloads and gives way again', async () => {
  const app = await phone('pl-PL');
  try {
    await app.open();
    const polish = {
      lang: 'pl',
      title: 'Roz Ivereru - Menu główne',
      bands: ['Trening', 'Pełna wersja', 'Historia', 'Inne apki', 'Opcje', 'Społeczność'],
    };
    assert.deepEqual(await app.heard(), polish);
    await artHolds(app.page, 'main menu in Polish');
    await app.press('Opcje');
    assert.equal((await app.heard()).title, 'Roz Ivereru - Opcje');
    await artHolds(app.page, 'settings in Polish');
    await app.page.screenshot({ path: `${SHOTS}/language-pl-settings.png` });

    await app.page.locator('#record-menu-button').click();
    const list = app.page.locator('#record-language');
    assert.equal(await list.inputValue(), '', 'the browser\'s language until one is chosen');
    assert.deepEqual((await list.locator('option').allTextContents()).slice(0, 3),
      ['Język przeglądarki', 'English', 'Deutsch']);
    await Promise.all([app.page.waitForEvent('load'), list.selectOption('de')]);
    await until(app.page, () => window.armcoach !== undefined && window.armcoach.shown());
    assert.equal((await app.heard()).title, 'Roz Ivereru - Hauptmenü');
    await app.page.reload();
    await until(app.page, () => window.armcoach !== undefined && window.armcoach.shown());
    assert.equal((await app.heard()).lang, 'de', 'the choice is kept across visits');
    await artHolds(app.page, 'main menu in German, chosen');
    assert.equal(await app.page.locator('#record-language').inputValue(), 'de');

    await app.page.locator('#record-menu-button').click();
    await Promise.all([app.page.waitForEvent('load'), app.page.locator('#record-language').selectOption('')]);
    await until(app.page, () => window.armcoach !== undefined && window.armcoach.shown());
    assert.deepEqual(await app.heard(), polish);
  } finally {
    await app.close();
  }
});

test('a choice the storage holds damaged counts as none, and a storage that refuses it says so', async () => {
  const app = await phone('de-DE');
  try {
    await app.page.addInitScript(() => {
      if (sessionStorage.getItem('refuse')) {
        Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
      }
    });
    await app.open();
    await app.page.evaluate(() => localStorage.setItem('armcoach-language', '../../evil'));
    await app.page.reload();
    await until(app.page, () => window.armcoach !== undefined && window.armcoach.shown());
    assert.equal((await app.heard()).lang, 'de');
    await app.page.evaluate(() => sessionStorage.setItem('refuse', '1'));
    await app.page.reload();
    await until(app.page, () => window.armcoach !== undefined && window.armcoach.shown());
    await app.page.locator('#record-menu-button').click();
    await app.page.locator('#record-language').selectOption('pl');
    await app.page.clock.runFor(100);
    await until(app.page, () => !document.getElementById('toast').hidden);
    assert.equal(await app.page.locator('#toast').textContent(),
      'Dieser Browser kann die gewählte Sprache nicht behalten.');
    assert.equal(await app.page.locator('#record-language').inputValue(), '', 'the list shows what holds');
    assert.equal((await app.heard()).lang, 'de');
  } finally {
    await app.close();
  }
});

test('an English browser fetches no other language\'s files, and its offline copy holds none', async () => {
  const english = await phone('en-US');
  try {
    await english.open();
    assert.deepEqual(await english.heard(), {
      lang: 'en',
      title: 'Roz Ivereru - Main Menu',
      bands: ['Training', 'Full Version', 'Record', 'More Apps', 'Settings', 'Community'],
    });
    await untilKept(english.page, '/art/start_today/0.svg');
    assert.deepEqual(english.asked.filter(ownFile), []);
    assert.deepEqual((await keptPaths(english.page)).filter(ownFile), []);
  } finally {
    await english.close();
  }
});

// The notices said in place of the app, before it has read any catalogue.
test('the notices in place of the app come in the browser\'s language, matched as the app matches it', async () => {
  const german = await phone('de-DE');
  try {
    await german.open();
    const second = await german.page.context().newPage();
    await second.goto(server.url);
    await until(second, () => document.getElementById('notice-text').textContent !== '');
    assert.equal(await second.locator('#notice-text').textContent(),
      'Roz Ivereru ist schon in einem anderen Tab geöffnet. Mach dort weiter; dieser Tab ändert nichts.');
    assert.equal(await second.evaluate(() => document.documentElement.lang), 'de');
    await second.screenshot({ path: `${SHOTS}/language-de-notice.png` });
    // The page's match of a browser's languages is the app's (the same cases as the app's own test).
    const cases = [['de', 'de'], ['de-DE', 'de'], ['de-AT', 'de'], ['DE', 'de'], ['pt-BR', 'pt_BR'],
      ['pt-PT', 'pt_BR'], ['pt', 'pt_BR'], ['pl-PL', 'pl'], ['tr-TR', 'tr'], ['en-GB', 'en'], ['fr-CA', 'fr'],
      ['es-419', 'es'], ['it-CH', 'it'], ['nl', 'en'], ['ja-JP', 'en']];
    const matched = await second.evaluate(async (tags) => {
      const { matchLanguage } = await import('./language.js');
      const { languages } = await (await fetch('locale/notices.json')).json();
      return tags.map((tag) => matchLanguage([tag], languages));
    }, cases.map(([tag]) => tag));
    assert.deepEqual(matched, cases.map(([, code]) => code));
    assert.equal(await second.evaluate(async () => {
      const { matchLanguage } = await import('./language.js');
      return matchLanguage(['nl-NL', 'ja', 'it-IT', 'de'], ['en', 'de', 'it']);
    }), 'it', 'the first language spoken of the list');
  } finally {
    await german.close();
  }

  const polish = await phone('pl-PL');
  try {
    await polish.page.route('**/armcoach.wasm', (route) => route.abort());
    await polish.page.goto(server.url);
    await until(polish.page, () => document.getElementById('notice-text').textContent !== '');
    assert.equal(await polish.page.locator('#notice-text').textContent(),
      'Aplikacji Roz Ivereru nie można uruchomić w tej przeglądarce.');
    await polish.page.screenshot({ path: `${SHOTS}/language-pl-notice.png` });
  } finally {
    await polish.close();
  }

  const english = await phone('en-US');
  try {
    await english.page.route('**/armcoach.wasm', (route) => route.abort());
    await english.page.goto(server.url);
    await until(english.page, () => document.getElementById('notice-text').textContent !== '');
    assert.equal(await english.page.locator('#notice-text').textContent(), 'Roz Ivereru cannot start in this browser.');
    assert.deepEqual(english.asked.filter(ownFile), [], 'English asks for no other language\'s words');
  } finally {
    await english.close();
  }
});
