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
//   node bench/web/measure.mjs [SECONDS, default 10] [--shots DIR]
// --shots writes a screenshot of each state into DIR, to check that it was reached.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { close, launch, pause, play, screenPoint, serve } from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
const shotsAt = args.indexOf('--shots');
const shots = shotsAt >= 0 ? args.splice(shotsAt, 2)[1] : null;
const seconds = Number(args[0] || 10);
if (!(seconds > 0) || (shotsAt >= 0 && !shots)) {
  console.error('usage: node bench/web/measure.mjs [SECONDS] [--shots DIR]');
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

// CPU seconds (on a CPU, from each thread's schedstat, to the nanosecond) and
// voluntary context switches (wake-ups) of a process and all its descendants.
function usageOf(root) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter(n => /^\d+$/.test(n))) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      parents.set(Number(pid), Number(fields[1]));
    } catch {
      // gone meanwhile
    }
  }
  const family = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) if (!family.has(pid) && family.has(parent)) { family.add(pid); grown = true; }
  }
  const usage = { cpu: 0, wakeups: 0 };
  for (const pid of family) {
    let tasks = [];
    try { tasks = fs.readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const task of tasks) {
      try {
        const dir = `/proc/${pid}/task/${task}`;
        usage.cpu += Number(fs.readFileSync(`${dir}/schedstat`, 'utf8').split(' ')[0]) / 1e9;
        const switches = fs.readFileSync(`${dir}/status`, 'utf8').match(/^voluntary_ctxt_switches:\s*(\d+)/m);
        if (switches) usage.wakeups += Number(switches[1]);
      } catch {
        // gone meanwhile
      }
    }
  }
  return usage;
}

// Counts the page's own wake-ups (every timer, animation frame and message that runs
// a callback of the page's) and the pictures it puts on a canvas.
function countWakeups() {
  window.pageWakeups = 0;
  window.pagePictures = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    window.pagePictures += 1;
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

const web = await serve();
const browser = await launch();
const rows = [];
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1100 });
  await page.evaluateOnNewDocument(countWakeups);

  // Keeps still for `seconds` and adds a row for `name`.
  const measure = async name => {
    await pause(SETTLE_MS);
    if (shots) await page.screenshot({ path: path.join(shots, `${rows.length}.png`) });
    const pageCounts = () => page.evaluate(() => [window.pageWakeups || 0, window.pagePictures || 0]);
    const [before, pageBefore, started] = [usageOf(browser.process().pid), await pageCounts(), Date.now()];
    await pause(seconds * 1000);
    const [after, pageAfter] = [usageOf(browser.process().pid), await pageCounts()];
    const elapsed = (Date.now() - started) / 1000;
    const row = {
      name, cpu: 100 * (after.cpu - before.cpu) / elapsed, wakeups: (after.wakeups - before.wakeups) / elapsed,
      page: (pageAfter[0] - pageBefore[0]) / elapsed, pictures: (pageAfter[1] - pageBefore[1]) / elapsed,
    };
    rows.push(row);
    console.error(`${name}: ${row.cpu.toFixed(2)} %`);
  };

  await page.goto('about:blank');
  await pause(LOADED_MS);  // the browser's own start-up
  await measure('blank page (before)');
  await page.goto(web.url);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Press a key'),
    { timeout: 60000 });
  await play(page, [['move', 320, 240], ['wait', LOADED_MS]]);
  const canvasSize = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
  });
  await measure('opening screen');
  await play(page, [['key', ' ']]);
  await measure('dialog 10 (animated icon)');
  await play(page, [['click', 380, 283]]);
  await measure('NEW dialog\'s name box');
  await play(page, [['click', 270, 313]]);
  await measure('main menu (animated icons)');
  await play(page, [['click', 499, 414]]);
  await measure('DRAW menu');
  await play(page, [['click', 442, 311]]);
  await measure('LINE tool waiting for the first point');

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
  await play(page, [['click', 481, 154], ['wait', 300]]);

  const endWithShift = [['shift', 'down'], ['wait', 200], ['shift', 'up'], ['wait', 500]];
  await play(page, [...endWithShift, ['click', 506, 375]]);
  await measure('colour picker');
  await play(page, [
    ...endWithShift,  // the picker closes without a change
    ['click', 378, 375], ['wait', 500],
    ['click', 244, 204], ['wait', 500],  // the standard font
    ['click', 321, 45], ['wait', 300],  // the text's corner
    ['key', 'a'],
  ]);
  await measure('TEXT tool\'s cursor');
  await page.goto(CHANGING_SQUARE);
  await measure('blank page, a square changing 2.5 times a second');
  await page.goto(changingCanvas(canvasSize));
  await measure(`blank page, a square of a ${canvasSize.width} x ${canvasSize.height} canvas changing 2.5 times a second`);
  await page.goto('about:blank');
  await measure('blank page (after)');

  // A move is on time when the picture drawn for it reaches the canvas before the
  // first animation frame that runs after the move.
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

  const blank = (rows[0].cpu + rows[rows.length - 1].cpu) / 2;
  const isBlank = row => row.name.startsWith('blank page (');
  console.log('| waiting in | CPU (one core) | above a blank page | wake-ups per second | ' +
              'the page\'s timers, frames and messages per second | pictures put on the canvas per second |');
  console.log('|---|---|---|---|---|---|');
  for (const row of rows) {
    const above = isBlank(row) ? '' : `${(row.cpu - blank >= 0 ? '+' : '')}${(row.cpu - blank).toFixed(2)} %`;
    console.log(`| ${row.name} | ${row.cpu.toFixed(2)} % | ${above} | ${row.wakeups.toFixed(0)} | ` +
                `${row.page.toFixed(1)} | ${row.pictures.toFixed(1)} |`);
  }
  console.log(`(all of Chromium's processes, ${seconds} s each; load average ${os.loadavg()[0].toFixed(1)} at the end)`);
  console.log(`rubber band: ${onTime} of ${delays.length} moves drawn before the next frame; ` +
              `move to canvas ms: median ${pct(0.5)}, 95th ${pct(0.95)}, max ${pct(1)}`);
} finally {
  await close(browser);
  await web.server.close();
}
