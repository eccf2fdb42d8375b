// The page around Linework's program: loads it, fits the picture to the window,
// stands in for the keyboard on touch screens, keeps the drawing folder in the
// browser's storage for one tab at a time, and copies drawings in and out.
// `?tape` leaves the program for a test to start with a tape.
'use strict';

const lineworkPage = (() => {
  const FOLDER = '/drawings';
  const DATA = '/data';
  const BACKUP = 'temp $$$.$$$';
  const LOCK = 'linework-drawing-folder';
  const WHOLE_PIXELS = 'linework-whole-pixels';
  const SHOW_KEYS = 'linework-show-keys';
  const PALETTE = [
    [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
    [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
    [255, 85, 255], [255, 255, 85], [255, 255, 255]];

  const $ = id => document.getElementById(id);
  const canvas = $('screen');
  const status = $('status');
  const say = text => {
    status.textContent = text;
    status.title = text;  // the whole of it, where a narrow window cuts it short
  };

  // The program draws its 640 x 480 picture here; the canvas on the page shows it
  // (see fit()).
  const picture = document.createElement('canvas');
  picture.width = 640;
  picture.height = 480;
  const view = canvas.getContext('2d');
  let enlarged = 1;  // canvas pixels per picture pixel

  // What the program's web host calls (see src/hosts/web/Page.cpp).
  const linework = {
    canvas,
    context: picture.getContext('2d', { willReadFrequently: true }),
    wake: null,
    tape: null,
    onShow: null,
    onSnap: () => {},
    onConsole: text => console.log(text.replace(/\n$/, '')),
    onEnd: () => {},
    syncFolder: () => {},
    // The program put these parts ([x, y, w, h] each) of a new picture on `picture`.
    shown(parts) {
      view.imageSmoothingEnabled = false;
      for (const [x, y, w, h] of parts) {
        view.drawImage(picture, x, y, w, h, x * enlarged, y * enlarged, w * enlarged, h * enlarged);
      }
      if (linework.onShow) linework.onShow();
    },
  };
  let module = null;

  // ---- Fitting the picture ------------------------------------------------------

  // A whole number of device pixels per picture pixel where that fills this much of
  // the room; otherwise the picture fills it all, enlarged by a whole number without
  // smoothing and the rest of the way smoothly ("sharp bilinear").
  const WHOLE_FILLS_WELL = 0.9;

  // Where the picture goes in `room` (CSS pixels) at `ratio` device pixels per CSS
  // pixel: its size and place in device pixels, and how many canvas pixels a picture
  // pixel takes before the browser scales the canvas to that size.
  function placePicture(room, ratio, wholeOnly) {
    const roomW = Math.floor(room.width * ratio), roomH = Math.floor(room.height * ratio);
    const scale = Math.min(roomW / 640, roomH / 480);
    const whole = Math.floor(scale);
    const useWhole = whole >= 1 && (wholeOnly || whole >= WHOLE_FILLS_WELL * scale);
    const width = useWhole ? 640 * whole : Math.max(1, Math.floor(640 * scale));
    const height = useWhole ? 480 * whole : Math.max(1, Math.floor(480 * scale));
    return {
      width, height, whole: useWhole, enlarge: Math.max(1, whole),
      left: Math.round(room.left * ratio + (roomW - width) / 2),
      top: Math.round(room.top * ratio + (roomH - height) / 2),
    };
  }

  // The room the picture has with the page's bars laid out as rows or as columns.
  function roomWith(arrangement) {
    document.body.className = arrangement;
    const controls = $('controls'), keys = $('keys');
    // The viewport's own size: a phone's browser widens innerWidth to content that
    // sticks out, such as the canvas at its first size, and the picture would follow.
    const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    const keysW = keys.hidden ? 0 : keys.offsetWidth, keysH = keys.hidden ? 0 : keys.offsetHeight;
    if (arrangement === 'rows') {
      return { left: 0, top: controls.offsetHeight, width, height: height - controls.offsetHeight - keysH };
    }
    return { left: controls.offsetWidth, top: 0, width: width - controls.offsetWidth - keysW, height };
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const wholeOnly = $('whole-pixels').checked;
    const choices = ['rows', 'columns'].map(arrangement => {
      const room = roomWith(arrangement);
      return { arrangement, place: placePicture(room, ratio, wholeOnly) };
    });
    const best = choices[1].place.height > choices[0].place.height ? choices[1] : choices[0];
    document.body.className = best.arrangement;
    const place = best.place;
    canvas.style.left = `${place.left / ratio}px`;
    canvas.style.top = `${place.top / ratio}px`;
    canvas.style.width = `${place.width / ratio}px`;
    canvas.style.height = `${place.height / ratio}px`;
    canvas.classList.toggle('whole', place.whole);
    // In whole pixels the browser enlarges the canvas without smoothing, so it keeps
    // the picture's own size: a quarter of the pixels or fewer to hold and copy. Sharp
    // bilinear enlarges it by a whole number here first, and the browser smoothly.
    const backing = place.whole ? 1 : place.enlarge;
    if (canvas.width !== 640 * backing) {
      enlarged = backing;
      canvas.width = 640 * enlarged;
      canvas.height = 480 * enlarged;
      linework.shown([[0, 0, 640, 480]]);
    }
  }

  function watchFit() {
    fit();
    window.addEventListener('resize', fit);
    // A window moved to a screen of another pixel density changes no size.
    const watchRatio = () => {
      const query = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      query.addEventListener('change', () => { fit(); watchRatio(); }, { once: true });
    };
    watchRatio();
    const wholePixels = $('whole-pixels');
    wholePixels.checked = localStorage.getItem(WHOLE_PIXELS) === 'yes';
    wholePixels.addEventListener('change', () => {
      localStorage.setItem(WHOLE_PIXELS, wholePixels.checked ? 'yes' : 'no');
      fit();
    });
  }

  // ---- The key strip ------------------------------------------------------------

  // Keys reach the program as the canvas's key events, as a keyboard's would.
  let stripShift = false;
  function sendKey(type, key, code = key) {
    canvas.dispatchEvent(new KeyboardEvent(type, { key, code, shiftKey: stripShift, bubbles: true, cancelable: true }));
  }
  function tapKey(key, code) {
    sendKey('keydown', key, code);
    sendKey('keyup', key, code);
  }

  function setShift(down) {
    if (stripShift === down) return;
    stripShift = down;
    $('keys').querySelector('[data-key="Shift"]').setAttribute('aria-pressed', String(down));
    sendKey(down ? 'keydown' : 'keyup', 'Shift', 'ShiftLeft');
  }

  // Shown where the pointer is a finger, until a real keyboard is used, or on request.
  function wireKeyStrip() {
    const keys = $('keys'), toggle = $('show-keys');
    let chosen = localStorage.getItem(SHOW_KEYS);  // 'yes', 'no' or null: decided for us
    let keyboardSeen = false;
    const update = () => {
      const show = chosen ? chosen === 'yes' : matchMedia('(pointer: coarse)').matches && !keyboardSeen;
      if (keys.hidden === show) {
        keys.hidden = !show;
        fit();
      }
      toggle.setAttribute('aria-pressed', String(show));
    };
    toggle.addEventListener('click', () => {
      chosen = keys.hidden ? 'yes' : 'no';
      localStorage.setItem(SHOW_KEYS, chosen);
      update();
    });
    document.addEventListener('keydown', event => {
      if (event.isTrusted && event.target !== $('typing') && !keyboardSeen) {
        keyboardSeen = true;
        update();
      }
    }, true);
    update();

    for (const button of keys.querySelectorAll('button')) {
      // The canvas keeps the focus, so the keys go on reaching the program.
      button.addEventListener('pointerdown', event => event.preventDefault());
    }
    const shift = keys.querySelector('[data-key="Shift"]');
    shift.addEventListener('pointerdown', () => setShift(true));
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) shift.addEventListener(type, () => setShift(false));
    shift.addEventListener('click', event => {
      if (event.detail !== 0) return;  // from the keyboard: press and let go
      setShift(true);
      setShift(false);
    });
    for (const button of keys.querySelectorAll('[data-key]:not([data-key="Shift"])')) {
      button.addEventListener('click', () => tapKey(button.dataset.key));
    }
    wireTyping();
  }

  // The ⌨ key focuses a text field, which brings up the system's keyboard; what is
  // typed there goes to the program key by key. The field always holds one space, so
  // that Backspace has something to erase and says so.
  function wireTyping() {
    const typing = $('typing');
    const reset = () => { typing.value = ' '; typing.setSelectionRange(1, 1); };
    $('keyboard').addEventListener('click', () => { reset(); typing.focus({ preventScroll: true }); });
    typing.addEventListener('keydown', event => {
      if (['Enter', 'Escape', 'Tab', 'F1', 'F2'].includes(event.key) ||
          (event.key === 'Backspace' && typing.value.length <= 1)) {
        event.preventDefault();
        tapKey(event.key);
        reset();
      }
    });
    typing.addEventListener('input', event => {
      if (event.isComposing) return;
      const text = typing.value;
      if (text.length < 1) {
        tapKey('Backspace');
      } else {
        for (const character of text.slice(1)) tapKey(character, '');
      }
      reset();
    });
    typing.addEventListener('compositionend', () => typing.dispatchEvent(new Event('input')));
  }

  // ---- The drawing folder -----------------------------------------------------

  // The drawings as they are now: names, sizes and times of change.
  function drawingsNow() {
    return drawings().map(name => {
      const { size, mtime } = module.FS.stat(`${FOLDER}/${name}`);
      return `${name} ${size} ${+mtime}`;
    }).join('\n');
  }

  // One copy to IndexedDB at a time; changes made meanwhile go in the next one. The
  // program's changes to drawings are reported on the status line (not those to its
  // own files), and the first one asks the browser to keep the folder even when space
  // runs short.
  function folderSync(FS) {
    let running = false, again = false, asked = false, mayBeCleared = false, kept = drawingsNow();
    const sync = () => {
      if (running) { again = true; return; }
      running = true;
      FS.syncfs(false, error => {
        running = false;
        if (again) { again = false; sync(); return; }
        if (error) {
          say('Your drawings could not be kept in this browser\'s storage.');
        } else if (status.textContent === 'Saving…') {
          say(mayBeCleared ? 'Saved in this browser, which may clear it when space runs short: ' +
                             'download the drawings you keep.' : 'Saved in this browser.');
        }
      });
    };
    sync.fromProgram = () => {
      const now = drawingsNow();
      if (now === kept) { sync(); return; }
      kept = now;
      if (!asked && navigator.storage && navigator.storage.persist) {
        asked = true;
        navigator.storage.persist().then(kept => { mayBeCleared = !kept; }, () => { mayBeCleared = true; });
      }
      say('Saving…');
      sync();
    };
    sync.pending = () => running || again;
    sync.fromProgram.pending = sync.pending;
    return sync;
  }

  function pull(FS) {
    return new Promise((resolve, reject) => FS.syncfs(true, error => (error ? reject(error) : resolve())));
  }

  function dataNames() { return module.FS.readdir(DATA).filter(n => n !== '.' && n !== '..'); }

  // The drawings of the folder: every file but the program's own, the new files it
  // writes beside a target (NAME~lw) before moving them into place included.
  function drawings() {
    const own = new Set([...dataNames(), BACKUP, 'point'].map(n => n.toLowerCase()));
    return module.FS.readdir(FOLDER)
      .filter(n => n !== '.' && n !== '..' && !own.has(n.toLowerCase()) && !n.endsWith('~lw'))
      .filter(n => module.FS.isFile(module.FS.stat(`${FOLDER}/${n}`).mode))
      .sort();
  }

  // The program reads its menus, dialogs and pictures from its current directory.
  function prepareFolder() {
    const FS = module.FS;
    for (const name of dataNames()) FS.writeFile(`${FOLDER}/${name}`, FS.readFile(`${DATA}/${name}`));
    FS.chdir(FOLDER);
  }

  let folderHeld = false;
  let addedToFolder = () => {};  // copies files the page added to the folder

  function runProgram(endOfRun) {
    linework.onEnd = () => {
      const ended = () => {
        say('Linework has ended.');
        $('again').hidden = false;
        fit();
        $('again').focus();
        endOfRun();
      };
      if (linework.syncFolder.pending()) {
        say('Saving…');
        const waitForSync = () => (linework.syncFolder.pending() ? setTimeout(waitForSync, 50) : ended());
        waitForSync();
      } else {
        ended();
      }
    };
    say('Press a key or tap the picture to start, then choose OPEN or NEW.');
    const started = () => {
      canvas.removeEventListener('keydown', started);
      canvas.removeEventListener('pointerdown', started);
      if (status.textContent.startsWith('Press a key')) say('');
    };
    canvas.addEventListener('keydown', started);
    canvas.addEventListener('pointerdown', started);
    canvas.focus({ preventScroll: true });
    module.callMain([]);
  }

  // One tab at a time works on the drawing folder: two programs on one folder
  // would overwrite each other's backup.
  function holdFolder(whenHeld) {
    const held = () => new Promise(release => { folderHeld = true; whenHeld(release); });
    if (!navigator.locks) return whenHeld(() => {});
    navigator.locks.request(LOCK, { ifAvailable: true }, lock => {
      if (lock) return held();
      say('Linework is already open in another tab of this browser, on the same drawings. ' +
          'This tab waits until that one is closed.');
      navigator.locks.request(LOCK, held);
      return undefined;
    });
    return undefined;
  }

  async function startEditor() {
    const FS = module.FS;
    FS.mkdir(FOLDER);
    FS.mount(module.IDBFS || FS.filesystems.IDBFS, {}, FOLDER);
    holdFolder(async release => {
      try {
        await pull(FS);
      } catch (error) {
        say('This browser\'s storage cannot be read; drawings will not be kept.');
      }
      prepareFolder();
      const sync = folderSync(FS);
      linework.syncFolder = sync.fromProgram;
      addedToFolder = sync;
      sync();
      window.addEventListener('beforeunload', event => {
        if (!linework.syncFolder.pending()) return;
        event.preventDefault();  // a copy to storage is still running
        event.returnValue = '';
      });
      runProgram(release);
    });
  }

  // The program takes names of up to 20 characters; a file already in the folder is
  // never replaced (it may be the drawing open in the program).
  const MAX_NAME = 20;

  function addDrawings(files) {
    if (!folderHeld) {
      say('Drawings can be added once this tab has the drawings, after the other tab is closed.');
      return;
    }
    const taken = new Set(module.FS.readdir(FOLDER).map(n => n.toLowerCase()));
    const refused = [], tooLong = [], added = [];
    const reads = [...files].map(async file => {
      if (file.name.length > MAX_NAME) { tooLong.push(file.name); return; }
      if (taken.has(file.name.toLowerCase())) { refused.push(file.name); return; }
      taken.add(file.name.toLowerCase());
      module.FS.writeFile(`${FOLDER}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
      added.push(file.name);
    });
    Promise.all(reads).then(() => {
      addedToFolder();
      const problems = [];
      if (refused.length) problems.push(`the folder already has a file named ${refused.join(', ')}`);
      if (tooLong.length) problems.push(`names longer than ${MAX_NAME} characters: ${tooLong.join(', ')}`);
      if (problems.length) say(`Not added: ${problems.join('; ')}.`);
      else if (added.length) say(`Added ${added.join(', ')}.`);
    });
  }

  function download(name) {
    const bytes = module.FS.readFile(`${FOLDER}/${name}`);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function chooseDownload() {
    const chooser = $('chooser');
    const list = $('chooser-list');
    // A tab that waits for the folder reads what the working tab last kept.
    if (module && !folderHeld && module.FS.analyzePath(FOLDER).exists) {
      try { await pull(module.FS); } catch (error) { /* listed as it was */ }
    }
    list.replaceChildren();
    const names = module && module.FS.analyzePath(FOLDER).exists ? drawings() : [];
    if (names.length === 0) list.append(Object.assign(document.createElement('li'), { textContent: 'No drawings yet.' }));
    for (const name of names) {
      const button = Object.assign(document.createElement('button'), { type: 'button', textContent: name });
      button.addEventListener('click', () => { chooser.close(); download(name); });
      const item = document.createElement('li');
      item.append(button);
      list.append(item);
    }
    chooser.showModal();
  }

  function wireButtons() {
    const input = $('add-files');
    $('add').addEventListener('click', () => input.click());
    input.addEventListener('change', () => { if (module) addDrawings(input.files); input.value = ''; });
    $('download').addEventListener('click', chooseDownload);
    $('help').addEventListener('click', () => $('help-text').showModal());
    $('again').addEventListener('click', () => window.location.reload());
    canvas.addEventListener('contextmenu', event => event.preventDefault());
  }

  // ---- Loading ------------------------------------------------------------------

  // The program's code, with its progress on the status line. The page's build
  // writes the size of the code into the page, for a share while it comes compressed.
  async function fetchCode() {
    const response = await fetch('linework.wasm');
    if (!response.ok) throw new Error(`the server answered ${response.status} for linework.wasm`);
    const known = Number(document.documentElement.dataset.codeBytes) ||
                  (response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')));
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      say(known ? `Loading Linework… ${Math.min(99, Math.floor(100 * received / known))} %`
                : `Loading Linework… ${Math.round(received / 1024)} KB`);
    }
    const code = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { code.set(part, at); at += part.length; }
    return code.buffer;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} could not be loaded`));
      document.head.append(script);
    });
  }

  async function loadProgram() {
    try {
      const [wasmBinary] = await Promise.all([fetchCode(), loadScript('linework.js')]);
      return await window.createLinework({ linework, wasmBinary });
    } catch (error) {
      console.error(error);
      say(navigator.onLine === false
        ? 'Linework could not be loaded: this device is offline. Reload the page when it is online again.'
        : 'Linework could not be loaded. Reload the page to try again.');
      return null;
    }
  }

  // Kept for use without a network; a new build replaces it (see sw.js).
  function keepOffline() {
    if (!('serviceWorker' in navigator) || window.location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(error => console.warn('No offline copy:', error));
  }

  async function start() {
    watchFit();
    wireButtons();
    wireKeyStrip();
    module = await loadProgram();
    if (!module) return;
    if (new URLSearchParams(window.location.search).has('tape')) {
      say('Waiting for a tape.');
      window.lineworkReady = true;
      return;
    }
    keepOffline();
    startEditor();
  }

  // The screen as palette numbers, one byte a pixel; 255 where a colour is not one of the 16.
  function canvasIndices() {
    const rgba = linework.context.getImageData(0, 0, 640, 480).data;
    const lookup = new Map(PALETTE.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));
    const indices = new Uint8Array(640 * 480);
    for (let i = 0; i < indices.length; ++i) {
      const index = lookup.get((rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2]);
      indices[i] = index === undefined ? 255 : index;
    }
    return indices;
  }

  // Plays a tape in an empty folder, as linework-replay does in its directory. Resolves
  // with how the program ended, its console text and the canvas at every snap.
  function playTape(text) {
    return new Promise(resolve => {
      const run = { console: '', snaps: {}, files: {} };
      linework.tape = text;
      linework.onConsole = line => { run.console += line; };
      linework.onSnap = name => { run.snaps[name] = canvasIndices(); };
      linework.onEnd = (ending, millis) => {
        for (const name of module.FS.readdir(FOLDER)) {
          const path = `${FOLDER}/${name}`;
          if (module.FS.isFile(module.FS.stat(path).mode)) run.files[name] = module.FS.readFile(path);
        }
        Object.assign(run, { ending, millis });
        resolve(run);
      };
      module.FS.mkdir(FOLDER);
      prepareFolder();
      module.callMain([]);
    });
  }

  // A file of the drawing folder as bytes; null when there is none (for tests).
  const folderFile = name => {
    const path = `${FOLDER}/${name}`;
    return module && module.FS.analyzePath(path).exists ? module.FS.readFile(path) : null;
  };

  const syncPending = () => Boolean(linework.syncFolder.pending && linework.syncFolder.pending());

  // Calls `listener` each time the program puts a picture on the canvas (for measuring).
  const onShow = listener => { linework.onShow = listener; };

  return { start, playTape, canvasIndices, syncPending, onShow, folderFile };
})();
