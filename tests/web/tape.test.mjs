// The page plays a whole session's tape and its canvas equals linework-replay's
// snaps of the same tape, pixel for pixel: the opening screen, a dialog, a picker, a
// drawing with every shape kind, a zoom, undo, the world window, save, close, open
// and exit. The drawing file the page wrote equals replay's byte for byte.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { BUILD, ROOT, browserNames, close, firstDifference, launch, readIndexedPng, replay, serve } from './harness.mjs';

// The whole-session tape with snaps added where the screen shows the opening picture,
// the first dialog and the colour picker.
function sessionTape() {
  const tape = fs.readFileSync(path.join(ROOT, 'tests/e2e/tapes/whole_session.tape'), 'utf8');
  const add = (after, snap) => {
    assert.ok(tape.includes(after), `the session tape no longer holds "${after}"`);
    return t => t.replace(after, `${after}snap ${snap}\n`);
  };
  return [add('wait 100\n', 'opening.png'), add('wait 900\n', 'dialog.png'), add('click 506 375\nwait 300\n', 'picker.png')]
    .reduce((t, f) => f(t), tape);
}

let web, replayDir, tape;

before(async () => {
  web = await serve();
  tape = sessionTape();
  replayDir = replay(BUILD, tape);
});

after(async () => {
  if (web) await web.server.close();
  if (replayDir) fs.rmSync(replayDir, { recursive: true, force: true });
});

// The browsers at the same time: the page plays a tape by the tape's own clock.
describe('in each browser', { concurrency: true }, () => {
  for (const browserName of browserNames) {
    describe(`in ${browserName}`, { concurrency: 1 }, () => {
      let browser, run;

      before(async () => {
        browser = await launch(browserName);
        const page = await browser.newPage();
        await page.goto(`${web.url}?tape`);
        await page.waitForFunction('window.lineworkReady === true', { timeout: 60000 });
        run = await page.evaluate(async text => {
          const r = await lineworkPage.playTape(text);
          const base64 = bytes => btoa(Array.from(bytes, b => String.fromCharCode(b)).join(''));
          return {
            ending: r.ending, millis: r.millis, console: r.console,
            snaps: Object.fromEntries(Object.entries(r.snaps).map(([n, s]) => [n, base64(s)])),
            files: Object.fromEntries(Object.entries(r.files).map(([n, s]) => [n, base64(s)])),
          };
        }, tape);
      });

      after(async () => {
        if (browser) await close(browser);
      });

      test('the page ends the tape as replay does', () => {
        assert.equal(run.ending, 'quit');
      });

      test('every snap of the page equals replay\'s', () => {
        const names = fs.readdirSync(replayDir).filter(n => n.endsWith('.png')).sort();
        assert.deepEqual(Object.keys(run.snaps).sort(), names);
        for (const name of ['opening.png', 'dialog.png', 'picker.png', 'drawn.png']) assert.ok(names.includes(name), name);
        const differing = names.map(name => {
          const expected = readIndexedPng(path.join(replayDir, name));
          const at = firstDifference(expected.pixels, Buffer.from(run.snaps[name], 'base64'));
          return at && `${name} at (${at.x}, ${at.y}): ${at.actual} where replay has ${at.expected}`;
        }).filter(Boolean);
        assert.deepEqual(differing, []);
      });

      test('the drawing the page saved equals replay\'s', () => {
        const expected = fs.readFileSync(path.join(replayDir, 'session.drw'));
        assert.ok(run.files['session.drw'], 'the page wrote no session.drw');
        assert.deepEqual(Buffer.from(run.files['session.drw'], 'base64'), expected);
      });
    });
  }
});
