// The page holds the pictures of what it draws and no others: a picture that no frame names any more gives
// back its bitmap and its art, and loads anew when a frame names it again; those a frame names, and one still
// loading, stay as they are.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, openApp, profile, serve } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// Runs in the page: the page's pictures, as the drawing asks for them, kept to the names of one frame after
// another. For each picture: whether it is the same one as before, and whether its bitmap is still open (a
// closed bitmap is 0 pixels wide).
async function keptPictures() {
  const { createPictures } = await import('./pictures.js');
  const pictures = createPictures(null);
  const loadedOne = async (name, frame) => {
    const p = pictures.picture(name, frame);
    await p.loading;
    return { p, bitmap: pictures.bitmapOf(p, 40, 20) };
  };
  const training = await loadedOne('training', 0);
  const icon = [await loadedOne('icon', 0), await loadedOne('icon', 1)];
  const loading = pictures.picture('record', 0);
  const state = (one) => ({
    same: pictures.picture(one.p.name, one.p.frame) === one.p,
    bitmapOpen: one.bitmap.width > 0,
  });
  pictures.keepOnly(new Set(['training', 'icon']));
  const named = { training: state(training), icon0: state(icon[0]), icon1: state(icon[1]) };
  pictures.keepOnly(new Set(['icon']));
  const dropped = { training: state(training), icon1: state(icon[1]), standIn: pictures.loadedFrameOf('training') ?? null };
  const stillLoading = pictures.picture('record', 0) === loading;
  const again = pictures.picture('training', 0);
  await again.loading;
  return { named, dropped, stillLoading, againReady: again.ready, againIsNew: again !== training.p };
}

test('a picture no frame names gives back its bitmap and its art, and loads anew when named again', async () => {
  const user = await profile();
  const context = await user.launch(PHONE);
  try {
    const page = context.pages()[0];
    await openApp(page, server.url);
    const { named, dropped, stillLoading, againReady, againIsNew } = await page.evaluate(keptPictures);
    for (const [which, kept] of Object.entries(named)) {
      assert.deepEqual(kept, { same: true, bitmapOpen: true }, `${which}, named, stays as it was`);
    }
    assert.deepEqual(dropped.icon1, { same: true, bitmapOpen: true }, 'a frame of a named picture stays');
    assert.equal(dropped.training.bitmapOpen, false, 'the picture no frame names has closed its bitmap');
    assert.equal(dropped.training.same, false, 'and is let go: asked for again, it is another');
    assert.equal(dropped.standIn, null, 'nor does it stand in for a frame of its own any more');
    assert.equal(stillLoading, true, 'a picture still loading is kept, since a frame may wait for it');
    assert.equal(againIsNew && againReady, true, 'named again, it loads anew');
  } finally {
    await context.close();
    await user.remove();
  }
});
