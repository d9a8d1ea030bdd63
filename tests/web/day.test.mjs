// A whole first training day in the browser, by taps, at a phone's viewport with touch and at a
// desktop's with a mouse: the fitness question typed into the modal, the three exercises with a guide
// page, one rest waited out and one skipped, the rating, the closing screen and the record page with the
// new row. The page's clock is Playwright's, so a rest passes in a moment; each screen is
// photographed and its pictures checked against the art.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { artMismatches } from './art.mjs';
import { DESKTOP, PHONE, SHOTS, draw, profile, serve, state, tapAndSettle, until } from './support.mjs';

let server;
before(async () => {
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(() => server.close());

const run = (page, ms) => page.clock.runFor(ms);
const controllers = async (page) => (await state(page)).controllers;

async function shoot(page, device, name) {
  await run(page, 50);
  await until(page, () => window.armcoach.shown());
  await page.screenshot({ path: `${SHOTS}/${device}-${name}.png` });
  assert.deepEqual(await artMismatches(page), [], `${name}: every picture as the art draws it`);
}

for (const [device, options] of [['phone', PHONE], ['desktop', DESKTOP]]) {
  describe(`a first day on a ${device}`, () => {
    test('goes from the main menu to the record page by taps', async () => {
      const user = await profile();
      const context = await user.launch(options);
      try {
        const page = context.pages()[0];
        await page.clock.install({ time: new Date(2026, 2, 5, 9, 0, 0) });
        await page.goto(server.url);
        await until(page, () => window.armcoach !== undefined);
        await run(page, 600);
        assert.equal((await state(page)).scene, 'start');
        await shoot(page, device, 'main_menu');

        await tapAndSettle(page, 320, 637);
        assert.equal((await state(page)).scene, 'training');
        const modal = page.locator('#question');
        await modal.waitFor({ state: 'visible' });
        assert.equal(await page.locator('#question-field').getAttribute('inputmode'), 'numeric');
        assert.match(await page.locator('#question-prompt').textContent(), /\S/);
        assert.match(await page.locator('#question-field').inputValue(), /^-?\d+$/, 'the default is filled in');
        await shoot(page, device, 'overview_question');

        // The desktop panel's words for a field that holds no number, and the modal stays.
        for (const [typed, problem] of [
          ['', 'Please type a number.'],
          ['twelve', 'Please type a whole number.'],
          ['99999999999999999999', 'That number is too large.'],
          ['-99999999999999999999', 'That number is too small.'],
        ]) {
          await page.locator('#question-field').fill(typed);
          await page.locator('#question-ok').click();
          assert.equal(await page.locator('#question-problem').textContent(), problem, `"${typed}"`);
          assert.ok(await modal.isVisible());
        }
        await page.locator('#question-field').fill('12');
        await page.locator('#question-ok').click();
        await modal.waitFor({ state: 'hidden' });
        await run(page, 600);
        const answered = (await state(page)).globals;
        assert.equal(answered.firsttime, 1);
        assert.notEqual(answered.progress, 0);

        await tapAndSettle(page, 320, 750);
        assert.ok((await controllers(page)).includes('training_control_2'), 'the first set');
        await shoot(page, device, 'set_1');

        await tapAndSettle(page, 320, 750);
        assert.ok((await controllers(page)).includes('1_tutorial_control'), 'the first guide page');
        await shoot(page, device, 'guide_1');
        await tapAndSettle(page, 320, 850);
        assert.ok((await controllers(page)).includes('training_control_2'), 'back from the guide');

        await tapAndSettle(page, 320, 850);
        assert.ok((await controllers(page)).includes('training_control_3'), 'the first rest');
        await shoot(page, device, 'rest');
        // Waited out: the countdown on the screen runs to its end in as many seconds, then the second
        // exercise comes by itself.
        const seconds = Number((await draw(page)).calls.find((c) => c.kind === 'text' && c.font === 'number').text);
        assert.ok(seconds >= 30, `a rest of ${seconds} s`);
        await run(page, (seconds - 3) * 1000);
        assert.ok((await controllers(page)).includes('training_control_3'), 'still resting 3 s before its end');
        await run(page, 4000);
        const next = await controllers(page);
        assert.ok(next.includes('training_control_2') && !next.includes('training_control_3'), 'the rest ended by itself');

        await tapAndSettle(page, 320, 850);
        assert.ok((await controllers(page)).includes('training_control_3'), 'the second rest');
        await tapAndSettle(page, 320, 850);
        assert.ok((await controllers(page)).includes('training_control_2'), 'the rest skipped');
        await tapAndSettle(page, 320, 850);
        assert.ok((await controllers(page)).includes('training_control_4'), 'the feedback screen');
        await shoot(page, device, 'feedback');

        await tapAndSettle(page, 320, 750);
        const closing = await controllers(page);
        assert.ok(['training_control_5', 'training_control_6', 'training_control_7'].some((c) => closing.includes(c)));
        await shoot(page, device, 'closing');
        const reps = (await state(page)).globals.dailytotal;
        assert.ok(reps > 0, 'the day counted its reps');

        await tapAndSettle(page, 320, 850);
        assert.equal((await state(page)).scene, 'record');
        // The new row: the day's date with its reps beside it.
        const calls = (await draw(page)).calls.filter((c) => c.kind === 'text');
        const row = calls.find((c) => c.text === '5/3/2026' && c.y > 450);
        assert.ok(row, 'a row for the day');
        assert.ok(calls.some((c) => c.y === row.y && c.x > row.x && c.text === String(reps)), 'with its reps');
        await shoot(page, device, 'record');
      } finally {
        await context.close();
        await user.remove();
      }
    });
  });
}
