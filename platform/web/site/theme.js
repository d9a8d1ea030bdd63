// The page's theme: light or dark as the system has it (prefers-color-scheme), unless the user chose one in
// the page's menu; the choice is kept in this browser across visits. The root element carries the theme the
// page shows (`data-theme`), so the style sheets and the splash follow it, and the address bar takes its
// colour.

const CHOICES = ['system', 'light', 'dark'];
const KEY = 'armcoach-theme';
// The address bar's colour on each theme's page: the app's teal, and the dark page itself.
const BAR_COLOURS = { light: '#00897b', dark: '#12181b' };

// The kept choice; "system" where none is kept, the kept one is not a choice, or the browser's storage
// cannot be read (turned off, or a private window that refuses it).
function keptChoice(storage) {
  try {
    const kept = storage.getItem(KEY);
    return CHOICES.includes(kept) ? kept : 'system';
  } catch (e) {
    console.warn('armcoach: the theme chosen before cannot be read', e);
    return 'system';
  }
}

// The theme a choice gives where the system is dark or not.
const themeOf = (choice, systemDark) => (choice === 'system' ? (systemDark ? 'dark' : 'light') : choice);

// Sets the root's theme and the address bar's colour: a choice of the user's overrides each scheme's tag.
function show(theme, choice) {
  document.documentElement.dataset.theme = theme;
  for (const tag of document.querySelectorAll('meta[name="theme-color"]')) {
    const scheme = tag.media.includes('dark') ? 'dark' : 'light';
    tag.content = BAR_COLOURS[choice === 'system' ? scheme : theme];
  }
}

// The page's own storage; null where the browser refuses it to the page.
function pageStorage() {
  try {
    return window.localStorage;
  } catch (e) {
    console.warn('armcoach: no storage for the theme', e);
    return null;
  }
}

// The page's localStorage keeps the choice. The theme is shown at once; `listen` names who is told each time
// it changes, by the user's choice or the system's.
export function createTheme() {
  const storage = pageStorage();
  const system = window.matchMedia('(prefers-color-scheme: dark)');
  const listeners = [];
  let choice = keptChoice(storage);
  let theme = themeOf(choice, system.matches);
  show(theme, choice);
  const follow = () => {
    const next = themeOf(choice, system.matches);
    show(next, choice);
    if (next === theme) return;
    theme = next;
    for (const changed of listeners) changed(theme);
  };
  system.addEventListener('change', follow);
  return {
    theme: () => theme,
    choice: () => choice,
    listen: (changed) => listeners.push(changed),
    // A choice that cannot be kept still holds for this visit.
    choose(next) {
      if (!CHOICES.includes(next)) return;
      choice = next;
      try {
        if (choice === 'system') storage.removeItem(KEY);
        else storage.setItem(KEY, choice);
      } catch (e) {
        console.warn('armcoach: the theme is not kept for the next visit', e);
      }
      follow();
    },
  };
}

// The menu's choice (radio buttons named "theme", one per choice) shows the choice and makes it.
export function installThemeChoice(fieldset, theme) {
  for (const option of fieldset.querySelectorAll('input[name="theme"]')) {
    option.checked = option.value === theme.choice();
    option.addEventListener('change', () => {
      if (option.checked) theme.choose(option.value);
    });
  }
}
