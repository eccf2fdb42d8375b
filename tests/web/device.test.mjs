// The page on a phone and a tablet (Chromium's touch emulation): a finger starts the
// program, draws a line and a box, ends the tools with the key strip's Shift, types a
// text through the strip's keyboard button and saves: the drawing equals
// linework-replay's of the same input, where the fingers landed, and a reload and OPEN
// show it; a finger dragged over the picture moves nothing of the page. And the page
// once loaded starts without its server, in a reload and in a new tab, and opens the
// saved drawing.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  BUILD, close, differingPixels, folderFileBecomes, launch, opened, pause, readIndexedPng, replay, sameButPointer,
  screenOf, serve, synced, toTape,
} from './harness.mjs';

const DEVICES = [
  { name: 'a phone', width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'a tablet', width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];

// linework-export's summary of a drawing: how many items of each kind it holds.
function itemsOf(bytes) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'linework-items-')), 'drawing.drw');
  fs.writeFileSync(file, bytes);
  const listing = execFileSync(path.join(BUILD, 'linework-export'), ['--info', file], { encoding: 'utf8' });
  fs.rmSync(path.dirname(file), { recursive: true, force: true });
  return listing.split('\n').find(line => line.startsWith('summary:'));
}

// The steps as taps: 'tap' is a click of the finger, 'strip' a key of the key strip,
// 'type' text through the strip's keyboard button. Icons and buttons are tapped
// inside, away from their edges, as a finger does.
const shift = [['strip', 'Shift'], ['wait', 800]];
const SESSION = [
  ['wait', 300], ['tap', 320, 240], ['wait', 1500],
  ['tap', 380, 283], ['wait', 800], ['tap', 270, 313], ['wait', 1200],
  ['tap', 499, 414], ['wait', 1000],
  ['tap', 460, 329], ['wait', 500], ['tap', 121, 115], ['wait', 300], ['tap', 321, 135], ['wait', 300], ...shift,
  ['tap', 524, 329], ['wait', 500], ['tap', 121, 165], ['wait', 300], ['tap', 221, 215], ['wait', 300], ...shift,
  ['tap', 396, 393], ['wait', 500], ['tap', 244, 230], ['wait', 600], ['tap', 301, 60], ['wait', 300],
  ['type', 'Hi'], ['strip', 'Enter'], ['wait', 800],
  ['tap', 268, 329], ['wait', 800], ['tap', 355, 414], ['wait', 800], ['tap', 332, 414], ['wait', 800],
  ['tap', 270, 278], ['wait', 1000],
];
const OPEN = [['wait', 300], ['tap', 320, 240], ['wait', 1500], ['tap', 260, 283], ['wait', 800],
  ['tap', 270, 278], ['wait', 1500]];

// The same input for linework-replay: a tap is a click, the first one (on the opening
// screen) a key, the strip's Shift a press of Shift, typed text keys.
function tapeOf(steps) {
  const first = steps.findIndex(([what]) => what === 'tap');
  return toTape(steps.map(([what, a, b], i) => {
    if (what === 'tap') return i === first ? ['key', ' '] : ['click', a, b];
    if (what === 'strip') return a === 'Shift' ? ['shift', 'down\nwait 100\nshift up'] : ['key', a];
    return [what, a, b];
  }));
}

// Where a finger lands for screen pixel (x, y): a touch screen reports whole CSS
// pixels, so the one nearest the pixel's middle; and the screen pixel that point is in
// (a phone shows a picture pixel smaller than a CSS pixel, so it may be a neighbour).
async function touchPoint(page, x, y) {
  const [left, top, width, height] = await page.$eval('#screen', canvas => {
    const b = canvas.getBoundingClientRect();
    return [b.left, b.top, b.width, b.height];
  });
  const at = [Math.round(left + (x + 0.5) * width / 640), Math.round(top + (y + 0.5) * height / 480)];
  return { at, pixel: [Math.floor((at[0] - left) * 640 / width), Math.floor((at[1] - top) * 480 / height)] };
}

async function tapControl(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2));
}

// Plays `steps` by touch; returns them with each tap where the finger landed.
async function perform(page, steps) {
  const landed = [];
  for (const step of steps) {
    const [what, a, b] = step;
    landed.push(step);
    if (what === 'wait') await pause(a);
    if (what === 'tap') {
      const { at, pixel } = await touchPoint(page, a, b);
      await page.touchscreen.tap(...at);
      landed[landed.length - 1] = ['tap', ...pixel];
    }
    if (what === 'strip') await tapControl(page, `#keys [data-key="${a}"]`);
    if (what === 'type') {
      await tapControl(page, '#keyboard');
      await page.waitForFunction(() => document.activeElement.id === 'typing');
      await page.keyboard.type(a);
    }
  }
  return landed;
}


let browser, intended;

before(async () => {
  browser = await launch('chromium');
  const dir = replay(BUILD, tapeOf(SESSION));
  intended = itemsOf(fs.readFileSync(path.join(dir, 'noname.drw')));
  fs.rmSync(dir, { recursive: true, force: true });
});

after(async () => {
  if (browser) await close(browser);
});

// Each test has its own server and browser context, and taps with a wait for the
// program after each, so they run at the same time.
describe('by touch', { concurrency: true }, () => {
  for (const device of DEVICES) {
    test(`on ${device.name}: draw, type, save, reload and open with a finger and the key strip`, async () => {
      const web = await serve();
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      try {
        await page.setViewport(device);
        await page.goto(web.url);
        await opened(page);
        assert.equal(await page.$eval('#keys', keys => keys.hidden), false, 'the key strip is shown');
        const landed = await perform(page, SESSION);
        const dir = replay(BUILD, tapeOf(landed));
        const expected = fs.readFileSync(path.join(dir, 'noname.drw'));
        assert.equal(itemsOf(expected), intended, 'the taps did not all hit what they aimed at');
        assert.deepEqual(await folderFileBecomes(page, 'noname.drw', expected), expected);

        // A finger dragged across the picture, and further, moves nothing of the page.
        const before = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale, location.href]);
        const { at: [x, y] } = await touchPoint(page, 320, 240);
        await page.touchscreen.touchStart(x, y);
        for (let step = 1; step <= 10; ++step) await page.touchscreen.touchMove(x + 30 * step, y + 20 * step);
        await page.touchscreen.touchEnd();
        await pause(300);
        assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale,
          location.href]), before);

        await page.reload();
        await opened(page);
        const opening = await perform(page, OPEN);
        const expectedOpen = readIndexedPng(path.join(replay(BUILD, `${tapeOf(opening)}snap opened.png\n`, dir),
          'opened.png')).pixels;
        fs.rmSync(dir, { recursive: true, force: true });
        const shown = await screenOf(page);
        // The menu at the bottom animates its icons at its own pace: the drawing above it counts.
        shown.set(expectedOpen.subarray(360 * 640), 360 * 640);
        assert.ok(sameButPointer(expectedOpen, shown),
          `the reopened drawing differs from replay's in ${differingPixels(expectedOpen, shown)} pixels`);
      } finally {
        await context.close();
        await web.server.close();
      }
    });
  }

  test('once loaded, the page starts without its server and opens the saved drawing', async () => {
    const web = await serve();
    try {
      const page = await browser.newPage();
      await page.setViewport(DEVICES[1]);
      await page.goto(web.url);
      await opened(page);
      await perform(page, SESSION.slice(0, 7));  // NEW: an empty drawing
      await synced(page);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      await web.server.close();

      // A reload and a new tab, with the server gone.
      await page.reload();
      await opened(page);
      await page.close();
      const other = await browser.newPage();
      await other.setViewport(DEVICES[1]);
      await other.goto(web.url);
      await opened(other);
      await perform(other, OPEN);
      await pause(500);
      const empty = replay(BUILD, `${tapeOf(OPEN)}snap opened.png\n`, replay(BUILD, tapeOf(SESSION.slice(0, 7))));
      const expected = readIndexedPng(path.join(empty, 'opened.png')).pixels;
      fs.rmSync(empty, { recursive: true, force: true });
      const shown = await screenOf(other);
      shown.set(expected.subarray(360 * 640), 360 * 640);  // the menu animates at its own pace
      assert.ok(sameButPointer(expected, shown), 'the drawing did not open');
      await other.close();
    } finally {
      await web.server.close();
    }
  });
});
