// The canvas: the frames the app hands over, drawn with the layout it gives (the canvas's size, the fonts and
// their line box). Only where a frame differs from the picture on the canvas is drawn again: the app names the
// calls whose areas changed, and there the canvas is cleared and every call that reaches into it is drawn once
// more, in order, so it ends as a full redraw would. A frame waits until its pictures are loaded; until then
// the last one stays up.
import { createPictures, pixelsOf } from './pictures.js';

// What the canvas font of a font of the layout is.
export const fontOf = (font) => `${font.weight} ${font.size}px "Open Sans"`;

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

// `overlay` is laid over the canvas in the same box (the bands' buttons); `language` the page's, {code,
// pictures}; `firstShown` is called once the first frame is on the canvas.
export function createDrawing({ canvas, overlay, layout, language, firstShown }) {
  const context = canvas.getContext('2d', { alpha: false });
  const pictures = createPictures(language);
  let latest = null;           // the newest frame handed over
  let shown = null;            // the calls on the canvas; null while the canvas must be drawn whole
  let changed = [];            // the calls whose areas changed since the canvas was drawn
  let waiting = false;
  let firstDrawn = false;

  const picture = pictures.picture;

  // Where a call draws, in canvas units; a picture that is not loaded has drawn nothing.
  function extent(call) {
    if (call.kind === 'text') return textExtent(call, layout, context);
    const p = picture(call.name, call.frame);
    const w = p.ready ? p.image.naturalWidth : 0;
    const h = p.ready ? p.image.naturalHeight : 0;
    return { x: call.x - Math.floor(w / 2) - 1, y: call.y - Math.floor(h / 2) - 1, w: w + 2, h: h + 2 };
  }

  // The part of the canvas the changed calls cover, in whole canvas units; null when most of the canvas is.
  function changedArea() {
    if (changed.length === 0) return { x: 0, y: 0, w: 0, h: 0 };
    const boxes = changed.map(extent);
    const x = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.x))));
    const y = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.y))));
    const right = Math.min(layout.width, Math.ceil(Math.max(...boxes.map((b) => b.x + b.w))));
    const bottom = Math.min(layout.height, Math.ceil(Math.max(...boxes.map((b) => b.y + b.h))));
    if ((right - x) * (bottom - y) > (layout.width * layout.height) / 2) return null;
    return { x, y, w: Math.max(0, right - x), h: Math.max(0, bottom - y) };
  }

  function render(call) {
    if (call.kind === 'image') {
      const p = picture(call.name, call.frame);
      if (!p.ready) return;
      const w = p.image.naturalWidth;
      const h = p.image.naturalHeight;
      const sx = canvas.width / layout.width;
      const sy = canvas.height / layout.height;
      const at = pixelsOf(call.x - Math.floor(w / 2), call.y - Math.floor(h / 2), w, h, sx, sy);
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.drawImage(pictures.bitmapOf(p, at.width, at.height), at.left, at.top);
      context.setTransform(sx, 0, 0, sy, 0, 0);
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
    const loading = frame.calls
      .filter((call) => call.kind === 'image')
      .map((call) => picture(call.name, call.frame))
      .filter((p) => !p.ready && !p.failed)
      .map((p) => p.loading);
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
    // Each axis on its own: rounding the canvas to whole pixels leaves them a hair apart, and one scale
    // for both would leave the last row or column of pixels half drawn.
    context.setTransform(canvas.width / layout.width, 0, 0, canvas.height / layout.height, 0, 0);
    const area = shown === null ? null : changedArea();
    changed = [];
    if (area !== null && area.w * area.h === 0) {
      shown = frame.calls;
      return;
    }
    context.save();
    if (area !== null) {
      context.beginPath();
      context.rect(area.x, area.y, area.w, area.h);
      context.clip();
    }
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, layout.width, layout.height);
    for (const call of frame.calls) {
      if (area === null || overlaps(area, extent(call))) render(call);
    }
    context.restore();
    shown = frame.calls;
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
    const box = {
      left: `${Math.floor((window.innerWidth - width) / 2)}px`,
      top: `${Math.floor((window.innerHeight - height) / 2)}px`,
      width: `${width}px`,
      height: `${height}px`,
    };
    Object.assign(canvas.style, box);
    Object.assign(overlay.style, box);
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
      changed.push(...frame.changed);
      draw();
    },
    fit,
    drawWhole,
    // The calls on the canvas now, and whether they are the newest frame's (its pictures may be loading).
    drawn: () => shown,
    showsLatest: () => latest !== null && shown === latest.calls && shown.length > 0,
  };
}
