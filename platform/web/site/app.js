// The page of the browser app: it owns the record for this tab, reads the stored files out of
// IndexedDB, loads the fonts, starts the WebAssembly app and runs it from a timer, and does what
// the app's ports ask of the browser (drawing, sound, the modal and toast, reminders, sharing, and the
// record's menu beside the canvas).
import createArmcoach from './armcoach.js';
import { download, installRecordMenu, showChart } from './record_menu.js';

const CANVAS_WIDTH = 640;
const CANVAS_HEIGHT = 960;
// The four fonts, in the app's order: number, title, heading, body (sizes in canvas units).
const FONTS = [
  { weight: 700, size: 80 },
  { weight: 700, size: 46 },
  { weight: 600, size: 32 },
  { weight: 400, size: 21 },
];
// Open Sans's line box in em: the baseline below the top of a line, and one line below the next, as the
// desktop lays its text out.
const ASCENT = 2189 / 2048;
const LINE_SKIP = (2189 + 600) / 2048;
// A message stays this long unless a press ends it.
const MESSAGE_MS = 4000;
const RECORD_LOCK = 'armcoach-record';
const DATABASE = 'armcoach';

const page = {
  canvas: document.getElementById('canvas'),
  screen: document.getElementById('screen'),
  title: document.getElementById('screen-title'),
  texts: document.getElementById('screen-text'),
  bands: document.getElementById('bands'),
  question: document.getElementById('question'),
  form: document.getElementById('question-form'),
  prompt: document.getElementById('question-prompt'),
  field: document.getElementById('question-field'),
  problem: document.getElementById('question-problem'),
  cancel: document.getElementById('question-cancel'),
  toast: document.getElementById('toast'),
  notice: document.getElementById('notice'),
  noticeText: document.getElementById('notice-text'),
};
const context = page.canvas.getContext('2d', { alpha: false });

let app = null;      // the WebAssembly module
let database = null;

// --- Strings into the module -------------------------------------------------------------------------

function withString(text, use) {
  const size = app.lengthBytesUTF8(text) + 1;
  const at = app._malloc(size);
  app.stringToUTF8(text, at, size);
  try {
    return use(at);
  } finally {
    app._free(at);
  }
}

function withBytes(bytes, use) {
  const at = app._malloc(Math.max(1, bytes.length));
  app.HEAPU8.set(bytes, at);
  try {
    return use(at);
  } finally {
    app._free(at);
  }
}

// --- The record: one tab owns it ---------------------------------------------------------------------

// Resolves once this tab holds the record's lock, which it keeps for as long as it lives. While another
// tab has it, the page says so and looks again every second, so it starts once that tab is closed. It
// asks without queueing: a tab that waited in the lock's queue would take the record from a tab that is
// only reloading. The first second is tried more often, while a reloading tab's previous page lets go.
function ownRecord() {
  if (!navigator.locks) return Promise.resolve();
  return new Promise((resolve) => {
    let tries = 0;
    const attempt = () => {
      navigator.locks.request(RECORD_LOCK, { ifAvailable: true }, (lock) => {
        if (lock === null) {
          tries += 1;
          if (tries === 5) {
            showNotice('Roz Ivereru is already open in another tab. Carry on there; this tab changes nothing.');
          }
          setTimeout(attempt, tries < 5 ? 200 : 1000);
          return undefined;
        }
        page.notice.hidden = true;
        page.canvas.hidden = false;
        resolve();
        return new Promise(() => {});
      });
    };
    attempt();
  });
}

function showNotice(text) {
  page.noticeText.textContent = text;
  page.notice.hidden = false;
  page.canvas.hidden = true;
}

// --- IndexedDB: the app's files and the kept reminders ---------------------------------------------

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function openDatabase() {
  const opening = indexedDB.open(DATABASE, 1);
  opening.onupgradeneeded = () => {
    opening.result.createObjectStore('files');
    opening.result.createObjectStore('reminders');
  };
  return request(opening);
}

function transaction(store, mode) {
  // Strict: the browser reports a write done only once it is on disk, where it offers the choice.
  return database.transaction(store, mode, { durability: 'strict' });
}

async function readStore(store) {
  const t = database.transaction(store, 'readonly');
  const [keys, values] = await Promise.all([
    request(t.objectStore(store).getAllKeys()),
    request(t.objectStore(store).getAll()),
  ]);
  return keys.map((key, i) => [key, values[i]]);
}

// The newest version handed over for each file; a failed write is tried again unless a newer one came.
const newestVersion = new Map();

function persist(name, bytes, version) {
  newestVersion.set(name, version);
  const t = transaction('files', 'readwrite');
  const files = t.objectStore('files');
  if (bytes === null) {
    files.delete(name);
  } else {
    files.put({ bytes, version }, name);
  }
  const retry = () => {
    console.warn(`armcoach: could not store ${name}; trying again`, t.error);
    setTimeout(() => {
      if (newestVersion.get(name) === version) persist(name, bytes, version);
    }, 2000);
  };
  // A failed write aborts its transaction, so the database keeps the file as it was before it.
  t.onabort = retry;
}

// --- Drawing -----------------------------------------------------------------------------------------

const density = window.devicePixelRatio >= 1.5 ? 2 : 1;
const pictures = new Map();  // "name/frame" -> { image, ready, failed }
let building = [];
let latestFrame = [];
let shownFrame = null;
let firstFrameDrawn = false;
let drawPending = false;

function picture(name, frame) {
  const key = `${name}/${frame}`;
  let p = pictures.get(key);
  if (p) return p;
  p = { image: new Image(), ready: false, failed: false };
  p.loading = new Promise((resolve) => {
    p.image.onload = () => { p.ready = true; resolve(); };
    p.image.onerror = () => {
      p.failed = true;
      console.warn(`armcoach: no picture ${key}`);
      resolve();
    };
  });
  p.image.src = `images${density === 2 ? '@2x' : ''}/${name}/${frame}.webp`;
  pictures.set(key, p);
  return p;
}

function layout() {
  const width = window.innerWidth;
  const height = window.innerHeight;
  const scale = Math.min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT);
  const shownWidth = Math.round(CANVAS_WIDTH * scale);
  const shownHeight = Math.round(CANVAS_HEIGHT * scale);
  const c = page.canvas;
  c.style.width = `${shownWidth}px`;
  c.style.height = `${shownHeight}px`;
  c.style.left = `${Math.floor((width - shownWidth) / 2)}px`;
  c.style.top = `${Math.floor((height - shownHeight) / 2)}px`;
  Object.assign(page.bands.style, { left: c.style.left, top: c.style.top, width: c.style.width, height: c.style.height });
  c.width = Math.round(shownWidth * window.devicePixelRatio);
  c.height = Math.round(shownHeight * window.devicePixelRatio);
  draw(true);
}

// Where a call draws, in canvas units, with a margin for anti-aliasing and the glyphs' overhang.
function extent(call) {
  if (call.kind === 'image') {
    const p = picture(call.name, call.frame);
    const w = p.ready ? p.image.naturalWidth / density : 0;
    const h = p.ready ? p.image.naturalHeight / density : 0;
    return { x: call.x - Math.floor(w / 2) - 1, y: call.y - Math.floor(h / 2) - 1, w: w + 2, h: h + 2 };
  }
  const font = FONTS[call.font];
  context.font = `${font.weight} ${font.size}px "Open Sans"`;
  const lines = call.text.split('\n');
  const w = Math.max(...lines.map((line) => context.measureText(line).width)) + 8;
  const h = (ASCENT + (lines.length - 1) * LINE_SKIP + 0.5) * font.size + 4;
  return { x: call.align === 0 ? call.x - w / 2 : call.x - 4, y: call.y - 2, w, h };
}

const key = (call) => JSON.stringify(call);

// The part of the canvas that differs between two frames: the extents of the calls that one has and the
// other has not. Null when all of it must be drawn.
function changedArea(before, after) {
  if (before === null) return null;
  const count = new Map();
  for (const call of before) count.set(key(call), (count.get(key(call)) || 0) + 1);
  const changed = [];
  for (const call of after) {
    const k = key(call);
    if (count.get(k)) {
      count.set(k, count.get(k) - 1);
    } else {
      changed.push(call);
    }
  }
  for (const call of before) {
    const k = key(call);
    if (count.get(k)) {
      count.set(k, count.get(k) - 1);
      changed.push(call);
    }
  }
  if (changed.length === 0) return { x: 0, y: 0, w: 0, h: 0 };
  const boxes = changed.map(extent);
  const x = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.x))));
  const y = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.y))));
  const right = Math.min(CANVAS_WIDTH, Math.ceil(Math.max(...boxes.map((b) => b.x + b.w))));
  const bottom = Math.min(CANVAS_HEIGHT, Math.ceil(Math.max(...boxes.map((b) => b.y + b.h))));
  if ((right - x) * (bottom - y) > (CANVAS_WIDTH * CANVAS_HEIGHT) / 2) return null;
  return { x, y, w: right - x, h: bottom - y };
}

const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

// Draws the latest frame once every picture in it is loaded; until then the last one stays up. Only the
// area where it differs from the frame on the canvas is drawn again: there the canvas is cleared and
// every call that reaches into it is drawn once more, in order, so it ends as a full redraw would.
function draw(everything = false) {
  const frame = latestFrame;
  const waiting = [];
  for (const call of frame) {
    if (call.kind !== 'image') continue;
    const p = picture(call.name, call.frame);
    if (!p.ready && !p.failed) waiting.push(p.loading);
  }
  if (waiting.length > 0) {
    if (!drawPending) {
      drawPending = true;
      Promise.all(waiting).then(() => {
        drawPending = false;
        draw();
      });
    }
    return;
  }
  // Each axis on its own: rounding the canvas to whole pixels leaves them a hair apart, and one scale
  // for both would leave the last row or column of pixels half drawn.
  context.setTransform(page.canvas.width / CANVAS_WIDTH, 0, 0, page.canvas.height / CANVAS_HEIGHT, 0, 0);
  const area = everything ? null : changedArea(shownFrame, frame);
  if (area !== null && area.w === 0) {
    shownFrame = frame;
    return;
  }
  context.save();
  if (area !== null) {
    context.beginPath();
    context.rect(area.x, area.y, area.w, area.h);
    context.clip();
  }
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, CANVAS_WIDTH, CANVAS_HEIGHT);
  for (const call of frame) {
    if (area !== null && !overlaps(area, extent(call))) continue;
    if (call.kind === 'image') {
      const p = picture(call.name, call.frame);
      if (!p.ready) continue;
      const w = p.image.naturalWidth / density;
      const h = p.image.naturalHeight / density;
      context.drawImage(p.image, call.x - Math.floor(w / 2), call.y - Math.floor(h / 2), w, h);
    } else {
      const font = FONTS[call.font];
      context.font = `${font.weight} ${font.size}px "Open Sans"`;
      context.fillStyle = call.colour === 0 ? '#000000' : '#ffffff';
      context.textAlign = call.align === 0 ? 'center' : 'left';
      context.textBaseline = 'alphabetic';
      call.text.split('\n').forEach((line, i) => {
        context.fillText(line, call.x, call.y + (ASCENT + i * LINE_SKIP) * font.size);
      });
    }
  }
  context.restore();
  shownFrame = frame;
  if (!firstFrameDrawn && frame.length > 0) {
    firstFrameDrawn = true;
    performance.mark('armcoach-first-frame');
  }
}

// --- Presses -----------------------------------------------------------------------------------------

function press(event) {
  // One press per tap or click, whatever the device: pointer events only, the primary pointer only.
  if (!event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0)) return;
  event.preventDefault();
  unlockAudio();
  const box = page.canvas.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left) * CANVAS_WIDTH) / box.width);
  const y = Math.floor(((event.clientY - box.top) * CANVAS_HEIGHT) / box.height);
  if (x < 0 || y < 0 || x >= CANVAS_WIDTH || y >= CANVAS_HEIGHT) return;
  app._armcoach_press(x, y);
}

// --- What the screen says and offers: its bands as buttons, its texts read out ------------------------

const APP_NAME = document.title;
// The screen on the page: its number (a new one for each new screen), title, bands and texts.
let readScreen = { screen: -1, title: '', bands: [], texts: [] };
let buildingScreen = readScreen;
// The band button a pointer went down on: that press is made; the click that follows it adds none.
let pointerOn = null;

function percent(part, whole) { return `${(part * 100) / whole}%`; }

function bandButton() {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'band';
  button.addEventListener('click', () => {
    if (pointerOn === button) {
      pointerOn = null;
      return;
    }
    // A key or a screen reader pressed it: the press lands on the band's centre, as a tap there would.
    unlockAudio();
    app._armcoach_press(Number(button.dataset.x), Number(button.dataset.y));
  });
  return button;
}

function placeBand(button, band) {
  if (button.textContent !== band.label) button.textContent = band.label;
  Object.assign(button.style, {
    left: percent(band.x, CANVAS_WIDTH),
    top: percent(band.y, CANVAS_HEIGHT),
    width: percent(band.width, CANVAS_WIDTH),
    height: percent(band.height, CANVAS_HEIGHT),
  });
  button.dataset.x = String(band.x + Math.floor(band.width / 2));
  button.dataset.y = String(band.y + Math.floor(band.height / 2));
}

// A new screen gets new buttons, and the focus moves to its first one unless it is elsewhere on the page
// (the question's field); the same screen keeps its buttons, and a marked choice only renames its own.
// Each text is one paragraph of the live region, changed only when it changes, so a count that moves is
// read out alone.
function showScreen(next) {
  if (next.title !== readScreen.title) {
    document.title = next.title ? `${APP_NAME} - ${next.title}` : APP_NAME;
    page.title.textContent = next.title;
  }
  const fresh = next.screen !== readScreen.screen;
  const focused = document.activeElement;
  const focusHere = focused === document.body || focused === null || page.bands.contains(focused);
  if (fresh) page.bands.replaceChildren();
  while (page.bands.children.length > next.bands.length) page.bands.lastChild.remove();
  // A band as it was keeps its button untouched: writing even the same styles would restyle the page.
  const same = (a, b) => a && a.label === b.label && a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
  next.bands.forEach((band, i) => {
    const button = page.bands.children[i] || page.bands.appendChild(bandButton());
    if (fresh || !same(readScreen.bands[i], band)) placeBand(button, band);
  });
  if (fresh && focusHere && page.bands.firstChild) page.bands.firstChild.focus({ preventScroll: true });

  if (fresh) page.texts.replaceChildren();
  while (page.texts.children.length > next.texts.length) page.texts.lastChild.remove();
  next.texts.forEach((text, i) => {
    const line = page.texts.children[i] || page.texts.appendChild(document.createElement('p'));
    if (line.textContent !== text) line.textContent = text;
  });
  readScreen = next;
}

// --- Sound -------------------------------------------------------------------------------------------

const audio = window.AudioContext ? new AudioContext() : null;
const sounds = new Map();

function loadSound(name) {
  if (!audio) return Promise.resolve();
  return fetch(`sounds/${name}.wav`)
    .then((r) => r.arrayBuffer())
    .then((data) => audio.decodeAudioData(data))
    .then((buffer) => sounds.set(name, buffer))
    .catch((e) => console.warn(`armcoach: no sound ${name}`, e));
}

// Browsers keep sound off until the user touches the page.
function unlockAudio() {
  if (audio && audio.state === 'suspended') audio.resume();
}

function play(name) {
  const buffer = sounds.get(name);
  if (!audio || !buffer) return;
  const source = audio.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.destination);
  source.start();
}

// --- The screen kept on ------------------------------------------------------------------------------

let wakeWanted = false;
let wakeLock = null;

function keepScreenOn() {
  wakeWanted = true;
  if (!navigator.wakeLock || wakeLock || document.visibilityState !== 'visible') return;
  navigator.wakeLock.request('screen').then(
    (lock) => {
      wakeLock = lock;
      lock.addEventListener('release', () => { wakeLock = null; });
    },
    () => {},
  );
}

// --- The question's modal and the toast ----------------------------------------------------------------

const questions = [];

function askInteger(id, prompt, initial) {
  questions.push({ id, prompt, initial });
  if (questions.length === 1) openQuestion();
}

function openQuestion() {
  const q = questions[0];
  page.prompt.textContent = q.prompt;
  page.field.value = String(q.initial);
  page.problem.textContent = '';
  page.question.hidden = false;
  // The screen under the modal is out of reach until it closes, for the keyboard and for a screen reader
  // that does not follow aria-modal.
  page.screen.inert = true;
  page.screen.setAttribute('aria-hidden', 'true');
  page.field.focus();
  page.field.select();
}

function closeQuestion() {
  questions.shift();
  page.question.hidden = true;
  page.screen.inert = false;
  page.screen.removeAttribute('aria-hidden');
  page.field.blur();
  if (questions.length > 0) {
    openQuestion();
  } else if (page.bands.firstChild) {
    // The keyboard goes back to the screen the question was asked over.
    page.bands.firstChild.focus({ preventScroll: true });
  }
}

page.form.addEventListener('submit', (event) => {
  event.preventDefault();
  const q = questions[0];
  if (!q) return;
  const problem = withString(page.field.value.trim(), (at) => app.UTF8ToString(app._armcoach_answer(q.id, at)));
  if (problem) {
    page.problem.textContent = problem;
    page.field.focus();
    return;
  }
  closeQuestion();
});
page.cancel.addEventListener('click', () => {
  const q = questions[0];
  if (!q) return;
  app._armcoach_cancel(q.id);
  closeQuestion();
});
page.field.addEventListener('input', () => { page.problem.textContent = ''; });
page.question.addEventListener('keydown', (event) => {
  if (event.key === 'Escape') page.cancel.click();
});

const messages = [];
let messageTimer = 0;

function showMessage(text) {
  messages.push(text);
  if (messages.length === 1) openMessage();
}

function openMessage() {
  page.toast.textContent = messages[0];
  page.toast.hidden = false;
  messageTimer = setTimeout(closeMessage, MESSAGE_MS);
}

function closeMessage() {
  clearTimeout(messageTimer);
  messages.shift();
  page.toast.hidden = true;
  if (messages.length > 0) openMessage();
}

page.toast.addEventListener('pointerdown', closeMessage);

// --- Reminders ---------------------------------------------------------------------------------------

let reminderTimer = 0;

// A reminder replaces the kept one with its tag, as the system's notifications of one tag do.
function scheduleReminder(at, title, body, tag) {
  const t = transaction('reminders', 'readwrite');
  t.objectStore('reminders').put({ at, title, body, tag }, tag);
  t.oncomplete = armReminders;
  if (window.Notification && Notification.permission === 'default') Notification.requestPermission();
}

async function showDueReminders() {
  const now = Date.now() / 1000;
  const due = (await readStore('reminders')).filter(([, r]) => r.at <= now);
  if (due.length === 0) return;
  const t = transaction('reminders', 'readwrite');
  for (const [tag] of due) t.objectStore('reminders').delete(tag);
  for (const [, r] of due) await notify(r);
}

async function notify(r) {
  if (window.Notification && Notification.permission === 'granted') {
    try {
      const registration = await navigator.serviceWorker?.getRegistration();
      const options = { body: r.body, tag: r.tag, icon: 'icons/icon-192.png' };
      if (registration) {
        await registration.showNotification(r.title, options);
      } else {
        new Notification(r.title, options);  // eslint-disable-line no-new
      }
      return;
    } catch (e) {
      console.warn('armcoach: could not show the reminder as a notification', e);
    }
  }
  showMessage(`${r.title}\n${r.body}`);
}

// Wakes up at the next reminder's time while the page is open (at least once an hour, so a clock that
// was changed meanwhile is seen).
async function armReminders() {
  clearTimeout(reminderTimer);
  const kept = await readStore('reminders');
  if (kept.length === 0) return;
  const next = Math.min(...kept.map(([, r]) => r.at)) * 1000;
  const wait = Math.min(Math.max(0, next - Date.now()), 3600 * 1000);
  reminderTimer = setTimeout(async () => {
    await showDueReminders();
    armReminders();
  }, wait);
}

// --- Sharing -----------------------------------------------------------------------------------------

function share(id, text, title, url) {
  navigator.share({ title, text, url }).then(
    () => app._armcoach_shared(id, 1),
    () => app._armcoach_shared(id, 0),
  );
}

// --- The system --------------------------------------------------------------------------------------

// 0: iOS (an iPad says it is a Mac with a touch screen), 1: Android, 2: anything else.
function system() {
  const agent = navigator.userAgent;
  if (/iPhone|iPad|iPod/.test(agent) || (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1)) return 0;
  return /Android/.test(agent) ? 1 : 2;
}

// --- The service worker ------------------------------------------------------------------------------

// Registers the worker, without waiting for it. True when a new build was waiting and now takes over: the
// page then loads again as the new build, before any session has begun on this one.
async function takeNewBuild() {
  if (!('serviceWorker' in navigator)) return false;
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('armcoach: no offline copy', e));
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration || !registration.waiting || !navigator.serviceWorker.controller) return false;
  const changed = new Promise((resolve) => {
    navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
  });
  registration.waiting.postMessage('take-over');
  await changed;
  location.reload();
  return true;
}

// --- Start -------------------------------------------------------------------------------------------

const host = {
  frameBegin() {
    building = [];
    buildingScreen = { screen: 0, title: '', bands: [], texts: [] };
  },
  frameImage(name, frame, x, y) { building.push({ kind: 'image', name, frame, x, y }); },
  frameText(font, align, colour, x, y, text) { building.push({ kind: 'text', font, align, colour, x, y, text }); },
  frameScreen(screen, title) { Object.assign(buildingScreen, { screen, title }); },
  frameBand(label, x, y, width, height) { buildingScreen.bands.push({ label, x, y, width, height }); },
  frameRead(text) { buildingScreen.texts.push(text); },
  frameEnd() {
    latestFrame = building;
    draw();
    showScreen(buildingScreen);
  },
  play,
  openLink(url) { window.open(url, '_blank', 'noopener'); },
  system,
  keepScreenOn,
  askInteger,
  showMessage,
  scheduleReminder,
  hasShareSheet() { return typeof navigator.share === 'function'; },
  share,
  log(text) { console.log(text); },
  persist,
  download,
  showChart,
};

// A restored record starts the app anew: the question of the app it replaced goes with it, and the
// canvas is drawn whole by the new one.
function restoreRecord(name, bytes) {
  const restarted = withString(name, (n) => withBytes(bytes, (b) => app._armcoach_restore(n, b, bytes.length, performance.now())));
  if (!restarted) return;
  questions.length = 0;
  page.question.hidden = true;
  shownFrame = null;
}

async function start() {
  await ownRecord();
  if (await takeNewBuild()) return;
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  const settings = fetch('settings.ini').then((r) => (r.ok ? r.text() : null)).catch(() => null);
  const fonts = Promise.all(FONTS.map((f) => document.fonts.load(`${f.weight} ${f.size}px "Open Sans"`)));
  const module = createArmcoach({ host });
  database = await openDatabase();
  const files = await readStore('files');
  app = await module;
  await fonts;
  loadSound('click');

  for (const [name, file] of files) {
    withString(name, (n) => withBytes(file.bytes, (b) => app._armcoach_load_file(n, b, file.bytes.length, file.version)));
  }
  await showDueReminders();
  armReminders();

  const text = await settings;
  if (text === null) {
    app._armcoach_start(0, performance.now());
  } else {
    withString(text, (t) => app._armcoach_start(t, performance.now()));
  }
  if (app._armcoach_draw_json) {
    window.armcoach = {
      draw: () => JSON.parse(app.UTF8ToString(app._armcoach_draw_json())),
      state: () => JSON.parse(app.UTF8ToString(app._armcoach_state_json())),
      // Whether the canvas shows the latest frame (its pictures may still be loading).
      shown: () => shownFrame === latestFrame && latestFrame.length > 0,
      drawn: () => shownFrame,
    };
  }

  page.canvas.addEventListener('pointerdown', press);
  page.bands.addEventListener('pointerdown', (event) => {
    pointerOn = event.target;
    press(event);
  });
  // A key that presses a button after a pointer went down on it without a click is a press of its own.
  document.addEventListener('keydown', () => { pointerOn = null; });
  page.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('resize', layout);
  // A timer runs the ticks that are due by the page's clock and is set again for the next one; a tick
  // that changed the frame draws it in the same callback. A tick that changed nothing thus costs the
  // browser no rendering, which an animation frame for each tick would. A hidden page runs no ticks (a
  // hidden page's timers are throttled, and a slow timer's ticks would count as lost): when it shows
  // again, every tick it missed runs at once.
  let timer = null;
  const frame = () => {
    timer = null;
    if (document.visibilityState === 'hidden') return;
    const wait = app._armcoach_frame(performance.now());
    timer = setTimeout(frame, Math.max(0, wait + 1));
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      app._armcoach_hidden();
      clearTimeout(timer);
      timer = null;
    } else {
      if (timer === null) frame();
      if (wakeWanted) keepScreenOn();
    }
  });
  installRecordMenu({ app, restore: restoreRecord, showMessage });
  layout();
  frame();
}

start().catch((e) => {
  console.error(e);
  showNotice('Roz Ivereru cannot start in this browser.');
});
