// The canvas: the frames the app hands over, drawn with the layout it gives (the canvas's size, the fonts and
// their line box). Only where a frame differs from the picture on the canvas is drawn again: the app names the
// calls whose areas changed, and there the canvas is cleared and every call that reaches into it is drawn once
// more, in order, so it ends as a full redraw would. A picture that loops by itself (the main menu's icon) is
// shown apart, over the canvas, and never drawn on it: the browser runs its frames, which the app does not hand
// over. A frame waits until its pictures and fonts are loaded;
// until then the last one stays up. The canvas is drawn in the page's theme: its page colour and its pictures.

import { areaToDraw, fontOf, letterbox, overlaps, textExtent } from './canvas_area.js';
import { createFonts } from './fonts.js';
import { createMovingPicture } from './moving_picture.js';
import { createPictures, pixelsOf } from './pictures.js';

// The canvas's page in each theme, under every picture and text.
export const PAGE_COLOURS = { light: '#ffffff', dark: '#12181b' };

// The canvas's backing store is at most this tall.
const MOST_CANVAS_PIXELS = 4096;

// Resolves in a task of its own, so that what waits for it is not added to the task running now. A message
// rather than a timer: a page in the background runs its timers late, and a test's fake clock not at all.
function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

// `overlay` is laid over the canvas in the same box (the bands' buttons); `language` the page's, {code,
// pictures}; `theme` the theme it starts in; `pictureSource` what an image loads a picture's address from
// (pictures.js); `firstShown` is called once the first frame is on the canvas.
export function createDrawing({ canvas, overlay, layout, language, theme: startTheme = 'light', pictureSource, firstShown }) {
  const context = canvas.getContext('2d', { alpha: false });
  const moving = createMovingPicture({ canvas, layout });
  const fonts = createFonts(layout, language);
  let box = null;              // the canvas's letterbox in the page, in CSS pixels, once fitted
  let latest = null;           // the newest frame handed over
  let shown = null;            // the calls on the canvas; null while the canvas must be drawn whole
  let changed = [];            // the calls whose areas changed since the canvas was drawn
  let waiting = false;
  let firstDrawn = false;
  let exact = false;           // whether every picture on the canvas is the frame its call names
  const drawnFrames = new Map(); // "name@x,y" -> the frame of that picture last drawn there

  let theme = startTheme;
  let pictures = createPictures(language, theme, pictureSource);

  const picture = (name, frame) => pictures.picture(name, frame);

  // A loaded picture as a call places it: its size in canvas units, the canvas's pixels it covers and its
  // bitmap of exactly that many pixels.
  function placed(call, p) {
    const w = p.image.naturalWidth;
    const h = p.image.naturalHeight;
    const at = pixelsOf(call.x - Math.floor(w / 2), call.y - Math.floor(h / 2), w, h,
      canvas.width / layout.width, canvas.height / layout.height);
    return { w, h, at, bitmap: pictures.bitmapOf(p, at.width, at.height) };
  }

  // The picture of a call on the canvas once it can be drawn: loaded, with its bitmap made in the task its load
  // came in (each picture's in its own, as they come), and then a task later, so that the frame that waits for
  // it only copies bitmaps, in a task of its own too.
  function drawable(call) {
    const p = picture(call.name, call.frame);
    p.drawable ||= p.loading.then(() => {
      if (p.ready) placed(call, p);
      return nextTask();
    });
    return p.drawable;
  }

  // The picture drawn for a call: its own frame, or while that loads another frame of the same picture, so
  // that an animation holds no screen back until each of its frames has arrived.
  function shownPicture(call) {
    const p = picture(call.name, call.frame);
    return p.ready ? p : pictures.loadedFrameOf(call.name) || p;
  }

  const slotOf = (call) => `${call.name}@${call.x},${call.y}`;

  // The calls on the canvas as drawn there: a picture that another frame stands in for names that frame, and
  // the looping picture the frame its element shows now.
  function drawnCalls() {
    if (shown === null) return shown;
    return shown.map((call) => {
      if (call.kind !== 'image') return call;
      if (call.loop) return { ...call, frame: moving.shownFrame() ?? call.frame };
      const frame = drawnFrames.get(slotOf(call));
      return frame === undefined || frame === call.frame ? call : { ...call, frame };
    });
  }

  // Where a call draws, in canvas units; a picture that is not loaded has drawn nothing.
  function extent(call) {
    if (call.kind === 'text') return textExtent(call, layout, context);
    const p = shownPicture(call);
    const w = p.ready ? p.image.naturalWidth : 0;
    const h = p.ready ? p.image.naturalHeight : 0;
    return { x: call.x - Math.floor(w / 2) - 1, y: call.y - Math.floor(h / 2) - 1, w: w + 2, h: h + 2 };
  }

  function render(call) {
    if (call.kind === 'image') {
      const p = shownPicture(call);
      if (!p.ready) return;
      const { at, bitmap } = placed(call, p);
      context.save();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.drawImage(bitmap, at.left, at.top);
      context.restore();
      drawnFrames.set(slotOf(call), p.frame);
      return;
    }
    const font = layout.fonts[call.font];
    context.font = fontOf(font);
    context.fillStyle = call.colour === 'black' ? '#000000' : '#ffffff';
    context.textAlign = call.align === 'center' ? 'center' : 'left';
    context.textBaseline = 'alphabetic';
    call.text.split('\n').forEach((line, i) => {
      context.fillText(line, call.x, call.y + (layout.ascent + i * layout.lineSkip) * font.size);
    });
  }

  function draw() {
    if (latest === null) return;
    const frame = latest;
    const pending = frame.calls.filter((call) => {
      if (call.kind !== 'image') return false;
      const p = picture(call.name, call.frame);
      return !p.ready && !p.failed;
    });
    const loading = [
      ...pending.filter((call) => !pictures.loadedFrameOf(call.name))
        .map((call) => (call.loop ? picture(call.name, call.frame).loading : drawable(call))),
      ...frame.calls.filter((call) => call.kind === 'text').map(fonts.fontFor).filter((f) => !f.ready).map((f) => f.loading),
    ];
    if (loading.length > 0) {
      if (!waiting) {
        waiting = true;
        Promise.all(loading)
          .then(() => {
            waiting = false;
            draw();
          })
          .catch((e) => console.error('armcoach: could not draw the frame', e));
      }
      return;
    }
    // Where another frame stands in on the canvas, its own is drawn once it is loaded (if a frame still names it
    // then). The looping picture's element puts each of its frames in place itself as it comes.
    const pendingOnCanvas = pending.filter((call) => !call.loop);
    for (const call of pendingOnCanvas) {
      const p = picture(call.name, call.frame);
      p.redraw ||= drawable(call)
        .then(() => {
          changed.push(call);
          draw();
        })
        .catch((e) => console.error('armcoach: could not draw the frame', e));
    }
    const onCanvas = frame.calls.filter((call) => !call.loop);
    // Each axis on its own: rounding the canvas to whole pixels leaves them a hair apart, and one scale
    // for both would leave the last row or column of pixels half drawn.
    const sx = canvas.width / layout.width;
    const sy = canvas.height / layout.height;
    const area = shown === null ? null
      : areaToDraw(changed.map(extent), onCanvas.map(extent), { canvas, layout, sx, sy });
    changed = [];
    const unchanged = area !== null && area.width * area.height === 0;
    if (!unchanged) {
      context.save();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.fillStyle = PAGE_COLOURS[theme];
      if (area === null) {
        context.fillRect(0, 0, canvas.width, canvas.height);
      } else {
        context.fillRect(area.left, area.top, area.width, area.height);
      }
      context.setTransform(sx, 0, 0, sy, 0, 0);
      for (const call of onCanvas) {
        if (area === null || overlaps(area.units, extent(call))) render(call);
      }
      context.restore();
    }
    // The looping picture's element is put in place once the canvas is drawn: its changes to the page would
    // have the canvas's first font restyle the page before it writes otherwise.
    const looping = frame.calls.find((call) => call.loop);
    const apart = looping && shownPicture(looping);
    moving.show(apart && apart.ready
      ? { call: looping, w: apart.image.naturalWidth, h: apart.image.naturalHeight, box, pictures }
      : { call: null });
    shown = frame.calls;
    exact = pendingOnCanvas.length === 0;
    if (unchanged) return;
    // The looping picture's frames are kept too: its element draws its strip from their art again after a
    // resize.
    pictures.keepOnly(new Set(frame.calls.filter((call) => call.kind === 'image').map((call) => call.name)));
    if (!firstDrawn && frame.calls.length > 0) {
      firstDrawn = true;
      performance.mark('armcoach-first-frame');
      firstShown();
    }
  }

  // The canvas letterboxed in the window at its own aspect, with as many pixels as the screen shows it in.
  function fit() {
    box = letterbox(layout, window.innerWidth, window.innerHeight);
    const style = {
      left: `${box.left}px`,
      top: `${box.top}px`,
      width: `${box.width}px`,
      height: `${box.height}px`,
    };
    Object.assign(canvas.style, style);
    Object.assign(overlay.style, style);
    // A page zoomed in (the browser's zoom, a pinch) shows the canvas bigger: as many more pixels, up to a
    // size every browser's canvas takes.
    const zoom = window.visualViewport ? window.visualViewport.scale : 1;
    const pixels = Math.min(window.devicePixelRatio * zoom, MOST_CANVAS_PIXELS / box.height);
    canvas.width = Math.round(box.width * pixels);
    canvas.height = Math.round(box.height * pixels);
    drawWhole();
  }

  // After a resize, or once another app took the canvas over (a restored record), nothing on it can be kept.
  function drawWhole() {
    shown = null;
    changed = [];
    draw();
  }

  return {
    // One frame as the app hands it over: its calls, and those whose areas changed since the frame before.
    present(frame) {
      latest = frame;
      // The looping picture changes nothing on the canvas.
      changed.push(...frame.changed.filter((call) => !call.loop));
      draw();
    },
    fit,
    drawWhole,
    // Every font of the layout, fetched now rather than when a screen first writes in it.
    loadFonts: fonts.loadAll,
    // Another theme: its pictures in place of those of the last, and the canvas drawn whole once they are in.
    setTheme(next) {
      if (next === theme) return;
      theme = next;
      pictures.keepOnly(new Set());
      pictures = createPictures(language, theme, pictureSource);
      drawWhole();
    },
    // The calls on the canvas now, and whether they are the newest frame's (its pictures may be loading).
    drawn: drawnCalls,
    showsLatest: () => latest !== null && shown === latest.calls && shown.length > 0 && exact && moving.complete(),
  };
}
