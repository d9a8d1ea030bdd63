// The canvas: the frames the app hands over, drawn with the layout it gives (the canvas's size, the fonts and
// their line box). Only where a frame differs from the picture on the canvas is drawn again: the app names the
// calls whose areas changed, and there the canvas is cleared and every call that reaches into it is drawn once
// more, in order, so it ends as a full redraw would. A picture that loops by itself (the main menu's icon) is
// shown apart, over the canvas, and never drawn on it. A frame waits until its pictures and fonts are loaded;
// until then the last one stays up. The canvas is drawn in the page's theme: its page colour and its pictures.

import { createMovingPicture } from './moving_picture.js';
import { createPictures, pixelsOf } from './pictures.js';

// What the canvas font of a font of the layout is.
export const fontOf = (font) => `${font.weight} ${font.size}px "Open Sans"`;

// The canvas's page in each theme, under every picture and text.
export const PAGE_COLOURS = { light: '#ffffff', dark: '#12181b' };

// Where a text call draws, in canvas units, with a margin for anti-aliasing and the glyphs' overhang;
// `context` measures the lines.
export function textExtent(call, layout, context) {
  const font = layout.fonts[call.font];
  context.font = fontOf(font);
  const lines = call.text.split('\n');
  const w = Math.max(...lines.map((line) => context.measureText(line).width)) + 8;
  const h = (layout.ascent + (lines.length - 1) * layout.lineSkip + 0.5) * font.size + 4;
  return { x: call.align === 'center' ? call.x - w / 2 : call.x - 4, y: call.y - 2, w, h };
}

// The canvas's backing store is at most this tall.
const MOST_CANVAS_PIXELS = 4096;

const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;


// The smallest box holding every box.
function united(boxes) {
  const x = Math.min(...boxes.map((b) => b.x));
  const y = Math.min(...boxes.map((b) => b.y));
  const right = Math.max(...boxes.map((b) => b.x + b.w));
  const bottom = Math.max(...boxes.map((b) => b.y + b.h));
  return { x, y, w: right - x, h: bottom - y };
}

// `overlay` is laid over the canvas in the same box (the bands' buttons); `language` the page's, {code,
// pictures}; `theme` the theme it starts in; `firstShown` is called once the first frame is on the canvas.
export function createDrawing({ canvas, overlay, layout, language, theme: startTheme = 'light', firstShown }) {
  const context = canvas.getContext('2d', { alpha: false });
  const moving = createMovingPicture({ canvas, layout });
  let box = null;              // the canvas's letterbox in the page, in CSS pixels, once fitted
  let latest = null;           // the newest frame handed over
  let shown = null;            // the calls on the canvas; null while the canvas must be drawn whole
  let changed = [];            // the calls whose areas changed since the canvas was drawn
  let waiting = false;
  let firstDrawn = false;
  const fonts = new Map();     // canvas font -> { ready, loading }
  let exact = false;           // whether every picture on the canvas is the frame its call names
  const drawnFrames = new Map(); // "name@x,y" -> the frame of that picture last drawn there

  // A font is fetched when a frame first writes in it, so a first frame waits for its own font only. A language
  // other than English writes letters of each font's second file too.
  const letters = language?.catalogue.length > 0 ? 'A\u00c0' : 'A';
  function fontFor(call) {
    const name = fontOf(layout.fonts[call.font]);
    const known = fonts.get(name);
    if (known) return known;
    const f = { ready: false };
    f.loading = document.fonts.load(name, letters).then(
      () => { f.ready = true; },
      (e) => {
        f.ready = true;
        console.warn(`armcoach: no font ${name}`, e);
      },
    );
    fonts.set(name, f);
    return f;
  }
  let theme = startTheme;
  let pictures = createPictures(language, theme);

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

  // The picture drawn for a call: its own frame, or while that loads another frame of the same picture, so
  // that an animation holds no screen back until each of its frames has arrived.
  function shownPicture(call) {
    const p = picture(call.name, call.frame);
    return p.ready ? p : pictures.loadedFrameOf(call.name) || p;
  }

  const slotOf = (call) => `${call.name}@${call.x},${call.y}`;

  // The calls on the canvas as drawn there: a picture that another frame stands in for names that frame.
  function drawnCalls() {
    if (shown === null) return shown;
    return shown.map((call) => {
      if (call.kind !== 'image') return call;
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

  // The part of the canvas to draw again, in whole pixels of the canvas: the changed calls' extents, grown
  // until every call of `calls` that reaches into it lies in it whole, so that no call is cut at its edge (the
  // browser blends a picture or a text cut by a clip a shade otherwise than a whole one). Nothing to draw gives
  // an empty area; null when most of the canvas is to be drawn.
  function areaToDraw(calls, sx, sy) {
    if (changed.length === 0) return { left: 0, top: 0, width: 0, height: 0, units: { x: 0, y: 0, w: 0, h: 0 } };
    // A call's part on the canvas: what lies beyond the canvas's edge is never drawn.
    const onCanvas = (b) => {
      const x = Math.max(0, b.x);
      const y = Math.max(0, b.y);
      return { x, y, w: Math.min(layout.width, b.x + b.w) - x, h: Math.min(layout.height, b.y + b.h) - y };
    };
    const boxes = calls.map((call) => onCanvas(extent(call)));
    let area = united(changed.map((call) => onCanvas(extent(call))));
    // Each call is taken in once, so the growing ends.
    const taken = new Set();
    for (;;) {
      const left = Math.max(0, Math.floor(area.x * sx));
      const top = Math.max(0, Math.floor(area.y * sy));
      const right = Math.min(canvas.width, Math.ceil((area.x + area.w) * sx));
      const bottom = Math.min(canvas.height, Math.ceil((area.y + area.h) * sy));
      if ((right - left) * (bottom - top) > (canvas.width * canvas.height) / 2) return null;
      const units = { x: left / sx, y: top / sy, w: (right - left) / sx, h: (bottom - top) / sy };
      const reaching = boxes.filter((b) => !taken.has(b) && overlaps(units, b));
      if (reaching.length === 0) return { left, top, width: right - left, height: bottom - top, units };
      for (const b of reaching) taken.add(b);
      area = united([area, ...reaching]);
    }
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
      ...pending.filter((call) => !pictures.loadedFrameOf(call.name)).map((call) => picture(call.name, call.frame)),
      ...frame.calls.filter((call) => call.kind === 'text').map(fontFor).filter((f) => !f.ready),
    ].map((p) => p.loading);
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
    // Where another frame stands in, its own is drawn once it is loaded (if a frame still names it then).
    for (const call of pending) {
      const p = picture(call.name, call.frame);
      p.redraw ||= p.loading
        .then(() => {
          // The looping picture is not on the canvas: its element shows the new frame at the next draw.
          if (!call.animated) changed.push(call);
          draw();
        })
        .catch((e) => console.error('armcoach: could not draw the frame', e));
    }
    const looping = frame.calls.find((call) => call.animated);
    const apart = looping && shownPicture(looping);
    if (apart && apart.ready) {
      // Named by the frame it shows, so that the element is painted again once the call's own has come.
      moving.show({ call: { ...looping, frame: apart.frame }, ...placed(looping, apart), box });
      drawnFrames.set(slotOf(looping), apart.frame);
    } else {
      moving.show({ call: looping, box });
    }
    const onCanvas = frame.calls.filter((call) => !call.animated);
    // Each axis on its own: rounding the canvas to whole pixels leaves them a hair apart, and one scale
    // for both would leave the last row or column of pixels half drawn.
    const sx = canvas.width / layout.width;
    const sy = canvas.height / layout.height;
    const area = shown === null ? null : areaToDraw(onCanvas, sx, sy);
    changed = [];
    if (area !== null && area.width * area.height === 0) {
      shown = frame.calls;
      exact = pending.length === 0;
      return;
    }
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
    shown = frame.calls;
    exact = pending.length === 0;
    pictures.keepOnly(new Set(frame.calls.filter((call) => call.kind === 'image').map((call) => call.name)));
    if (!firstDrawn && frame.calls.length > 0) {
      firstDrawn = true;
      performance.mark('armcoach-first-frame');
      firstShown();
    }
  }

  // The canvas letterboxed in the window at its own aspect, with as many pixels as the screen shows it in.
  function fit() {
    const scale = Math.min(window.innerWidth / layout.width, window.innerHeight / layout.height);
    const width = Math.round(layout.width * scale);
    const height = Math.round(layout.height * scale);
    box = {
      left: Math.floor((window.innerWidth - width) / 2),
      top: Math.floor((window.innerHeight - height) / 2),
      width,
      height,
    };
    const style = {
      left: `${box.left}px`,
      top: `${box.top}px`,
      width: `${width}px`,
      height: `${height}px`,
    };
    Object.assign(canvas.style, style);
    Object.assign(overlay.style, style);
    // A page zoomed in (the browser's zoom, a pinch) shows the canvas bigger: as many more pixels, up to a
    // size every browser's canvas takes.
    const zoom = window.visualViewport ? window.visualViewport.scale : 1;
    const pixels = Math.min(window.devicePixelRatio * zoom, MOST_CANVAS_PIXELS / height);
    canvas.width = Math.round(width * pixels);
    canvas.height = Math.round(height * pixels);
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
      // The looping picture's frames change nothing on the canvas.
      changed.push(...frame.changed.filter((call) => !call.animated));
      draw();
    },
    fit,
    drawWhole,
    // Every font of the layout, fetched now rather than when a screen first writes in it.
    loadFonts: () => Object.keys(layout.fonts).forEach((font) => fontFor({ font })),
    // Another theme: its pictures in place of those of the last, and the canvas drawn whole once they are in.
    setTheme(next) {
      if (next === theme) return;
      theme = next;
      pictures.keepOnly(new Set());
      pictures = createPictures(language, theme);
      drawWhole();
    },
    // The calls on the canvas now, and whether they are the newest frame's (its pictures may be loading).
    drawn: drawnCalls,
    showsLatest: () => latest !== null && shown === latest.calls && shown.length > 0 && exact,
  };
}
