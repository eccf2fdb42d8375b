// The page around the program, in Chromium and Firefox: the picture fits every window
// at every pixel density, sharp and never cut, and in whole pixels each picture pixel
// is a square of device pixels of its colour on the screen; the page's controls take the keyboard
// in order without a key reaching the program behind a chooser or the help; and the
// server sends only the page's files, compressed, with their types.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  BUILD, DIST, browserNames, close, differingPixels, launch, opened, pause, readIndexedPng, readPng, replay, screenOf, serve,
} from './harness.mjs';

const VIEWPORTS = [
  { name: '640 x 480', width: 640, height: 480 },
  { name: '800 x 600', width: 800, height: 600 },
  { name: '1280 x 800', width: 1280, height: 800 },
  { name: '1366 x 768', width: 1366, height: 768 },
  { name: '1920 x 1080', width: 1920, height: 1080 },
  { name: 'a phone', width: 390, height: 844, touch: true },
  { name: 'a phone on its side', width: 844, height: 390, touch: true },
  { name: 'a tablet', width: 820, height: 1180, touch: true },
];
const RATIOS = [1, 1.25, 1.5, 2];
// The program's 16 colours as the page shows them.
const COLOURS = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170],
  [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255], [255, 255, 85],
  [255, 255, 255]];

const frames = page => page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));

async function setWholePixels(page, on) {
  await page.evaluate(wanted => {
    const box = document.getElementById('whole-pixels');
    if (box.checked === wanted) return;
    box.checked = wanted;
    box.dispatchEvent(new Event('change'));
  }, on);
  await frames(page);
}

const geometry = page => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  const r = canvas.getBoundingClientRect();
  return {
    left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
    viewWidth: window.visualViewport.width, viewHeight: window.visualViewport.height, ratio: window.devicePixelRatio,
    backing: canvas.width, whole: canvas.classList.contains('whole'), zoom: window.visualViewport.scale,
  };
});

// What is wrong with the picture's place in the window; empty when nothing is.
function fitProblems(g, wholeOnly) {
  const problems = [];
  const near = (a, b) => Math.abs(a - b) < 0.02;
  if (g.zoom !== 1) problems.push(`the page is zoomed to ${g.zoom}`);
  if (g.left < -0.01 || g.top < -0.01 || g.right > g.viewWidth + 0.01 || g.bottom > g.viewHeight + 0.01) {
    problems.push(`cut: (${g.left}, ${g.top})-(${g.right}, ${g.bottom}) in ${g.viewWidth} x ${g.viewHeight}`);
  }
  if (Math.abs(g.width / g.height - 4 / 3) > 0.01) problems.push(`not 4:3: ${g.width} x ${g.height}`);
  const fills = Math.max(g.width / g.viewWidth, g.height / g.viewHeight);
  if (!wholeOnly && fills < 0.9) problems.push(`fills ${(100 * fills).toFixed(1)} % of the limiting side`);
  const devicePixels = g.width * g.ratio, scale = Math.round(devicePixels / 640);
  if (wholeOnly && devicePixels >= 640) {
    // The canvas holds the picture at its own size; the browser enlarges it unsmoothed.
    if (!near(devicePixels, 640 * scale) || !near(g.height * g.ratio, 480 * scale) || g.backing !== 640 || !g.whole) {
      problems.push(`not whole pixels: ${devicePixels} device pixels wide, canvas ${g.backing}`);
    }
    if (!near(g.left * g.ratio, Math.round(g.left * g.ratio)) || !near(g.top * g.ratio, Math.round(g.top * g.ratio))) {
      problems.push(`not on device pixels: (${g.left * g.ratio}, ${g.top * g.ratio})`);
    }
  }
  return problems;
}

// How many of the device pixels the picture covers in `shot`, a screenshot in device
// pixels, are not the colour of their picture pixel: the picture at device pixel
// (left, top), `scale` device pixels a picture pixel each way.
function wrongDevicePixels(shot, indices, left, top, scale) {
  let wrong = 0;
  for (let y = 0; y < 480 * scale; ++y) {
    for (let x = 0; x < 640 * scale; ++x) {
      const colour = COLOURS[indices[Math.floor(y / scale) * 640 + Math.floor(x / scale)]];
      const at = ((top + y) * shot.width + left + x) * shot.channels;
      if (!colour || top + y >= shot.height || left + x >= shot.width ||
          colour.some((value, k) => shot.pixels[at + k] !== value)) wrong += 1;
    }
  }
  return wrong;
}

// What is wrong with the picture on the screen in whole pixels.
async function shownProblems(page, g) {
  const fast = page.browser().name === 'chromium' ? { optimizeForSpeed: true } : {};  // Firefox has no such choice
  const shot = readPng(Buffer.from(await page.screenshot({ captureBeyondViewport: false, ...fast })));
  if (Math.abs(shot.width - g.viewWidth * g.ratio) >= 1) {
    return [`the screenshot is ${shot.width} pixels wide, not in device pixels`];
  }
  const wrong = wrongDevicePixels(shot, await screenOf(page), Math.round(g.left * g.ratio), Math.round(g.top * g.ratio),
    Math.round(g.width * g.ratio / 640));
  return wrong ? [`${wrong} device pixels on the screen are not their picture pixel's colour`] : [];
}

// The first dialog on the canvas, which has lines and letters one pixel wide; again
// after the page was reloaded.
async function showDialog(page) {
  await page.waitForFunction('window.lineworkReady === true', { timeout: 60000 });
  await page.evaluate(async () => {
    if (window.dialogShown) return;
    await lineworkPage.playTape('wait 100\nkey space\nwait 900\n');
    window.dialogShown = true;
  });
}

let web, opening, dialog;

before(async () => {
  web = await serve();
  const dir = replay(BUILD, 'wait 100\nsnap opening.png\nkey space\nwait 900\nsnap dialog.png\n');
  opening = readIndexedPng(path.join(dir, 'opening.png')).pixels;
  dialog = readIndexedPng(path.join(dir, 'dialog.png')).pixels;
  fs.rmSync(dir, { recursive: true, force: true });
});

after(async () => {
  if (web) await web.server.close();
});

// The browsers at the same time, each test in one after the other.
describe('in each browser', { concurrency: true }, () => {
  for (const browserName of browserNames) {
    describe(`in ${browserName}`, { concurrency: 1 }, () => {
      let browser;
      before(async () => { browser = await launch(browserName); });
      after(async () => { if (browser) await close(browser); });

      test('the picture fits every window at every density, whole pixels when asked', async () => {
        const problems = [];
        for (const ratio of RATIOS) {
          // Chromium's screenshots come at its screen's density (1 unless asked), so it
          // gets a screen of each.
          const shooting = browserName === 'chromium' && ratio !== 1
            ? await launch('chromium', { deviceScaleFactor: ratio }) : browser;
          const page = await shooting.newPage();
          try {
            await page.goto(`${web.url}?tape`);
            for (const view of VIEWPORTS) {
              // A phone's browser (Chromium's emulation of one) lays the page out wider
              // than the screen when something sticks out. Changing it reloads the page.
              const phone = Boolean(view.touch) && browserName === 'chromium';
              await page.setViewport({ width: view.width, height: view.height, deviceScaleFactor: ratio,
                hasTouch: phone, isMobile: phone });
              await showDialog(page);
              await frames(page);
              for (const wholeOnly of [false, true]) {
                await setWholePixels(page, wholeOnly);
                const g = await geometry(page);
                const found = fitProblems(g, wholeOnly);
                if (wholeOnly && g.whole && found.length === 0) found.push(...await shownProblems(page, g));
                const where = `${view.name} at ${ratio}${wholeOnly ? ', whole pixels' : ''}`;
                for (const problem of found) problems.push(`${where}: ${problem}`);
              }
            }
          } finally {
            await page.close();
            if (shooting !== browser) await close(shooting);
          }
        }
        assert.deepEqual(problems, []);
      });

      test('Tab goes through the page\'s controls; the chooser and the help keep their keys', async () => {
        const page = await browser.newPage();
        await page.setViewport({ width: 1280, height: 800 });
        await page.goto(web.url);
        await opened(page);
        const focused = () => page.evaluate(() => document.activeElement.id);
        assert.equal(await focused(), 'screen', 'the picture has the keys from the start');
        // Shift+Tab leaves the picture and goes back through every control; Tab comes
        // forward through them to the picture again.
        const order = [];
        await page.keyboard.down('Shift');
        for (let i = 0; i < 5; ++i) {
          await page.keyboard.press('Tab');
          order.push(await focused());
        }
        await page.keyboard.up('Shift');
        for (let i = 0; i < 5; ++i) {
          await page.keyboard.press('Tab');
          order.push(await focused());
        }
        assert.deepEqual(order, ['help', 'show-keys', 'whole-pixels', 'download', 'add',
          'download', 'whole-pixels', 'show-keys', 'help', 'screen']);

        // The chooser opens from the keyboard; what is typed there stays there, and
        // Escape closes it. The same for the help.
        for (const [control, box] of [['download', 'chooser'], ['help', 'help-text']]) {
          await page.focus(`#${control}`);
          await page.keyboard.press('Enter');
          await page.waitForSelector(`#${box}[open]`);
          await page.keyboard.type('xyz ');
          await page.keyboard.press('Enter');
          await page.keyboard.press('Escape');
          await page.waitForFunction(id => !document.getElementById(id).open, {}, box);
        }
        await pause(1500);
        const screen = await screenOf(page);
        const fromOpening = differingPixels(opening, screen), fromDialog = differingPixels(dialog, screen);
        assert.ok(fromOpening < fromDialog && fromOpening <= 6 * 40 * 40,
          `the program left the opening screen (${fromOpening} pixels from it, ${fromDialog} from the dialog)`);
        await page.close();
      });
    });
  }
});

// The server's answers: only the page's files, gzip where asked, types and cache headers.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, response => {
      const parts = [];
      response.on('data', part => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

test('the server sends the page\'s files compressed, with their types, and nothing else', async () => {
  const files = fs.readdirSync(DIST).sort();
  const page = ['icon-192.png', 'icon-48.png', 'icon-512.png', 'index.html', 'linework-page.js', 'linework.js',
    'linework.wasm', 'linework.webmanifest', 'sw.js'];
  assert.deepEqual(files.filter(f => !f.endsWith('.gz')), page);
  const types = { '': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json' };
  let sent = 0, whole = 0;
  for (const name of ['', ...page.filter(f => f !== 'index.html')]) {
    const answer = await get(`${web.url}${name}`, { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(answer.status, 200, name);
    assert.ok(answer.headers['content-type'].startsWith(types[path.extname(name)]), `${name}: ${answer.headers['content-type']}`);
    assert.equal(answer.headers['cache-control'], 'no-cache', name);
    assert.ok(answer.headers.etag, name);
    if (!name.endsWith('.png')) assert.equal(answer.headers['content-encoding'], 'gzip', name);
    sent += answer.body.length;
    whole += fs.statSync(path.join(DIST, name || 'index.html')).size;
    const again = await get(`${web.url}${name}`, { 'Accept-Encoding': 'gzip', 'If-None-Match': answer.headers.etag });
    assert.equal(again.status, 304, `${name} asked again`);
  }
  assert.ok(sent < whole / 2.5, `${sent} bytes sent for ${whole}`);
  const plain = await get(`${web.url}linework.wasm`);
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.deepEqual(plain.body, fs.readFileSync(path.join(DIST, 'linework.wasm')));
  for (const name of ['CMakeCache.txt', '../README.md', '%2e%2e/README.md', 'missing.js', '.gitignore', 'x/']) {
    assert.equal((await get(`${web.url}${name}`)).status, 404, name);
  }
});
