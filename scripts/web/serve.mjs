// Serves the browser build (build-web/) on 127.0.0.1: the page's own files only, with their MIME
// types, compressed when the browser takes gzip. node serve.mjs [FOLDER] [PORT] (port 0: any free
// one); prints the address on its first line.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {gzipSync} from 'node:zlib';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
const port = Number(process.argv[3] ?? process.env.ZR_WEB_PORT ?? 8040);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: the port "${process.argv[3] ?? process.env.ZR_WEB_PORT}" is not a number from 0 to 65535`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// The page's files by their address; nothing else in the build folder is ever sent.
const pageFiles = new Set(['index.html', 'page.js', 'sw.js', 'manifest.webmanifest', 'zadarevu.js', 'zadarevu.wasm',
  'zadarevu.data', 'icons/icon-64.png', 'icons/icon-192.png', 'icons/icon-256.png', 'icons/icon-512.png']);
const compressed = new Map();  // name → the file's bytes when last compressed, and their gzip

// Pictures are compressed already; the program, its data and the page's text shrink. A file is
// compressed again only when it changed (a rebuild while serving).
const shrinks = (name) => !name.endsWith('.png');
function gzipOf(name, body) {
  const cached = compressed.get(name);
  if (!cached || !cached.source.equals(body)) compressed.set(name, {source: body, gzip: gzipSync(body, {level: 9})});
  return compressed.get(name).gzip;
}

async function answer(request, response) {
  const url = new URL(request.url, 'http://127.0.0.1');
  let name = decodeURIComponent(url.pathname).replace(/^\/+/, '');
  if (name === '') name = 'index.html';
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {'Allow': 'GET, HEAD'}).end();
    return;
  }
  if (!pageFiles.has(name)) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  let body;
  try {
    body = await readFile(path.join(folder, name));
  } catch {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not built\n');
    return;
  }
  const headers = {'Content-Type': types[path.extname(name)], 'Cache-Control': 'no-cache'};
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && shrinks(name)) {
    body = gzipOf(name, body);
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const server = createServer((request, response) => {
  answer(request, response).catch((error) => {
    console.error(`serve: ${request.url}: ${error.message}`);
    if (!response.headersSent) response.writeHead(500).end();
  });
});
// Compressing the program and its data takes a second or so: done before the first visitor
// comes, not while the page waits for them.
for (const name of pageFiles) {
  if (!shrinks(name)) continue;
  try {
    gzipOf(name, await readFile(path.join(folder, name)));
  } catch {
    // not built yet: compressed at its first request
  }
}
server.listen(port, '127.0.0.1', () => {
  console.log(`web: serving ${folder} at http://127.0.0.1:${server.address().port}/`);
});
