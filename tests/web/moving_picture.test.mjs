// The main menu's icon loops in a small element of its own over the canvas: as it runs through its frames the
// page's canvas is not drawn at all, the element shows each frame where the canvas would (the art check reads
// it), at a phone's viewport, zoomed in and letterboxed on a desktop, and it stands at its first frame for a
// user who asked for less motion. A press on it goes where it went when the canvas drew it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { artMismatches } from './art.mjs';
import { DESKTOP, PHONE, profile, serve, until } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// The icon's frame the page shows now.
const iconFrame = (page) => page.evaluate(() => window.armcoach.drawn().find((c) => c.kind === 'image' && c.name === 'icon').frame);

// A mark painted on the page's canvas under the middle of the icon, where the canvas would draw it, and
// whether it is still there: a canvas that drew the icon's next frame, in whole or in its rectangle, lost it.
const MARK = { x: 320, y: 450 };
const paintMark = (page) => page.evaluate(({ x, y }) => {
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  context.save();
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.fillStyle = '#ff00ff';
  context.fillRect(Math.round((x * canvas.width) / 640) - 3, Math.round((y * canvas.height) / 960) - 3, 6, 6);
  context.restore();
}, MARK);
const markKept = (page) => page.evaluate(({ x, y }) => {
  const canvas = document.getElementById('canvas');
  const at = [Math.round((x * canvas.width) / 640), Math.round((y * canvas.height) / 960)];
  const [r, g, b] = canvas.getContext('2d').getImageData(at[0], at[1], 1, 1).data;
  return r === 255 && g === 0 && b === 255;
}, MARK);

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
      // The clock stands from here but where the test moves it, so nothing is drawn between its looks.
      await page.clock.pauseAt(new Date(2026, 2, 5, 9, 1, 0));
      await until(page, () => window.armcoach.shown());
      await paintMark(page);
      const frames = new Set();
      for (let i = 0; i < 6; ++i) {
        await page.clock.runFor(140);
        await until(page, () => window.armcoach.shown());
        frames.add(await iconFrame(page));
        assert.deepEqual(await artMismatches(page), [], `frame ${await iconFrame(page)}: as the art draws it`);
      }
      if (moving) assert.ok(frames.size >= 4, `the icon ran through frames ${[...frames]}`);
      else assert.deepEqual([...frames], [0]);
      assert.ok(await markKept(page), 'the canvas was not drawn as the icon looped');

      // A press on the icon lands where a press beside it does (on the overlay of the bands), never on the
      // icon's element.
      const [onIcon, beside] = await page.evaluate(() => {
        const r = document.querySelector('.moving-picture').getBoundingClientRect();
        const at = (x, y) => document.elementFromPoint(x, y).id || document.elementFromPoint(x, y).className;
        return [at(r.x + r.width / 2, r.y + r.height / 2), at(r.x - 2, r.y + r.height / 2)];
      });
      assert.equal(onIcon, beside);
      assert.notEqual(onIcon, 'moving-picture');

      // The art check reads the element: another frame of the icon in it is found out.
      const shown = await iconFrame(page);
      await page.evaluate(async (other) => {
        const { pictureAddress } = await import('./pictures.js');
        const image = new Image();
        image.src = pictureAddress('icon', other, window.armcoach.language);
        await image.decode();
        const element = document.querySelector('.moving-picture');
        const c = element.getContext('2d');
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.clearRect(0, 0, element.width, element.height);
        c.drawImage(image, 0, 0, element.width, element.height);
      }, (shown + 4) % 8);
      const found = await artMismatches(page);
      assert.ok(found.some((problem) => problem.startsWith(`icon/${shown}:`)), `a wrong icon found: ${found}`);
    } finally {
      await context.close();
      await user.remove();
    }
  });
}
