// Presses: a finger, a pen or the mouse on the page, and a key or a screen reader on a band's button, each
// made one press of the app at a point of the canvas. A pointer's press is the core's to make: the page
// hands it the pointer's way (down, moves, up) and the app presses once, when it is lifted inside the band
// it went down in; a slide out cancels it. A click that a pointer made is never a second press.

// `pointer` is the app's `{down, move, up, cancel}(id, x, y)`; `press(x, y)` a press at once; `touched()`
// runs first, as the user's own gesture (sound may start); `keyUsed(used)` says whether the keyboard or a
// pointer was used last.
export function installInput({ canvas, bands, layout, pointer, press, touched, keyUsed }) {
  // The band button a pointer went down on: the click that follows it on that button adds no press.
  let pointerOn = null;

  function canvasPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - box.left) * layout.width) / box.width),
      Math.floor(((event.clientY - box.top) * layout.height) / box.height),
    ];
  }

  function down(event) {
    if (!event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0)) return;
    keyUsed(false);
    touched();
    pointerOn = event.target.closest('.band');
    // The moves and the lift come to this element wherever the pointer goes.
    event.target.setPointerCapture?.(event.pointerId);
    pointer.down(event.pointerId, ...canvasPoint(event));
  }

  for (const surface of [canvas, bands]) {
    surface.addEventListener('pointerdown', down);
    surface.addEventListener('pointermove', (event) => pointer.move(event.pointerId, ...canvasPoint(event)));
    surface.addEventListener('pointerup', (event) => pointer.up(event.pointerId, ...canvasPoint(event)));
    surface.addEventListener('pointercancel', (event) => pointer.cancel(event.pointerId));
  }
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  bands.addEventListener('click', (event) => {
    const button = event.target.closest('.band');
    if (button === null) return;
    // Made by a pointer: its press came with the lift (a browser says so in the click's pointerType).
    const byPointer = pointerOn === button || (event.pointerType !== undefined && event.pointerType !== '');
    pointerOn = null;
    if (byPointer) return;
    // A key or a screen reader pressed it: the press lands on the band's centre, as a tap there would.
    touched();
    press(Number(button.dataset.x), Number(button.dataset.y));
  });
  document.addEventListener('keydown', () => {
    // A key that presses a button after a pointer went down on it without a click is a press of its own.
    pointerOn = null;
    keyUsed(true);
  });
}
