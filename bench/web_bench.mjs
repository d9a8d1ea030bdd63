// The browser app's benchmarks, in Debian's headless Chromium at a phone's viewport, on the site the
// web build makes (build/web/site): the bytes a first visit transfers, gzipped, by kind; the time from
// navigation to the first drawn frame; the main thread's busy share while the app idles on the main
// menu and on a record page with 10,000 logged days; and how long the page's animation frames take.
// Run: node bench/web_bench.mjs [SITE]   (after cmake --build --preset web)
import { resolve } from 'node:path';
import { PHONE, profile, serve } from '../tests/web/support.mjs';

const site = resolve(process.argv[2] || new URL('../build/web/site', import.meta.url).pathname);
const server = await serve({ root: site });

const kindOf = (path) => {
  if (path.endsWith('.wasm')) return 'wasm';
  if (path.endsWith('.js')) return 'js';
  if (path.endsWith('.woff2')) return 'fonts';
  if (path.startsWith('/images')) return 'art';
  return 'other';
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Times each animation frame callback of the page (the app's ticks and, when the frame changed, the
// drawing) and keeps the durations.
const timeFrames = () => {
  window.frameTimes = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((stamp) => {
      const begin = performance.now();
      callback(stamp);
      window.frameTimes.push(performance.now() - begin);
    });
};

async function launch() {
  const user = await profile();
  const context = await user.launch(PHONE);
  await context.addInitScript(timeFrames);
  const page = context.pages()[0];
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return { user, context, page, cdp };
}

const firstFrameMs = (page) =>
  page.waitForFunction(() => performance.getEntriesByName('armcoach-first-frame')[0]?.startTime).then((h) => h.jsonValue());

async function busyShare(page, cdp, seconds) {
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await page.evaluate(() => { window.frameTimes = []; });
  const before = await taskSeconds();
  const started = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const share = (await taskSeconds() - before) / ((Date.now() - started) / 1000);
  const frames = await page.evaluate(() => window.frameTimes);
  return { share, frames };
}

// A savedata.ini with `days` logged days, as the app writes one.
function loggedDays(days) {
  let text = `[save1]\nFirsttime = 0\nProgress = 523\nTotal = ${days * 30}\nDay = ${days}\nNextworkout = 1772787603\n\n[Date]\n`;
  for (let d = 0; d < days; d++) text += `${d} = ${1 + (d % 28)}/${1 + (Math.floor(d / 28) % 12)}/${2000 + Math.floor(d / 336)}\n`;
  text += '\n[Dailytotal]\n';
  for (let d = 0; d < days; d++) text += `${d} = 30\n`;
  return text;
}

// First visit: a fresh profile; the bytes include the worker's offline copy of the whole site.
const first = await launch();
server.reset();
await first.page.goto(server.url);
const firstVisitFrame = await firstFrameMs(first.page);
await first.page.evaluate(() => navigator.serviceWorker.ready);
await first.page.waitForTimeout(1500);
const bytes = {};
let total = 0;
for (const [path, sent] of server.sent) {
  bytes[kindOf(path)] = (bytes[kindOf(path)] || 0) + sent;
  total += sent;
}

// Later visits from the offline copy.
const repeat = [];
for (let i = 0; i < 5; i++) {
  await first.page.reload();
  repeat.push(await firstFrameMs(first.page));
}
await first.page.waitForTimeout(1000);
const menu = await busyShare(first.page, first.cdp, 10);
await first.context.close();
await first.user.remove();

// A record page over 10,000 logged days, stored as the app stores its file.
const record = await launch();
await record.page.goto(server.url);
await firstFrameMs(record.page);
const text = loggedDays(10_000);
await record.page.evaluate(
  (ini) =>
    new Promise((done, fail) => {
      const open = indexedDB.open('armcoach', 1);
      open.onsuccess = () => {
        const t = open.result.transaction('files', 'readwrite');
        t.objectStore('files').put({ bytes: new TextEncoder().encode(ini), version: 1 }, 'savedata.ini');
        t.oncomplete = done;
        t.onerror = () => fail(t.error);
      };
    }),
  text,
);
await record.page.reload();
await firstFrameMs(record.page);
await record.page.waitForTimeout(700);
const box = await record.page.locator('#canvas').boundingBox();
await record.page.touchscreen.tap(box.x + (320 * box.width) / 640, box.y + (780 * box.height) / 960);
await record.page.waitForTimeout(1000);
const recordPage = await busyShare(record.page, record.cdp, 10);
await record.context.close();
await record.user.remove();
await server.close();

const frames = [...menu.frames, ...recordPage.frames];
console.log(`site: ${site}`);
console.log(`first visit, gzipped: ${kb(total)} (target < 1024 KB); wasm + JS ${kb((bytes.wasm || 0) + (bytes.js || 0))} (target < 150 KB)`);
for (const kind of ['wasm', 'js', 'fonts', 'art', 'other']) console.log(`  ${kind.padEnd(6)} ${kb(bytes[kind] || 0)}`);
console.log(`navigation to first frame: first visit ${firstVisitFrame.toFixed(0)} ms, later visits median ${median(repeat).toFixed(0)} ms (target < 300 ms)`);
console.log(`main thread busy, idle 10 s: main menu ${(menu.share * 100).toFixed(2)} %, record page of 10,000 days ${(recordPage.share * 100).toFixed(2)} % (target < 2 %)`);
console.log(`animation frame callbacks: ${frames.length}, median ${median(frames).toFixed(3)} ms, worst ${Math.max(...frames).toFixed(3)} ms`);
