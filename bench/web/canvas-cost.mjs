// What showing a small change 2.5 times a second costs Chromium, whatever page shows
// it: a square of a div, a small canvas, a large canvas, a small canvas enlarged by
// CSS, a large picture split into tiles, and the four corners of a picture changing at
// once as one rectangle or four. Tells whether the cost is per frame or per changed
// area, and whether the browser joins separate changes of one canvas into one. Every
// page is measured in the same browser, with blank pages before and after.
//   node bench/web/canvas-cost.mjs [SECONDS, default 10] [ROUNDS, default 2] [--every MS, default 400]
//                                  [--only REGEX, the pages whose names match]
// A shorter --every shows more changes a second, which lifts the cost of each above
// the noise of a busy machine: the table gives the CPU time a change costs too.
// Each round measures every page once, between blank pages; a page's figure is its
// mean over the rounds, above the mean of the blank pages.
import os from 'node:os';
import { close, launch, pause } from '../../tests/web/harness.mjs';
import { costOver } from './usage.mjs';

const args = process.argv.slice(2);
const option = (name, otherwise) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : otherwise;
};
const EVERY_MS = Number(option('--every', 400));  // 400: the animated icons' pace
const only = new RegExp(option('--only', ''));
const seconds = Number(args[0] || 10);
const rounds = Number(args[1] || 2);
if (!(seconds > 0) || !(rounds >= 1) || !(EVERY_MS >= 1)) {
  console.error('usage: node bench/web/canvas-cost.mjs [SECONDS] [ROUNDS] [--every MS]');
  process.exit(2);
}
const SETTLE_MS = 1500;

const page = (body, script, setup = '') => `data:text/html,${encodeURIComponent(
  `<body style="margin:0">${body}<script>let n = 0; const colour = () => (n % 2 ? "red" : "blue"); ${setup}` +
  `setInterval(() => { ++n; ${script} }, ${EVERY_MS});</script></body>`)}`;
const canvas = (id, w, h, style = '') =>
  `<canvas id="${id}" width="${w}" height="${h}" style="display:block;${style}"></canvas>`;
const draw = (id, rects) => `const g = ${id}.getContext("2d"); g.fillStyle = colour(); ` +
  rects.map(([x, y, w, h]) => `g.fillRect(${x}, ${y}, ${w}, ${h});`).join(' ');
// Four squares in the corners of a w x h picture, `side` pixels each, `inset` from the edges.
const corners = (w, h, side, inset) => [[inset, inset], [w - inset - side, inset], [inset, h - inset - side],
  [w - inset - side, h - inset - side]].map(([x, y]) => [x, y, side, side]);
// The page's way: the picture into a 640 x 480 canvas of its own, then each changed
// rectangle of it enlarged twice onto the canvas shown.
const ENLARGED_SETUP = 'const p = document.createElement("canvas"); p.width = 640; p.height = 480; ' +
  'const pg = p.getContext("2d", { willReadFrequently: true }); const v = c.getContext("2d"); ' +
  'v.imageSmoothingEnabled = false; const d = new ImageData(640, 480);';
const enlargedPut = rects => 'd.data.fill(n % 2 ? 255 : 0); ' +
  rects.map(([x, y, w, h]) => `pg.putImageData(d, 0, 0, ${x}, ${y}, ${w}, ${h}); ` +
    `v.drawImage(p, ${x}, ${y}, ${w}, ${h}, ${2 * x}, ${2 * y}, ${2 * w}, ${2 * h});`).join(' ');
const scaled = 'width:1280px;height:960px;';
// The page in a 1600 x 1100 window (bench/web/measure.mjs): twice the picture's size,
// scaled smoothly the rest of the way.
const sharpBilinear = 'width:1426px;height:1070px;';

const tiles = (across, down, changed) => {
  const w = 1280 / across, h = 960 / down;
  let body = `<div style="display:grid;grid-template-columns:repeat(${across}, ${w}px)">`;
  for (let i = 0; i < across * down; ++i) body += canvas(`t${i}`, w, h);
  body += '</div>';
  // `changed`: squares in whole-picture coordinates, each inside one tile.
  const script = changed.map(([x, y, s]) => {
    const i = Math.floor(y / h) * across + Math.floor(x / w);
    return `{ ${draw(`t${i}`, [[x % w, y % h, s, s]])} }`;
  }).join(' ');
  return page(body, script);
};

const PAGES = [
  ['nothing changing, the timer only', page('', '')],
  ['a 40 x 40 div', page('<div id="d" style="width:40px;height:40px"></div>', 'd.style.background = colour();')],
  ['an 80 x 80 div', page('<div id="d" style="width:80px;height:80px"></div>', 'd.style.background = colour();')],
  ['an 80 x 80 canvas, all of it', page(canvas('c', 80, 80), draw('c', [[0, 0, 80, 80]]))],
  ['a 1280 x 960 canvas, nothing changing', page(canvas('c', 1280, 960), '')],
  ['a 1280 x 960 canvas, an 80 x 80 square', page(canvas('c', 1280, 960), draw('c', [[80, 80, 80, 80]]))],
  ['a 1280 x 960 canvas, all of it', page(canvas('c', 1280, 960), draw('c', [[0, 0, 1280, 960]]))],
  ['a 1280 x 960 canvas, putImageData of an 80 x 80 square', page(canvas('c', 1280, 960),
    'const g = c.getContext("2d"); const d = new ImageData(80, 80); d.data.fill(n % 2 ? 255 : 0); g.putImageData(d, 80, 80);')],
  ['a 1280 x 960 canvas, four 80 x 80 corners', page(canvas('c', 1280, 960), draw('c', corners(1280, 960, 80, 20)))],
  ['640 x 480 canvas shown 1280 x 960 pixelated, a 40 x 40 square',
    page(canvas('c', 640, 480, `${scaled}image-rendering:pixelated`), draw('c', [[40, 40, 40, 40]]))],
  ['640 x 480 canvas shown 1280 x 960 smooth, a 40 x 40 square',
    page(canvas('c', 640, 480, scaled), draw('c', [[40, 40, 40, 40]]))],
  ['640 x 480 canvas shown 1280 x 960 pixelated, four 40 x 40 corners',
    page(canvas('c', 640, 480, `${scaled}image-rendering:pixelated`), draw('c', corners(640, 480, 40, 10)))],
  ['1280 x 960 canvas shown 1426 x 1070 smooth, an 80 x 80 square',
    page(canvas('c', 1280, 960, sharpBilinear), draw('c', [[80, 80, 80, 80]]))],
  ['1280 x 960 canvas shown 1426 x 1070 smooth, four 80 x 80 corners',
    page(canvas('c', 1280, 960, sharpBilinear), draw('c', corners(1280, 960, 80, 20)))],
  ['1280 x 960 canvas shown 1426 x 1070 smooth, a 1120 x 528 rectangle',
    page(canvas('c', 1280, 960, sharpBilinear), draw('c', [[76, 80, 1120, 528]]))],
  ['1280 x 960 canvas shown 1426 x 1070 smooth, all of it',
    page(canvas('c', 1280, 960, sharpBilinear), draw('c', [[0, 0, 1280, 960]]))],
  ['4 x 4 tiles of 320 x 240, an 80 x 80 square', tiles(4, 4, [[80, 80, 80]])],
  ['4 x 4 tiles of 320 x 240, four 80 x 80 corners', tiles(4, 4, corners(1280, 960, 80, 20).map(([x, y, s]) => [x, y, s]))],
  ['16 x 12 tiles of 80 x 80, four 80 x 80 corners', tiles(16, 12, [[0, 0, 80], [1200, 0, 80], [0, 880, 80], [1200, 880, 80]])],
  ['as the page draws: 640 x 480 putImageData, enlarged x 2 by drawImage onto 1280 x 960, a 40 x 40 square',
    page(canvas('c', 1280, 960), enlargedPut([[40, 40, 40, 40]]), ENLARGED_SETUP)],
  ['as the page draws, the four 40 x 40 corners as one rectangle', page(canvas('c', 1280, 960), enlargedPut([[10, 10, 620, 460]]), ENLARGED_SETUP)],
  ['as the page draws, the four 40 x 40 corners as four rectangles', page(canvas('c', 1280, 960), enlargedPut(corners(640, 480, 40, 10)), ENLARGED_SETUP)],
  ['five 80 x 80 canvases over a 1280 x 960 one, four of them changing',
    page(`<div style="position:relative">${canvas('c', 1280, 960)}` +
      [0, 1, 2, 3].map(i => canvas(`s${i}`, 80, 80, `position:absolute;left:${i % 2 ? 1180 : 20}px;top:${i < 2 ? 20 : 860}px`)).join('') + '</div>',
      [0, 1, 2, 3].map(i => `{ ${draw(`s${i}`, [[0, 0, 80, 80]])} }`).join(' '))],
];

const BLANK = 'blank page';
const browser = await launch();
const chosen = PAGES.filter(([name]) => only.test(name));
const rows = new Map([[BLANK, []], ...chosen.map(([name]) => [name, []])]);
try {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1600, height: 1100 });
  const measure = async (name, url) => {
    await tab.goto(url);
    await pause(SETTLE_MS);
    const cost = await costOver(browser, seconds);
    rows.get(name).push(cost);
    console.error(`${name}: ${cost.cpu.toFixed(2)} %`);
  };
  await tab.goto('about:blank');
  await pause(5000);  // the browser's own start-up
  await measure(BLANK, 'about:blank');
  for (let round = 0; round < rounds; ++round) {
    for (const [name, url] of chosen) await measure(name, url);
    await measure(BLANK, 'about:blank');
  }
} finally {
  await close(browser);
}
const mean = (list, key) => list.reduce((sum, v) => sum + v[key], 0) / list.length;
const blank = mean(rows.get(BLANK), 'cpu');
const perSecond = 1000 / EVERY_MS;
console.log(`| page, changing ${perSecond.toFixed(1)} times a second | CPU (one core), each round | above a blank page | ` +
            'CPU ms a change | wake-ups per second |');
console.log('|---|---|---|---|---|');
for (const [name, list] of rows) {
  const cpu = mean(list, 'cpu');
  const [above, each] = name === BLANK ? ['', '']
    : [`${cpu - blank >= 0 ? '+' : ''}${(cpu - blank).toFixed(2)} %`, (10 * (cpu - blank) / perSecond).toFixed(2)];
  console.log(`| ${name} | ${list.map(v => `${v.cpu.toFixed(2)} %`).join(', ')} | ${above} | ${each} | ` +
              `${mean(list, 'wakeups').toFixed(0)} |`);
}
console.log(`(all of Chromium's processes, ${seconds} s each, ${rounds} rounds; ` +
            `load average ${os.loadavg().map(l => l.toFixed(1)).join(' ')} at the end)`);
