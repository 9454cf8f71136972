// Serves the web build's directory on 127.0.0.1: `node web/serve.js DIR [PORT]` for a
// person to play (make web-serve), and serve() for the browser test.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Resolves with the listening server; port 0 takes a free one.
function serve(root, port) {
  const base = path.resolve(root);
  const server = http.createServer(function(req, res) {
    let name = '';
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      // A malformed escape: thrown here it would end the server.
      res.writeHead(400);
      res.end();
      return;
    }
    if (name === '/') name = '/index.html';
    const file = path.join(base, path.normalize(name));
    // A NUL in the name makes fs throw rather than report.
    if (!file.startsWith(base + path.sep) || file.includes('\0') || !(path.extname(file) in types)) {
      res.writeHead(404);
      res.end();
      return;
    }
    fs.readFile(file, function(error, data) {
      if (error) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, {'Content-Type': types[path.extname(file)], 'Content-Length': data.length,
                          'Cache-Control': 'no-cache'});
      res.end(data);
    });
  });
  return new Promise(function(resolve, reject) {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', function() { resolve(server); });
  });
}

module.exports = {serve};

if (require.main === module) {
  const root = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8018);
  serve(root, port).then(function(server) {
    console.log('Zendrilo is served at http://127.0.0.1:' + server.address().port + '/ (Ctrl+C ends)');
  }, function(error) {
    console.error('zendrilo: cannot serve on port ' + port + ': ' + error.message);
    process.exit(1);
  });
}
