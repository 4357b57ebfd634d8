// Serves a folder of static files (the browser build) over HTTP: `node web/serve.mjs DIR [--port N]
// [--host ADDRESS]`, each file as its .br or .gz copy beside it where the browser takes that encoding. Also
// imported by the browser test, which starts and stops it.
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.json': 'application/json',
};

// The file to send for `file`: its brotli or gzip copy beside it (web/compress.mjs) where the browser takes
// that encoding, else the file itself.
function precompressed(file, accepted = '') {
  const takes = (name) => accepted.split(',').some((part) => {
    const [coding, ...rest] = part.trim().split(';');
    return coding.trim() === name && !rest.some((param) => /^\s*q=0(\.0*)?\s*$/.test(param));
  });
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (takes(encoding)) {
      try {
        statSync(file + suffix);
        return { sent: file + suffix, encoding };
      } catch {
        // no such copy: try the next
      }
    }
  }
  return { sent: file, encoding: null };
}

// Starts serving `folder`; resolves to the listening server once it listens. `firstScript` (the browser
// test's, for an engine whose driver has no console events) is put first in every page's <head>.
export function serve(folder, { port = 8080, host = '127.0.0.1', firstScript = '' } = {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) {
        file = join(file, 'index.html');
      }
      const type = types[extname(file)] || 'application/octet-stream';
      // Always asked again, so that a new build is seen on the next visit (the service worker caches).
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
      if (firstScript && extname(file) === '.html') {
        const page = readFileSync(file, 'utf8').replace('<head>', `<head><script>${firstScript}</script>`);
        response.writeHead(200, { ...headers, 'Content-Length': Buffer.byteLength(page) });
        response.end(request.method === 'HEAD' ? undefined : page);
        return;
      }
      const { sent, encoding } = precompressed(file, request.headers['accept-encoding']);
      if (encoding) {
        Object.assign(headers, { 'Content-Encoding': encoding, Vary: 'Accept-Encoding' });
      }
      response.writeHead(200, { ...headers, 'Content-Length': statSync(sent).size });
      if (request.method === 'HEAD') {
        response.end();
      } else {
        createReadStream(sent).pipe(response);
      }
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
  const folder = args.find((arg, i) => !arg.startsWith('--') && !['--port', '--host'].includes(args[i - 1]));
  const port = Number(option('--port', 8080));
  const host = option('--host', '127.0.0.1');
  try {
    statSync(join(folder || '', 'index.html'));
  } catch {
    console.error(`serve: ${folder || '(no folder given)'} has no index.html`);
    process.exit(2);
  }
  serve(folder, { port, host }).then(() => {
    const shown = host === '0.0.0.0' ? 'this machine\'s address' : host;
    console.log(`serve: Clawline at http://${host === '0.0.0.0' ? '<' + shown + '>' : host}:${port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
}
