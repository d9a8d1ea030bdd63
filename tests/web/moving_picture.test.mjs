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

// A mark painted on the page's canvas under the middle of the icon, where the canvas would draw it, and one in
// the first corner of the element's strip (where the art is clear, so the art check does not see it), and
// whether they are still there: a canvas or an element that drew the icon's next frame lost its mark.
const MARK = { x: 320, y: 450 };
const paintMarks = (page) => page.evaluate(({ x, y }) => {
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.fillStyle = '#ff00ff';
  context.fillRect(Math.round((x * canvas.width) / 640) - 3, Math.round((y * canvas.height) / 960) - 3, 6, 6);
  context.restore();
  // The strip shows one bitmap: the mark goes in by handing it the strip as it is with the mark on it.
  const strip = document.querySelector('.moving-picture canvas');
  if (strip.width > 0) {
    const c = new OffscreenCanvas(strip.width, strip.height).getContext('2d');
    c.drawImage(strip, 0, 0);
    c.fillStyle = '#ff00ff';
    c.fillRect(0, 0, 2, 2);
    strip.getContext('bitmaprenderer').transferFromImageBitmap(c.canvas.transferToImageBitmap());
  }
}, MARK);
const marksKept = (page) => page.evaluate(({ x, y }) => {
  // Each read through a copy of its pixels: the strip's bitmap is read only as an image.
  const magenta = (source, at) => {
    const c = new OffscreenCanvas(source.width, source.height).getContext('2d');
    c.drawImage(source, 0, 0);
    const [r, g, b] = c.getImageData(at[0], at[1], 1, 1).data;
    return r === 255 && g === 0 && b === 255;
  };
  const canvas = document.getElementById('canvas');
  const strip = document.querySelector('.moving-picture canvas');
  return {
    canvas: magenta(canvas, [Math.round((x * canvas.width) / 640), Math.round((y * canvas.height) / 960)]),
    element: strip.width > 0 && magenta(strip, [0, 0]),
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
      await paintMarks(page);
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
        const strip = document.querySelector('.moving-picture canvas');
        const c = new OffscreenCanvas(strip.width, strip.height).getContext('2d');
        const slot = strip.width / 8;
        for (let k = 0; k < 8; ++k) {
          const image = new Image();
          image.src = pictureAddress('icon', (k + 4) % 8, window.armcoach.language);
          await image.decode();
          c.drawImage(image, k * slot, 0, slot, strip.height);
        }
        strip.getContext('bitmaprenderer').transferFromImageBitmap(c.canvas.transferToImageBitmap());
      });
      const found = await artMismatches(page);
      assert.ok(found.some((problem) => problem.startsWith(`icon/${shown}:`)), `a wrong icon found: ${found}`);
    } finally {
      await context.close();
      await user.remove();
    }
  });
}
