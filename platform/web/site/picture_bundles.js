// The pictures of a folder as the build bundles them, two files of it: menu.txt, what the main menu draws,
// which the page asks for at once so that its first frame waits for one request rather than one a picture,
// and rest.txt, every other picture in the order a first day shows them, asked for once that frame is up.
// Each bundle holds on one line a picture's address in its folder and on the next its SVG. A picture is
// loaded from the bundles asked for that hold it, as a blob: URL of its SVG kept for the page's life, so that
// every image of it is the same picture to the browser; one that none holds (a screen drawn before the rest
// was asked for), or whose bundle did not come, from its own address, as the service worker keeps it too.
// A picture's URL is made the first time the page asks for it: making a Blob and a URL for each picture of a
// bundle as it comes holds a slow phone's main thread up for a tenth of a second, mostly for pictures that
// only a later screen draws.

// What the bundle at `address` holds: site address ("art/icon/0.svg") -> { svg, url }, its SVG until its
// blob: URL is made, then that URL. Nothing when it cannot be had.
async function readBundle(address) {
  try {
    const response = await fetch(address);
    if (!response.ok) throw new Error(`${response.status}`);
    const lines = (await response.text()).split('\n');
    const folder = address.slice(0, address.lastIndexOf('/'));
    const pictures = new Map();
    for (let i = 0; i + 1 < lines.length; i += 2) pictures.set(`${folder}/${lines[i]}`, { svg: lines[i + 1], url: null });
    return pictures;
  } catch (e) {
    console.warn(`armcoach: no pictures from ${address}, each comes on its own`, e);
    return new Map();
  }
}

// The blob: URL of a bundle's picture, made once: its SVG is let go of then, as the Blob holds it.
function urlOf(picture) {
  if (picture.url === null) {
    picture.url = URL.createObjectURL(new Blob([picture.svg], { type: 'image/svg+xml' }));
    picture.svg = null;
  }
  return picture.url;
}

// The frame of a picture that the main menu's first frame draws: a looping picture's others follow as it runs.
const firstFrame = (address) => address.endsWith('/0.svg');

// How long the main menu's other frames are held back at most, should a first frame wait for one of them.
const LONGEST_HOLD_MS = 1000;

// Runs `work` in a task of its own behind those the page has waiting, the frame's paint among them, where the
// browser can order tasks so; at once elsewhere.
function behindWaiting(work) {
  if (!window.scheduler?.postTask) {
    work();
    return;
  }
  window.scheduler.postTask(work, { priority: 'background' }).catch((e) => {
    console.warn('armcoach: the looping picture\'s frames come at once', e);
    work();
  });
}

export function createPictureBundles() {
  const bundles = new Map(); // "folder/part.txt" -> promise of what it holds, never rejected
  let early = [];            // the main menu's pictures, read as soon as they came; null after the first frame
  const othersMade = new Map(); // "folder/menu.txt" -> promise: the URLs of its looping icon's other frames made
  const held = {};
  // Resolves once the first frame is drawn and painted, or at the latest after LONGEST_HOLD_MS.
  held.back = new Promise((resolve) => {
    held.release = resolve;
    setTimeout(resolve, LONGEST_HOLD_MS);
  });

  // Once they are no longer held back, the URLs of the other frames in the menu bundle at `menu`, each made in a
  // task of its own (the seven of the icon in one are a task of ~50 ms on a slow phone), and only then all of
  // them handed out together: the looping icon's strip, given its frames one at a time over several of the
  // browser's frames, made the browser keep a third copy of the page's canvas for the compositor (6.7 MB at a
  // phone's density).
  function othersOf(menu) {
    if (!othersMade.has(menu)) {
      othersMade.set(menu, (async () => {
        const read = await bundles.get(menu);
        await held.back;
        for (const [address, picture] of read) {
          if (firstFrame(address)) continue;
          await new Promise((resolve) => behindWaiting(resolve));
          urlOf(picture);
        }
      })());
    }
    return othersMade.get(menu);
  }

  return {
    // Asks for a folder's bundle (`part` 'menu' or 'rest'), once. The main menu's pictures are read as they
    // come, while the page still waits for the app: the first frame then only draws them. Only their first
    // frames, which are what it draws: the other frames of its looping icon are read once it is painted, so
    // that reading them shares neither the page's time before the module comes nor the first frame's task.
    ask(folder, part) {
      const address = `${folder}/${part}.txt`;
      if (bundles.has(address)) return;
      const pictures = readBundle(address);
      bundles.set(address, pictures);
      if (part !== 'menu') return;
      pictures
        .then((read) => {
          if (early === null) return;
          for (const [address, picture] of read) {
            if (!firstFrame(address)) continue;
            const image = new Image();
            image.src = urlOf(picture);
            early.push(image);
          }
        })
        .catch((e) => console.warn('armcoach: the main menu\'s pictures are read when drawn', e));
    },
    // Once the first frame is drawn: lets go of the main menu's pictures read early, as the frame's own images
    // hold what it draws (a picture no frame draws is left to the collector), and of the other frames held
    // back, behind the frame's paint.
    letGoOfEarly() {
      early = null;
      behindWaiting(held.release);
    },
    // What an image loads the picture at `address` from: the blob: URL of a bundle asked for that holds it,
    // else the address itself. Waits for the folder's bundles asked for, and for the main menu's other frames
    // while they are held back.
    async source(address) {
      const folder = address.slice(0, address.indexOf('/'));
      for (const part of ['menu', 'rest']) {
        const bundle = bundles.get(`${folder}/${part}.txt`);
        const picture = bundle && (await bundle).get(address);
        if (picture === undefined) continue;
        if (part === 'menu' && !firstFrame(address)) await othersOf(`${folder}/${part}.txt`);
        return urlOf(picture);
      }
      return address;
    },
  };
}
