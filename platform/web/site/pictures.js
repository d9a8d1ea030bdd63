// The app's pictures as the canvas draws them. Each is vector art (an SVG whose size is the picture's size in
// canvas units, its labels already outlines), drawn once to a bitmap of exactly the pixels it covers on this
// canvas, so it is as sharp as the screen allows at any density, and copied from that bitmap at each frame.
// A picture is let go once no frame draws it, bitmap and art, so the tab holds the decoded pixels of what is drawn.

// The folder of the pictures of a language (a catalogue's code) in a theme ('light' or 'dark'). A language's
// folder holds only its pictures with words; English's holds every picture.
export const pictureFolder = (code, theme = 'light') =>
  `art${theme === 'dark' ? '.dark' : ''}${code === 'en' ? '' : `.${code}`}`;

// Where a picture's frame is for the page's language ({code, pictures}: the names of its pictures with words)
// and theme: the one place that chooses. A picture with words in the language comes from the language's
// folder, every other from English's (all of them without a language, null). Each picture the page draws is
// asked for here.
export function pictureAddress(name, frame, language = null, theme = 'light') {
  const own = language !== null && language.pictures.includes(name) ? language.code : 'en';
  return `${pictureFolder(own, theme)}/${name}/${frame}.svg`;
}

// The folders the page draws from, its language's first.
export const pictureFolders = (language, theme = 'light') =>
  [...new Set([pictureFolder(language.code, theme), pictureFolder('en', theme)])];

// The canvas's pixels a picture of `w` x `h` canvas units from (x, y) covers at `sx` x `sy` pixels a unit:
// whole pixels, so that its bitmap is copied pixel for pixel, not resampled.
export const pixelsOf = (x, y, w, h, sx, sy) => ({
  left: Math.round(x * sx),
  top: Math.round(y * sy),
  width: Math.max(1, Math.round(w * sx)),
  height: Math.max(1, Math.round(h * sy)),
});

// Each picture from its own address.
const itself = async (address) => address;

// The pictures of the page's language and theme. `source` gives what an image loads a picture's address
// from: the address itself, or a URL of the same picture (a blob: of its SVG).
export function createPictures(language, theme = 'light', source = itself) {
  const pictures = new Map(); // "name/frame" -> { name, frame, image, ready, failed, loading, bitmap }
  const loaded = new Map();   // name -> the last frame of it that loaded

  // The picture of a frame, loading from the first time it is asked for.
  function picture(name, frame) {
    const key = `${name}/${frame}`;
    const known = pictures.get(key);
    if (known) return known;
    const p = { name, frame, image: new Image(), ready: false, failed: false, bitmap: null };
    const addresses = [pictureAddress(name, frame, language, theme)];
    if (theme !== 'light') addresses.push(pictureAddress(name, frame, language));
    const loadNext = () => source(addresses.shift())
      .then((from) => { p.image.src = from; })
      .catch((e) => {
        console.warn(`armcoach: no picture ${key}`, e);
        p.image.onerror();
      });
    p.loading = new Promise((resolve) => {
      p.image.onload = () => {
        p.ready = true;
        loaded.set(name, p);
        resolve();
      };
      // A dark picture that cannot be had (offline before it was kept) leaves the light one in its place.
      p.image.onerror = () => {
        if (addresses.length > 0) {
          loadNext();
          return;
        }
        p.failed = true;
        console.warn(`armcoach: no picture ${key}`);
        resolve();
      };
    });
    loadNext();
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

  // Lets go of the pictures not named in `names`: their bitmaps are closed and their art (a whole SVG document
  // each) is left to the collector, so the tab holds only what the frame draws, not every picture it ever
  // showed; one asked for again loads anew, from the browser's cache. Every frame of a named picture is kept,
  // so an animation on screen is not drawn from its art again at each frame; one still loading is kept too,
  // since a frame may be waiting for it.
  function keepOnly(names) {
    for (const [key, p] of pictures) {
      if (names.has(p.name)) continue;
      p.bitmap?.close();
      p.bitmap = null;
      if (!p.ready && !p.failed) continue;
      pictures.delete(key);
      if (loaded.get(p.name) === p) loaded.delete(p.name);
    }
  }

  return {
    picture,
    // A loaded frame of the picture, to stand in for a frame still loading; undefined while none has loaded.
    loadedFrameOf: (name) => loaded.get(name),
    bitmapOf,
    keepOnly,
  };
}
