// The project's server as a stranger meets it: paths that climb out of the site or through a link out of
// it, bytes no path holds, methods that change things, a Host that is not its address, and the security
// headers on what it serves. Raw HTTP, so that nothing on the way mends a request before the server sees it.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtemp, mkdir, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { CONTENT_POLICY, startServer } from '../../platform/web/serve.mjs';

let folder;
let site;
let served;

before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'armcoach-serve-'));
  site = join(folder, 'site');
  await mkdir(join(site, 'icons'), { recursive: true });
  await writeFile(join(site, 'index.html'), '<!doctype html><title>site</title>\n');
  await writeFile(join(site, 'icons', 'a.png'), 'png');
  await writeFile(join(folder, 'secret.txt'), 'not for the web\n');
  await symlink(join(folder, 'secret.txt'), join(site, 'out.txt'));
  await symlink(folder, join(site, 'up'));
  await symlink('icons/a.png', join(site, 'inside.png'));
  served = await startServer({ root: site, port: 0 });
});

after(async () => {
  await served.close();
  await rm(folder, { recursive: true, force: true });
});

// One request exactly as written, with the answer's status line, headers and body.
function raw(lines) {
  const { port } = served.server.address();
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(`${lines.join('\r\n')}\r\n\r\n`));
    let text = '';
    socket.setEncoding('latin1');
    socket.on('data', (chunk) => { text += chunk; });
    socket.on('error', fail);
    socket.on('close', () => {
      const [head, ...body] = text.split('\r\n\r\n');
      const [status, ...headers] = head.split('\r\n');
      done({
        status: Number(status.split(' ')[1]),
        headers: Object.fromEntries(headers.map((h) => [h.slice(0, h.indexOf(':')).toLowerCase(), h.slice(h.indexOf(':') + 1).trim()])),
        body: body.join('\r\n\r\n'),
      });
    });
  });
}

const hostLine = () => `Host: 127.0.0.1:${served.server.address().port}`;
const get = (path, extra = []) => raw([`GET ${path} HTTP/1.1`, hostLine(), 'Connection: close', ...extra]);

test('a path that climbs out of the site or holds what no path may serves nothing: a bad request', async () => {
  const cases = [
    ['/..%2fsecret.txt', 400],
    ['/..%2f..%2fetc%2fpasswd', 400],
    ['/icons/..%2f..%2fsecret.txt', 400],
    ['/%00', 400],
    ['/index.html%00.png', 400],
    ['/%E0%A4%A', 400],
    ['/%zz', 400],
    ['/..%5csecret.txt', 400],
    [`/${'a'.repeat(5000)}`, 400],
    // Dots a URL spells out plainly are resolved by the URL's own rules, which stop at the site's root.
    ['/../secret.txt', 404],
    ['http://elsewhere/index.html', 400],
  ];
  for (const [path, status] of cases) {
    const answer = await get(path);
    assert.equal(answer.status, status, path);
    assert.doesNotMatch(answer.body, /not for the web|<title>/, path);
  }
});

test('a link out of the site serves nothing, a link inside it serves its file', async () => {
  for (const path of ['/out.txt', '/up/secret.txt']) {
    const answer = await get(path);
    assert.equal(answer.status, 404, path);
    assert.doesNotMatch(answer.body, /not for the web|<title>/, path);
  }
  const inside = await get('/inside.png');
  assert.equal(inside.status, 200);
  assert.equal(inside.body, 'png');
});

test('only GET and HEAD are answered', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
    const answer = await raw([`${method} /index.html HTTP/1.1`, hostLine(), 'Content-Length: 2', 'Connection: close', '', 'hi']);
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD');
    assert.doesNotMatch(answer.body, /<title>/, method);
  }
  const head = await raw(['HEAD /index.html HTTP/1.1', hostLine(), 'Connection: close']);
  assert.equal(head.status, 200);
  assert.equal(head.body, '');
});

test('a Host that is not the address served gets nothing: a rebound DNS name reaches no file', async () => {
  const { port } = served.server.address();
  for (const host of [`evil.example:${port}`, 'evil.example', `127.0.0.1:${port + 1}`, `127.0.0.1.evil.example:${port}`]) {
    const answer = await raw(['GET /index.html HTTP/1.1', `Host: ${host}`, 'Connection: close']);
    assert.equal(answer.status, 421, host);
    assert.doesNotMatch(answer.body, /<title>/, host);
  }
  const missing = await raw(['GET /index.html HTTP/1.0']);
  assert.equal(missing.status, 421);
  for (const host of [`127.0.0.1:${port}`, `localhost:${port}`, `LOCALHOST:${port}`]) {
    assert.equal((await raw(['GET / HTTP/1.1', `Host: ${host}`, 'Connection: close'])).status, 200, host);
  }
});

test('every answer carries the content policy and the security headers, and the page the same policy', async () => {
  for (const path of ['/', '/icons/a.png', '/missing.js', '/%00']) {
    const { headers } = await get(path);
    assert.equal(headers['content-security-policy'], `${CONTENT_POLICY}; frame-ancestors 'none'`, path);
    assert.equal(headers['x-content-type-options'], 'nosniff', path);
    assert.equal(headers['referrer-policy'], 'no-referrer', path);
    assert.equal(headers['cross-origin-opener-policy'], 'same-origin', path);
  }
  assert.match(CONTENT_POLICY, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
  assert.doesNotMatch(CONTENT_POLICY, /unsafe-inline|'unsafe-eval'/);
  const page = await readFile(new URL('../../platform/web/site/index.html', import.meta.url), 'utf8');
  const meta = page.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
  assert.ok(meta, 'the page carries its policy');
  assert.equal(meta[1], CONTENT_POLICY);
  assert.doesNotMatch(page, /<script(?![^>]*\bsrc=)|\sstyle=|\son[a-z]+=/i, 'no inline script, style attribute or handler');
  // An inline style block is allowed by its digest alone, so each one's must be in the policy.
  for (const [, style] of page.matchAll(/<style>([\s\S]*?)<\/style>/g)) {
    const digest = createHash('sha256').update(style).digest('base64');
    assert.ok(CONTENT_POLICY.includes(`'sha256-${digest}'`), `the policy allows the style block whose digest is ${digest}`);
  }
});

test('a file comes as small as the client takes it: brotli before gzip, whole without either, a picture as it is', async () => {
  const big = `<!doctype html><title>site</title>\n${'<p>the same words again and again</p>\n'.repeat(200)}`;
  await writeFile(join(site, 'big.html'), big);
  const cases = [
    { accepts: 'gzip, deflate, br, zstd', path: '/big.html', encoding: 'br', decode: brotliDecompressSync },
    { accepts: 'gzip, deflate', path: '/big.html', encoding: 'gzip', decode: gunzipSync },
    { accepts: '', path: '/big.html', encoding: undefined, decode: (bytes) => bytes },
    { accepts: 'gzip, br', path: '/icons/a.png', encoding: undefined, decode: (bytes) => bytes },
  ];
  for (const { accepts, path, encoding, decode } of cases) {
    // Twice, so that a body the server keeps made is the same as the first.
    for (const round of [1, 2]) {
      const { status, headers, body } = await get(path, accepts ? [`Accept-Encoding: ${accepts}`] : []);
      const what = `${path} for "${accepts}", round ${round}`;
      assert.equal(status, 200, what);
      assert.equal(headers['content-encoding'], encoding, what);
      const bytes = Buffer.from(body, 'latin1');
      assert.equal(Number(headers['content-length']), bytes.length, what);
      assert.equal(decode(bytes).toString(), await readFile(join(site, path), 'utf8'), what);
      if (encoding) assert.ok(bytes.length < big.length / 10, what);
    }
  }
  // A file changed is served as it is now, not as its body made before.
  await writeFile(join(site, 'big.html'), `${big}<p>and more</p>\n`);
  const { body } = await get('/big.html', ['Accept-Encoding: br']);
  assert.match(brotliDecompressSync(Buffer.from(body, 'latin1')).toString(), /and more/);
});

test("a page's head preloads come as its Link header, as the page says them, and nothing else does", async () => {
  await writeFile(join(site, 'preloads.html'), [
    '<!doctype html><html><head><title>site</title>',
    '<link rel="icon" href="data:,">',
    '<link rel="preload" href="app.wasm" as="fetch" type="application/wasm" crossorigin>',
    '<link rel="stylesheet" href="app.css">',
    '<link rel="modulepreload" href="app.js">',
    '<link rel="preload" href="art.dark/menu.txt" as="fetch" crossorigin media="(prefers-color-scheme: dark)">',
    '</head><body>',
    // One the body names, which the browser finds as it parses the page, not before.
    '<link rel="preload" href="late.woff2" as="font" crossorigin>',
    '</body></html>',
  ].join('\n'));
  const cases = [
    ['/preloads.html', [
      '<app.wasm>; rel=preload; as="fetch"; type="application/wasm"; crossorigin',
      '<app.js>; rel=modulepreload',
      '<art.dark/menu.txt>; rel=preload; as="fetch"; media="(prefers-color-scheme: dark)"; crossorigin',
    ].join(', ')],
    ['/index.html', undefined],
    ['/icons/a.png', undefined],
  ];
  for (const [path, link] of cases) {
    assert.equal((await get(path)).headers.link, link, path);
    // A page the browser has already is answered with its preloads too, which it asks for again.
    const tag = (await get(path)).headers.etag;
    const again = await get(path, [`If-None-Match: ${tag}`]);
    assert.equal(again.status, 304, path);
    assert.equal(again.headers.link, link, `${path}, not modified`);
  }
});

test('the served page answers a plain client as before', async () => {
  const body = await new Promise((done, fail) => {
    request(served.url, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => done(text));
    }).on('error', fail).end();
  });
  assert.match(body, /<title>site<\/title>/);
});
