// Serves the web build's site directory on 127.0.0.1: `node web/serve.js DIR [PORT]` for a
// person to play (make web-serve), and serve() for the browser test. Only GET and HEAD, only
// regular files inside DIR (no link leading out of it, no FIFO or device), with their length,
// an ETag and Last-Modified for a 304 on the next visit, and gzip for text, the wasm and the
// data. A file is streamed as it is read; a gzipped one is made once a version and kept.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const compressed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);

function answer(res, status, headers) {
  res.writeHead(status, Object.assign({'Content-Length': 0}, headers || {}));
  res.end();
}

// The file opened, without following it anywhere it should not lead and never waiting on a
// FIFO, with its stat; null when it is not a regular file inside the root. The caller closes
// the handle.
async function openInside(root, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (e) {
    return null;
  }
  if (!real.startsWith(root + path.sep)) return null;
  let handle;
  try {
    handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW);
  } catch (e) {
    return null;
  }
  try {
    const stat = await handle.stat();
    if (stat.isFile()) return {handle, stat};
  } catch (e) {
    // Gone meanwhile: no file to serve.
  }
  await handle.close();
  return null;
}

// Resolves with the listening server; port 0 takes a free one.
async function serve(dir, port) {
  const root = await fs.promises.realpath(dir);
  const gzipped = new Map();  // file -> {tag, data}, the last one sent
  const server = http.createServer(async function(req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') return answer(res, 405, {'Allow': 'GET, HEAD'});
    let name = '';
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      // A malformed escape: thrown here it would end the server.
      return answer(res, 400);
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    const type = types[path.extname(file)];
    // A NUL in the name makes fs throw rather than report.
    if (!file.startsWith(root + path.sep) || file.includes('\0') || !type) return answer(res, 404);
    const found = await openInside(root, file).catch(() => null);
    if (!found) return answer(res, 404);
    const {handle, stat} = found;
    let streaming = false;
    try {
      const tag = 'W/"' + stat.size.toString(16) + '-' + Math.floor(stat.mtimeMs).toString(16) + '"';
      const headers = {'Content-Type': type, 'Cache-Control': 'no-cache', 'ETag': tag,
                       'Last-Modified': stat.mtime.toUTCString(), 'Vary': 'Accept-Encoding'};
      const since = Date.parse(req.headers['if-modified-since'] || '');
      const fresh = req.headers['if-none-match'] !== undefined
                        ? req.headers['if-none-match'].split(',').some(t => t.trim() === tag || t.trim() === '*')
                        : since >= Math.floor(stat.mtimeMs / 1000) * 1000;
      if (fresh) return answer(res, 304, headers);
      if (compressed.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        // One gzipped copy a version of the file, made once however many ask for it at once.
        let zipped = gzipped.get(file);
        if (!zipped || zipped.tag !== tag) {
          zipped = {tag, data: handle.readFile().then(data => zlib.gzipSync(data, {level: 9}))};
          gzipped.set(file, zipped);
        }
        let body;
        try {
          body = await zipped.data;
        } catch (e) {
          gzipped.delete(file);
          return answer(res, 500);
        }
        headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = body.length;
        res.writeHead(200, headers);
        return res.end(req.method === 'HEAD' ? undefined : body);
      }
      headers['Content-Length'] = stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD' || stat.size === 0) return res.end();
      // Sent as it is read, never whole in memory; no more than the length the answer gave.
      const stream = handle.createReadStream({start: 0, end: stat.size - 1, autoClose: true});
      streaming = true;
      stream.on('error', () => res.destroy());
      res.on('close', () => stream.destroy());
      stream.pipe(res);
    } finally {
      if (!streaming) await handle.close();
    }
  });
  return new Promise(function(resolve, reject) {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', function() { resolve(server); });
  });
}

module.exports = {serve};

if (require.main === module) {
  const root = process.argv[2] || 'build-web/site';
  const port = Number(process.argv[3] || 8018);
  serve(root, port).then(function(server) {
    console.log('Zendrilo is served at http://127.0.0.1:' + server.address().port + '/ (Ctrl+C ends)');
  }, function(error) {
    console.error('zendrilo: cannot serve on port ' + port + ': ' + error.message);
    process.exit(1);
  });
}
