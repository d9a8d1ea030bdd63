// A static server for the site folder, on the loopback address only: the right types for WebAssembly
// and the manifest, brotli (else gzip) where it helps, as a static host sends them, and revalidation (ETag,
// no-cache) so a new build is seen at once. It serves only files inside the site once links are followed,
// only to GET and HEAD, only to a Host that names the address it serves (so a rebound DNS name reaches
// nothing), with the page's content policy and the other security headers on every answer, and a page's
// preloads as a Link header.
// `node serve.mjs SITE [PORT]` serves until stopped; the tests and benchmarks import startServer and read how
// many bytes each file cost.
import { createHash } from 'node:crypto';
import { readFile, realpath } from 'node:fs/promises';
import { createServer, STATUS_CODES } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.ini': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.wav': 'audio/wav',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.webmanifest', '.json', '.ini', '.wav', '.svg', '.txt']);

// The page's policy, which index.html carries as a meta tag too: scripts, styles and the rest from the site
// only, no inline script, WebAssembly compiled but no eval, the chart's picture from a blob, the splash's
// emblem from a data: URL in the page. The one inline
// style is the splash's, drawn with the page's first bytes, allowed by its digest alone (a change to it
// needs its new digest here and in the page). The header adds what a meta tag cannot say: no framing.
export const CONTENT_POLICY = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self' 'sha256-flvXSc1nX0VR5BTLKa9B30NivhQEQ+5rCt7t2koFSxI='",
  "img-src 'self' blob: data:",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
const SECURITY_HEADERS = {
  'Content-Security-Policy': `${CONTENT_POLICY}; frame-ancestors 'none'`,
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
};
// A file's body in each encoding, made at its best compression, as a static host has it made ahead: brotli's
// is slow to make (half a second for the wasm), so each is made once for the content the tag names, off the
// server's own thread.
const ENCODERS = {
  br: (data) => promisify(brotliCompress)(data, {
    params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: data.length },
  }),
  gzip: (data) => promisify(gzip)(data, { level: 9 }),
};

// The encoding a request accepts that the server sends, the smaller first; null for none.
const encodingFor = (accepted = '') => Object.keys(ENCODERS).find((name) => new RegExp(`\\b${name}\\b`).test(accepted)) ?? null;

// The files a page asks for at once (its head's preload and modulepreload links), as a Link header: the
// browser asks for them as soon as the page's headers come, before it has parsed the page, which on a slow
// phone is tens of milliseconds later. Each keeps what the page's link says of it (its kind, type and media,
// and whether it is asked for as the page's scripts ask).
export function preloadsOf(html) {
  const end = html.search(/<\/head>/i);
  const head = end < 0 ? html : html.slice(0, end);
  const links = [];
  for (const [tag] of head.matchAll(/<link\b[^>]*>/gi)) {
    const attributes = new Map([...tag.slice(5).matchAll(/([a-z-]+)(?:\s*=\s*"([^"]*)")?/gi)]
      .map(([, name, value]) => [name.toLowerCase(), value ?? '']));
    const rel = attributes.get('rel');
    if ((rel !== 'preload' && rel !== 'modulepreload') || !attributes.get('href')) continue;
    const params = [`<${attributes.get('href')}>`, `rel=${rel}`];
    for (const name of ['as', 'type', 'media']) {
      if (attributes.get(name)) params.push(`${name}="${attributes.get(name)}"`);
    }
    if (attributes.has('crossorigin')) params.push('crossorigin');
    links.push(params.join('; '));
  }
  return links.join(', ');
}

// Far longer than any path of the site, short enough that no path is a burden to decode.
const LONGEST_PATH = 1024;

const refuse = (res, status, extra = {}) => {
  res.writeHead(status, { ...SECURITY_HEADERS, 'Content-Type': 'text/plain; charset=utf-8', ...extra });
  res.end(`${STATUS_CODES[status].toLowerCase()}\n`);
};

// The site's path a request names, or why it names none: a path that is too long, does not decode, holds a
// NUL or climbs out with a `..` step is a bad request.
function sitePath(url) {
  if (!url.startsWith('/') || url.length > LONGEST_PATH) return { status: 400 };
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return { status: 400 };
  }
  if (path.includes('\0') || path.includes('\\') || path.split('/').includes('..')) return { status: 400 };
  return { path };
}

// Resolves as the server listens. `sent` counts the body bytes sent per path since the last reset().
export function startServer({ root, port = 8000, host = '127.0.0.1' }) {
  const base = resolve(root);
  const sent = new Map();
  const encoded = new Map(); // file -> { tag, bodies: encoding -> promise of body } of its content last served
  // The Host names this server answers to, known once it listens: its address, and localhost for loopback.
  let hosts = new Set();
  const server = createServer(async (req, res) => {
    try {
      if (!hosts.has(String(req.headers.host).toLowerCase())) return refuse(res, 421);
      if (req.method !== 'GET' && req.method !== 'HEAD') return refuse(res, 405, { Allow: 'GET, HEAD' });
      const { path, status } = sitePath(req.url);
      if (status) return refuse(res, status);
      const named = resolve(base, `.${path.endsWith('/') ? `${path}index.html` : path}`);
      // Nothing outside the site folder, whatever the path or a link in the site says.
      const [site, file] = await Promise.all([realpath(base), realpath(named)]);
      if (file !== site && !file.startsWith(site + sep)) return refuse(res, 404);
      const data = await readFile(file);
      const type = extname(named);
      const tag = `"${createHash('sha1').update(data).digest('hex')}"`;
      const headers = {
        ...SECURITY_HEADERS,
        'Content-Type': TYPES[type] || 'application/octet-stream',
        ETag: tag,
        'Cache-Control': 'no-cache',
      };
      const preloads = type === '.html' ? preloadsOf(data.toString('utf8')) : '';
      if (preloads !== '') headers.Link = preloads;
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, headers).end();
        sent.set(path, (sent.get(path) || 0));
        return undefined;
      }
      let body = data;
      const encoding = COMPRESSED.has(type) ? encodingFor(req.headers['accept-encoding']) : null;
      if (encoding) {
        if (encoded.get(file)?.tag !== tag) encoded.set(file, { tag, bodies: new Map() });
        const { bodies } = encoded.get(file);
        if (!bodies.has(encoding)) {
          // One that failed is made again at the next request.
          bodies.set(encoding, ENCODERS[encoding](data).catch((e) => {
            bodies.delete(encoding);
            throw e;
          }));
        }
        body = await bodies.get(encoding);
        headers['Content-Encoding'] = encoding;
        headers.Vary = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
      sent.set(path, (sent.get(path) || 0) + body.length);
      return undefined;
    } catch (e) {
      return refuse(res, ['ENOENT', 'EISDIR', 'ENOTDIR', 'ELOOP', 'ENAMETOOLONG'].includes(e.code) ? 404 : 500);
    }
  });
  // A bad request the HTTP parser itself refuses gets its 400 with nothing of the site.
  server.on('clientError', (e, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const address = server.address();
      const names = [host, ...(/^127\.|^::1$/.test(host) ? ['localhost'] : [])];
      hosts = new Set(names.map((name) => `${name.includes(':') ? `[${name}]` : name}:${address.port}`));
      done({
        server,
        url: `http://${host}:${address.port}/`,
        sent,
        reset: () => sent.clear(),
        close: () => new Promise((closed) => { server.closeAllConnections(); server.close(closed); }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await startServer({ root, port: port ? Number(port) : 8000 });
  console.log(`armcoach is served on ${url} (Ctrl-C stops it)`);
}
