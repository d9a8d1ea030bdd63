// The page of the browser app: it takes the record for this tab, starts the WebAssembly app on the files the
// database keeps and wires the page's modules to it: the app calls the page through the host object, and the
// page the app through the core's functions (core.js). Each module does one job and owns its own state.
import { installCoach } from './coach.js';
import { createBackupOffer, storageKept } from './backup_offer.js';
import { Back, createCore, Restored, SheetClosed, Spoken, System, Theme } from './core.js';
import { createDialogs } from './dialogs.js';
import { createDrawing } from './drawing.js';
import { createSharing, createSound, createWakeLock, systemName, vibrate } from './device.js';
import { installBack } from './back.js';
import { installInput } from './input.js';
import { createPictureBundles } from './picture_bundles.js';
import { pictureFolder, pictureFolders } from './pictures.js';
import { closeChart, download, installRecordMenu, showChart } from './record_menu.js';
import { createReminders } from './reminders.js';
import { createScreen } from './screen.js';
import { createFiles, openDatabase, ownRecord, readStore, writeTo } from './storage.js';
import { ENGLISH, fetchLanguage, installLanguageMenu, languageCode, noticeIn, translatePage } from './language.js';
import { startTicks } from './tick_loop.js';
import { createTheme, installThemeChoice } from './theme.js';

const page = {
  canvas: document.getElementById('canvas'),
  title: document.getElementById('screen-title'),
  texts: document.getElementById('screen-text'),
  said: document.getElementById('screen-said'),
  bands: document.getElementById('bands'),
  splash: document.getElementById('splash'),
  notice: document.getElementById('notice'),
  noticeText: document.getElementById('notice-text'),
};

// Said in place of the app, which this tab does not run, in the user's language: its words are written as
// they come (at once in English), so that the notice never shows another language's first.
function showNotice(english) {
  page.noticeText.textContent = '';
  page.splash.hidden = true;
  page.notice.hidden = false;
  page.canvas.hidden = true;
  noticeIn(english)
    .then((said) => { page.noticeText.textContent = said; })
    .catch((e) => {
      console.warn('armcoach: the notice is said in English', e);
      page.noticeText.textContent = english;
    });
}

// True when a new build's worker was waiting and now takes over: the page then loads again as the new build,
// before any session has begun on this one.
async function takeNewBuild() {
  if (!('serviceWorker' in navigator)) return false;
  const registration = await navigator.serviceWorker.getRegistration();
  const next = registration?.waiting;
  const controller = navigator.serviceWorker.controller;
  if (!next || !controller) return false;
  // The new build also takes over by itself once the last tab of the old one has gone, which may be just now,
  // as this tab opens: the page then may have seen the change of worker before it listened for it, or see the
  // worker become active and never the change. Whichever it sees first, it loads again.
  const changed = new Promise((resolve) => {
    navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
    next.addEventListener('statechange', () => next.state === 'activated' && resolve());
    if (navigator.serviceWorker.controller !== controller || next.state === 'activated') resolve();
  });
  next.postMessage('take-over');
  await changed;
  location.reload();
  return true;
}

// Registers the service worker, without waiting for it, once the first frame is up: on a first visit its fill
// of the offline copy would share the link with what that frame waits for, and at a later one its look for a
// new build is no part of the frame either.
function registerWorker() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('armcoach: no offline copy', e));
}

// The worker keeps the pictures the page draws (of its language, in the theme shown) for offline use, and the
// files of the language the page speaks; asked once the first frame is up, so that they do not share the link
// with the main menu's own, and again when the theme changes.
function keepPicturesOffline(language, theme) {
  if (!('serviceWorker' in navigator)) return;
  const asked = { pictures: pictureFolders(language, theme), language: language.code };
  navigator.serviceWorker.ready
    .then((registration) => registration.active.postMessage(asked))
    .catch((e) => console.warn('armcoach: the pictures are not kept offline', e));
}

// The home-screen manifest, named once the first frame is up. The browser fetches it and its icons for its
// install offer as soon as the page names it: before the first frame that shares the link with the main menu,
// and at a start that lets a new build take over it was seen to keep the old build's worker busy, so that the
// new one never took over and the page waited on its splash. A dark page names the dark one (the same app,
// with the dark page's colours), as it does again when the theme changes; `show(theme)` does that.
function nameManifest(theme) {
  const link = document.createElement('link');
  link.rel = 'manifest';
  const show = (shown) => { link.href = shown === 'dark' ? 'manifest.dark.webmanifest' : 'manifest.webmanifest'; };
  show(theme);
  document.head.append(link);
  return show;
}

// The page's icon, named once the first frame is up: the browser asks for it as soon as the page has loaded,
// which is before the first frame, whose module it would share the link with.
function nameIcon() {
  const link = document.querySelector('link[rel="icon"]');
  link.type = 'image/png';
  link.sizes = '32x32';
  link.href = 'icons/icon-32.png';
}

// Runs `work` once the browser has painted what the page shows now.
const afterPaint = (work) => requestAnimationFrame(() => setTimeout(work, 0));

async function start() {
  // First of all, so that the splash is drawn in the theme chosen.
  const theme = createTheme();
  // The module compiles as its bytes come (the page preloads them), while the page does what needs no app.
  // The app calls the page through `host`, whose functions are in place before the app starts.
  const host = {};
  const made = createCore(host);
  // The main menu's pictures, asked for before anything else the first frame waits for is known: those of the
  // language the page speaks come once the app says which it is, and English's hold every other.
  const bundles = createPictureBundles();
  bundles.ask(pictureFolder('en', theme.theme()), 'menu');
  const settings = fetch('settings.ini')
    .then((r) => (r.ok ? r.text() : null))
    .catch(() => null);
  // Opening the database reads nothing of it: it is asked for before this tab owns the record, which is read
  // once it does.
  const opening = openDatabase();
  await ownRecord(() => showNotice('Roz Ivereru is already open in another tab. Carry on there; this tab changes nothing.'));
  page.notice.hidden = true;
  page.canvas.hidden = false;
  // Under the splash nothing can be pressed, nor reached by the keyboard.
  page.bands.inert = true;

  // Asked on every tick of the main menu, whose icon then keeps still. The query list's own answer costs the
  // browser a look at the page's media each time it is read (a tenth of a millisecond on a slow phone, thirty
  // times a second), so the page keeps the answer and the list tells it when the setting changes.
  const stillness = window.matchMedia('(prefers-reduced-motion: reduce)');
  const still = { matches: stillness.matches };
  // The tick loop, once it runs: whatever comes to the app wakes it, for its timer may sleep while the app
  // changes nothing.
  const ticks = { wake() {} };
  const woken = (call) => (...args) => {
    const result = call(...args);
    ticks.wake();
    return result;
  };
  stillness.addEventListener('change', woken((event) => { still.matches = event.matches; }));
  // What needs no app is made, and the stored files read, while the module is still coming. Only the app asks
  // a question or schedules a reminder, so what they call of it runs once it is there; a write that fails may
  // come before, and is told once it is.
  const sound = createSound();
  const wakeLock = createWakeLock();
  const dialogs = createDialogs({
    answer: woken((id, text) => app.answer(id, text)),
    cancel: woken((id) => app.cancel(id)),
    closed: () => screen.focusFirstBand(),
  });
  const database = await opening;
  // As the desktop says it when the record could not be written.
  const files = createFiles(database, () => made
    .then((started) => dialogs.showMessage(
      started.text('Your record could not be saved on this device. The app keeps what you did and tries again.')))
    .catch((e) => console.error('armcoach: the record could not be saved', e)));
  const stored = files.read();
  if (await takeNewBuild()) return;
  const reminders = createReminders({
    database, readStore, writeTo, showMessage: dialogs.showMessage, text: (english) => app.text(english),
  });
  // The reminders that fell due while the page was closed, and a timer for the next one, beside the app's
  // start: the app schedules its own as it runs, each of which sets the timer again.
  reminders.start().catch((e) => console.warn('armcoach: the reminders wait for the next start', e));
  const app = await made;
  const layout = app.layout();
  const fetched = await fetchLanguage(languageCode(app));
  // A catalogue the app refuses leaves the page in English, its pictures too.
  const language = fetched.catalogue.length === 0 || app.speak(fetched.catalogue) === Spoken.catalogue ? fetched : ENGLISH;
  const text = (english) => app.text(english);
  translatePage(language, text);
  for (const folder of pictureFolders(language, theme.theme())) bundles.ask(folder, 'menu');

  // The splash covers the page, the bands included, until there is a frame to see and press.
  const drawing = createDrawing({
    canvas: page.canvas,
    overlay: page.bands,
    layout,
    language,
    theme: theme.theme(),
    pictureSource: bundles.source,
    // What no screen waits for comes once the first frame is on screen, so that it has the link and the page
    // to itself until then. The bands are pressable, and the keyboard finds the first, from then on too.
    firstShown: () => {
      page.splash.hidden = true;
      bundles.letGoOfEarly();
      afterPaint(() => {
        page.bands.inert = false;
        if (document.activeElement === document.body) screen.focusFirstBand();
        for (const folder of pictureFolders(language, theme.theme())) bundles.ask(folder, 'rest');
        drawing.loadFonts();
        // The click, which the first press plays. The rest's cues come once the page is first touched, still
        // well before any rest: asked for now, their 55 KB would hold the next screens' pictures back on a
        // slow link.
        sound.load('click');
        registerWorker();
        theme.listen(nameManifest(theme.theme()));
        nameIcon();
        keepPicturesOffline(language, theme.theme());
      });
    },
  });
  // Another theme from now on, while the files and the settings still come too: the app keeps the theme it is
  // given before it starts.
  theme.listen(woken((shown) => {
    for (const folder of pictureFolders(language, shown)) {
      bundles.ask(folder, 'menu');
      bundles.ask(folder, 'rest');
    }
    app.setTheme(Theme[shown]);
    drawing.setTheme(shown);
    keepPicturesOffline(language, shown);
  }));
  // The canvas in its letterbox now, while the page's layout has hardly changed since it was last laid out:
  // the window's size is read from that layout.
  window.addEventListener('resize', drawing.fit);
  window.visualViewport?.addEventListener('resize', drawing.fit);
  drawing.fit();
  const screen = createScreen({ title: page.title, texts: page.texts, said: page.said, bands: page.bands, layout });
  const sharing = createSharing({
    shared: woken((id, completed) => app.shared(id, completed ? SheetClosed.shared : SheetClosed.notShared)),
  });
  const coach = installCoach({
    // A switch turned during a rest changes its cues in the next tick.
    app: { ...app, setPreference: woken(app.setPreference) },
    keptReminders: reminders.kept,
    route: reminders.route,
    download,
    showMessage: dialogs.showMessage,
    text,
  });
  const offers = createBackupOffer({ kept: storageKept(), backUp: () => app.backUp(), download });
  const asText = (bytes) => (typeof bytes === 'string' ? bytes : new TextDecoder().decode(bytes));
  // How many frames the app has handed over, for the browser tests to see when it does.
  let handedOver = 0;
  Object.assign(host, {
    present(frame) {
      handedOver += 1;
      drawing.present(frame);
      screen.show(frame);
      coach.show(frame);
    },
    play: sound.play,
    vibrate,
    planSounds: sound.plan,
    openLink(url) { window.open(url, '_blank', 'noopener'); },
    keepScreenOn: wakeLock.keepScreenOn,
    reducedMotion: () => still.matches,
    askInteger: dialogs.askInteger,
    showMessage: dialogs.showMessage,
    scheduleReminder: reminders.schedule,
    hasShareSheet: sharing.available,
    share: sharing.share,
    log(text) { console.log(text); },
    persist(name, bytes, version) {
      files.persist(name, bytes, version);
      if (name === 'savedata.ini' && bytes !== null) offers.recorded(asText(bytes));
    },
    download(name, type, bytes) {
      // A backup (the record's .ini) may go through the share sheet; an export is always a download.
      if (!name.endsWith('.ini')) return download(name, type, bytes);
      offers.deliver(name, type, bytes).catch((e) => console.error('armcoach: the backup failed', e));
      return undefined;
    },
    showChart,
  });

  for (const [name, file] of await stored) app.loadFile(name, file.bytes, file.version);
  app.setTheme(Theme[theme.theme()]);
  app.start(await settings, System[systemName()], performance.now());
  coach.showSwitches();
  if (app.draw) {
    window.armcoach = {
      draw: app.draw,
      bands: app.bands,
      state: app.state,
      layout,
      language: { code: language.code, pictures: language.pictures },
      // Whether the canvas shows the latest frame (its pictures may still be loading), and its calls.
      shown: drawing.showsLatest,
      drawn: drawing.drawn,
      handedOver: () => handedOver,
    };
  }

  installInput({
    canvas: page.canvas,
    bands: page.bands,
    layout,
    pointer: {
      down: woken((id, x, y) => app.pointerDown(id, x, y)),
      move: (id, x, y) => app.pointerMove(id, x, y),
      up: woken((id, x, y) => app.pointerUp(id, x, y)),
      cancel: (id) => app.pointerCancel(id),
    },
    press: woken((x, y) => app.press(x, y)),
    touched: () => {
      sound.unlock();
      for (const name of ['rest_tick', 'rest_over']) sound.load(name);
    },
    // The focus ring shows once a key is used, as long as no pointer is used after it.
    keyUsed: (used) => document.documentElement.classList.toggle('keys', used),
  });
  installBack({ back: woken(() => app.back() === Back.inApp), cancelDialog: () => dialogs.cancelOpen() || closeChart() });
  // A restored record starts the app anew: the question of the app it replaced goes with it, and the
  // canvas is drawn whole by the new one.
  const restore = woken((name, bytes) => {
    if (app.restore(name, bytes, performance.now()) !== Restored.restored) return;
    dialogs.dropQuestions();
    drawing.drawWhole();
    coach.showSwitches();
  });
  installRecordMenu({ app, restore, showMessage: dialogs.showMessage, text });
  installLanguageMenu({ languages: app.languages(), showMessage: dialogs.showMessage, text });
  installThemeChoice(document.getElementById('theme-choice'), theme);
  Object.assign(ticks, startTicks({ runDueTicks: (now) => app.runDueTicks(now), hidden: () => app.hidden(), shown: wakeLock.shown }));
}

start().catch((e) => {
  console.error(e);
  showNotice('Roz Ivereru cannot start in this browser.');
});
