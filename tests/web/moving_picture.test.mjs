// The main menu's icon loops in a small element of its own over the canvas, its frames in one strip that the
// browser slides by itself: as it runs through its frames neither the page's canvas nor the element is drawn
// again, the element shows each frame where the canvas would (the art check reads it), at a phone's viewport,
// zoomed in and letterboxed on a desktop; for a user who asked for less motion it stands at its first frame and
// nothing moves. A press on it goes where it went when the canvas drew it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { artMismatches } from './art.mjs';
import { DESKTOP, PHONE, profile, serve, until } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// The icon's frame the page shows now.
const iconFrame = (page) => page.evaluate(() => window.armcoach.drawn().find((c) => c.kind === 'image' && c.name === 'icon').frame);

// A mark painted on the page's canvas under the middle of the icon, where the canvas would draw it, and one on
// each image of the element's strip, and whether they are still there: a canvas that drew the icon's next frame
// lost its mark, an element that showed it otherwise than by its strip's transform lost its images or changed
// what they show.
const MARK = { x: 320, y: 450 };
const paintMarks = (page) => page.evaluate(({ x, y }) => {
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.fillStyle = '#ff00ff';
  context.fillRect(Math.round((x * canvas.width) / 640) - 3, Math.round((y * canvas.height) / 960) - 3, 6, 6);
  context.restore();
  const images = [...document.querySelectorAll('.moving-picture img')];
  images.forEach((image) => { image.dataset.mark = image.src; });
  return images.length;
}, MARK);
const marksKept = (page) => page.evaluate(({ x, y }) => {
  const canvas = document.getElementById('canvas');
  const c = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
  c.drawImage(canvas, 0, 0);
  const [r, g, b] = c.getImageData(Math.round((x * canvas.width) / 640), Math.round((y * canvas.height) / 960), 1, 1).data;
  const images = [...document.querySelectorAll('.moving-picture img')];
  return {
    canvas: r === 255 && g === 0 && b === 255,
    element: images.length > 0 && images.every((image) => image.dataset.mark === image.src),
  };
}, MARK);

// The page's animations: what runs, and how far it has run.
const animations = (page) => page.evaluate(() => document.getAnimations().map((a) => ({ state: a.playState, at: a.currentTime })));
// Holds the icon's animation in its frame `k` (of 8).
const holdAt = (page, k) => page.evaluate((frame) => {
  const [loop] = document.getAnimations();
  loop.pause();
  loop.currentTime = ((frame + 0.5) * loop.effect.getTiming().duration) / 8;
}, k);

const cases = [
  { what: 'at a phone\'s viewport', device: PHONE, moving: true },
  { what: 'zoomed to 200 %', device: { ...PHONE, viewport: { width: 180, height: 320 }, deviceScaleFactor: 6 }, moving: true },
  { what: 'letterboxed on a desktop', device: DESKTOP, moving: true },
  { what: 'for a user who asked for less motion', device: { ...PHONE, reducedMotion: 'reduce' }, moving: false },
];

for (const { what, device, moving } of cases) {
  test(`the main menu's icon loops apart from the canvas ${what}`, async () => {
    const user = await profile();
    const context = await user.launch(device);
    try {
      const page = context.pages()[0];
      await page.clock.install({ time: new Date(2026, 2, 5, 9, 0, 0) });
      await page.goto(server.url);
      await until(page, () => window.armcoach !== undefined && window.armcoach.shown());
      // The clock stands from here but where the test moves it: the app ticks only as the test says.
      await page.clock.pauseAt(new Date(2026, 2, 5, 9, 1, 0));
      // Past the menu's input guard, whose end the bands say.
      await page.clock.runFor(600);
      await until(page, () => window.armcoach.shown());
      const marked = await paintMarks(page);
      assert.equal(marked, moving ? 8 : 0, 'the strip holds an image of each frame');
      const handed = await page.evaluate(() => window.armcoach.handedOver());
      // A second of the app's ticks, in which its icon reached seven more frames: the app hands none of them
      // to the page, which has the frame already.
      await page.clock.runFor(1000);
      await until(page, () => window.armcoach.shown());
      assert.equal(await page.evaluate(() => window.armcoach.handedOver()), handed);
      const kept = await marksKept(page);
      assert.ok(kept.canvas, 'the canvas was not drawn as the icon looped');
      if (!moving) {
        assert.deepEqual(await animations(page), []);
        assert.equal(await iconFrame(page), 0);
        assert.deepEqual(await artMismatches(page), [], 'the icon stands as the art draws it');
        return;
      }
      assert.ok(kept.element, 'the element was not drawn as the icon looped');
      // The browser runs the loop, by its own clock.
      const [running] = await animations(page);
      assert.equal(running.state, 'running');
      await until(page, (was) => document.getAnimations()[0].currentTime > was + 200, running.at);
      // Each frame of the loop in turn, held there, as the art draws it.
      for (let k = 0; k < 8; ++k) {
        await holdAt(page, k);
        assert.equal(await iconFrame(page), k);
        assert.deepEqual(await artMismatches(page), [], `frame ${k}: as the art draws it`);
      }

      // A press on the icon lands where a press beside it does (on the overlay of the bands), never on the
      // icon's element.
      const [onIcon, beside] = await page.evaluate(() => {
        const r = document.querySelector('.moving-picture').getBoundingClientRect();
        const at = (x, y) => document.elementFromPoint(x, y).id || document.elementFromPoint(x, y).className;
        return [at(r.x + r.width / 2, r.y + r.height / 2), at(r.x - 2, r.y + r.height / 2)];
      });
      assert.equal(onIcon, beside);
      assert.notEqual(onIcon, 'moving-picture');

      // The art check reads the element: another frame of the icon in each slot of its strip is found out.
      const shown = await iconFrame(page);
      await page.evaluate(async () => {
        const { pictureAddress } = await import('./pictures.js');
        const images = [...document.querySelectorAll('.moving-picture img')];
        await Promise.all(images.map((image, k) => {
          image.src = pictureAddress('icon', (k + 4) % 8, window.armcoach.language);
          return image.decode();
        }));
      });
      const found = await artMismatches(page);
      assert.ok(found.some((problem) => problem.startsWith(`icon/${shown}:`)), `a wrong icon found: ${found}`);
    } finally {
      await context.close();
      await user.remove();
    }
  });
}
