// What the screen says and offers beside the canvas: its title, each band as a button over the band's art (the
// button's point is the band's centre, where a key or a screen reader presses it), its texts as paragraphs of a
// live region, so a screen reader reads a count that moves, except where the texts change every second (a
// rest's count, there to be read when the user reads it), and what the app says aloud, in a live region of its
// own.

const percent = (part, whole) => `${(part * 100) / whole}%`;

// A band as it was keeps its button untouched: writing even the same styles would restyle the page.
const sameBand = (a, b) =>
  a !== undefined && a.name === b.name && a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

export function createScreen({ title, texts, said, bands, layout }) {
  const appName = document.title;
  // The screen on the page: its number (a new one for each new screen), title, bands and texts.
  let current = { screen: -1, title: '', bands: [], texts: [] };

  function bandButton() {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'band';
    return button;
  }

  function placeBand(button, band) {
    if (button.textContent !== band.name) button.textContent = band.name;
    Object.assign(button.style, {
      left: percent(band.x, layout.width),
      top: percent(band.y, layout.height),
      width: percent(band.width, layout.width),
      height: percent(band.height, layout.height),
    });
    button.dataset.destructive = String(band.destructive === true);
    button.dataset.x = String(band.x + Math.floor(band.width / 2));
    button.dataset.y = String(band.y + Math.floor(band.height / 2));
  }

  // A band that cannot be undone (the reset's) is never where the focus starts.
  function focusFirstBand() {
    const first = [...bands.children].find((b) => b.dataset.destructive !== 'true') || bands.firstChild;
    if (first) first.focus({ preventScroll: true });
  }

  // A new screen gets new buttons, and the focus moves to its first one unless it is elsewhere on the page
  // (the question's field); the same screen keeps its buttons, and a marked choice only renames its own.
  function show(next) {
    if (next.title !== current.title) {
      document.title = next.title ? `${appName} - ${next.title}` : appName;
      title.textContent = next.title;
    }
    const fresh = next.screen !== current.screen;
    const focused = document.activeElement;
    const focusHere = focused === document.body || focused === null || bands.contains(focused);
    if (fresh) bands.replaceChildren();
    while (bands.children.length > next.bands.length) bands.lastChild.remove();
    next.bands.forEach((band, i) => {
      const button = bands.children[i] || bands.appendChild(bandButton());
      if (fresh || !sameBand(current.bands[i], band)) placeBand(button, band);
    });
    // Bands the page keeps out of reach (under the splash, inert until the first frame is up) take no focus.
    if (fresh && focusHere && !bands.inert) focusFirstBand();

    // Set only when it changes: the same value set again is still a change of the page, which its observers
    // and the accessibility tree hear of, at every frame of the main menu's icon.
    const live = next.reading === 'when_read' ? 'off' : 'polite';
    if (texts.getAttribute('aria-live') !== live) texts.setAttribute('aria-live', live);
    if (next.announcement) {
      // Emptied first, so the same words said again are heard again.
      said.textContent = '';
      said.textContent = next.announcement;
    } else if (fresh) {
      said.textContent = '';
    }
    if (fresh) texts.replaceChildren();
    while (texts.children.length > next.texts.length) texts.lastChild.remove();
    next.texts.forEach((text, i) => {
      const line = texts.children[i] || texts.appendChild(document.createElement('p'));
      if (line.textContent !== text) line.textContent = text;
    });
    current = next;
  }

  return { show, focusFirstBand };
}
