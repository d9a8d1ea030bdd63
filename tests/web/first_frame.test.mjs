// A first visit's first frame, at a phone's viewport: before it the page asks for one script (its modules and
// the glue in one bundle), for the main menu's pictures in one file that holds every picture the main menu
// draws, and for the two fonts that frame writes in; nothing that only a later screen needs (the other
// pictures, the sounds, the page's icon) shares the link with them. Once the frame is up
// the rest follows, and the splash is gone.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { PHONE, SITE, holdBack, profile, serve, until } from './support.mjs';

// The addresses of a bundle's pictures in the site (on every other line one in its folder).
async function bundled(folder, part) {
  const lines = (await readFile(join(SITE, folder, `${part}.txt`), 'utf8')).split('\n');
  return lines.filter((line, i) => i % 2 === 0 && line !== '').map((picture) => `/${folder}/${picture}`);
}

// What the page asked for before its first frame and after it, as its resource timing has it.
const askedAround = (page) =>
  page.evaluate(() => {
    const frame = performance.getEntriesByName('armcoach-first-frame')[0].startTime;
    const all = performance.getEntriesByType('resource');
    const path = (r) => new URL(r.name).pathname;
    return { before: all.filter((r) => r.startTime < frame).map(path), after: all.filter((r) => r.startTime >= frame).map(path) };
  });

for (const theme of ['light', 'dark']) {
  test(`a first visit in the ${theme} theme asks for what the main menu draws, and for the rest after it`, async () => {
    const folder = theme === 'light' ? 'art' : 'art.dark';
    const server = await serve();
    const user = await profile();
    const context = await user.launch(PHONE, { colorScheme: theme });
    try {
      const page = context.pages()[0];
      await page.goto(server.url);
      await until(page, () => window.armcoach && window.armcoach.shown());
      const drawn = (await page.evaluate(() => window.armcoach.drawn()))
        .filter((call) => call.kind === 'image')
        .map((call) => `/${folder}/${call.name}/${call.frame}.svg`);
      assert.ok(drawn.length > 0);
      const menu = await bundled(folder, 'menu');
      assert.deepEqual(drawn.filter((address) => !menu.includes(address)), [], "the main menu's bundle lacks them");
      // Every frame of the looping icon, which the menu shows one after another.
      assert.ok(menu.filter((address) => address.startsWith(`/${folder}/icon/`)).length > 1);

      await until(page, () => performance.getEntriesByType('resource').some((r) => r.name.endsWith('/rest.txt')));
      const { before, after } = await askedAround(page);
      assert.deepEqual(before.filter((path) => path.endsWith('.js')), ['/app.js'], 'one script');
      assert.ok(before.includes(`/${folder}/menu.txt`));
      assert.deepEqual(before.filter((path) => path.endsWith('.svg') || path.endsWith('rest.txt')), [],
        'no picture asked for on its own, nor the others\' bundle');
      assert.deepEqual(before.filter((path) => path.startsWith('/fonts/')).sort(),
        ['/fonts/OpenSans-Bold.woff2', '/fonts/OpenSans-Semibold.woff2']);
      assert.deepEqual(before.filter((path) => path.startsWith('/art') && !path.startsWith(`/${folder}/`)), [],
        'no other theme\'s pictures');
      assert.deepEqual(before.filter((path) => path.startsWith('/sounds/')), []);
      assert.ok(!before.includes('/icons/icon-32.png'), 'the page\'s icon waits for the frame');
      assert.ok(after.includes(`/${folder}/rest.txt`));
      assert.ok(after.includes('/sounds/click.wav'));
      await until(page, () => performance.getEntriesByType('resource').some((r) => r.name.endsWith('/icons/icon-32.png')));
      assert.equal(await page.locator('#splash').isVisible(), false);
    } finally {
      await context.close();
      await user.remove();
      await server.close();
    }
  });
}

test('until the first frame is on screen no band can be pressed, by a finger or the keyboard, and then the first has the focus', async () => {
  const server = await serve();
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    // The main menu's pictures held back: the app starts, runs past its input guard and hands its frame over,
    // which waits for them under the splash.
    const release = await holdBack(page, '**/art/menu.txt');
    await page.goto(server.url);
    await until(page, () => window.armcoach !== undefined && window.armcoach.handedOver() > 0 && window.armcoach.state().tick > 20);
    assert.equal(await page.locator('#splash').isVisible(), true);
    assert.ok(await page.locator('#bands button').count() > 0, "the frame's bands are on the page");
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true, 'no band has the focus');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Space');
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + (box.height * 640) / 960);
    await page.waitForTimeout(300);
    const { scene, controllers } = await page.evaluate(() => window.armcoach.state());
    assert.equal(scene, 'start');
    assert.ok(controllers.includes('start_control'), `still the main menu: ${controllers}`);
    assert.equal(await page.locator('#question').isVisible(), false, 'Training was not pressed');

    release();
    await until(page, () => window.armcoach.shown() && !document.getElementById('bands').inert);
    await until(page, () => document.activeElement?.textContent === 'Training');
  } finally {
    await context.close();
    await user.remove();
    await server.close();
  }
});
