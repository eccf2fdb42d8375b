// How long the page takes to show the opening picture over a slow line: Chromium's
// network throttling at 1.6 Mbit/s each way with 150 ms latency, a cold cache, and the
// time from the start of navigation to the first picture the program puts on a canvas.
// Serve the page first (scripts/serve-web.sh), then:
//   node bench/web/first-picture.mjs [URL, default http://127.0.0.1:8640/] [runs, default 3]
import { close, launch } from '../../tests/web/harness.mjs';

const url = process.argv[2] || 'http://127.0.0.1:8640/';
const runs = Number(process.argv[3] || 3);
const BYTES_PER_SECOND = 1.6e6 / 8;

const browser = await launch();
try {
  const times = [];
  let transferred = 0;
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: BYTES_PER_SECOND, uploadThroughput: BYTES_PER_SECOND,
    });
    let bytes = 0;
    cdp.on('Network.loadingFinished', event => { bytes += event.encodedDataLength; });
    // Whatever canvas the page draws the program's picture on, the first picture goes
    // through putImageData.
    await page.evaluateOnNewDocument(() => {
      for (const type of [window.CanvasRenderingContext2D, window.OffscreenCanvasRenderingContext2D]) {
        if (!type) continue;
        const put = type.prototype.putImageData;
        type.prototype.putImageData = function (...args) {
          if (window.firstPicture === undefined) window.firstPicture = performance.now();
          return put.apply(this, args);
        };
      }
    });
    await page.goto(url);
    await page.waitForFunction(() => window.firstPicture !== undefined, { timeout: 120000, polling: 20 });
    times.push(await page.evaluate(() => window.firstPicture));
    transferred = bytes;
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`${url}: opening picture after ${times.map(t => (t / 1000).toFixed(2)).join(', ')} s ` +
              `(median ${(times[Math.floor(times.length / 2)] / 1000).toFixed(2)} s) at 1.6 Mbit/s, 150 ms; ` +
              `${Math.round(transferred / 1024)} KiB transferred`);
} finally {
  await close(browser);
}
