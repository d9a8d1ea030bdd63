// A static server for the site folder, on the loopback address only: the right types for WebAssembly
// and the manifest, gzip where it helps, and revalidation (ETag, no-cache) so a new build is seen at
// once. `node serve.mjs SITE [PORT]` serves until stopped; the tests and benchmarks import startServer
// and read how many bytes each file cost.
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.ini': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.woff2': 'font/woff2',
  '.wav': 'audio/wav',
};
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.webmanifest', '.json', '.ini', '.wav']);

// Resolves as the server listens. `sent` counts the body bytes sent per path since the last reset().
export function startServer({ root, port = 8000, host = '127.0.0.1' }) {
  const base = resolve(root);
  const sent = new Map();
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      const file = resolve(base, `.${path.endsWith('/') ? `${path}index.html` : path}`);
      // Nothing outside the site folder, whatever the path says.
      if (file !== base && !file.startsWith(base + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      const data = await readFile(file);
      const type = extname(file);
      const tag = `"${createHash('sha1').update(data).digest('hex')}"`;
      const headers = { 'Content-Type': TYPES[type] || 'application/octet-stream', ETag: tag, 'Cache-Control': 'no-cache' };
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, headers).end();
        sent.set(path, (sent.get(path) || 0));
        return;
      }
      let body = data;
      if (COMPRESSED.has(type) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = gzipSync(data, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
      sent.set(path, (sent.get(path) || 0) + body.length);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const address = server.address();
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
