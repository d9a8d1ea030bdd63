// A picture that runs through its frames by itself (the main menu's icon), shown in a small element of its own
// laid over the page's canvas, on the same pixels the page's canvas would draw it on. Its frames lie side by
// side in one strip, each an image of its art, and the browser slides the strip a frame's width at each step of
// an animation of its transform: a kind of animation the browser runs by itself, off the page's main thread, so
// no frame of the loop costs the page any work nor the browser a repaint of the page's canvas. The strip holds
// the frames as art, not as pixels the page drew: the browser rasterizes only the part of it that shows, where
// a strip of drawn frames would be kept whole (6 MB of pixels at a phone's density) and again in each copy the
// browser composites. Nothing presses it: a press goes through to the page's canvas under it.

import { pixelsOf } from './pictures.js';

// `canvas` is the page's canvas, which the element follows in the page, and `layout` the app's (its size).
export function createMovingPicture({ canvas, layout }) {
  const element = document.createElement('div');
  element.className = 'moving-picture';
  element.setAttribute('aria-hidden', 'true');
  element.hidden = true;
  const strip = document.createElement('div');
  strip.className = 'moving-picture-strip';
  element.append(strip);
  canvas.after(element);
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
    element.hidden = true;
    strip.replaceChildren();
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
      Object.assign(element.style, {
        left: `${box.left + left}px`,
        top: `${box.top + top}px`,
        width: `${width}px`,
        height: `${height}px`,
      });
      Object.assign(strip.style, { width: `${width * frames}px`, height: `${height}px` });
      // Slot k holds frame k on the canvas's pixels, in CSS pixels of its slot; a frame not loaded yet has a
      // loaded one in its place until it comes.
      const inSlot = { x: (at.left - left * rx) / rx, y: (at.top - top * ry) / ry, w: at.width / rx, h: at.height / ry };
      const images = [];
      const holds = (k, p) => {
        images[k].src = p.image.src;
        slots[k] = p.frame;
      };
      slots = [];
      for (let k = 0; k < frames; k++) {
        const image = document.createElement('img');
        image.alt = '';
        Object.assign(image.style, {
          left: `${k * width + inSlot.x}px`,
          top: `${inSlot.y}px`,
          width: `${inSlot.w}px`,
          height: `${inSlot.h}px`,
        });
        images.push(image);
        const own = pictures.picture(call.name, k);
        holds(k, own.ready ? own : standIn);
        if (own.ready) continue;
        own.loading
          .then(() => {
            if (images[k].parentNode === strip && own.ready) holds(k, own);
          })
          .catch((e) => console.error('armcoach: could not show the looping picture', e));
      }
      strip.replaceChildren(...images);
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
    // Whether every slot holds its own frame (or one that cannot be had), its art loaded.
    complete: () => slots.every((frame, k) => frame === k || shownFrom.picture(shownName, k).failed)
      && [...strip.children].every((image) => image.complete),
  };
}
