// The page driven as a person does, with puppeteer's mouse and keyboard on the canvas:
// a NEW drawing with a line and a box survives a reload, OPENs again, downloads as the
// very file linework-replay writes for the same clicks, and a second tab waits while
// the first one holds the drawing folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { close, firstDifference, launch, readIndexedPng, replay, serve } from './harness.mjs';

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const BUILD = process.env.LINEWORK_BUILD || path.join(ROOT, 'build');
const BUILD_WEB = process.env.LINEWORK_BUILD_WEB || path.join(ROOT, 'build-web');

const shift = [['shift', 'down'], ['wait', 100], ['shift', 'up'], ['wait', 800]];
// Start, NEW under the default name, DRAW; a LINE (121, 115)-(321, 115) and a BOX
// (121, 165)-(221, 215) in screen pixels.
const DRAW_SESSION = [
  ['wait', 300], ['key', 'space'], ['wait', 1500],
  ['click', 380, 283], ['wait', 800], ['click', 270, 313], ['wait', 1200],
  ['click', 499, 414], ['wait', 1000],
  ['click', 442, 311], ['wait', 500],
  ['click', 121, 115], ['wait', 200], ['move', 321, 115], ['wait', 200], ['click', 321, 115], ['wait', 300],
  ...shift,
  ['click', 506, 311], ['wait', 500],
  ['click', 121, 165], ['wait', 200], ['move', 221, 215], ['wait', 200], ['click', 221, 215], ['wait', 300],
  ...shift,
];
// Start again and OPEN the default name, which finds noname.drw.
const OPEN_SESSION = [
  ['wait', 300], ['key', 'space'], ['wait', 1500],
  ['click', 260, 283], ['wait', 800], ['click', 270, 278], ['wait', 1500],
];

// A click holds the button 100 ms, long enough for every loop of the program to see it.
function toTape(steps) {
  return steps.map(([what, a, b]) => {
    if (what === 'click') return `move ${a} ${b}\npress left\nwait 100\nrelease left`;
    if (what === 'shift') return `shift ${a}`;
    return b === undefined ? `${what} ${a}` : `${what} ${a} ${b}`;
  }).join('\n') + '\n';
}

async function play(page, steps) {
  const box = await (await page.$('#screen')).boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 480];
  const pause = ms => new Promise(resolve => setTimeout(resolve, ms));
  for (const [what, a, b] of steps) {
    if (what === 'wait') await pause(a);
    if (what === 'key') await page.keyboard.press(a === 'space' ? 'Space' : a);
    if (what === 'move') await page.mouse.move(...at(a, b));
    if (what === 'click') {
      await page.mouse.move(...at(a, b));
      await page.mouse.down();
      await pause(100);
      await page.mouse.up();
    }
    if (what === 'shift') await (a === 'down' ? page.keyboard.down('Shift') : page.keyboard.up('Shift'));
  }
}

async function openEditor(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1100 });
  await page.goto(url);
  return page;
}

const statusOf = page => page.$eval('#status', e => e.textContent);
const started = page => page.waitForFunction(
  () => document.getElementById('status').textContent.startsWith('Press a key'), { timeout: 60000 });
const synced = page => page.waitForFunction(() => !lineworkPage.syncPending(), { timeout: 30000 });

let web, browser, downloads, native;

before(async () => {
  web = await serve(BUILD_WEB);
  browser = await launch();
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-downloads-'));
  native = replay(BUILD, toTape(DRAW_SESSION));
});

after(async () => {
  if (browser) await close(browser);
  if (web) web.server.close();
  for (const dir of [downloads, native]) if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

test('a drawing made with the mouse survives a reload and downloads as replay writes it', async () => {
  const page = await openEditor(browser, web.url);
  await started(page);
  await play(page, DRAW_SESSION);
  await synced(page);

  await page.reload();
  await started(page);
  await play(page, OPEN_SESSION);
  const reopened = replayWithDrawing(OPEN_SESSION);
  const expected = readIndexedPng(path.join(reopened, 'opened.png')).pixels;
  fs.rmSync(reopened, { recursive: true, force: true });
  const actual = await page.evaluate(() => Array.from(lineworkPage.canvasIndices()));
  // The page shows the pointer; replay's snap does not. Differences are allowed in
  // one 16 x 16 square only.
  const differing = [];
  for (let i = 0; i < expected.length; ++i) if (expected[i] !== actual[i]) differing.push([i % 640, Math.floor(i / 640)]);
  const xs = differing.map(([x]) => x), ys = differing.map(([, y]) => y);
  if (differing.length && Math.max(...xs) - Math.min(...xs) < 16 && Math.max(...ys) - Math.min(...ys) < 16) {
    for (const [x, y] of differing) actual[y * 640 + x] = expected[y * 640 + x];
  }
  assert.equal(firstDifference(expected, actual), null, 'the reopened drawing differs from replay\'s');
  assert.notEqual(expected[115 * 640 + 221], 0, 'the line is not on the screen');
  assert.notEqual(expected[190 * 640 + 121], 0, 'the box is not on the screen');

  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#download');
  await page.click('#chooser-list button');
  const file = path.join(downloads, 'noname.drw');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise(resolve => setTimeout(resolve, 100));
  assert.deepEqual(fs.readFileSync(file), fs.readFileSync(path.join(native, 'noname.drw')));

  // Add drawing: a new name joins the folder; a name already there is refused.
  const uploads = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-uploads-'));
  for (const name of ['copy.drw', 'NONAME.DRW']) fs.copyFileSync(file, path.join(uploads, name));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#add')]);
  await chooser.accept([path.join(uploads, 'copy.drw'), path.join(uploads, 'NONAME.DRW')]);
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Not added'));
  assert.match(await statusOf(page), /already has a file named NONAME\.DRW/);
  await page.click('#download');
  const listed = await page.$$eval('#chooser-list button', buttons => buttons.map(b => b.textContent));
  assert.deepEqual(listed, ['copy.drw', 'noname.drw']);
  fs.rmSync(uploads, { recursive: true, force: true });
  await page.close();
});

// A replay of `steps` in a folder that already holds the drawing the native run made.
function replayWithDrawing(steps) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-reopen-'));
  fs.copyFileSync(path.join(native, 'noname.drw'), path.join(dir, 'noname.drw'));
  return replay(BUILD, `${toTape(steps)}snap opened.png\n`, dir);
}

test('a second tab waits while the first holds the drawing folder', async () => {
  const first = await openEditor(browser, web.url);
  await started(first);
  const second = await openEditor(browser, web.url);
  await second.waitForFunction(() => document.getElementById('status').textContent.includes('another tab'));
  assert.match(await statusOf(second), /waits/);
  await first.close();
  await started(second);
  await second.close();
});
