// Presses as a finger makes them, through the DevTools protocol's touch events (start, a hold, moves, end),
// and what the tests of touch, Back and the kept day read of the page: the live screen, its band buttons,
// the files the database keeps.
import { state, until } from './support.mjs';

// The controllers that draw no screen of their own.
const unseen = new Set(['ad_control', 'Facebook_Init', 'Facebook_Init_record']);

// The screen the user is on: the newest controller that shows one.
export async function screenOf(page) {
  const { controllers } = await state(page);
  return controllers.filter((c) => !unseen.has(c)).at(-1);
}

// The centre of the live screen's button named `label`, in canvas units.
export async function bandCentre(page, label) {
  const button = page.locator('#bands .band', { hasText: new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}(, selected)?$`) });
  const [x, y] = await button.evaluate((b) => [Number(b.dataset.x), Number(b.dataset.y)]);
  return { x, y };
}

// A finger down at canvas point `at`, held `hold` ms by the page's clock while it moves through `path`, and
// lifted where it ended; then the clock runs on past the next screen's half-second guard.
export async function fingerTap(page, cdp, at, { hold = 100, path = [], settle = 600 } = {}) {
  const box = await page.locator('#canvas').boundingBox();
  const point = (p) => ({ x: box.x + ((p.x + 0.5) * box.width) / 640, y: box.y + ((p.y + 0.5) * box.height) / 960, id: 1 });
  const step = hold / (path.length + 1);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(at)] });
  for (const p of path) {
    await page.clock.runFor(step);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(p)] });
  }
  await page.clock.runFor(step);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.clock.runFor(settle);
}

// The files the page keeps in its database, by name, as text.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('armcoach');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const t = opening.result.transaction('files', 'readonly');
      const store = t.objectStore('files');
      const keys = store.getAllKeys();
      const values = store.getAll();
      t.oncomplete = () => {
        const files = {};
        keys.result.forEach((k, i) => { files[k] = new TextDecoder().decode(values.result[i].bytes); });
        opening.result.close();
        resolve(files);
      };
      t.onerror = () => reject(t.error);
    };
  }));
}

// Waits until the database holds what the app wrote last (its writes go out after the tick that made them).
export async function settledFiles(page) {
  await page.clock.runFor(100);
  await until(page, () => true);
  return storedFiles(page);
}
