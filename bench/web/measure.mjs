// Measures the browser build in Debian's Chromium:
//  - what the page costs while the user thinks: it leads the program through the
//    places where it waits (the opening picture, dialog 10, the NEW dialog's name box,
//    the main and DRAW menus, the LINE tool before its first point, the colour picker
//    and the TEXT tool's cursor), keeps still in each for SECONDS, and prints the CPU
//    share of one core and the wake-ups a second of all of Chromium's processes, next
//    to a blank page measured the same way in the same browser before and after, and
//    to a blank page whose one square changes colour as often as the animated icons
//    change, and to one whose canvas, as large as the page's, changes a square of
//    itself as often (what the browser itself costs for showing that many changes);
//  - how soon a pointer move with the line tool active reaches the screen: whether the
//    rubber band is drawn before the browser's next frame after the move.
// Run after scripts/build-web.sh and `npm ci` in tests/web (it serves dist/, or the
// folder in LINEWORK_DIST):
//   node bench/web/measure.mjs [SECONDS, default 10] [--shots DIR] [--before DIR [--rounds N]]
// --shots writes a screenshot of each state into DIR, to check that it was reached.
// --before DIR measures the page in DIR (another build's dist/) too, in the same
// browser, taking turns with this one N times (default 1), for a before and after
// table whose figures share one machine's load.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { close, launch, pause, play, screenPoint, serve } from '../../tests/web/harness.mjs';
import { usedBetween, usageOf } from './usage.mjs';

const args = process.argv.slice(2);
const option = name => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] || '' : null;
};
const shots = option('--shots');
const beforeDir = option('--before');
const rounds = Number(option('--rounds') || 1);
const seconds = Number(args[0] || 10);
if (!(seconds > 0) || shots === '' || beforeDir === '' || !(rounds >= 1)) {
  console.error('usage: node bench/web/measure.mjs [SECONDS] [--shots DIR] [--before DIR [--rounds N]]');
  process.exit(2);
}
if (shots) fs.mkdirSync(shots, { recursive: true });

// Time for a screen to be drawn and the answer to the last input to end; after the
// page has loaded, for its offline worker to keep the program's files and its storage
// to be read.
const SETTLE_MS = 1500;
const LOADED_MS = 5000;
// The animated icons show a new frame every 400 ms.
const CHANGING_SQUARE = `data:text/html,${encodeURIComponent(
  '<div id="square" style="width:40px;height:40px"></div><script>let n = 0; ' +
  'setInterval(() => { square.style.background = ++n % 2 ? "red" : "blue"; }, 400);</script>')}`;
const changingCanvas = ({ width, height, cssWidth, cssHeight }) => `data:text/html,${encodeURIComponent(
  `<canvas id="c" width="${width}" height="${height}" style="width:${cssWidth}px;height:${cssHeight}px"></canvas>` +
  '<script>const g = c.getContext("2d"); let n = 0; ' +
  'setInterval(() => { g.fillStyle = ++n % 2 ? "red" : "blue"; g.fillRect(80, 80, 80, 80); }, 400);</script>')}`;

// Counts the page's own wake-ups (every timer, animation frame and message that runs
// a callback of the page's) and the pictures it puts on a canvas: one a task, however
// many parts of it are put.
function countWakeups() {
  window.pageWakeups = 0;
  window.pagePictures = 0;
  let pictureCounted = false;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    if (!pictureCounted) {
      pictureCounted = true;
      window.pagePictures += 1;
      queueMicrotask(() => { pictureCounted = false; });
    }
    return put.apply(this, a);
  };
  const counted = f => (typeof f === 'function' ? function (...a) { window.pageWakeups += 1; return f.apply(this, a); } : f);
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = window[name];
    window[name] = (f, ...rest) => original.call(window, counted(f), ...rest);
  }
  const portHandler = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');
  Object.defineProperty(MessagePort.prototype, 'onmessage', {
    set(f) { portHandler.set.call(this, counted(f)); },
    get() { return portHandler.get.call(this); },
  });
}

// The builds measured: this one, and the one before it when asked.
const builds = [...(beforeDir ? [{ name: 'before', web: await serve(beforeDir) }] : []),
  { name: '', web: await serve() }];
const browser = await launch();
const samples = new Map();  // row name -> what each measurement of it found
const bands = new Map();  // build name -> its rubber band's moves, shows and frames
let shot = 0;
try {
  // Keeps still for `seconds` on `page` and adds what it cost to the row `name`.
  const measure = async (page, name) => {
    await pause(SETTLE_MS);
    if (shots) await page.screenshot({ path: path.join(shots, `${shot++}.png`) });
    const pageCounts = () => page.evaluate(() => [window.pageWakeups || 0, window.pagePictures || 0]);
    const [before, pageBefore, started] = [usageOf(browser.process().pid), await pageCounts(), Date.now()];
    await pause(seconds * 1000);
    const [after, pageAfter] = [usageOf(browser.process().pid), await pageCounts()];
    const elapsed = (Date.now() - started) / 1000;
    const sample = {
      ...usedBetween(before, after, elapsed),
      page: (pageAfter[0] - pageBefore[0]) / elapsed, pictures: (pageAfter[1] - pageBefore[1]) / elapsed,
    };
    if (!samples.has(name)) samples.set(name, []);
    samples.get(name).push(sample);
    console.error(`${name}: ${sample.cpu.toFixed(2)} %`);
  };
  // A tab of its own, with storage of its own, at `url`.
  const newTab = async url => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1600, height: 1100 });
    await page.evaluateOnNewDocument(countWakeups);
    await page.goto(url);
    return { context, page };
  };
  const blankPage = async () => {
    const { context, page } = await newTab('about:blank');
    await measure(page, 'blank page');
    await context.close();
  };

  // Leads the program of `build` through its waiting states, measuring each.
  const walk = async build => {
    const { context, page } = await newTab(build.web.url);
    const state = name => measure(page, build.name ? `${name}, ${build.name}` : name);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Press a key'),
      { timeout: 60000 });
    await play(page, [['move', 320, 240], ['wait', LOADED_MS]]);
    const canvasSize = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect();
      return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
    });
    await state('opening screen');
    await play(page, [['key', ' ']]);
    await state('dialog 10 (animated icon)');
    await play(page, [['click', 380, 283]]);
    await state('NEW dialog\'s name box');
    await play(page, [['click', 270, 313]]);
    await state('main menu (animated icons)');
    await play(page, [['click', 499, 414]]);
    await state('DRAW menu');
    await play(page, [['click', 442, 311]]);
    await state('LINE tool waiting for the first point');

    // The first point; then the rubber band follows the pointer, and a second point ends
    // the line.
    await play(page, [['click', 121, 115], ['wait', 300]]);
    await page.evaluate(() => {
      const log = window.bandLog = { moves: [], shows: [], frames: [] };
      lineworkPage.onShow(() => log.shows.push(performance.now()));
      // On the window in its capture phase: before the page's own handlers see the move.
      window.addEventListener('pointermove', () => log.moves.push(performance.now()), true);
      const frame = () => {
        if (window.bandLog !== log) return;  // measured: no more frames
        log.frames.push(performance.now());
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    for (let i = 1; i <= 120; ++i) {
      await page.mouse.move(...await screenPoint(page, 121 + 3 * i, 115 + (i % 40)));
      await pause(30);
    }
    const log = await page.evaluate(() => {
      const taken = window.bandLog;
      window.bandLog = null;
      lineworkPage.onShow(null);
      return taken;
    });
    if (!bands.has(build.name)) bands.set(build.name, log);
    await play(page, [['click', 481, 154], ['wait', 300]]);

    const endWithShift = [['shift', 'down'], ['wait', 200], ['shift', 'up'], ['wait', 500]];
    await play(page, [...endWithShift, ['click', 506, 375]]);
    await state('colour picker');
    await play(page, [
      ...endWithShift,  // the picker closes without a change
      ['click', 378, 375], ['wait', 500],
      ['click', 244, 204], ['wait', 500],  // the standard font
      ['click', 321, 45], ['wait', 300],  // the text's corner
      ['key', 'a'],
    ]);
    await state('TEXT tool\'s cursor');
    await context.close();
    return canvasSize;
  };

  await pause(LOADED_MS);  // the browser's own start-up
  await blankPage();
  let canvasSize = null;
  for (let round = 0; round < rounds; ++round) {
    for (const build of builds) {
      const size = await walk(build);
      if (!build.name) canvasSize = size;
      await blankPage();
    }
  }
  for (const [name, url] of [
    ['blank page, a square changing 2.5 times a second', CHANGING_SQUARE],
    [`blank page, a square of a ${canvasSize.width} x ${canvasSize.height} canvas shown ` +
     `${Math.round(canvasSize.cssWidth)} x ${Math.round(canvasSize.cssHeight)} changing 2.5 times a second`,
    changingCanvas(canvasSize)],
  ]) {
    const { context, page } = await newTab(url);
    await measure(page, name);
    await context.close();
  }
  await blankPage();
} finally {
  await close(browser);
  for (const build of builds) await build.web.server.close();
}

const mean = (list, key) => list.reduce((sum, v) => sum + v[key], 0) / list.length;
const blank = mean(samples.get('blank page'), 'cpu');
console.log('| waiting in | CPU (one core) | above a blank page | wake-ups per second | ' +
            'the page\'s timers, frames and messages per second | pictures put on the canvas per second |');
console.log('|---|---|---|---|---|---|');
// Each state's row before and after together, in the order measured.
const state = name => name.replace(/, before$/, '');
const order = [...samples.keys()].map(state);
const names = [...samples.keys()].sort((a, b) => order.indexOf(state(a)) - order.indexOf(state(b)) ||
                                                 Number(b !== state(b)) - Number(a !== state(a)));
for (const name of names) {
  const list = samples.get(name), cpu = mean(list, 'cpu');
  const above = name === 'blank page' ? '' : `${(cpu - blank >= 0 ? '+' : '')}${(cpu - blank).toFixed(2)} %`;
  console.log(`| ${name} | ${list.map(v => `${v.cpu.toFixed(2)} %`).join(', ')} | ${above} | ` +
              `${mean(list, 'wakeups').toFixed(0)} | ${mean(list, 'page').toFixed(1)} | ${mean(list, 'pictures').toFixed(1)} |`);
}
console.log(`(all of Chromium's processes, ${seconds} s each, ${rounds} round(s); ` +
            `load average ${os.loadavg().map(l => l.toFixed(1)).join(' ')} at the end)`);

// A move is on time when the picture drawn for it reaches the canvas before the first
// animation frame that runs after the move.
for (const [name, log] of bands) {
  const next = (list, t) => list.find(v => v >= t);
  let onTime = 0;
  const delays = [];
  for (const move of log.moves) {
    const shown = next(log.shows, move), frame = next(log.frames, move);
    if (shown === undefined || frame === undefined) continue;
    delays.push(shown - move);
    if (shown <= frame) onTime += 1;
  }
  delays.sort((a, b) => a - b);
  const pct = q => (delays.length ? delays[Math.min(delays.length - 1, Math.floor(q * delays.length))].toFixed(2) : '-');
  console.log(`rubber band${name ? `, ${name}` : ''}: ${onTime} of ${delays.length} moves drawn before the next frame; ` +
              `move to canvas ms: median ${pct(0.5)}, 95th ${pct(0.95)}, max ${pct(1)}`);
}
