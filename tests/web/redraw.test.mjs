// The page draws a frame again only where the app says it changed: over frames in which calls change, appear,
// move and disappear, that partly redrawn canvas holds every pixel a whole redraw of the same frame holds.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openApp, profile, serve } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// Runs in the page: the page's own drawing on a canvas of its own, handed frames as the app hands them (the calls,
// and the calls whose areas changed since the frame before, as the core's changes() lists them). Before each
// frame a mark is painted in the canvas's bottom left corner, where no call of these frames draws: a frame that
// leaves it there was drawn in part, and the rest of the canvas must then be as a whole redraw leaves it.
async function drawSteps() {
  const { createDrawing } = await import('./drawing.js');
  const layout = window.armcoach.layout;
  const canvas = document.createElement('canvas');
  const overlay = document.createElement('div');
  canvas.style.position = 'absolute';
  document.body.append(canvas, overlay);
  const drawing = createDrawing({ canvas, overlay, layout, firstShown: () => {} });
  drawing.fit();
  const context = canvas.getContext('2d');
  const mark = { x: 0, y: canvas.height - 6, w: 6, h: 6 };
  const inMark = (x, y) => x < mark.w && y >= mark.y;
  const pixels = () => context.getImageData(0, 0, canvas.width, canvas.height).data;

  const text = (words, y, font = 'heading', colour = 'white') =>
    ({ kind: 'text', font, x: 320, y, align: 'center', colour, text: words });
  const image = (name, frame, y) => ({ kind: 'image', name, frame, x: 320, y });
  const title = text('Korvel Roz Ivereru', 230, 'title', 'black');
  const training = image('training', 0, 640);
  const note = { kind: 'text', font: 'body', x: 60, y: 300, align: 'left', colour: 'black', text: 'A note\non two lines' };
  const steps = [
    { what: 'the first frame', calls: [title, image('icon', 0, 450), training], changed: [title, image('icon', 0, 450), training] },
    { what: "the icon's next frame", calls: [title, image('icon', 1, 450), training], changed: [image('icon', 0, 450), image('icon', 1, 450)] },
    { what: 'a text appears over the icon', calls: [title, image('icon', 1, 450), text('0 %', 430), training], changed: [text('0 %', 430)] },
    { what: 'the text changes', calls: [title, image('icon', 1, 450), text('33 %', 430), training], changed: [text('0 %', 430), text('33 %', 430)] },
    { what: 'a note appears', calls: [title, note, image('icon', 1, 450), text('33 %', 430), training], changed: [note] },
    { what: 'the note moves over the icon', calls: [title, image('icon', 1, 450), note, text('33 %', 430), training], changed: [note] },
    { what: 'the icon moves up', calls: [title, image('icon', 1, 400), note, text('33 %', 430), training], changed: [image('icon', 1, 450), image('icon', 1, 400)] },
    { what: 'the text disappears', calls: [title, image('icon', 1, 400), note, training], changed: [text('33 %', 430)] },
    { what: 'the note disappears', calls: [title, image('icon', 1, 400), training], changed: [note] },
    { what: 'the icon disappears', calls: [title, training], changed: [image('icon', 1, 400)] },
    { what: 'the title gives way to a picture', calls: [image('icon', 2, 260), training], changed: [title, image('icon', 2, 260)] },
  ];
  const results = [];
  for (const step of steps) {
    context.fillStyle = '#ff00ff';
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillRect(mark.x, mark.y, mark.w, mark.h);
    drawing.present({ calls: step.calls, changed: step.changed });
    while (!drawing.showsLatest()) await new Promise((resolve) => setTimeout(resolve, 10));
    const partial = pixels();
    const markAt = (mark.y * canvas.width) * 4;
    const partly = partial[markAt] === 255 && partial[markAt + 1] === 0 && partial[markAt + 2] === 255;
    drawing.drawWhole();
    const whole = pixels();
    let differing = 0;
    for (let y = 0; y < canvas.height; y++) {
      for (let x = 0; x < canvas.width; x++) {
        if (inMark(x, y)) continue;
        const at = (y * canvas.width + x) * 4;
        if (partial[at] !== whole[at] || partial[at + 1] !== whole[at + 1] || partial[at + 2] !== whole[at + 2]) differing++;
      }
    }
    results.push({ what: step.what, partly, differing });
  }
  canvas.remove();
  overlay.remove();
  return results;
}

test('a canvas drawn again only where frames changed shows what a whole redraw shows', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    await openApp(page, server.url);
    const results = await page.evaluate(drawSteps);
    assert.equal(results[0].partly, false, 'the first frame is drawn whole');
    for (const { what, partly, differing } of results.slice(1)) {
      assert.equal(partly, true, `${what}: drawn in part`);
      assert.equal(differing, 0, `${what}: pixels a whole redraw draws otherwise`);
    }
  } finally {
    await context.close();
    await user.remove();
  }
});
