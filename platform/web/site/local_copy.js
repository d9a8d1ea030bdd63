// A copy of each of the app's files in local storage, written at once at every change. A page that goes (a
// reload, a closed tab) a moment after a change takes with it the database's transaction that was to keep it
// and the second copy's file write, but the browser has local storage's write from the page as it is made, so
// the change is there at the next start, where the newest version of each file wins. The reminders keep their
// copies the same way, under a prefix of their own (reminders.js).

// Where the files' copies are kept, unless told another prefix.
const FILES = 'armcoach-copy:';
// Where the page's earlier builds kept the record's only copy in local storage: read until the record's own
// copy here replaces it.
const EARLIER = 'armcoach-record-copy';
const RECORD = 'savedata.ini';

// CRC-32 (the polynomial of zip and PNG), by a table of the 256 bytes.
const CRC_TABLE = Uint32Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});

// Of a text whose characters are all below 256.
function crc32(text) {
  let crc = 0xffffffff;
  for (let i = 0; i < text.length; i += 1) crc = CRC_TABLE[(crc ^ text.charCodeAt(i)) & 0xff] ^ (crc >>> 8);
  return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, '0');
}

// The bytes one character each, so that a file that is no UTF-8 text is kept as it is. By `apply` on pieces: a
// spread of the same pieces takes ten times as long.
function asCharacters(bytes) {
  const data = typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes;
  let text = '';
  for (let at = 0; at < data.length; at += 8192) text += String.fromCharCode.apply(null, data.subarray(at, at + 8192));
  return text;
}

// The bytes of `text`, or null where a character is none of a byte's.
function asBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i += 1) {
    const c = text.charCodeAt(i);
    if (c > 0xff) return null;
    bytes[i] = c;
  }
  return bytes;
}

// A copy's text: the checksum of what follows and of the file's name, so that a value damaged, edited by hand
// or put under another name is no copy; the version; 1 where the file exists and 0 where it was removed; a line
// break; the file's bytes.
function encode(name, bytes, version) {
  const body = `${version} ${bytes === null ? 0 : 1}\n${bytes === null ? '' : asCharacters(bytes)}`;
  return `${crc32(name + body)} ${body}`;
}

// { bytes, version } of a copy's text, or null where it is none.
function decode(name, text) {
  const found = /^([0-9a-f]{8}) ((\d{1,16}) ([01])\n)/.exec(text);
  if (!found) return null;
  const body = text.slice(9);
  const version = Number(found[3]);
  if (!Number.isSafeInteger(version) || crc32(name + body) !== found[1]) return null;
  if (found[4] === '0') return body.length === found[2].length ? { bytes: null, version } : null;
  const bytes = asBytes(body.slice(found[2].length));
  return bytes && { bytes, version };
}

// The record as the earlier builds kept it: JSON of its version and its bytes one character each.
function decodeEarlier(text) {
  const kept = JSON.parse(text);
  if (!kept || typeof kept.text !== 'string' || !Number.isSafeInteger(kept.version) || kept.version < 0) return null;
  const bytes = asBytes(kept.text);
  return bytes && { bytes, version: kept.version };
}

// A browser that refuses the page its local storage throws at the first touch of it.
function storage() {
  try {
    return window.localStorage;
  } catch (e) {
    console.warn('armcoach: no local storage; a change made just before the page goes may be lost', e);
    return null;
  }
}

// { keep(name, bytes, version), kept(), forget(name) }: keep writes a file's copy (bytes null where the file was removed)
// before it returns; one that local storage refuses (full, as a record too large for it is) leaves the copy
// before it, and is said once a file until a write of it is kept again. kept() is a Map of name to
// { bytes, version } of every copy under `prefix` that reads whole; only the files' copies count the earlier
// builds' copy of the record among them.
export function createLocalCopies(prefix = FILES) {
  const local = storage();
  const refused = new Set();
  const earlier = prefix === FILES ? EARLIER : null;

  function keep(name, bytes, version) {
    if (local === null) return;
    try {
      local.setItem(prefix + name, encode(name, bytes, version));
      if (earlier !== null && name === RECORD) local.removeItem(earlier);
      refused.delete(name);
    } catch (e) {
      if (refused.has(name)) return;
      refused.add(name);
      console.warn(`armcoach: local storage refuses the copy of ${name}; the database keeps it`, e);
    }
  }

  function kept() {
    const copies = new Map();
    if (local === null) return copies;
    const take = (name, read) => {
      try {
        const copy = read();
        if (copy === null) throw new Error('it does not read whole');
        if (!copies.has(name) || copy.version > copies.get(name).version) copies.set(name, copy);
      } catch (e) {
        console.warn(`armcoach: the copy of ${name} in local storage counts for nothing`, e);
      }
    };
    try {
      const keys = Array.from({ length: local.length }, (_, i) => local.key(i));
      for (const key of keys) {
        if (key?.startsWith(prefix)) {
          const name = key.slice(prefix.length);
          take(name, () => decode(name, local.getItem(key)));
        }
      }
      if (earlier !== null && local.getItem(earlier) !== null) take(RECORD, () => decodeEarlier(local.getItem(earlier)));
    } catch (e) {
      console.warn('armcoach: local storage cannot be read; its copies count for nothing', e);
    }
    return copies;
  }

  function forget(name) {
    try {
      local?.removeItem(prefix + name);
    } catch (e) {
      console.warn(`armcoach: the copy of ${name} in local storage stays`, e);
    }
  }

  return { keep, kept, forget };
}
