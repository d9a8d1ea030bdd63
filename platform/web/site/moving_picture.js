// A picture that runs through its frames by itself (the main menu's icon), shown in a small element of its own
// laid over the page's canvas, on the same pixels the page's canvas would draw it on. Its frames lie side by
// side in one strip, drawn once, and the browser slides the strip a frame's width at each step of an animation
// of its transform: a kind of animation the browser runs by itself, off the page's main thread, so no frame
// of the loop costs the page any work nor the browser a repaint of the page's canvas. The strip is drawn off
// screen and handed to the element as one bitmap, which the element shows as it is: an element the page drew
// on would keep its own pixels beside the copies the browser composites (the strip of a phone's screen is
// 6 MB of pixels). Nothing presses it: a press goes through to the page's canvas under it.

import { pixelsOf } from './pictures.js';

// `canvas` is the page's canvas, which the element follows in the page, and `layout` the app's (its size).
export function createMovingPicture({ canvas, layout }) {
  const element = document.createElement('div');
  element.className = 'moving-picture';
  element.setAttribute('aria-hidden', 'true');
  element.hidden = true;
  const strip = document.createElement('canvas');
  strip.className = 'moving-picture-strip';
  element.append(strip);
  canvas.after(element);
  const shown = strip.getContext('bitmaprenderer');
  let drawing = null;    // where the strip is drawn while a slot holds a stand-in; null once each holds its own
  let shownAs = '';      // the picture, its loop and its place now in the strip; '' while it shows nothing
  let shownFrom = null;  // the pictures it was drawn from: another theme's are other pictures
  let shownName = '';
  let slots = [];        // the frame each slot of the strip holds: its own, or a stand-in while that loads
  let running = null;    // the strip's animation

  function clear() {
    shownAs = '';
    shownFrom = null;
    shownName = '';
    slots = [];
    running?.cancel();
    running = null;
    drawing = null;
    element.hidden = true;
    // Its pixels are given back while it shows nothing.
    shown.transferFromImageBitmap(null);
    if (strip.width !== 0) {
      strip.width = 0;
      strip.height = 0;
    }
  }

  return {
    element,
    // Shows the looping picture of `call` (its `loop`: how many frames, how long each), `w` x `h` canvas
    // units, where the page's canvas would draw it, given the canvas's letterbox box in the page (`box`, in
    // CSS pixels), its frames from `pictures`. It runs from the frame the call names, and on by itself until
    // it is shown otherwise. Without a call or a box, or while no frame of it is loaded, it shows nothing.
    show({ call, w, h, box, pictures }) {
      const standIn = call && pictures.loadedFrameOf(call.name);
      if (!call || !box || !standIn) {
        clear();
        return;
      }
      // Each axis on its own, as the page's canvas scales them.
      const sx = canvas.width / layout.width;
      const sy = canvas.height / layout.height;
      const x = call.x - Math.floor(w / 2);
      const y = call.y - Math.floor(h / 2);
      const at = pixelsOf(x, y, w, h, sx, sy);
      // The whole CSS pixels of the page the picture touches: the element lies on them, so that the browser
      // lays its pixels on the canvas's own (a box at a fraction of a pixel is shown a pixel off).
      const rx = canvas.width / box.width;
      const ry = canvas.height / box.height;
      const left = Math.floor((x * sx) / rx);
      const top = Math.floor((y * sy) / ry);
      const width = Math.ceil(((x + w) * sx) / rx) - left;
      const height = Math.ceil(((y + h) * sy) / ry) - top;
      const { frames, frame_ms: frameMs } = call.loop;
      const showing = [call.name, frames, frameMs, left, top, width, height, canvas.width, canvas.height,
        box.left, box.top, box.width, box.height].join(' ');
      if (showing === shownAs && pictures === shownFrom) return;
      shownAs = showing;
      shownFrom = pictures;
      shownName = call.name;
      const slotWide = Math.round(width * rx);
      strip.width = slotWide * frames;
      strip.height = Math.round(height * ry);
      Object.assign(element.style, {
        left: `${box.left + left}px`,
        top: `${box.top + top}px`,
        width: `${width}px`,
        height: `${height}px`,
      });
      Object.assign(strip.style, { width: `${width * frames}px`, height: `${height}px` });
      // Slot k holds frame k; a frame not loaded yet has a loaded one in its place until it comes.
      const context = new OffscreenCanvas(strip.width, strip.height).getContext('2d');
      drawing = context;
      const drawn = [];  // the frame each slot holds where the strip is drawn
      const drawSlot = (k, p) => {
        context.clearRect(k * slotWide, 0, slotWide, strip.height);
        context.drawImage(p.image, k * slotWide + at.left - left * rx, at.top - top * ry, at.width, at.height);
        drawn[k] = p.frame;
      };
      // A slot whose frame is still loading shows its stand-in, whose art is drawn once for all of them, to a
      // bitmap of a slot's size, and copied to each: drawing the art in each would cost as much as each slot's
      // own frame.
      const standIns = new Map(); // frame -> its bitmap, until the strip is handed over
      const standInSlot = (k, p) => {
        if (!standIns.has(p.frame)) {
          const one = new OffscreenCanvas(slotWide, strip.height).getContext('2d');
          one.drawImage(p.image, at.left - left * rx, at.top - top * ry, at.width, at.height);
          standIns.set(p.frame, one.canvas.transferToImageBitmap());
        }
        context.clearRect(k * slotWide, 0, slotWide, strip.height);
        context.drawImage(standIns.get(p.frame), k * slotWide, 0);
        drawn[k] = p.frame;
      };
      const waits = () => drawn.some((frame, k) => frame !== k && !pictures.picture(call.name, k).failed);
      // The strip as drawn so far, handed to the element: at once, and again once every slot holds its own
      // frame (each bitmap handed over is another the browser keeps a while). The page keeps the strip it
      // draws on only while a slot still waits.
      const hand = () => {
        const bitmap = context.canvas.transferToImageBitmap();
        if (waits()) {
          context.drawImage(bitmap, 0, 0);
        } else {
          drawing = null;
        }
        shown.transferFromImageBitmap(bitmap);
        slots = [...drawn];
      };
      for (let k = 0; k < frames; k++) {
        const own = pictures.picture(call.name, k);
        if (own.ready) {
          drawSlot(k, own);
          continue;
        }
        standInSlot(k, standIn);
        own.loading
          .then(() => {
            if (drawing !== context || shownFrom !== pictures) return;
            if (own.ready) drawSlot(k, own);
            if (!waits()) hand();
          })
          .catch((e) => console.error('armcoach: could not draw the looping picture', e));
      }
      hand();
      for (const bitmap of standIns.values()) bitmap.close();
      running?.cancel();
      running = strip.animate(
        [{ transform: 'translateX(0px)' }, { transform: `translateX(${-width * frames}px)` }],
        { duration: frames * frameMs, iterations: Infinity, easing: `steps(${frames})` },
      );
      running.currentTime = (call.frame % frames) * frameMs;
      element.hidden = false;
    },
    // The frame of the picture the element shows now, as the browser has the strip now; null while it shows
    // nothing.
    shownFrame() {
      if (slots.length === 0) return null;
      const offset = -new DOMMatrixReadOnly(getComputedStyle(strip).transform).m41;
      const width = parseFloat(element.style.width);
      return slots[Math.min(slots.length - 1, Math.max(0, Math.round(offset / width)))];
    },
    // Whether every slot holds its own frame (or one that cannot be had).
    complete: () => slots.every((frame, k) => frame === k || shownFrom.picture(shownName, k).failed),
  };
}
