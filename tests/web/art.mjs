// Checks a screen in the page against the art: each picture of the frame must be there whole, at its centre,
// in the frame the screen picks, with the words of the page's language, on the canvas or, for a looping
// picture, in its own element over it. The art file is drawn alone onto a scratch canvas of the same size
// where the frame puts it (at whole pixels: its corner at the pixel nearest, its size rounded to whole pixels:
// vector art drawn straight at the size it has on this canvas, so the page's must be as sharp), and its opaque
// pixels are compared with those the page shows, except where a later call of the frame draws over them. The
// canvas's edges must be empty.

// The names of the pictures that do not match, with the share of their pixels that differ.
export function artMismatches(page) {
  return page.evaluate(async () => {
    // The page's own layout (the app's canvas size, fonts and line box) and its own reckoning of where a
    // text lies and which pictures it draws.
    const { PAGE_COLOURS } = await import('./drawing.js');
    const { textExtent } = await import('./canvas_area.js');
    const { pictureAddress } = await import('./pictures.js');
    // The pictures and the page of the theme the page shows.
    const theme = document.documentElement.dataset.theme || 'light';
    const layout = window.armcoach.layout;
    // The calls on the canvas now, read in the same moment as its pixels.
    const frame = window.armcoach.drawn();
    const canvas = document.getElementById('canvas');
    const sx = canvas.width / layout.width;
    const sy = canvas.height / layout.height;
    // What the eye sees: the canvas, and over it, cut to the looping picture's own element, each image of its
    // frames' strip where the browser lays it now (the strip's transform slides them into the element), at the
    // whole pixels of the canvas it covers.
    const seen = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
    seen.drawImage(canvas, 0, 0);
    const moving = document.querySelector('.moving-picture');
    if (moving && !moving.hidden) {
      const under = canvas.getBoundingClientRect();
      const px = canvas.width / under.width;
      const py = canvas.height / under.height;
      const onCanvas = (r) => {
        const left = Math.round((r.left - under.left) * px);
        const top = Math.round((r.top - under.top) * py);
        return [left, top, Math.round((r.right - under.left) * px) - left, Math.round((r.bottom - under.top) * py) - top];
      };
      seen.save();
      seen.beginPath();
      seen.rect(...onCanvas(moving.getBoundingClientRect()));
      seen.clip();
      for (const image of moving.querySelectorAll('img')) seen.drawImage(image, ...onCanvas(image.getBoundingClientRect()));
      seen.restore();
    }
    const shown = seen.getImageData(0, 0, canvas.width, canvas.height).data;
    const scratch = new OffscreenCanvas(canvas.width, canvas.height);
    const sc = scratch.getContext('2d', { willReadFrequently: true });

    const load = (src) =>
      new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = () => reject(new Error(`no art ${src}`));
        image.src = src;
      });

    // Where each call lies, in canvas units.
    const boxes = [];
    for (const call of frame) {
      if (call.kind === 'image') {
        const image = await load(pictureAddress(call.name, call.frame, window.armcoach.language, theme));
        const w = image.naturalWidth;
        const h = image.naturalHeight;
        boxes.push({ call, image, x: call.x - Math.floor(w / 2), y: call.y - Math.floor(h / 2), w, h });
      } else {
        boxes.push({ call, ...textExtent(call, layout, sc) });
      }
    }

    const problems = [];
    boxes.forEach((box, i) => {
      if (!box.image) return;
      const left = Math.round(box.x * sx);
      const top = Math.round(box.y * sy);
      const width = Math.round(box.w * sx);
      const height = Math.round(box.h * sy);
      sc.clearRect(0, 0, scratch.width, scratch.height);
      sc.drawImage(box.image, left, top, width, height);
      const later = boxes.slice(i + 1);
      const x0 = Math.max(0, left);
      const y0 = Math.max(0, top);
      const x1 = Math.min(canvas.width, left + width);
      const y1 = Math.min(canvas.height, top + height);
      const art = sc.getImageData(0, 0, canvas.width, canvas.height).data;
      let compared = 0;
      let differ = 0;
      for (let y = y0; y < y1; y++) {
        for (let x = x0; x < x1; x++) {
          const at = (y * canvas.width + x) * 4;
          if (art[at + 3] !== 255) continue;
          const ux = x / sx;
          const uy = y / sy;
          if (later.some((b) => ux >= b.x - 1 && ux < b.x + b.w + 1 && uy >= b.y - 1 && uy < b.y + b.h + 1)) continue;
          compared++;
          const off = Math.max(
            Math.abs(art[at] - shown[at]),
            Math.abs(art[at + 1] - shown[at + 1]),
            Math.abs(art[at + 2] - shown[at + 2]),
          );
          if (off > 24) differ++;
        }
      }
      if (compared === 0 || differ > compared * 0.01) {
        problems.push(`${box.call.name}/${box.call.frame}: ${differ} of ${compared} pixels differ`);
      }
    });
    // Every screen leaves the canvas's edges empty: its last row and column of pixels are the theme's page
    // it is cleared to, all the way to the letterbox.
    const page = PAGE_COLOURS[theme].match(/[0-9a-f]{2}/g).map((h) => parseInt(h, 16));
    const clear = (x, y) => [0, 1, 2].every((c) => Math.abs(shown[(y * canvas.width + x) * 4 + c] - page[c]) <= 5);
    for (let x = 0; x < canvas.width; x++) {
      if (!clear(x, canvas.height - 1)) {
        problems.push(`the bottom edge is not the ${theme} page at ${x}`);
        break;
      }
    }
    for (let y = 0; y < canvas.height; y++) {
      if (!clear(canvas.width - 1, y)) {
        problems.push(`the right edge is not the ${theme} page at ${y}`);
        break;
      }
    }
    return problems;
  });
}
