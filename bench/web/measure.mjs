// Measures the browser build in Debian's Chromium, with the browser's own clocks:
//  - how much of a core the tab uses while the program waits in a menu, and
//  - how soon a pointer move with the line tool active reaches the screen: whether the
//    rubber band is drawn before the browser's next frame after the move.
// Run after scripts/build-web.sh and `npm ci` in tests/web (it serves dist/):
//   node bench/web/measure.mjs [seconds idle, default 10]
import fs from 'node:fs';
import os from 'node:os';
import { close, launch, serve } from '../../tests/web/harness.mjs';

const idleSeconds = Number(process.argv[2] || 10);
const pause = ms => new Promise(resolve => setTimeout(resolve, ms));

// CPU seconds (user + system) used so far by a process and all its descendants.
function cpuSeconds(root) {
  const stats = fs.readdirSync('/proc').filter(n => /^\d+$/.test(n)).map(pid => {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      return { pid: Number(pid), ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
    } catch {
      return null;  // gone meanwhile
    }
  }).filter(Boolean);
  const family = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const s of stats) if (!family.has(s.pid) && family.has(s.ppid)) { family.add(s.pid); grown = true; }
  }
  const hz = 100;  // USER_HZ on Linux
  return stats.filter(s => family.has(s.pid)).reduce((sum, s) => sum + s.ticks, 0) / hz;
}

const web = await serve();
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1100 });
  await page.goto(web.url);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Press a key'));
  const box = await (await page.$('#screen')).boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480];
  const click = async (x, y) => {
    await page.mouse.move(...at(x, y));
    await page.mouse.down();
    await pause(100);
    await page.mouse.up();
  };
  // NEW drawing: the main menu is open and animating.
  await pause(300);
  await page.keyboard.press('Space');
  await pause(1500);
  await click(380, 283);
  await pause(800);
  await click(270, 313);
  await pause(1500);

  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find(m => m.name === 'TaskDuration').value;
  };
  const before = await busy();
  const cpuBefore = cpuSeconds(browser.process().pid);
  const started = Date.now();
  await pause(idleSeconds * 1000);
  const seconds = (Date.now() - started) / 1000;
  const share = (await busy() - before) / seconds;
  const cpu = (cpuSeconds(browser.process().pid) - cpuBefore) / seconds;
  console.log(`idle in the main menu for ${idleSeconds} s: the page's tasks ${(share * 100).toFixed(2)} % ` +
              `of a core (browser's own timing, wall time of main-thread tasks); all of Chromium's ` +
              `processes ${(cpu * 100).toFixed(2)} % of a core (CPU time); ${os.loadavg()[0].toFixed(1)} load average`);

  // DRAW, LINE, first point: the rubber band follows the pointer.
  await click(499, 414);
  await pause(1000);
  await click(442, 311);
  await pause(500);
  await click(121, 115);
  await pause(300);
  await page.evaluate(() => {
    const log = window.bandLog = { moves: [], shows: [], frames: [] };
    lineworkPage.onShow(() => log.shows.push(performance.now()));
    // On the window in its capture phase: before the page's own handlers see the move.
    window.addEventListener('mousemove', () => log.moves.push(performance.now()), true);
    const frame = () => { log.frames.push(performance.now()); requestAnimationFrame(frame); };
    requestAnimationFrame(frame);
  });
  for (let i = 1; i <= 120; ++i) {
    await page.mouse.move(...at(121 + 3 * i, 115 + (i % 40)));
    await pause(30);
  }
  const log = await page.evaluate(() => window.bandLog);
  // A move is on time when the picture drawn for it reaches the canvas before the
  // first animation frame that runs after the move.
  const after = (list, t) => list.find(v => v >= t);
  let onTime = 0, measured = 0;
  const delays = [];
  for (const move of log.moves) {
    const shown = after(log.shows, move), frame = after(log.frames, move);
    if (shown === undefined || frame === undefined) continue;
    measured += 1;
    delays.push(shown - move);
    if (shown <= frame) onTime += 1;
  }
  delays.sort((a, b) => a - b);
  const pct = q => delays[Math.min(delays.length - 1, Math.floor(q * delays.length))].toFixed(2);
  console.log(`rubber band: ${onTime} of ${measured} moves drawn before the next frame; ` +
              `move to canvas ms: median ${pct(0.5)}, 95th ${pct(0.95)}, max ${pct(1)}`);
} finally {
  await close(browser);
  web.server.close();
}
