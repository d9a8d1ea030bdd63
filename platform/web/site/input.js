// Presses: a pointer on the canvas, and a pointer, a key or a screen reader on a band's button, each made one
// press of the app at a point of the canvas.

// `press(x, y)` hands a press to the app; `touched()` runs first, as the user's own gesture (sound may start).
export function installInput({ canvas, bands, layout, press, touched }) {
  // The band button a pointer went down on: that press is made; the click that follows it adds none.
  let pointerOn = null;

  // One press per tap or click, whatever the device: pointer events only, the primary pointer only.
  function pointerPress(event) {
    if (!event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0)) return;
    event.preventDefault();
    touched();
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * layout.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * layout.height) / box.height);
    if (x < 0 || y < 0 || x >= layout.width || y >= layout.height) return;
    press(x, y);
  }

  canvas.addEventListener('pointerdown', pointerPress);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  bands.addEventListener('pointerdown', (event) => {
    pointerOn = event.target.closest('.band');
    pointerPress(event);
  });
  bands.addEventListener('click', (event) => {
    const button = event.target.closest('.band');
    if (button === null) return;
    if (pointerOn === button) {
      pointerOn = null;
      return;
    }
    // A key or a screen reader pressed it: the press lands on the band's centre, as a tap there would.
    touched();
    press(Number(button.dataset.x), Number(button.dataset.y));
  });
  // A key that presses a button after a pointer went down on it without a click is a press of its own.
  document.addEventListener('keydown', () => {
    pointerOn = null;
  });
}
