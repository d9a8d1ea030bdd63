// The pictures of the build's bundles as the page loads them: each picture a bundle holds is one blob: URL for
// the page's life, made the first time it is asked for (the main menu's first frames as their bundle comes),
// not one for every picture of a bundle as it comes; a picture of a bundle not asked for, or of one that did
// not come, loads from its own address.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { PHONE, SITE, profile, serve } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server.close());

// The site addresses of a bundle's pictures ("art/icon/0.svg"), as the build wrote them.
async function bundled(folder, part) {
  const lines = (await readFile(join(SITE, folder, `${part}.txt`), 'utf8')).split('\n');
  return lines.filter((line, i) => i % 2 === 0 && line !== '').map((picture) => `${folder}/${picture}`);
}

// Runs in the page: a picture of the main menu's bundle and two of the rest's, each asked for twice or once,
// before and after the rest was asked for; what each came from, how many blob: URLs were made by each step,
// and whether a URL loads as a picture.
async function sources({ folder, menuFirst, rest, otherRest }) {
  const { createPictureBundles } = await import('./picture_bundles.js');
  let made = 0;
  const create = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    made += 1;
    return create.call(URL, blob);
  };
  const loads = (url) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image.naturalWidth > 0);
    image.onerror = () => resolve(false);
    image.src = url;
  });
  try {
    const bundles = createPictureBundles();
    // The URLs made by then, after each step.
    const counted = [];
    const step = async (source) => {
      const url = await source;
      counted.push(made);
      return url;
    };
    bundles.ask(folder, 'menu');
    const menu = await step(bundles.source(menuFirst));
    const menuAgain = await step(bundles.source(menuFirst));
    const restBeforeAsked = await step(bundles.source(rest));
    bundles.ask(folder, 'rest');
    const restUrl = await step(bundles.source(rest));
    const restAgain = await step(bundles.source(rest));
    const other = await step(bundles.source(otherRest));
    return {
      made: counted,
      menu: { blob: menu.startsWith('blob:'), same: menuAgain === menu, loads: await loads(menu) },
      restBeforeAsked,
      rest: { blob: restUrl.startsWith('blob:'), same: restAgain === restUrl, loads: await loads(restUrl) },
      other: { blob: other.startsWith('blob:'), new: other !== restUrl },
    };
  } finally {
    URL.createObjectURL = create;
  }
}

test("a bundle's picture is one blob: URL, made when first asked for; one no bundle asked for holds comes from its address", async () => {
  const folder = 'art';
  const menu = await bundled(folder, 'menu');
  const firstFrames = menu.filter((address) => address.endsWith('/0.svg'));
  const rest = await bundled(folder, 'rest');
  assert.ok(firstFrames.length > 1 && rest.length > 2, 'a fixture of several pictures a bundle');
  const user = await profile();
  try {
    const context = await user.launch(PHONE);
    const page = context.pages()[0];
    // A page of the site that is not the app, whose own pictures would share the count.
    await page.goto(`${server.url}manifest.webmanifest`);
    const seen = await page.evaluate(sources, { folder, menuFirst: firstFrames.at(-1), rest: rest[1], otherRest: rest.at(-1) });
    const early = firstFrames.length;
    assert.deepEqual(seen, {
      // The main menu's first frames read as their bundle came, each once; of the rest's pictures, when asked for.
      made: [early, early, early, early + 1, early + 1, early + 2],
      menu: { blob: true, same: true, loads: true },
      restBeforeAsked: rest[1],
      rest: { blob: true, same: true, loads: true },
      other: { blob: true, new: true },
    });
  } finally {
    await user.remove();
  }
});

test('a picture whose bundle did not come loads from its own address', async () => {
  const folder = 'art.dark';
  const [picture] = await bundled(folder, 'rest');
  const user = await profile();
  try {
    const context = await user.launch(PHONE);
    const page = context.pages()[0];
    await page.route(`**/${folder}/rest.txt`, (route) => route.fulfill({ status: 503, body: '' }));
    await page.goto(`${server.url}manifest.webmanifest`);
    const source = await page.evaluate(async ({ folder: f, picture: p }) => {
      const { createPictureBundles } = await import('./picture_bundles.js');
      const bundles = createPictureBundles();
      bundles.ask(f, 'rest');
      return bundles.source(p);
    }, { folder, picture });
    assert.equal(source, picture);
  } finally {
    await user.remove();
  }
});

// The looping icon's strip, given its frames one at a time over several of the browser's frames, made the
// browser keep a third copy of the page's canvas for the compositor: once they are let go, the other frames are
// handed out all in one task.
test("the looping icon's other frames are handed out together once they are let go", async () => {
  const others = (await bundled('art', 'menu')).filter((address) => !address.endsWith('/0.svg'));
  assert.ok(others.length > 1, 'a fixture of several frames held back');
  const user = await profile();
  try {
    const context = await user.launch(PHONE);
    const page = context.pages()[0];
    await page.goto(`${server.url}manifest.webmanifest`);
    const seen = await page.evaluate(async (addresses) => {
      const { createPictureBundles } = await import('./picture_bundles.js');
      const bundles = createPictureBundles();
      bundles.ask('art', 'menu');
      // Whether a task has run since the first frame was handed out, as each is.
      let later = false;
      const afterFirst = [];
      const asked = addresses.map((address) => bundles.source(address).then((url) => {
        if (afterFirst.length === 0) setTimeout(() => { later = true; }, 0);
        afterFirst.push(later);
        return url;
      }));
      bundles.letGoOfEarly();
      const urls = await Promise.all(asked);
      return { later: afterFirst, blobs: urls.every((url) => url.startsWith('blob:')), distinct: new Set(urls).size };
    }, others);
    assert.deepEqual(seen, { later: others.map(() => false), blobs: true, distinct: others.length });
  } finally {
    await user.remove();
  }
});
