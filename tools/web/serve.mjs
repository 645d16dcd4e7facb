// A static file server for the browser build, on localhost only.
//   node tools/web/serve.mjs SITE [PORT]
// Also imported by the browser tests, which add a folder of replays. A file with a gzip copy
// beside it (FILE.gz, written by the build) goes compressed to a browser that takes gzip. Every
// answer carries an ETag and Last-Modified, and a request that names them gets 304 when the file
// is unchanged: the browser asks again each time (no-cache), and downloads only what changed.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
  '.input': 'text/plain; charset=utf-8',
};

// mounts: { '/': folder, '/replays/': folder, ... }; the longest matching prefix serves.
export function serve(mounts, port = 0) {
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  const server = createServer((request, response) => {
    const fail = (code) => {
      response.writeHead(code, { 'Content-Type': 'text/plain' });
      response.end(`${code}\n`);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      return fail(405);
    }
    let wanted;
    try {
      wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      return fail(400);
    }
    if (wanted.endsWith('/')) {
      wanted += 'index.html';
    }
    const prefix = prefixes.find((p) => wanted.startsWith(p));
    if (!prefix) {
      return fail(404);
    }
    const root = path.resolve(mounts[prefix]);
    const file = path.resolve(root, '.' + path.posix.normalize('/' + wanted.slice(prefix.length)));
    // Nothing outside the served folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      return fail(403);
    }
    let info;
    try {
      info = statSync(file);
      if (!info.isFile()) {
        return fail(404);
      }
    } catch {
      return fail(404);
    }
    let sent = file;
    let sentInfo = info;
    const gzipped = `${file}.gz`;
    if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      try {
        const zipped = statSync(gzipped);
        // A copy older than its file is stale: the file goes as it is.
        if (zipped.isFile() && zipped.mtimeMs >= info.mtimeMs) {
          sent = gzipped;
          sentInfo = zipped;
        }
      } catch {}
    }
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${sent === file ? '' : '-gz'}"`;
    const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
    const headers = {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': tag,
      'Last-Modified': modified.toUTCString(),
      'Vary': 'Accept-Encoding',
    };
    if (sent !== file) {
      headers['Content-Encoding'] = 'gzip';
    }
    const asked = request.headers['if-none-match'];
    const since = Date.parse(request.headers['if-modified-since'] ?? '');
    const unchanged = asked !== undefined ?
      asked.split(',').some((t) => t.trim().replace(/^W\//, '') === tag) :
      !Number.isNaN(since) && modified.getTime() <= since;
    for (const [name, value] of Object.entries(headers)) {
      response.setHeader(name, value);
    }
    if (unchanged) {
      response.writeHead(304);
      return response.end();
    }
    response.setHeader('Content-Length', sentInfo.size);
    response.writeHead(200);
    if (request.method === 'HEAD') {
      return response.end();
    }
    createReadStream(sent).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2];
  const port = Number(process.argv[3] ?? 8080);
  const server = await serve({ '/': site }, port);
  console.log(`Dewfall is served at http://localhost:${server.address().port}/ (Ctrl+C stops)`);
}
