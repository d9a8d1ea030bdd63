// The browser app without sight of the canvas and without a pointer: a whole first day on a phone found by
// role and name alone (`getByRole`) and pressed by the keyboard alone, and the accessibility tree of each
// screen it passes checked against the names the screen must offer: its title as the heading, its texts
// in reading order in the polite live region, its bands as buttons in reading order. The modal is a
// dialog, a rest's count is there to be read but is not read out every second (the rest says ten seconds before
// its end and its end instead), and the focus shows in the art's dark ink.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openOnClock, profile, serve, state } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// Past the next screen's half-second input guard, by the page's clock.
const settle = (page) => page.clock.runFor(600);

// The screen's part of the accessibility tree, one node a line: `heading "Rest" [level=1]`,
// `paragraph: 60`, `button "Continue"`; a paragraph's text as it reads, without the snapshot's quoting.
async function tree(page) {
  const snapshot = await page.getByRole('main').ariaSnapshot();
  return snapshot.split('\n').slice(1).map((line) => {
    const node = line.trim().replace(/^- /, '');
    const quoted = node.match(/^paragraph: (".*")$/);
    return quoted ? `paragraph: ${JSON.parse(quoted[1])}` : node;
  });
}

function expected({ title, texts, said, buttons }) {
  return [
    `heading "${title}" [level=1]`,
    ...texts.map((t) => `paragraph: ${t}`),
    ...(said ? [`text: ${said}`] : []),
    ...buttons.map((b) => `button "${b}"`),
  ];
}

const focusedName = (page) => page.evaluate(() => document.activeElement?.textContent);

// Each screen of the day: what its tree holds, and which of its buttons the keyboard finds focused on it.
const screens = {
  menu: { title: 'Main Menu', texts: ['Korvel Roz Ivereru'],
    buttons: ['Training', 'Full Version', 'Record', 'More Apps', 'Settings', 'Community'] },
  overview: { title: 'Training',
    texts: ['Korvel Roz Ivereru', 'Progress of Level 1', '0 %', 'Workout For Today', '4x', '3x', '3x'],
    buttons: ["Start Today's Workout", 'Main Menu'] },
  set1: { title: 'Exercise', texts: ['Please Complete', '4'], buttons: ['Exercise Guide', 'Done'] },
  rest: { title: 'Rest', texts: ['Now Rest For', '60', 'Seconds'], buttons: ['Continue'] },
  set2: { title: 'Exercise', texts: ['Please Complete', '3'], said: 'Rest over', buttons: ['Exercise Guide', 'Done'] },
  rating: { title: "Rate Today's Workout", buttons: ['Too Hard', 'Just Right', 'Too Easy'] },
  done: { title: 'Done for Today', buttons: ['Full Version', 'Continue'] },
  record: { title: 'Record',
    texts: ['Record', 'Total Number of Reps Done', '10', 'Total Number of Training Days', '1', 'Next Training Day',
      '6/3/2026', 'Last 35 Training Days', 'Reps Done', '5/3/2026', '10', 'Next >>>'],
    buttons: ['Next >>>', 'Share', 'Continue'] },
};

// The tree holds the screen's names, the page's title names the screen, and the focus is on its first button.
async function onScreen(page, name) {
  const s = screens[name];
  const got = await tree(page);
  if (s.texts) {
    assert.deepEqual(got, expected(s), `${name}: the accessibility tree`);
  } else {
    assert.deepEqual(got.filter((l) => !l.startsWith('paragraph')), expected({ ...s, texts: [] }), `${name}: the tree`);
    assert.ok(got.some((l) => l.startsWith('paragraph')), `${name}: its texts are read`);
  }
  assert.equal(await page.title(), `Roz Ivereru - ${s.title}`);
  assert.equal(await focusedName(page), s.buttons[0], `${name}: the focus starts on the first button`);
}

// Presses a button found by its role and name with Enter: focus moves to it, the key presses it.
async function enter(page, name) {
  await page.getByRole('button', { name, exact: true }).press('Enter');
  await settle(page);
}

test('a first day on a phone by role, name and the keyboard alone', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    await openOnClock(page, server.url);
    await onScreen(page, 'menu');
    assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), 'polite');
    assert.equal(await page.getByRole('status', { includeHidden: true }).getAttribute('id'), 'toast');

    // The question is a modal dialog that holds the focus; the screen under it is out of reach.
    await enter(page, 'Training');
    const dialog = page.getByRole('dialog', { name: /how many bench dip/ });
    await dialog.waitFor();
    assert.equal(await dialog.evaluate((d) => d.matches(':modal')), true);
    const under = await page.evaluate(() => {
      const band = [...document.querySelectorAll('#bands .band')].find((b) => b.textContent === "Start Today's Workout");
      const box = band.getBoundingClientRect();
      return document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2)?.closest('.band') === band;
    });
    assert.equal(under, false, 'a press over the question reaches no band under it');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'question-field');
    // The modal's words stand out from what they are written on by WCAG 2.2 AA's 4.5:1.
    const ratios = await page.evaluate(() => {
      const rgb = (c) => c.match(/[\d.]+/g).map(Number);
      const linear = (v) => { const s = v / 255; return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; };
      const luminance = ([r, g, b]) => 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
      // The first background behind the element that is not see-through.
      const ground = (e) => {
        for (let at = e; at; at = at.parentElement) {
          const c = rgb(getComputedStyle(at).backgroundColor);
          if (c.length === 3 || c[3] > 0) return c;
        }
        return [255, 255, 255];
      };
      return Object.fromEntries(['question-prompt', 'question-field', 'question-cancel', 'question-ok'].map((id) => {
        const e = document.getElementById(id);
        const [a, b] = [luminance(rgb(getComputedStyle(e).color)), luminance(ground(e))];
        return [id, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];
      }));
    });
    for (const [id, ratio] of Object.entries(ratios)) assert.ok(ratio >= 4.5, `${id}: ${ratio.toFixed(2)}:1`);
    await page.keyboard.press('Backspace');
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    await dialog.waitFor({ state: 'hidden' });
    await settle(page);
    assert.equal((await state(page)).globals.beginningset, 5);
    await onScreen(page, 'overview');

    // The focus is on the first button: Enter alone starts the day.
    await page.keyboard.press('Enter');
    await settle(page);
    await onScreen(page, 'set1');
    // The ring is the art's dark ink.
    const ring = await page.evaluate(() => {
      const s = getComputedStyle(document.activeElement);
      return [s.outlineStyle, s.outlineColor, s.outlineWidth];
    });
    assert.deepEqual(ring, ['solid', 'rgb(38, 50, 56)', '3px']);

    // Tab moves on to Done.
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(page), 'Done');
    await page.keyboard.press('Enter');
    await settle(page);
    await onScreen(page, 'rest');
    // The count changes in place, the region's other lines kept, but is not read out every second.
    assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), 'off');
    const before = await page.evaluate(() => { window.restLines = [...document.querySelectorAll('#screen-text p')]; });
    assert.equal(before, undefined);
    await page.clock.runFor(1000);
    const lines = await page.evaluate(() => {
      const now = [...document.querySelectorAll('#screen-text p')];
      return { same: now.every((p, i) => p === window.restLines[i]), texts: now.map((p) => p.textContent) };
    });
    assert.deepEqual(lines, { same: true, texts: ['Now Rest For', '59', 'Seconds'] });
    await page.clock.runFor(49_000);
    assert.equal(await page.locator('#screen-said').textContent(), '10 seconds left');
    // Waited out, the rest gives way to the second exercise by itself, and says so.
    await page.clock.runFor(11_000);
    await onScreen(page, 'set2');
    assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), 'polite');

    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await settle(page);
    await enter(page, 'Continue');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await settle(page);
    await onScreen(page, 'rating');

    await enter(page, 'Just Right');
    await onScreen(page, 'done');
    await enter(page, 'Continue');
    await onScreen(page, 'record');
    const end = await state(page);
    assert.equal(end.scene, 'record');
    assert.equal(end.globals.daysfollowed, 1);
  } finally {
    await context.close();
    await user.remove();
  }
});
