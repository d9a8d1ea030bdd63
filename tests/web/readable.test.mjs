// The page for every reader, at a phone's viewport: axe-core finds no WCAG 2.2 A or AA fault on any screen
// of a first day, the record pages and the settings, in the light and the dark theme; the question is usable at 200 % zoom with a 32 px
// default font (its buttons in sight and pressable); the canvas grows sharp with the zoom; a message covers
// no control; the focus ring waits for a key, the reset's focus starts on its safe band, the level buttons
// say what they are, and the menu's icon stands still for a user who asked for less motion.
import assert from 'node:assert/strict';
import { readFile, mkdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { PHONE, SHOTS, draw, profile, serve, until } from './support.mjs';
import { bandCentre, fingerTap, screenOf } from './finger.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

async function phone(options = {}) {
  const user = await profile();
  // The page's policy runs no script it did not bring; axe-core is the test's, let in by the browser.
  const context = await user.launch({ ...PHONE, bypassCSP: true, ...options });
  const page = context.pages()[0];
  await page.clock.install({ time: new Date(2026, 2, 5, 9, 0, 0) });
  const cdp = await context.newCDPSession(page);
  return {
    user, context, page, cdp,
    open: async () => {
      await page.goto(server.url);
      await until(page, () => window.armcoach !== undefined && window.armcoach.shown());
      await page.clock.runFor(600);
    },
    press: async (label) => fingerTap(page, cdp, await bandCentre(page, label)),
    close: async () => {
      await context.close();
      await user.remove();
    },
  };
}

// axe-core's findings on the page as it stands, one line each.
async function faults(page) {
  const found = await page.evaluate(async ([source, tags]) => {
    if (!window.axe) (0, eval)(source);
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, [axeSource, WCAG]);
  return found;
}

for (const colorScheme of ['light', 'dark']) test(`axe-core finds no WCAG 2.2 A or AA fault on any screen of the walk, ${colorScheme}`, async () => {
  const app = await phone({ colorScheme });
  try {
    await app.open();
    const seen = [];
    const check = async () => {
      const name = (await screenOf(app.page)) + (await app.page.locator('#question').isVisible() ? ' with the question' : '');
      seen.push(name);
      assert.deepEqual(await faults(app.page), [], name);
    };
    await check();
    await app.press('Settings');
    await check();
    await app.press('Reset Everything');
    await check();
    await app.press('Main Menu');
    await app.press('Record');
    await check();
    for (let page = 2; page <= 4; ++page) {
      await app.press('Next >>>');
      await check();
    }
    await app.press('Continue');
    await app.press('Training');
    await check();
    await app.page.locator('#question-field').fill('11');
    await app.page.locator('#question-ok').click();
    await app.page.clock.runFor(600);
    await check();
    await app.press("Start Today's Workout");
    await check();
    await app.press('Exercise Guide');
    await check();
    await app.press('Done');
    await app.press('Done');
    await check();
    await app.page.goBack();
    await app.page.clock.runFor(300);
    await check();
    await app.page.clock.runFor(4000);
    for (const band of ['Continue', 'Done', 'Continue', 'Done']) await app.press(band);
    await check();
    await app.press('Just Right');
    await check();
    assert.equal(seen.length, 15);
    assert.equal(await app.page.evaluate(() => document.documentElement.dataset.theme), colorScheme);
  } finally {
    await app.close();
  }
});

for (const [what, options, fontSize] of [
  ['at 200 % zoom', { viewport: { width: 180, height: 320 }, deviceScaleFactor: 6 }, null],
  ['with a 32 px default font', {}, 32],
]) {
  test(`the question's buttons are in sight and pressable ${what}`, async () => {
    const app = await phone(options);
    try {
      if (fontSize) await app.cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
      await app.open();
      await app.press('Training');
      const question = app.page.locator('#question');
      await question.waitFor({ state: 'visible' });
      const viewport = app.page.viewportSize();
      for (const button of ['#question-cancel', '#question-ok']) {
        const box = await app.page.locator(button).boundingBox();
        assert.ok(box.y >= 0 && box.y + box.height <= viewport.height && box.x >= 0 && box.x + box.width <= viewport.width,
          `${button} in sight: ${JSON.stringify(box)} in ${JSON.stringify(viewport)}`);
      }
      await app.page.screenshot({ path: `${SHOTS}/phone-question-${fontSize ? 'font-32' : 'zoom-200'}.png` });
      // The dialog scrolls inside itself: the prompt's first line is reachable at its top.
      await question.evaluate((d) => { d.scrollTop = 0; });
      const prompt = await app.page.locator('#question-prompt').boundingBox();
      assert.ok(prompt.y >= 0, 'the first line of the prompt is in sight');
      const cancel = await app.page.locator('#question-cancel').boundingBox();
      await app.page.touchscreen.tap(cancel.x + cancel.width / 2, cancel.y + cancel.height / 2);
      await question.waitFor({ state: 'hidden' });
      assert.equal(await screenOf(app.page), 'training_control');
    } finally {
      await app.close();
    }
  });
}

test('the page may be zoomed, the question keeps the keyboard inside it, and a closed dialog gives the focus back', async () => {
  const app = await phone();
  try {
    await app.open();
    const viewport = await app.page.locator('meta[name="viewport"]').getAttribute('content');
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/, 'no zoom lock');

    await app.press('Training');
    await app.page.locator('#question').waitFor({ state: 'visible' });
    assert.equal(await app.page.locator('#question-field').evaluate((f) => f.labels[0].textContent),
      await app.page.locator('#question-prompt').textContent(), 'the field is labelled by the prompt');
    const focusedInside = () => app.page.evaluate(() => {
      const at = document.activeElement;
      return at === document.body || document.getElementById('question').contains(at);
    });
    for (let i = 0; i < 5; ++i) {
      await app.page.keyboard.press('Tab');
      assert.ok(await focusedInside(), `Tab ${i + 1} stays in the question`);
    }
    await app.page.keyboard.press('Escape');
    await app.page.locator('#question').waitFor({ state: 'hidden' });
    assert.equal(await app.page.evaluate(() => document.activeElement.textContent), "Start Today's Workout",
      'Escape is the question\'s Cancel, and the focus goes back to the screen');

    await app.page.getByRole('button', { name: 'My record' }).press('Enter');
    await app.page.getByRole('button', { name: 'My progress' }).press('Enter');
    await app.page.locator('#chart').waitFor({ state: 'visible' });
    await app.page.keyboard.press('Escape');
    await app.page.locator('#chart').waitFor({ state: 'hidden' });
    assert.equal(await app.page.evaluate(() => document.activeElement.id), 'record-menu-button',
      'the chart gives the focus back to the menu it was opened from');
  } finally {
    await app.close();
  }
});

test('the canvas has as many pixels as the zoomed page shows it in', async () => {
  const app = await phone({ viewport: { width: 180, height: 320 }, deviceScaleFactor: 6 });
  try {
    await app.open();
    const [css, pixels] = await app.page.locator('#canvas').evaluate((c) => [c.getBoundingClientRect().width, c.width]);
    assert.equal(pixels, Math.round(css * 6));
  } finally {
    await app.close();
  }
});

const overlapping = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

test('a message covers no control, the focus ring waits for a key, the reset starts on its safe band', async () => {
  const app = await phone();
  try {
    await app.open();
    const ring = () => app.page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.equal(await app.page.evaluate(() => document.activeElement.textContent), 'Training');
    assert.equal(await ring(), 'none', 'no ring at the start on a touch phone');
    await app.page.keyboard.press('Tab');
    assert.equal(await ring(), 'solid', 'a key shows it');
    await app.press('Settings');
    assert.equal(await ring(), 'none', 'a finger hides it again');

    assert.equal(await app.page.locator('#bands .band', { hasText: 'Level 1, selected' }).count(), 1);
    assert.equal(await app.page.locator('#bands .band', { hasText: /^Level 8$/ }).count(), 1);
    await app.press('Level 2');
    assert.equal(await app.page.locator('#bands .band', { hasText: 'Level 2, selected' }).count(), 1);

    await app.press('Reset Everything');
    assert.equal(await app.page.evaluate(() => document.activeElement.textContent), 'Main Menu');
    await app.press('Main Menu');
    await app.press('Training');
    await app.page.locator('#question-field').fill('11');
    await app.page.locator('#question-ok').click();
    await app.page.clock.runFor(600);
    await app.press("Start Today's Workout");
    await app.page.goBack();
    await app.page.clock.runFor(100);
    const toast = await app.page.locator('#toast').boundingBox();
    const controls = [
      await app.page.locator('#record-menu-button').boundingBox(),
      ...(await app.page.locator('#bands .band').evaluateAll((bs) => bs.map((b) => {
        const r = b.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      }))),
    ];
    for (const control of controls) assert.ok(!overlapping(toast, control), `the message covers ${JSON.stringify(control)}`);
  } finally {
    await app.close();
  }
});

test('the main menu\'s icon stands still for a user who asked for less motion', async () => {
  const app = await phone({ reducedMotion: 'reduce' });
  try {
    await app.open();
    const frames = new Set();
    for (let i = 0; i < 10; ++i) {
      await app.page.clock.runFor(150);
      frames.add((await draw(app.page)).calls.find((c) => c.kind === 'image' && c.name === 'icon').frame);
    }
    assert.deepEqual([...frames], [0]);
  } finally {
    await app.close();
  }
});
