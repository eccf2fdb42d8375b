// What the browser tests share: the page's own server (scripts/serve-web.sh) over the
// page's folder, Debian's Chromium and Firefox ESR through puppeteer-core, PNG snaps
// read back as palette numbers, and linework-replay runs of the same input.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const BUILD = process.env.LINEWORK_BUILD || path.join(ROOT, 'build');
export const DIST = process.env.LINEWORK_DIST || path.join(ROOT, 'dist');

// The browsers every test runs in; LINEWORK_BROWSERS=chromium (or firefox) picks one.
export const BROWSERS = {
  chromium: process.env.LINEWORK_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.LINEWORK_FIREFOX || '/usr/bin/firefox-esr',
};
export const browserNames = (process.env.LINEWORK_BROWSERS || 'chromium,firefox').split(',');

// Serves `dir` with scripts/serve-web.sh at a free port of 127.0.0.1; resolves with
// the server (close() stops it) and its URL.
export function serve(dir = DIST) {
  const server = spawn(path.join(ROOT, 'scripts/serve-web.sh'), ['0', dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: server.stdout });
  return new Promise((resolve, reject) => {
    server.on('exit', code => reject(new Error(`serve-web.sh ended with ${code}`)));
    lines.once('line', line => {
      const url = line.match(/http:\/\/\S+\//);
      if (!url) reject(new Error(`serve-web.sh said: ${line}`));
      server.close = () => new Promise(done => {
        if (server.exitCode !== null || server.signalCode !== null) { done(); return; }
        server.removeAllListeners('exit');
        server.once('exit', () => done());
        server.kill('SIGTERM');
      });
      resolve({ server, url: url[0] });
    });
  });
}

// A browser as root in a closed network: no sandbox, no GPU, nothing fetched behind
// our back, a fresh profile every time. Throws when the browser cannot start.
// `deviceScaleFactor` gives Chromium a screen of that density: its screenshots are
// taken at the screen's own density, whatever density a page emulates.
export async function launch(name = 'chromium', { deviceScaleFactor } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `linework-${name}-`));
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-downloads-'));
  const browser = name === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox', executablePath: BROWSERS.firefox, headless: true, userDataDir: profile,
      extraPrefsFirefox: {
        'network.proxy.type': 0, 'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false, 'toolkit.telemetry.enabled': false,
        'dom.serviceWorkers.testing.enabled': true,
        'browser.download.dir': downloads, 'browser.download.folderList': 2, 'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
      },
    })
    : await puppeteer.launch({
      executablePath: BROWSERS.chromium,
      headless: true,
      userDataDir: profile,
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--window-size=1400,1100',
        ...(deviceScaleFactor ? [`--force-device-scale-factor=${deviceScaleFactor}`] : [])],
    });
  Object.assign(browser, { profile, downloads, name });
  return browser;
}

export async function close(browser) {
  await browser.close();
  for (const dir of [browser.profile, browser.downloads]) fs.rmSync(dir, { recursive: true, force: true });
}

// An 8-bit PNG (grey, RGB, indexed, grey with alpha or RGBA) as its bytes, `channels`
// a pixel.
export function readPng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 1;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('not an 8-bit PNG without interlace');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = new Uint8Array(stride * height);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = new Uint8Array(stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[x - channels] : 0, b = previous[x];
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const c = x >= channels ? previous[x - channels] : 0;
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[x] = (row[x] + predictor) & 255;
    }
    pixels.set(out, y * stride);
    previous = out;
  }
  return { width, height, channels, pixels };
}

// An 8-bit indexed PNG (as linework-replay writes snaps) as one palette number a pixel.
export function readIndexedPng(file) {
  const png = readPng(fs.readFileSync(file));
  if (png.channels !== 1) throw new Error(`${file}: not an 8-bit indexed PNG`);
  return png;
}

// The 16 colours of the screen, as the snaps' palette has them.
const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

// Writes a 640 x 480 screen of palette numbers as an indexed PNG.
export function writeIndexedPng(file, pixels) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), body])) >>> 0, 0);
    return Buffer.concat([head, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(640, 0);
  header.writeUInt32BE(480, 4);
  header.set([8, 3, 0, 0, 0], 8);
  const palette = Buffer.alloc(48);
  PALETTE.forEach((rgb, i) => palette.set([rgb >> 16, (rgb >> 8) & 255, rgb & 255], 3 * i));
  const rows = Buffer.alloc(481 * 640);
  for (let y = 0; y < 480; ++y) rows.set(pixels.subarray(y * 640, (y + 1) * 640), y * 641 + 1);
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header), chunk('PLTE', palette),
    chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0)),
  ]));
}

// Keeps both screens of a failed comparison as PNGs in the system's temporary folder
// and names them, so a failure can be looked at.
export function keepScreens(name, expected, actual) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `linework-${name}-`));
  writeIndexedPng(path.join(dir, 'expected.png'), expected);
  writeIndexedPng(path.join(dir, 'actual.png'), actual);
  return `expected and actual screens in ${dir}`;
}

// Whether two screens differ at most in one 16 x 16 square: the page shows the
// pointer, replay's snaps do not.
export function sameButPointer(expected, actual) {
  const xs = [], ys = [];
  for (let i = 0; i < 640 * 480; ++i) {
    if (expected[i] !== actual[i]) { xs.push(i % 640); ys.push(Math.floor(i / 640)); }
  }
  return xs.length === 0 || (Math.max(...xs) - Math.min(...xs) < 16 && Math.max(...ys) - Math.min(...ys) < 16);
}

// How many pixels of two screens differ.
export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < 640 * 480; ++i) if (a[i] !== b[i]) count += 1;
  return count;
}

// The page's screen as palette numbers.
export async function screenOf(page) {
  const base64 = await page.evaluate(() => {
    const bytes = lineworkPage.canvasIndices();
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(text);
  });
  return new Uint8Array(Buffer.from(base64, 'base64'));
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

// A whole-number point of the viewport inside screen pixel (x, y) of the canvas (the
// browsers round fractions differently).
export async function screenPoint(page, x, y) {
  const box = await page.$eval('#screen', canvas => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const axis = (at, start, size, pixels) => {
    const low = start + at * size / pixels, high = start + (at + 1) * size / pixels;
    const inside = [Math.round(low + size / pixels / 2), Math.ceil(low), Math.floor(high)]
      .find(v => v >= low && v < high && Math.floor((v - start) * pixels / size) === at);
    if (inside === undefined) throw new Error(`no whole-number point in screen pixel ${at}`);
    return inside;
  };
  return [axis(x, box.left, box.width, 640), axis(y, box.top, box.height, 480)];
}

export const pause = ms => new Promise(resolve => setTimeout(resolve, ms));

// Asks `check` every `every` ms until it gives something true, which it returns; after
// `timeout` ms returns the last answer. A busy machine slows the program, not its
// results, so a test waits for the result it expects rather than for a fixed time.
export async function until(check, { timeout = 60000, every = 250 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const answer = await check();
    if (answer || Date.now() >= end) return answer;
    await pause(every);
  }
}

// The page's copy of a file of the drawing folder, or null when there is none.
export async function folderFileOf(page, name) {
  const base64 = await page.evaluate(n => {
    const bytes = lineworkPage.folderFile(n);
    return bytes && btoa(Array.from(bytes, b => String.fromCharCode(b)).join(''));
  }, name);
  return base64 ? Buffer.from(base64, 'base64') : null;
}

// Resolves once the page has handed every change of the drawing folder to the
// browser's storage.
export const synced = page => page.waitForFunction(() => !lineworkPage.syncPending(), { timeout: 30000 });

// Waits until the page's drawing folder holds `name` with exactly `expected` and has
// handed it to the browser's storage; returns the page's copy as it last saw it.
export async function folderFileBecomes(page, name, expected) {
  const actual = await until(async () => {
    const bytes = await folderFileOf(page, name);
    return bytes && bytes.equals(expected) && bytes;
  }) || await folderFileOf(page, name);
  await synced(page);
  return actual;
}

// Waits until the page shows `expected` (but for the pointer); returns the screen as
// it last was.
export async function screenBecomes(page, expected) {
  let actual;
  await until(async () => sameButPointer(expected, actual = await screenOf(page)));
  return actual;
}

// Resolves once the opening screen waits for its key. The program empties the
// keyboard after loading the opening icons, so a key before the first icon shows
// would be lost; the icons of the right-hand column lie outside the opening picture.
export function opened(page) {
  return page.waitForFunction(() => {
    if (!document.getElementById('status').textContent.startsWith('Press a key')) return false;
    const screen = lineworkPage.canvasIndices();
    for (let y = 40; y < 80; ++y) for (let x = 560; x < 600; ++x) if (screen[y * 640 + x]) return true;
    return false;
  }, { timeout: 60000, polling: 100 });
}

// Plays steps with the page's mouse and keyboard: ['wait', MS], ['key', NAME],
// ['move', X, Y], ['click', X, Y, HELD_MS = 100], ['shift', 'down' | 'up'],
// ['type', TEXT], and ['sync', NAME]: wait until the page shows what linework-replay
// snapped as NAME.png in `snaps` at the same point of the same steps (see toTape), for
// keys the program would drop if they came before it is ready for them.
export async function play(page, steps, snaps = null) {
  for (const [what, a, b, held = 100] of steps) {
    if (what === 'sync') {
      const expected = readIndexedPng(path.join(snaps, `${a}.png`)).pixels;
      const actual = await screenBecomes(page, expected);
      if (!sameButPointer(expected, actual)) {
        throw new Error(`the page never showed what replay showed at ${a}: ${keepScreens(a, expected, actual)}`);
      }
    }
    if (what === 'wait') await pause(a);
    if (what === 'key') await page.keyboard.press(a);
    if (what === 'type') await page.keyboard.type(a);
    if (what === 'move') await page.mouse.move(...await screenPoint(page, a, b));
    if (what === 'click') {
      await page.mouse.move(...await screenPoint(page, a, b));
      await page.mouse.down();
      await pause(held);
      await page.mouse.up();
    }
    if (what === 'shift') await (a === 'down' ? page.keyboard.down('Shift') : page.keyboard.up('Shift'));
  }
}

// The same steps as a tape for linework-replay; a click holds the button 100 ms, long
// enough for every loop of the program to see it.
export function toTape(steps) {
  const keys = { Enter: 'enter', Escape: 'escape', Tab: 'tab', F1: 'f1', F2: 'f2', ' ': 'space' };
  return steps.map(([what, a, b]) => {
    if (what === 'click') return `move ${a} ${b}\npress left\nwait 100\nrelease left`;
    if (what === 'shift') return `shift ${a}`;
    if (what === 'sync') return `snap ${a}.png`;
    if (what === 'key') return `key ${keys[a] || a}`;
    return b === undefined ? `${what} ${a}` : `${what} ${a} ${b}`;
  }).join('\n') + '\n';
}

// Lets `page` download into the browser's downloads folder; returns the folder.
export async function allowDownloads(page, browser) {
  if (browser.name === 'chromium') {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: browser.downloads });
  }
  return browser.downloads;
}
