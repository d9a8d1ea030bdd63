// The second copy of the record, kept apart from the IndexedDB database: a browser killed while it writes may
// find its database damaged at the next start and delete it whole, record and all, or keep only an earlier
// version of the record. Each version is written to the copy as the database is asked to keep it, and at the
// next start the newest of the database's, this one and the one in local storage (local_copy.js) is the
// record. Where the browser can replace a file of the origin's own whole, the copy is such a file, which is on
// disk once its write resolves; elsewhere there is none, and local storage, which a browser may put on disk
// only some seconds after the write, holds the only copy.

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
        // The file keeps the copy before this one; the write's own failure is the one to tell.
        await out.abort().catch((aborting) => console.warn('armcoach: the copy\'s unfinished write stays open', aborting));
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

const wholeFiles = typeof FileSystemFileHandle === 'function' &&
  'createWritable' in FileSystemFileHandle.prototype && typeof navigator.storage?.getDirectory === 'function';

// { keep(bytes, version), kept() }: bytes null where the record was removed; kept() is null where no copy is.
// Each returns a promise, rejected where the copy cannot be written or read.
export function createRecordCopy() {
  return wholeFiles ? privateFile() : { keep: async () => {}, kept: async () => null };
}
