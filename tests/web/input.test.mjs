// The page driven as a person does, with the browser's mouse and keyboard on the
// canvas, in Chromium and in Firefox: a NEW drawing with a line and a box survives a
// reload, OPENs again, downloads as the very file linework-replay writes for the same
// clicks; clicks of any length act; a second tab waits while the first one holds the
// drawing folder and can still list and download the drawings.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import {
  BUILD, allowDownloads, browserNames, close, folderFileBecomes, keepScreens, launch, opened, play, readIndexedPng,
  replay, sameButPointer, screenBecomes, serve, toTape, until,
} from './harness.mjs';

const shift = [['shift', 'down'], ['wait', 100], ['shift', 'up'], ['wait', 800]];
const START_NEW = [
  ['wait', 300], ['key', ' '], ['wait', 1500],
  ['click', 380, 283], ['wait', 800], ['click', 270, 313], ['wait', 1200],
];
// Start, NEW under the default name, DRAW; a LINE (121, 115)-(321, 115) and a BOX
// (121, 165)-(221, 215) in screen pixels.
const DRAW_SESSION = [
  ...START_NEW,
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
  ['wait', 300], ['key', ' '], ['wait', 1500],
  ['click', 260, 283], ['wait', 800], ['click', 270, 278], ['wait', 1500],
];
// For each click length: the LINE icon, a line whose second point, and then a button
// of the TEXT tool's font dialog (one that has not the focus), are clicked that long.
const CLICK_LENGTHS = [1, 5, 10, 20, 50];
const FONT_BUTTONS = [230, 256, 282, 230, 256];
const CLICK_SESSION = [
  ...START_NEW,
  ['click', 499, 414], ['wait', 1000],
  ...CLICK_LENGTHS.flatMap((held, i) => [
    ['click', 442, 311, held], ['wait', 500],
    ['click', 61, 60 + 40 * i], ['wait', 200], ['move', 161 + 20 * i, 80 + 40 * i], ['wait', 200],
    ['click', 161 + 20 * i, 80 + 40 * i, held], ['wait', 300],
    ...shift,
    ['click', 378, 375], ['wait', 500],
    ['click', 244, FONT_BUTTONS[i], held], ['wait', 600],
    ['click', 401, 60 + 40 * i], ['wait', 300], ['sync', `text-${i}`], ['type', `${held} ms`], ['key', 'Enter'],
    ['wait', 800],
  ]),
];

const statusOf = page => page.$eval('#status', e => e.textContent);

async function openEditor(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1100 });
  await page.goto(url);
  return page;
}

let web, native, clicked;

before(async () => {
  web = await serve();
  native = replay(BUILD, toTape(DRAW_SESSION));
  clicked = replay(BUILD, toTape(CLICK_SESSION));
});

after(async () => {
  if (web) await web.server.close();
  for (const dir of [native, clicked]) if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

// A replay of `steps` in a folder that already holds the drawing the native run made.
function replayWithDrawing(steps) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-reopen-'));
  fs.copyFileSync(path.join(native, 'noname.drw'), path.join(dir, 'noname.drw'));
  return replay(BUILD, `${toTape(steps)}snap opened.png\n`, dir);
}

for (const browserName of browserNames) {
  describe(`in ${browserName}`, () => {
    let browser;
    before(async () => { browser = await launch(browserName); });
    after(async () => { if (browser) await close(browser); });
    // A test that failed half way leaves no tab holding the drawing folder.
    afterEach(async () => {
      for (const page of await browser.pages()) if (page.url().startsWith(web.url)) await page.close();
    });

    test('a drawing made with the mouse survives a reload and downloads as replay writes it', async () => {
      const page = await openEditor(browser, web.url);
      await opened(page);
      await play(page, DRAW_SESSION);
      // The program may still be working through the clicks: the drawing is kept
      // once its file holds the box.
      const drawn = fs.readFileSync(path.join(native, 'noname.drw'));
      assert.deepEqual(await folderFileBecomes(page, 'noname.drw', drawn), drawn, 'the drawing differs from replay\'s');

      await page.reload();
      await opened(page);
      await play(page, OPEN_SESSION);
      const reopened = replayWithDrawing(OPEN_SESSION);
      const expected = readIndexedPng(path.join(reopened, 'opened.png')).pixels;
      fs.rmSync(reopened, { recursive: true, force: true });
      const actual = await screenBecomes(page, expected);
      assert.ok(sameButPointer(expected, actual),
        `the reopened drawing differs from replay's: ${keepScreens('reopened', expected, actual)}`);
      assert.notEqual(expected[115 * 640 + 221], 0, 'the line is not on the screen');
      assert.notEqual(expected[190 * 640 + 121], 0, 'the box is not on the screen');

      const downloads = await allowDownloads(page, browser);
      await page.click('#download');
      await page.click('#chooser-list button');
      const file = path.join(downloads, 'noname.drw');
      await until(() => fs.existsSync(file) && fs.statSync(file).size === drawn.length, { timeout: 10000, every: 100 });
      assert.deepEqual(fs.readFileSync(file), drawn);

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

    test('clicks of 1 to 50 ms on a menu icon, a tool\'s second point and a dialog button all act', async () => {
      const page = await openEditor(browser, web.url);
      await opened(page);
      await play(page, CLICK_SESSION, clicked);
      const expected = fs.readFileSync(path.join(clicked, 'noname.drw'));
      const actual = await folderFileBecomes(page, 'noname.drw', expected);
      assert.ok(actual, 'no drawing was made');
      if (!actual.equals(expected)) fs.writeFileSync(`/tmp/clicks-${browserName}-${Date.now()}.drw`, actual);
      // Each length leaves a line and a text in its own font: 15-byte records.
      assert.equal(actual.length / 15, expected.length / 15, 'records in the drawing');
      assert.deepEqual(actual, expected);
      await page.close();
    });

    test('a second tab waits while the first holds the drawing folder, and lists its drawings', async () => {
      const first = await openEditor(browser, web.url);
      await opened(first);
      const second = await openEditor(browser, web.url);
      await second.waitForFunction(() => document.getElementById('status').textContent.includes('another tab'));
      assert.match(await statusOf(second), /waits/);
      await second.click('#download');
      await second.waitForSelector('#chooser[open] #chooser-list button');
      const listed = await second.$$eval('#chooser-list button', buttons => buttons.map(b => b.textContent));
      assert.ok(listed.includes('noname.drw'), `listed: ${listed}`);
      await second.keyboard.press('Escape');
      const [chooser] = await Promise.all([second.waitForFileChooser(), second.click('#add')]);
      const uploads = fs.mkdtempSync(path.join(os.tmpdir(), 'linework-uploads-'));
      fs.writeFileSync(path.join(uploads, 'waiting.drw'), Buffer.alloc(30));
      await chooser.accept([path.join(uploads, 'waiting.drw')]);
      fs.rmSync(uploads, { recursive: true, force: true });
      await second.waitForFunction(() => document.getElementById('status').textContent.includes('once this tab has'));
      await first.close();
      await opened(second);
      await second.close();
    });
  });
}
