// The app's pictures as the canvas draws them. Each is vector art (an SVG whose size is the picture's size in
// canvas units, its labels already outlines), drawn once to a bitmap of exactly the pixels it covers on this
// canvas, so it is as sharp as the screen allows at any density, and copied from that bitmap at each frame.
// A bitmap is released once no frame draws its picture, so the tab holds the decoded pixels of what is drawn.

// The folder of the pictures in a language (a catalogue's code) and a theme ('light' or 'dark'): the one place
// that chooses it. Every folder holds every picture under the same names.
export const pictureFolder = ({ language = 'en', theme = 'light' } = {}) =>
  `art${theme === 'dark' ? '.dark' : ''}${language === 'en' ? '' : `.${language}`}`;

export const pictureAddress = (folder, name, frame) => `${folder}/${name}/${frame}.svg`;

// The canvas's pixels a picture of `w` x `h` canvas units from (x, y) covers at `sx` x `sy` pixels a unit:
// whole pixels, so that its bitmap is copied pixel for pixel, not resampled.
export const pixelsOf = (x, y, w, h, sx, sy) => ({
  left: Math.round(x * sx),
  top: Math.round(y * sy),
  width: Math.max(1, Math.round(w * sx)),
  height: Math.max(1, Math.round(h * sy)),
});

export function createPictures(folder) {
  const pictures = new Map(); // "name/frame" -> { name, image, ready, failed, loading, bitmap }

  // The picture of a frame, loading from the first time it is asked for.
  function picture(name, frame) {
    const key = `${name}/${frame}`;
    const known = pictures.get(key);
    if (known) return known;
    const p = { name, image: new Image(), ready: false, failed: false, bitmap: null };
    p.loading = new Promise((resolve) => {
      p.image.onload = () => {
        p.ready = true;
        resolve();
      };
      p.image.onerror = () => {
        p.failed = true;
        console.warn(`armcoach: no picture ${key}`);
        resolve();
      };
    });
    p.image.src = pictureAddress(folder, name, frame);
    pictures.set(key, p);
    return p;
  }

  // A loaded picture as a bitmap `width` x `height` pixels, drawn from its art when it has none of that size.
  function bitmapOf(p, width, height) {
    if (p.bitmap && p.bitmap.width === width && p.bitmap.height === height) return p.bitmap;
    p.bitmap?.close();
    const scratch = new OffscreenCanvas(width, height);
    scratch.getContext('2d').drawImage(p.image, 0, 0, width, height);
    p.bitmap = scratch.transferToImageBitmap();
    return p.bitmap;
  }

  // Releases the bitmaps of the pictures not named in `names` (every frame of a named picture is kept, so an
  // animation on screen is not drawn from its art again at each frame).
  function keepOnly(names) {
    for (const p of pictures.values()) {
      if (p.bitmap && !names.has(p.name)) {
        p.bitmap.close();
        p.bitmap = null;
      }
    }
  }

  return { folder, picture, bitmapOf, keepOnly };
}
