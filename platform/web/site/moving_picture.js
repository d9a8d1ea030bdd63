// A picture that runs through its frames by itself (the main menu's icon), shown in a small canvas of its own
// laid over the page's canvas, on the same pixels the page's canvas would draw it on. Each new frame of it
// then repaints that small canvas alone: the browser would repaint the page's whole canvas for a change in a
// corner of it. Nothing presses it: a press goes through to the page's canvas under it.

// `canvas` is the page's canvas, which the element follows in the page, and `layout` the app's (its size).
export function createMovingPicture({ canvas, layout }) {
  const element = document.createElement('canvas');
  element.className = 'moving-picture';
  element.setAttribute('aria-hidden', 'true');
  element.hidden = true;
  canvas.after(element);
  const context = element.getContext('2d');
  let shownAs = '';  // the picture, its frame and its place now on the element; '' while it shows nothing
  let shownBitmap = null;  // the bitmap it shows, drawn anew when it is another

  return {
    element,
    // Shows the picture of `call`, `w` x `h` canvas units, where the page's canvas would draw it: its `bitmap`
    // on the canvas's pixels `at`, given the canvas's letterbox box in the page (`box`, in CSS pixels). Without
    // a bitmap (no call, or none loaded), or before the canvas has a box, it shows nothing.
    show({ call, w, h, at, bitmap, box }) {
      if (!call || !bitmap || !box) {
        // Its pixels are given back while it shows nothing.
        shownAs = '';
        shownBitmap = null;
        element.hidden = true;
        if (element.width !== 0) {
          element.width = 0;
          element.height = 0;
        }
        return;
      }
      // Each axis on its own, as the page's canvas scales them.
      const sx = canvas.width / layout.width;
      const sy = canvas.height / layout.height;
      const x = call.x - Math.floor(w / 2);
      const y = call.y - Math.floor(h / 2);
      // The whole CSS pixels of the page the picture touches: the element lies on them, so that the browser
      // lays its pixels on the canvas's own (a box at a fraction of a pixel is shown a pixel off).
      const rx = canvas.width / box.width;
      const ry = canvas.height / box.height;
      const left = Math.floor((x * sx) / rx);
      const top = Math.floor((y * sy) / ry);
      const width = Math.ceil(((x + w) * sx) / rx) - left;
      const height = Math.ceil(((y + h) * sy) / ry) - top;
      const showing = [call.name, call.frame, left, top, width, height, canvas.width, canvas.height,
        box.left, box.top, box.width, box.height].join(' ');
      // The bitmap too: another theme's picture of the same name and frame is another picture.
      if (showing === shownAs && bitmap === shownBitmap) return;
      shownAs = showing;
      shownBitmap = bitmap;
      const pixelsWide = Math.round(width * rx);
      const pixelsHigh = Math.round(height * ry);
      if (element.width !== pixelsWide || element.height !== pixelsHigh) {
        element.width = pixelsWide;
        element.height = pixelsHigh;
      } else {
        context.clearRect(0, 0, pixelsWide, pixelsHigh);
      }
      Object.assign(element.style, {
        left: `${box.left + left}px`,
        top: `${box.top + top}px`,
        width: `${width}px`,
        height: `${height}px`,
      });
      context.drawImage(bitmap, at.left - left * rx, at.top - top * ry);
      element.hidden = false;
    },
  };
}
