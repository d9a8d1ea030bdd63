// The page under its own content policy, served with it as a header and carrying it as a meta tag: starting,
// drawing a screen, backing up and opening the chart's picture break none of its rules.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, openApp, profile, serve } from './support.mjs';

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

test('the app starts, draws and shows its chart without one violation of its policy', async () => {
  const browser = await profile();
  const context = await browser.launch(PHONE);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(() => {
      window.policyViolations = [];
      document.addEventListener('securitypolicyviolation', (e) => {
        window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
      });
    });
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    const answer = await page.goto(server.url);
    assert.match(answer.headers()['content-security-policy'], /script-src 'self' 'wasm-unsafe-eval'/);
    await openApp(page, server.url);
    await page.locator('#record-menu-button').click();
    await page.locator('#record-progress').click();
    await page.locator('#chart-picture').waitFor({ state: 'visible' });
    await page.waitForFunction(() => document.getElementById('chart-picture').complete);
    assert.ok(await page.evaluate(() => document.getElementById('chart-picture').naturalWidth > 0), 'the chart shows');
    await page.screenshot({ path: `${SHOTS}/policy-chart.png` });
    assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
    assert.deepEqual(errors.filter((e) => /Content Security Policy/i.test(e)), []);
  } finally {
    await context.close();
    await browser.remove();
  }
});
