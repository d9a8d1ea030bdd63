// The canvas's fonts: each fetched when a frame first writes in it, so a first frame waits for its own font
// only.

import { fontOf } from './canvas_area.js';

// `language` the page's: a language other than English writes letters of each font's second file too.
export function createFonts(layout, language) {
  const letters = language?.catalogue.length > 0 ? 'A\u00c0' : 'A';
  const fonts = new Map(); // canvas font -> { ready, loading }

  // The font a text call writes in: { ready, loading }, `loading` a promise that never rejects.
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

  return {
    fontFor,
    // Every font of the layout, fetched now rather than when a screen first writes in it.
    loadAll: () => Object.keys(layout.fonts).forEach((font) => fontFor({ font })),
  };
}
