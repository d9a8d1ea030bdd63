// Debian's WebKitGTK (its MiniBrowser), driven by WebKitWebDriver over plain W3C WebDriver calls, as the walk's
// driver (walk.mjs). It needs a display (run it under xvfb-run). A GTK window is no narrower than its toolbar
// lets it be, so the page gets the narrowest window MiniBrowser takes at the height asked.
import { spawn } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';

export const MINIBROWSER = process.env.ARMCOACH_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const DRIVER = process.env.ARMCOACH_WEBKITWEBDRIVER || 'WebKitWebDriver';

// A port the loopback address has free now.
const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// W3C WebDriver's key for Escape.
const KEYS = { Escape: '\uE00C', Enter: '\uE007' };

export async function launchWebKit({ width, height }) {
  const port = await freePort();
  // The driver's and the browser's own words (a machine without sound or a session bus says so at every
  // start) are kept, and shown only where no session comes of them.
  const driver = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  driver.stderr.on('data', (text) => { said = (said + text).slice(-4000); });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const answer = await fetch(base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await answer.json();
    if (value && value.error) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
    return value;
  }
  let session;
  try {
    // The driver listens a moment after it starts.
    for (let tries = 0; ; tries += 1) {
      try {
        await call('GET', '/status');
        break;
      } catch (e) {
        if (tries > 50) throw e;
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    session = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
    });
  } catch (e) {
    driver.kill();
    throw new Error(`${DRIVER} gave no session: ${e.message}\n${said}`);
  }
  const at = (path) => `/session/${session.sessionId}${path}`;
  await call('POST', at('/window/rect'), { width, height });
  const actions = (list) => call('POST', at('/actions'), { actions: list });
  return {
    name: `WebKitGTK ${session.capabilities.browserVersion}`,
    open: (url) => call('POST', at('/url'), { url }),
    reload: () => call('POST', at('/refresh'), {}),
    back: () => call('POST', at('/back'), {}),
    // The function's text runs in the page (not through eval, which the page's policy forbids); a promise it
    // returns is awaited.
    run: (fn, arg) => call('POST', at('/execute/sync'), { script: `return (${fn})(arguments[0]);`, args: [arg ?? null] }),
    async finger(points, hold, pointerType = 'touch') {
      const step = Math.round(hold / points.length);
      const move = (p) => ({ type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y), origin: 'viewport', duration: 0 });
      await actions([{
        type: 'pointer',
        id: 'finger',
        parameters: { pointerType },
        actions: [
          move(points[0]),
          { type: 'pointerDown', button: 0 },
          ...points.slice(1).flatMap((p) => [{ type: 'pause', duration: step }, move(p)]),
          { type: 'pause', duration: step },
          { type: 'pointerUp', button: 0 },
        ],
      }]);
      await call('DELETE', at('/actions'));
    },
    // A finger put down and held, to be lifted by `lift()`: the driver keeps it down between the two calls.
    down: (p) => actions([{
      type: 'pointer',
      id: 'finger',
      parameters: { pointerType: 'touch' },
      actions: [{ type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y), origin: 'viewport' }, { type: 'pointerDown', button: 0 }],
    }]),
    async lift() {
      await actions([{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions: [{ type: 'pointerUp', button: 0 }] }]);
      await call('DELETE', at('/actions'));
    },
    key: (name) => actions([{
      type: 'key',
      id: 'keys',
      actions: [{ type: 'keyDown', value: KEYS[name] }, { type: 'keyUp', value: KEYS[name] }],
    }]),
    type: (text) => actions([{
      type: 'key',
      id: 'keys',
      actions: [...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }]),
    }]),
    async choose(selector, path) {
      const element = await call('POST', at('/element'), { using: 'css selector', value: selector });
      await call('POST', at(`/element/${Object.values(element)[0]}/value`), { text: path });
    },
    // Its console does not reach WebDriver.
    logged: () => null,
    // An element's picture, as base64 PNG.
    async shotOf(selector) {
      const element = await call('POST', at('/element'), { using: 'css selector', value: selector });
      return call('GET', at(`/element/${Object.values(element)[0]}/screenshot`));
    },
    // WebKit's screenshot is the last frame its window was handed, which may be older than the page: the walk's
    // first shot showed the splash just after the page had hidden it. Two frames are let paint first.
    async shot(path) {
      await call('POST', at('/execute/sync'), {
        script: 'return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));',
        args: [],
      });
      await writeFile(path, Buffer.from(await call('GET', at('/screenshot')), 'base64'));
    },
    async close() {
      await call('DELETE', at('')).catch((e) => console.warn('WebKitWebDriver did not end its session', e));
      driver.kill();
    },
  };
}
