// Debian's Firefox ESR, driven over WebDriver BiDi by puppeteer-core, as the walk's driver (walk.mjs):
// a phone-sized window at three device pixels a pixel, with touch events on, in a profile of its own.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const FIREFOX = process.env.ARMCOACH_FIREFOX || '/usr/bin/firefox-esr';

export async function launchFirefox({ width, height }) {
  const folder = await mkdtemp(join(tmpdir(), 'armcoach-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    userDataDir: folder,
    // Touch events as a phone's Firefox has them. Its prompts (persistent storage, notifications) stay
    // unanswered, as they do for a user who looks away.
    extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1 },
  });
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const logged = [];
  page.on('console', (message) => logged.push(message.text()));
  return {
    name: `Firefox ${(await browser.version()).replace(/^firefox\//, '')}`,
    open: (url) => page.goto(url),
    reload: () => page.reload(),
    back: () => page.goBack(),
    // The function's text runs in the page; a promise it returns is awaited.
    run: (fn, arg) => page.evaluate(`(${fn})(${JSON.stringify(arg ?? null)})`),
    async finger(points, hold) {
      const step = hold / points.length;
      await page.touchscreen.touchStart(points[0].x, points[0].y);
      for (const p of points.slice(1)) {
        await new Promise((r) => setTimeout(r, step));
        await page.touchscreen.touchMove(p.x, p.y);
      }
      await new Promise((r) => setTimeout(r, step));
      await page.touchscreen.touchEnd();
    },
    // A finger put down and held, to be lifted by `lift()`.
    down: (p) => page.touchscreen.touchStart(p.x, p.y),
    lift: () => page.touchscreen.touchEnd(),
    key: (name) => page.keyboard.press(name),
    type: (text) => page.keyboard.type(text),
    choose: async (selector, path) => (await page.$(selector)).uploadFile(path),
    shot: (path) => page.screenshot({ path }),
    // An element's picture, as base64 PNG.
    shotOf: async (selector) => (await page.$(selector)).screenshot({ encoding: 'base64' }),
    // What the page has written to its console.
    logged: () => logged,
    async close() {
      await browser.close();
      await rm(folder, { recursive: true, force: true });
    },
  };
}
