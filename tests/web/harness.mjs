// What the browser tests share: a static server over the browser build, Debian's
// Chromium through puppeteer-core, PNG snaps read back as palette numbers, and
// linework-replay runs of the same input.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.LINEWORK_CHROMIUM || '/usr/bin/chromium';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves `dir` on 127.0.0.1 at a free port; resolves with the server and its URL.
export function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () =>
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

// Chromium as root in a closed network: no sandbox, no GPU, nothing fetched behind
// our back, a fresh profile every time. Throws when the browser cannot start.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--window-size=1400,1100'],
  });
  browser.profile = profile;
  return browser;
}

export async function close(browser) {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

// An 8-bit indexed PNG (as linework-replay writes snaps) as one palette number a pixel.
export function readIndexedPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8;
  let width = 0, height = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error(`${file}: not an 8-bit indexed PNG`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const pixels = new Uint8Array(width * height);
  let previous = new Uint8Array(width);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (width + 1)];
    const row = raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    const out = new Uint8Array(width);
    for (let x = 0; x < width; ++x) {
      const a = x > 0 ? out[x - 1] : 0, b = previous[x], c = x > 0 ? previous[x - 1] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[x] = (row[x] + predictor) & 255;
    }
    pixels.set(out, y * width);
    previous = out;
  }
  return { width, height, pixels };
}

// The first differing pixel of two 640 x 480 screens, or null when they are equal.
export function firstDifference(expected, actual) {
  for (let i = 0; i < 640 * 480; ++i) {
    if (expected[i] !== actual[i]) return { x: i % 640, y: Math.floor(i / 640), expected: expected[i], actual: actual[i] };
  }
  return null;
}

// Runs linework-replay on `tape` in `dir` (by default a fresh folder) with the data
// files copied in; returns the folder.
export function replay(buildDir, tape, dir = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-replay-'))) {
  for (const name of fs.readdirSync(path.join(buildDir, 'data'))) {
    fs.copyFileSync(path.join(buildDir, 'data', name), path.join(dir, name));
  }
  fs.writeFileSync(path.join(dir, 'session.tape'), tape);
  execFileSync(path.join(buildDir, 'linework-replay'), ['session.tape', '--dir', '.'], { cwd: dir, stdio: 'pipe' });
  return dir;
}
