// The browser app's benchmarks, in Debian's headless Chromium at a phone's viewport, on the site the web build
// makes (build/web/site), as a slow phone on a weak mobile network meets it: the CPU slowed 4x, and a
// 1.6 Mbit/s link with 150 ms of latency on the page and on its service worker. Each figure stands beside the
// same figure of an empty page that runs a 30 Hz timer and of a static page that shows one picture, measured
// in the same run:
// - the splash (the first paint), the first frame, the first tap the app takes, and the bytes before the frame;
// - the whole first visit, and when the offline copy is complete;
// - the main thread's busy share while idle on the main menu, a set screen, a rest and a record page of 10,000
//   days;
// - the tab's memory (the proportional set size of the renderer process the page runs in) with 10,000 logged
//   days, and where it lies: the JS heap, the wasm memory, the rest of the renderer's own memory, what it
//   shares with the browser's other processes, and the files it maps; beside it the GPU process's (in
//   software, where the canvases' pixels are composited), and the service worker's where it runs apart (where
//   the browser runs it in the tab's process instead, the line says so: its memory is then the tab's); and
//   the tab's PSS and its private pages, each less the files it maps (the browser's code, which all its
//   processes share); and the same of the main menu and the 30 Hz page with the browser compositing on a GPU
//   (SwiftShader's), as a phone's does, where the canvases' pixels and their compositor copies are the GPU's;
// - the page's time to draw a frame that changed, in µs: its own drawing module handed the frames of a rest's
//   count and of a picture replaced in place, as the app hands them over.
// Run: node --experimental-websocket bench/web_bench.mjs [--memory] [SITE]   (after cmake --build --preset web)
// --memory measures and prints only the memory lines (the tab's and its comparison pages'), in about half the time.
import { copyFile, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { PHONE, profile, serve } from '../tests/web/support.mjs';

const options = process.argv.slice(2);
const memoryOnly = options.includes('--memory');
const site = resolve(options.find((o) => !o.startsWith('--')) || new URL('../build/web/site', import.meta.url).pathname);
const CPU_SLOWDOWN = 4;
const LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (t) => (t === null || t === undefined ? 'never' : `${Math.round(t)} ms`);
const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;
const pct = (share) => `${(share * 100).toFixed(2)} %`;
// The mark by which the bench finds the page's renderer process.
const BENCH_MARK = 'armcoach-bench-this-page';

// A DevTools connection of our own to the browser, beside Playwright's: through it every page and service
// worker is throttled from its first request on (Playwright's sessions reach pages only).
async function throttleEverything(folder) {
  const [port, path] = (await readFile(join(folder, 'DevToolsActivePort'), 'utf8')).trim().split('\n');
  const socket = new WebSocket(`ws://127.0.0.1:${port}${path}`);
  await new Promise((open, fail) => {
    socket.onopen = open;
    socket.onerror = fail;
  });
  let next = 0;
  const pending = new Map();
  const send = (method, params = {}, sessionId = undefined) =>
    new Promise((done, fail) => {
      const id = ++next;
      pending.set(id, { done, fail });
      socket.send(JSON.stringify({ id, method, params, sessionId }));
    });
  const processes = () => send('SystemInfo.getProcessInfo');
  let traced = [];
  let traceEnded = () => {};
  // The browser's own account of each process's memory, by allocator: pid -> { "cc/image_memory": bytes, ... };
  // and which processes run the page and its service worker. Chromium names no tab in its processes, and its
  // largest renderer need not be the page's (the headless browser's own WebUI renderer is larger than a small
  // page's): the page is the renderer where the mark that `mark()` makes in it lands, the worker the one with
  // a service worker thread.
  const memoryDump = async (mark) => {
    traced = [];
    const ended = new Promise((done) => { traceEnded = done; });
    await send('Tracing.start', {
      transferMode: 'ReportEvents',
      traceConfig: {
        includedCategories: ['disabled-by-default-memory-infra', 'blink.user_timing', '__metadata'],
        excludedCategories: ['*'],
        memoryDumpConfig: { triggers: [] },
      },
    });
    await mark();
    await send('Tracing.requestMemoryDump', { deterministic: true, levelOfDetail: 'detailed' });
    await send('Tracing.end');
    await ended;
    const byProcess = new Map();
    for (const event of traced.filter((e) => e.ph === 'v' && e.args?.dumps?.allocators)) {
      const sizes = byProcess.get(event.pid) || {};
      for (const [name, allocator] of Object.entries(event.args.dumps.allocators)) {
        if (allocator.attrs?.size) sizes[name] = parseInt(allocator.attrs.size.value, 16);
      }
      byProcess.set(event.pid, sizes);
    }
    const page = traced.find((e) => e.name === BENCH_MARK)?.pid ?? null;
    const worker = traced.find((e) => e.name === 'thread_name' && e.args?.name === 'ServiceWorker thread')?.pid ?? null;
    return { byProcess, page, worker };
  };
  socket.onmessage = ({ data }) => {
    const message = JSON.parse(data);
    if (message.method === 'Tracing.dataCollected') traced.push(...message.params.value);
    if (message.method === 'Tracing.tracingComplete') traceEnded();
    if (message.id) {
      const waiting = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) waiting.fail(new Error(`${message.error.message}`));
      else waiting.done(message.result);
      return;
    }
    if (message.method !== 'Target.attachedToTarget') return;
    const { sessionId, targetInfo } = message.params;
    const settle = async () => {
      if (targetInfo.type === 'page' || targetInfo.type === 'service_worker') {
        await send('Network.enable', {}, sessionId);
        await send('Network.emulateNetworkConditions', LINK, sessionId);
      }
      if (targetInfo.type === 'page') await send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN }, sessionId);
      await send('Runtime.runIfWaitingForDebugger', {}, sessionId);
    };
    settle().catch((e) => console.warn(`could not throttle ${targetInfo.type}: ${e.message}`));
  };
  await send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
  return { processes, memoryDump, close: () => socket.close() };
}

// How the browser composites: in software (the headless browser's own way, and the bench's), or on a GPU,
// SwiftShader's in software standing in for a phone's.
const SOFTWARE = ['--disable-gpu'];
const ON_A_GPU = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// A browser on a new profile, or on the profile `user` that an earlier launch left.
async function launch(user = null, compositing = SOFTWARE) {
  if (user === null) return launch(await profile(), compositing);
  const context = await user.launch(PHONE, { args: ['--no-sandbox', ...compositing, '--remote-debugging-port=0'] });
  const devtools = await throttleEverything(user.folder);
  const page = context.pages()[0];
  // The app's wasm memory, kept where the bench can read its size.
  await context.addInitScript(() => {
    const instantiate = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = async (...args) => {
      const made = await instantiate(...args);
      window.benchWasmMemory = Object.values(made.instance.exports).find((e) => e instanceof WebAssembly.Memory);
      return made;
    };
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return {
    page,
    cdp,
    devtools,
    user,
    // The profile is kept for a launch after this one when asked.
    close: async ({ keepProfile = false } = {}) => {
      devtools.close();
      await context.close();
      if (!keepProfile) await user.remove();
    },
  };
}

// The first paint, the app's first frame, and the bytes the page had received by then (headers and bodies, as
// the page's own resource timing counts them).
const timings = (page) =>
  page.evaluate(() => {
    const paint = performance.getEntriesByName('first-paint')[0]?.startTime ?? null;
    const frame = performance.getEntriesByName('armcoach-first-frame')[0]?.startTime ?? null;
    const navigation = performance.getEntriesByType('navigation')[0];
    const before = performance.getEntriesByType('resource').filter((r) => frame !== null && r.responseEnd <= frame);
    const bytes = navigation.transferSize + before.reduce((sum, r) => sum + r.transferSize, 0);
    return { paint, frame, bytes };
  });

const firstFrame = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('armcoach-first-frame').length > 0, null, { timeout: 60_000 });

// Taps the main menu's Training band as a finger does, every 100 ms from the start, until the page's title
// says the app left the main menu: the time of the tap that did it.
async function firstAcceptedTap(page, cdp) {
  const started = Date.now();
  let tapped = null;
  for (;;) {
    const title = await page.title().catch(() => '');
    if (tapped !== null && !/Main Menu/.test(title) && title !== '' && !/^Roz Ivereru$/.test(title)) return tapped;
    if (Date.now() - started > 30_000) return null;
    const at = { x: 180, y: (640 - 540) / 2 + (640 * 540) / 960, radiusX: 4, radiusY: 4, force: 1, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    // The page's clock once it has handled the tap: no earlier than the tap reached it.
    const now = await page.evaluate(() => performance.now()).catch(() => null);
    if (now !== null) tapped = now;
    await page.waitForTimeout(100);
  }
}

// Taps canvas point (x, y) as a finger does, and lets the next screen settle past its input guard for `settle` ms.
async function tapCanvas(page, x, y, settle = 2000) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 960);
  await page.waitForTimeout(settle);
}

async function busyShare(page, cdp, seconds) {
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const started = Date.now();
  await page.waitForTimeout(seconds * 1000);
  return (await taskSeconds() - before) / ((Date.now() - started) / 1000);
}

// A process's proportional set size from /proc, in bytes, split by the kind of mapping: the process's own
// anonymous memory (the JS heap and the wasm memory among it), memory shared with other processes (shared
// memory segments: pixels handed to the compositor, decoded pictures), and mapped files (the browser's code).
// Beside it the pages no other process maps: the mapped files' share of the PSS depends on how many other
// browser processes run on the machine, the private pages do not.
async function memoryOf(pid) {
  const smaps = await readFile(`/proc/${pid}/smaps`, 'utf8').catch(() => '');
  const parts = { total: 0, anonymous: 0, shared: 0, files: 0, private: 0, privateOwn: 0 };
  for (const block of smaps.split(/\n(?=[0-9a-f]+-[0-9a-f]+ )/)) {
    const head = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \d+[ \t]*([^\n]*)/.exec(block);
    if (!head) continue;
    const pss = Number(/^Pss:\s+(\d+) kB/m.exec(block)?.[1] || 0) * 1024;
    const name = head[1];
    let kind = 'files';
    if (name === '' || name.startsWith('[')) kind = 'anonymous';
    else if (/^\/dev\/shm\/|^\/memfd:|^SYSV/.test(name)) kind = 'shared';
    parts[kind] += pss;
    parts.total += pss;
    for (const field of ['Private_Clean', 'Private_Dirty']) {
      const bytes = Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(block)?.[1] || 0) * 1024;
      parts.private += bytes;
      if (kind !== 'files') parts.privateOwn += bytes;
    }
  }
  return parts;
}

// The tab's renderer process (the one the page runs in) and the GPU process, with the page's JS heap, the size
// of the app's wasm memory and the pixels of its canvases; and the service worker's process where it is
// another one (it then counts apart from the tab).
async function tabMemory(devtools, cdp, page) {
  const { byProcess, page: pid, worker } = await devtools.memoryDump(() => page.evaluate((name) => performance.mark(name), BENCH_MARK));
  if (pid === null) throw new Error("the page's renderer process was not found");
  const { processInfo } = await devtools.processes();
  const renderer = await memoryOf(pid);
  const allocators = byProcess.get(pid) || {};
  const gpu = processInfo.find((info) => info.type === 'GPU');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const heap = metrics.find((m) => m.name === 'JSHeapTotalSize').value;
  const { wasmSize, canvases } = await page.evaluate(() => ({
    wasmSize: window.benchWasmMemory?.buffer.byteLength ?? 0,
    canvases: [...document.querySelectorAll('canvas')].map((c) => c.width * c.height * 4),
  }));
  return {
    ...renderer,
    heap,
    wasmSize,
    canvases,
    allocators,
    gpu: gpu ? (await memoryOf(gpu.id)).total : 0,
    worker: worker !== null && worker !== pid ? (await memoryOf(worker)).total : 0,
    workerHere: worker === pid,
  };
}

// How many files the worker's offline copy holds now, and how many it will hold for this device.
const offlineCopy = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const worker = registration && (registration.active || registration.waiting || registration.installing);
    const names = (await caches.keys()).filter((name) => name.startsWith('armcoach-'));
    if (!worker || names.length === 0) return { held: 0, worker: Boolean(worker) };
    const cache = await caches.open(names[0]);
    return { held: (await cache.keys()).length, worker: registration.active?.state === 'activated' };
  });

async function offlineComplete(page, expected) {
  for (;;) {
    const copy = await offlineCopy(page).catch(() => ({ held: 0 }));
    const now = await page.evaluate(() => performance.now());
    if (copy.worker && copy.held >= expected) return now;
    if (now > 60_000) return null;
    await page.waitForTimeout(100);
  }
}

// How many files the worker keeps for a light screen of the phone: its shell, and the English pictures'
// bundles (the main menu's and the rest, or in an older build one of every picture) with the pictures in
// them (in a build older still, the pictures of the phone's density, or one list of every file).
async function expectedOfflineFiles() {
  const worker = await readFile(join(site, 'sw.js'), 'utf8');
  const lists = worker.slice(0, worker.indexOf('self.addEventListener'));
  const density = PHONE.deviceScaleFactor >= 1.5 ? 2 : 1;
  const files = new Function(`${lists}; if (typeof FILES !== 'undefined') return FILES;
    return typeof PICTURES === 'undefined' ? SHELL : [...SHELL, ...(PICTURES.light || PICTURES)[${density}]];`)();
  const split = await Promise.all(['menu', 'rest'].map((part) => readFile(join(site, `art/${part}.txt`), 'utf8').catch(() => null)));
  const bundles = split.includes(null) ? [] : split;
  const whole = bundles.length === 0 ? await readFile(join(site, 'art/all.txt'), 'utf8').catch(() => '') : '';
  const pictures = [...bundles, whole].reduce((sum, bundle) => sum + Math.floor(bundle.split('\n').length / 2), 0);
  return files.length + bundles.length + pictures;
}

// A savedata.ini with `days` logged days, as the app writes one.
function loggedDays(days) {
  let text = `[save1]\nFirsttime = 0\nProgress = 523\nTotal = ${days * 30}\nDay = ${days}\nNextworkout = 1772787603\n\n[Date]\n`;
  for (let d = 0; d < days; d++) text += `${d} = ${1 + (d % 28)}/${1 + (Math.floor(d / 28) % 12)}/${2000 + Math.floor(d / 336)}\n`;
  text += '\n[Dailytotal]\n';
  for (let d = 0; d < days; d++) text += `${d} = 30\n`;
  return text;
}

const store = (page, ini) =>
  page.evaluate(
    (text) =>
      new Promise((done, fail) => {
        const open = indexedDB.open('armcoach', 1);
        open.onsuccess = () => {
          const t = open.result.transaction('files', 'readwrite');
          t.objectStore('files').put({ bytes: new TextEncoder().encode(text), version: 1 }, 'savedata.ini');
          t.oncomplete = done;
          t.onerror = () => fail(t.error);
        };
        open.onerror = () => fail(open.error);
      }),
    ini,
  );

// The two pages the app is held against, served from a folder of their own with one of the app's pictures.
async function comparisonPages() {
  const folder = await mkdtemp(join(tmpdir(), 'armcoach-bench-pages-'));
  await copyFile(join(site, 'art/main_menu/0.svg'), join(folder, 'picture.svg'));
  const head = '<!doctype html><meta charset="utf-8"><meta name="viewport" content="width=device-width">';
  await writeFile(join(folder, 'timer.html'), `${head}<title>30 Hz</title><script src="timer.js"></script>`);
  await writeFile(join(folder, 'timer.js'), 'setInterval(() => {}, 1000 / 30);\n');
  await writeFile(join(folder, 'static.html'), `${head}<title>static</title><img src="picture.svg" alt="" width="360">`);
  return folder;
}

async function comparison(server, file, compositing = SOFTWARE) {
  const run = await launch(null, compositing);
  await run.page.goto(`${server.url}${file}`);
  await run.page.waitForLoadState('load');
  // The first paint may come after the load event (a picture decoded late): waited for, a second at most.
  const paint = await run.page.evaluate(() => new Promise((resolve) => {
    const painted = () => performance.getEntriesByName('first-paint')[0]?.startTime;
    new PerformanceObserver(() => painted() !== undefined && resolve(painted())).observe({ type: 'paint', buffered: true });
    setTimeout(() => resolve(painted() ?? null), 1000);
  }));
  await run.page.waitForTimeout(1000);
  const idle = await busyShare(run.page, run.cdp, 10);
  const memory = await tabMemory(run.devtools, run.cdp, run.page);
  await run.close();
  return { paint, idle, memory };
}

// Runs in the page: its drawing module on a canvas of its own, as big as the app's, handed a screen's changing
// frames over and over (the calls, and the calls whose areas changed as the app lists them: the one that went
// and the one that came). A present draws at once, but the browser rasterizes a canvas later; one pixel read
// back after each present makes it do so there and then. The page's clock ticks in steps of 100 µs, too coarse
// for one frame: each figure is the mean of a batch of frames timed together, and the batches' median and 95th
// percentile are what is said.
async function presentTimes({ batches, perBatch }) {
  const { createCore } = await import('./core.js');
  const { createDrawing } = await import('./drawing.js');
  const layout = (await createCore({})).layout();
  const canvas = document.createElement('canvas');
  const overlay = document.createElement('div');
  canvas.style.position = 'absolute';
  document.body.append(canvas, overlay);
  const drawing = createDrawing({ canvas, overlay, layout, language: null, firstShown: () => {} });
  drawing.fit();
  const context = canvas.getContext('2d');

  const text = (font, y, words, colour = 'black') => ({ kind: 'text', font, x: 320, y, align: 'center', colour, text: words });
  const image = (name, frame, x, y) => ({ kind: 'image', name, frame, x, y });
  const title = text('title', 230, 'Korvel Roz Ivereru');
  const menu = [image('training', 0, 320, 640), image('fullversion', 0, 320, 710), image('record', 0, 320, 780),
    image('setting', 0, 320, 850), image('moreapps', 0, 140, 850), image('fb_icon', 0, 500, 850)];
  const icon = (n) => image('icon', n, 320, 450);
  const count = (n) => text('number', 480, String(n));
  const rest = (n) => [text('heading', 385, 'Now Rest For'), count(n), text('heading', 630, 'Seconds'), image('continue', 0, 320, 850)];
  // Each screen's frames in a ring, each with what changed since the one before it.
  const ring = (frames, changed) => frames.map((calls, i) => ({ calls, changed: changed(i, (i + frames.length - 1) % frames.length) }));
  const screens = {
    "a rest's count": ring([...Array(60).keys()].map((n) => rest(60 - n)), (n, was) => [count(60 - was), count(60 - n)]),
    // The main menu with its icon's frames drawn on the canvas, as a picture that changes on the canvas is.
    'a picture replaced in place': ring([...Array(8).keys()].map((n) => [title, icon(n), ...menu]), (n, was) => [icon(was), icon(n)]),
  };
  const settled = () => new Promise((resolve) => setTimeout(resolve, 0));
  const shown = async () => { while (!drawing.showsLatest()) await new Promise((resolve) => setTimeout(resolve, 10)); };
  const figures = {};
  for (const [name, frames] of Object.entries(screens)) {
    // The first round loads the pictures and draws the screen whole.
    drawing.present({ calls: frames[frames.length - 1].calls, changed: [] });
    drawing.drawWhole();
    for (const frame of frames) {
      drawing.present(frame);
      await shown();
    }
    // The batches' means of `draw`, each handed the next frame, sorted.
    const timed = async (draw) => {
      const means = [];
      let next = 0;
      for (let b = 0; b < batches; b++) {
        await settled();
        const started = performance.now();
        for (let i = 0; i < perBatch; i++) {
          draw(frames[next]);
          context.getImageData(0, 0, 1, 1);
          next = (next + 1) % frames.length;
        }
        means.push(((performance.now() - started) * 1000) / perBatch);
      }
      return means.sort((a, b) => a - b);
    };
    const partly = await timed((frame) => drawing.present(frame));
    // The screen drawn whole, for scale.
    const whole = await timed(() => drawing.drawWhole());
    const median = (means) => means[Math.floor(means.length / 2)];
    figures[name] = { median: median(partly), p95: partly[Math.floor(partly.length * 0.95)], whole: median(whole) };
  }
  canvas.remove();
  overlay.remove();
  return figures;
}

const server = await serve({ root: site });
// The server makes a file's compressed body at its first request, where a static host has it made ahead: made
// here for the files of a first visit (the offline copy's, the English pictures' bundles), so that the visit
// measured does not wait for them.
{
  const worker = await readFile(join(site, 'sw.js'), 'utf8');
  const shell = new Function(`${worker.slice(0, worker.indexOf('self.addEventListener'))}; return SHELL;`)();
  for (const file of [...shell, './art/menu.txt', './art/rest.txt']) {
    await (await fetch(new URL(file, server.url), { headers: { 'Accept-Encoding': 'br, gzip' } })).arrayBuffer();
  }
}

// The first visit on a fresh profile.
async function firstVisit() {
  const first = await launch();
  server.reset();
  await first.page.goto(server.url);
  const tap = await firstAcceptedTap(first.page, first.cdp);
  await firstFrame(first.page);
  const visit = await timings(first.page);
  const offline = await offlineComplete(first.page, await expectedOfflineFiles());
  await first.page.waitForTimeout(1000);
  const visitBytes = [...server.sent.values()].reduce((sum, n) => sum + n, 0);
  await first.close();
  return { tap, visit, offline, visitBytes };
}
const { tap, visit, offline, visitBytes } = memoryOnly ? {} : await firstVisit();

// The main menu idle and the tab's memory with 10,000 logged days, and a record page of them: the record stored
// on one launch, the app opened on the next, as on a phone that holds it (a reload would leave the renderer
// what the page before it had freed but the allocators had not yet given back).
const storing = await launch();
await storing.page.goto(server.url);
await firstFrame(storing.page);
await store(storing.page, loggedDays(10_000));
await storing.close({ keepProfile: true });
const record = await launch(storing.user);
await record.page.goto(server.url);
await firstFrame(record.page);
await record.page.waitForTimeout(2000);
const menuIdle = await busyShare(record.page, record.cdp, 10);
const memory = await tabMemory(record.devtools, record.cdp, record.page);
// A record page, then a set and a rest of the day's training, from the main menu again: the fitness question
// answered, the day started, its first set shown, then its first rest.
async function screensIdle(page, cdp) {
  await tapCanvas(page, 320, 780);
  const recordIdle = await busyShare(page, cdp, 10);
  await page.reload();
  await firstFrame(page);
  await page.waitForTimeout(1000);
  await tapCanvas(page, 320, 637);
  if (await page.locator('#question').isVisible()) {
    await page.locator('#question-field').fill('12');
    await page.locator('#question-ok').click();
    await page.waitForTimeout(1000);
  }
  await tapCanvas(page, 320, 750);
  const setTitle = await page.title();
  const setIdle = await busyShare(page, cdp, 10);
  await tapCanvas(page, 320, 850, 500);
  const restTitle = await page.title();
  const restIdle = await busyShare(page, cdp, 10);
  return { recordIdle, setTitle, setIdle, restTitle, restIdle };
}
const { recordIdle, setTitle, setIdle, restTitle, restIdle } = memoryOnly ? {} : await screensIdle(record.page, record.cdp);
await record.close();

// The main menu's memory again with the browser compositing on a GPU, as a phone's does: there the canvases'
// pixels and the compositor's copies of them are the GPU's, not the renderer's shared memory.
const storingForGpu = await launch();
await storingForGpu.page.goto(server.url);
await firstFrame(storingForGpu.page);
await store(storingForGpu.page, loggedDays(10_000));
await storingForGpu.close({ keepProfile: true });
const onGpu = await launch(storingForGpu.user, ON_A_GPU);
await onGpu.page.goto(server.url);
await firstFrame(onGpu.page);
await onGpu.page.waitForTimeout(12_000);
const gpuMemory = await tabMemory(onGpu.devtools, onGpu.cdp, onGpu.page);
await onGpu.close();

// The page's time a changed frame, on the same slowed CPU.
async function drawTimes() {
  const drawer = await launch();
  await drawer.page.goto(server.url);
  await firstFrame(drawer.page);
  const figures = await drawer.page.evaluate(presentTimes, { batches: 200, perBatch: 20 });
  await drawer.close();
  return figures;
}
const presents = memoryOnly ? null : await drawTimes();
await server.close();

const pages = await comparisonPages();
const plain = await serve({ root: pages });
const timer = await comparison(plain, 'timer.html');
const still = await comparison(plain, 'static.html');
const timerOnGpu = await comparison(plain, 'timer.html', ON_A_GPU);
await plain.close();
await rm(pages, { recursive: true, force: true });

console.log(`site: ${site}`);
console.log(`throttled: CPU ${CPU_SLOWDOWN}x slower, ${LINK.downloadThroughput * 8 / 1e6} Mbit/s with ${LINK.latency} ms latency`);
if (!memoryOnly) {
console.log(`splash (first paint):     ${ms(visit.paint)} (target <= 300 ms); 30 Hz page ${ms(timer.paint)}, static page ${ms(still.paint)}`);
console.log(`first frame:              ${ms(visit.frame)} (target <= 1200 ms)`);
console.log(`first tap taken:          ${ms(tap)} (never before the first frame)`);
console.log(`bytes before the frame:   ${kb(visit.bytes)} (target <= 120 KB)`);
console.log(`first visit:              ${kb(visitBytes)} (target <= 400 KB)`);
console.log(`offline copy complete:    ${ms(offline)} (target <= 4000 ms)`);
console.log(`idle main thread:         main menu ${pct(menuIdle)} (target <= 2x the 30 Hz page), set screen ${pct(setIdle)}, rest ${pct(restIdle)}, record page of 10,000 days ${pct(recordIdle)}; 30 Hz page ${pct(timer.idle)}, static page ${pct(still.idle)}`);
console.log(`  (the set screen measured on "${setTitle}", the rest on "${restTitle}")`);
}
console.log(`tab memory (PSS):         ${mb(memory.total)} with 10,000 days (target <= 60 MB); 30 Hz page ${mb(timer.memory.total)}, static page ${mb(still.memory.total)}`);
console.log(`  its private pages:      ${mb(memory.private)}; 30 Hz page ${mb(timer.memory.private)}, static page ${mb(still.memory.private)}`);
// The mapped files are the browser's own code, which every Chromium process maps: their share of the PSS moves
// with how many of them run on the machine. Without them, the tab's own memory and its share of the shared
// memory (this headless browser composites in software, so the canvases' pixels and their compositor copies lie
// in shared memory, where a phone's GPU keeps them in its own).
const own = (m) => mb(m.anonymous + m.shared);
console.log(`  less the browser's code: ${own(memory)} (PSS of its anonymous and shared memory); 30 Hz page ${own(timer.memory)}, static page ${own(still.memory)}`);
console.log(`  private, less the code: ${mb(memory.privateOwn)} (its anonymous and shared memory that no other process maps); 30 Hz page ${mb(timer.memory.privateOwn)}, static page ${mb(still.memory.privateOwn)}`);
console.log(`  composited on a GPU:    ${mb(gpuMemory.total)} PSS, ${own(gpuMemory)} less the browser's code, ${mb(gpuMemory.privateOwn)} private less the code (SwiftShader); 30 Hz page ${mb(timerOnGpu.memory.total)}, ${own(timerOnGpu.memory)}, ${mb(timerOnGpu.memory.privateOwn)}`);
for (const [what, m] of [['app, 10,000 days', memory], ['30 Hz page', timer.memory], ['static page', still.memory], ['app on a GPU', gpuMemory]]) {
  const canvases = m.canvases.length === 0 ? 'none' : m.canvases.map(mb).join(' + ');
  const worker = m.worker === 0 ? '' : `; the service worker's own process ${mb(m.worker)}`;
  const workerHere = m.workerHere ? '; the service worker runs in this process' : '';
  console.log(`  ${what.padEnd(17)} own ${mb(m.anonymous)} (JS heap ${mb(m.heap)}, wasm memory ${mb(m.wasmSize)}, canvases ${canvases}), shared ${mb(m.shared)}, files ${mb(m.files)}; GPU process ${mb(m.gpu)}${worker}${workerHere}`);
  const a = m.allocators;
  const part = (name) => mb(a[name] || 0);
  console.log(`  ${''.padEnd(17)} the browser's count: decoded pictures ${part('cc/image_memory')}, canvases ${part('canvas/ResourceProvider')}, the compositor's tiles ${part('cc/tile_memory')}, V8 ${part('v8')}, Blink ${mb((a.blink_gc || 0) + (a.partition_alloc || 0))}, malloc ${part('malloc')}, shared memory ${part('shared_memory')}`);
}
const us = (t) => `${Math.round(t)} µs`;
if (presents !== null) console.log(`a changed frame drawn:    ${Object.entries(presents).map(([name, t]) => `${name} median ${us(t.median)}, p95 ${us(t.p95)} (drawn whole ${us(t.whole)})`).join('; ')}`);
