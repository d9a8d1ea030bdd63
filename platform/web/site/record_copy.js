// The second copy of the record, kept apart from the IndexedDB database: a browser killed while it writes may
// find its database damaged at the next start and delete it whole, record and all, or keep only an earlier
// version of the record. Each version is written to the copy as the database is asked to keep it, and at the
// next start the newer of the two is the record. Where the browser can replace a file of the origin's own
// whole, the copy is such a file, which is on disk once its write resolves; elsewhere it is in local
// storage, which a browser may put on disk only some seconds after the write.

const NAME = 'armcoach-record-copy';

// The copy's bytes: its version (8 bytes, little-endian), 1 where the record exists and 0 where it was
// removed, then the record's bytes as they are, so a damaged record is kept as it is.
function encode(bytes, version) {
  const data = bytes === null ? new Uint8Array(0) : typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes;
  const out = new Uint8Array(9 + data.length);
  new DataView(out.buffer).setBigUint64(0, BigInt(version), true);
  out[8] = bytes === null ? 0 : 1;
  out.set(data, 9);
  return out;
}

// The copy a file holds, or null where it is too short to be one.
function decode(buffer) {
  if (buffer.byteLength < 9) return null;
  const version = Number(new DataView(buffer).getBigUint64(0, true));
  const data = new Uint8Array(buffer, 9);
  return { bytes: new Uint8Array(buffer, 8, 1)[0] === 1 ? data.slice() : null, version };
}

function privateFile() {
  const root = () => navigator.storage.getDirectory();
  return {
    async keep(bytes, version) {
      const out = await (await (await root()).getFileHandle(NAME, { create: true })).createWritable();
      try {
        await out.write(encode(bytes, version));
        await out.close();
      } catch (e) {
        // The file keeps the copy before this one.
        await out.abort().catch(() => {});
        throw e;
      }
    },
    async kept() {
      let handle;
      try {
        handle = await (await root()).getFileHandle(NAME);
      } catch (e) {
        if (e.name === 'NotFoundError') return null;
        throw e;
      }
      return decode(await (await handle.getFile()).arrayBuffer());
    },
  };
}

const newer = (a, b) => (a === null || (b !== null && b.version > a.version) ? b : a);

// In local storage, as the page's first builds kept it: the version and the bytes one character each.
const localCopy = {
  async keep(bytes, version) {
    if (bytes === null) {
      localStorage.removeItem(NAME);
      return;
    }
    const data = typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes;
    let text = '';
    for (let at = 0; at < data.length; at += 8192) text += String.fromCharCode(...data.subarray(at, at + 8192));
    localStorage.setItem(NAME, JSON.stringify({ version, text }));
  },
  async kept() {
    const kept = JSON.parse(localStorage.getItem(NAME));
    if (!kept || typeof kept.text !== 'string' || !Number.isSafeInteger(kept.version)) return null;
    return { bytes: Uint8Array.from(kept.text, (c) => c.charCodeAt(0)), version: kept.version };
  },
};

const wholeFiles = typeof FileSystemFileHandle === 'function' &&
  'createWritable' in FileSystemFileHandle.prototype && typeof navigator.storage?.getDirectory === 'function';

// { keep(bytes, version), kept() }: bytes null where the record was removed; kept() is null where no copy is.
// Each returns a promise, rejected where the copy cannot be written or read.
export function createRecordCopy() {
  if (!wholeFiles) return localCopy;
  const file = privateFile();
  return {
    keep: file.keep,
    // A copy an older build left in local storage counts until the file holds a newer one.
    kept: async () => newer(await file.kept(), await localCopy.kept().catch(() => null)),
  };
}
