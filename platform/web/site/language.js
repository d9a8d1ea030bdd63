// The page's language: the one chosen in the page menu (kept in this browser's storage), else the first of
// the browser's languages that the app speaks, as the app matches them. For a language other than English
// its catalogue and the names of its pictures with words are fetched (English fetches nothing), and the
// page's own texts are put in it, looked up in the same catalogue by the app.

const CHOICE = 'armcoach-language';
export const ENGLISH = { code: 'en', catalogue: new Uint8Array(), pictures: [] };

// The menu's choice, or null to follow the browser. A choice the storage cannot give, or that is no
// language's code, counts as none.
function chosenLanguage() {
  try {
    const kept = localStorage.getItem(CHOICE);
    return kept !== null && /^[a-z]{2}(_[A-Z]{2})?$/.test(kept) ? kept : null;
  } catch (e) {
    console.warn('armcoach: the chosen language cannot be read', e);
    return null;
  }
}

// Keeps the menu's choice (null: follow the browser); false when this browser keeps nothing.
function keepChoice(code) {
  try {
    if (code === null) localStorage.removeItem(CHOICE);
    else localStorage.setItem(CHOICE, code);
    return true;
  } catch (e) {
    console.warn('armcoach: the chosen language cannot be kept', e);
    return false;
  }
}

// The code of the language the app speaks here: the menu's choice, then the browser's list.
export function languageCode(app) {
  const wanted = [chosenLanguage(), ...(navigator.languages || [navigator.language])];
  return app.languageFor(wanted.filter(Boolean).join(','));
}

// A language tag as the app compares them: "pt-BR.UTF-8" as "pt_br".
const normalised = (tag) => tag.split(/[.@]/)[0].replace(/-/g, '_').toLowerCase();

// The code of `codes` that the first of the user's languages asks for, as the app matches them: the same
// code, else the same language ("de-AT" is German, "pt" Brazilian Portuguese); English when none is.
export function matchLanguage(wanted, codes) {
  for (const tag of wanted.map(normalised).filter(Boolean)) {
    const same = codes.find((code) => normalised(code) === tag)
      || codes.find((code) => normalised(code).split('_')[0] === tag.split('_')[0]);
    if (same) return same;
  }
  return ENGLISH.code;
}

// A notice said in place of the app, which has not read a catalogue, in the user's language: English at
// once for a browser that asks for English first, else from the notices of every language, fetched only
// then. English where they do not come.
export async function noticeIn(english) {
  const wanted = [chosenLanguage(), ...(navigator.languages || [navigator.language])].filter(Boolean);
  if (wanted.length === 0 || normalised(wanted[0]).split('_')[0] === ENGLISH.code) return english;
  try {
    const { languages, texts } = await (await fetched('locale/notices.json')).json();
    const code = matchLanguage(wanted, languages);
    document.documentElement.lang = code.replace('_', '-');
    return texts[code]?.[english] ?? english;
  } catch (e) {
    console.warn('armcoach: the notices did not come, so the page says them in English', e);
    return english;
  }
}

async function fetched(address) {
  const response = await fetch(address);
  if (!response.ok) throw new Error(`${address}: ${response.status}`);
  return response;
}

// The language of this code: its catalogue's bytes and the names of its pictures with words. English, and
// a language whose files do not come (offline before it was ever spoken), has none: the page speaks English.
export async function fetchLanguage(code) {
  if (code === ENGLISH.code) return ENGLISH;
  try {
    const [catalogue, pictures] = await Promise.all([
      fetched(`locale/${code}.mo`).then((r) => r.arrayBuffer()),
      fetched('locale/pictures.json').then((r) => r.json()),
    ]);
    return { code, catalogue: new Uint8Array(catalogue), pictures: Array.isArray(pictures[code]) ? pictures[code] : [] };
  } catch (e) {
    console.warn(`armcoach: the words of ${code} did not come, so the page speaks English`, e);
    return ENGLISH;
  }
}

// The page's own texts as index.html writes them, in the language: each element's words, its label and
// its picture's description; and the document's language.
export function translatePage(language, text) {
  document.documentElement.lang = language.code.replace('_', '-');
  if (language.code === ENGLISH.code) return;
  for (const element of document.body.querySelectorAll('*')) {
    if (element.childElementCount === 0 && element.textContent.trim() !== '') {
      element.textContent = text(element.textContent);
    }
    for (const attribute of ['aria-label', 'alt']) {
      if (element.hasAttribute(attribute)) element.setAttribute(attribute, text(element.getAttribute(attribute)));
    }
  }
}

// The page menu's list of languages: the browser's own, or one the user names; a choice loads the page
// again in it. `languages` is the app's list, [{code, name}], each name in its own language.
export function installLanguageMenu({ languages, showMessage, text }) {
  const list = document.getElementById('record-language');
  for (const { code, name } of languages) {
    const option = document.createElement('option');
    option.value = code;
    option.textContent = name;
    option.lang = code.replace('_', '-');
    list.append(option);
  }
  const showChoice = () => {
    list.value = chosenLanguage() || '';
    if (list.selectedIndex < 0) list.value = '';
  };
  showChoice();
  list.addEventListener('change', () => {
    if (!keepChoice(list.value || null)) {
      showChoice();
      showMessage(text('This browser cannot keep the language you chose.'));
      return;
    }
    location.reload();
  });
}
