// Where on the page's canvas things lie: the canvas's letterbox in the window, where a call draws, and the part
// of the canvas a partial redraw covers.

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

export const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

// The smallest box holding every box.
function united(boxes) {
  const x = Math.min(...boxes.map((b) => b.x));
  const y = Math.min(...boxes.map((b) => b.y));
  const right = Math.max(...boxes.map((b) => b.x + b.w));
  const bottom = Math.max(...boxes.map((b) => b.y + b.h));
  return { x, y, w: right - x, h: bottom - y };
}

// The canvas at its own aspect, as large as the window holds it, centred, in whole CSS pixels.
export function letterbox(layout, innerWidth, innerHeight) {
  const scale = Math.min(innerWidth / layout.width, innerHeight / layout.height);
  const width = Math.round(layout.width * scale);
  const height = Math.round(layout.height * scale);
  return { left: Math.floor((innerWidth - width) / 2), top: Math.floor((innerHeight - height) / 2), width, height };
}

// The part of the canvas to draw again, in whole pixels of the canvas (`sx`, `sy` of them a canvas unit): the
// changed calls' extents, grown until each of the frame's `extents` that reaches into it lies in it whole, so
// that no call is cut at its edge (the browser blends a picture or a text cut by a clip a shade otherwise
// than a whole one). Nothing changed gives an empty area; null when most of the canvas is to be drawn.
export function areaToDraw(changedExtents, extents, { canvas, layout, sx, sy }) {
  if (changedExtents.length === 0) return { left: 0, top: 0, width: 0, height: 0, units: { x: 0, y: 0, w: 0, h: 0 } };
  // A call's part on the canvas: what lies beyond the canvas's edge is never drawn.
  const onCanvas = (b) => {
    const x = Math.max(0, b.x);
    const y = Math.max(0, b.y);
    return { x, y, w: Math.min(layout.width, b.x + b.w) - x, h: Math.min(layout.height, b.y + b.h) - y };
  };
  const boxes = extents.map(onCanvas);
  let area = united(changedExtents.map(onCanvas));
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
