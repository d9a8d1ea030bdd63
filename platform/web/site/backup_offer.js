// Where the browser may clear the record by itself (storage not persisted: Safari on iOS without the home
// screen, or a browser that refused persist()), the record menu says so, and after every third training day
// since the last backup a button offers one in a single tap: through the share sheet with the file where the
// browser can share files, else as a download.

const EVERY_DAYS = 3;
// The Day of the last backup and of the last offer, kept beside the record so that a reload keeps counting.
const KEPT = 'armcoach-backup-offer';

const offer = {
  note: document.getElementById('record-storage-note'),
  button: document.getElementById('backup-offer'),
};

function counts() {
  try {
    const value = JSON.parse(localStorage.getItem(KEPT));
    return { backedUp: Number(value?.backedUp) || 0, offered: Number(value?.offered) || 0 };
  } catch {
    return { backedUp: 0, offered: 0 };
  }
}

function keepCounts(value) {
  try {
    localStorage.setItem(KEPT, JSON.stringify(value));
  } catch (e) {
    console.warn('armcoach: the backup offer forgets its count', e);
  }
}

// Whether this browser keeps the record until the user clears it. A browser may ask the user first (Firefox
// does, in a prompt of its own), so the answer can come late or never: nothing should wait for it.
export async function storageKept() {
  if (!navigator.storage || !navigator.storage.persist) return false;
  try {
    return (await navigator.storage.persisted()) || (await navigator.storage.persist());
  } catch (e) {
    console.warn('armcoach: the browser may clear the record', e);
    return false;
  }
}

// The Day a save file's text holds, or null.
function dayOf(text) {
  let section = '';
  for (const line of text.split(/\r?\n/)) {
    const body = line.trim();
    const header = body.match(/^\[\s*([^\]]*?)\s*\]/);
    if (header) section = header[1].toLowerCase();
    const entry = body.match(/^day\s*=\s*(\d+)\s*$/i);
    if (entry && section === 'save1') return Number(entry[1]);
  }
  return null;
}

// `kept` resolves to whether the browser keeps the record (storageKept()); until it does, a record handed over
// waits for the answer. `backUp()` asks the app for its backup, which arrives through the returned
// `deliver(name, type, bytes)`.
export function createBackupOffer({ kept, backUp, download }) {
  let offering = false;
  let day = null;
  let storageIsKept = null;
  let waiting = null;
  kept
    .then((isKept) => {
      storageIsKept = isKept;
      if (!isKept) offer.note.hidden = false;
      if (waiting !== null) recorded(waiting);
    })
    .catch((e) => console.warn('armcoach: the backup offer cannot tell whether the record is kept', e));

  function recorded(text) {
    if (storageIsKept === null) {
      waiting = text;
      return;
    }
    const now = dayOf(text);
    if (now === null || now === day) return;
    day = now;
    const { backedUp, offered } = counts();
    if (storageIsKept || now - Math.max(backedUp, offered) < EVERY_DAYS) return;
    keepCounts({ backedUp, offered: now });
    offer.button.hidden = false;
  }

  async function deliver(name, type, bytes) {
    const shared = offering;
    offering = false;
    offer.button.hidden = true;
    if (day !== null) keepCounts({ backedUp: day, offered: day });
    const file = shared && typeof File === 'function' ? new File([bytes], name, { type }) : null;
    if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
      try {
        await navigator.share({ files: [file], title: name });
        return;
      } catch (e) {
        if (e.name === 'AbortError') return;
        console.warn('armcoach: the share sheet failed; the backup is downloaded', e);
      }
    }
    download(name, type, bytes);
  }

  offer.button.addEventListener('click', () => {
    offering = true;
    backUp();
  });
  return { recorded, deliver };
}
