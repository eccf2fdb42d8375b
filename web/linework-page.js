// The page around Linework's program: fits the canvas to the window, keeps the
// drawing folder in the browser's storage for one tab at a time, and copies
// drawings in and out. `?tape` leaves the program for a test to start with a tape.
'use strict';

const lineworkPage = (() => {
  const FOLDER = '/drawings';
  const DATA = '/data';
  const BACKUP = 'temp $$$.$$$';
  const LOCK = 'linework-drawing-folder';
  const PALETTE = [
    [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
    [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
    [255, 85, 255], [255, 255, 85], [255, 255, 255]];

  const canvas = document.getElementById('screen');
  const side = document.getElementById('side');
  const status = document.getElementById('status');
  const say = text => { status.textContent = text; };

  // What the program's web host calls (see src/platform/web/Page.cpp).
  const linework = {
    canvas,
    context: canvas.getContext('2d'),
    wake: null,
    tape: null,
    onShow: null,
    onSnap: () => {},
    onConsole: text => console.log(text.replace(/\n$/, '')),
    onEnd: () => {},
    syncFolder: () => {},
  };
  let module = null;

  // The largest whole scale that leaves room for the buttons beside the canvas.
  function fitCanvas() {
    const room = Math.min((window.innerWidth - side.offsetWidth - 40) / 640, (window.innerHeight - 24) / 480);
    const scale = Math.max(1, Math.floor(room));
    canvas.style.width = `${640 * scale}px`;
    canvas.style.height = `${480 * scale}px`;
  }

  // One copy to IndexedDB at a time; changes made meanwhile go in the next one.
  function folderSync(FS) {
    let running = false, again = false;
    const sync = () => {
      if (running) { again = true; return; }
      running = true;
      FS.syncfs(false, error => {
        running = false;
        if (error) say('Your drawings could not be kept in this browser\'s storage.');
        if (again) { again = false; sync(); }
      });
    };
    sync.pending = () => running || again;
    return sync;
  }

  function pull(FS) {
    return new Promise((resolve, reject) => FS.syncfs(true, error => (error ? reject(error) : resolve())));
  }

  function dataNames() { return module.FS.readdir(DATA).filter(n => n !== '.' && n !== '..'); }

  // The drawings of the folder: every file but the program's own.
  function drawings() {
    const own = new Set([...dataNames(), BACKUP, 'point'].map(n => n.toLowerCase()));
    return module.FS.readdir(FOLDER)
      .filter(n => n !== '.' && n !== '..' && !own.has(n.toLowerCase()))
      .filter(n => module.FS.isFile(module.FS.stat(`${FOLDER}/${n}`).mode))
      .sort();
  }

  // The program reads its menus, dialogs and pictures from its current directory.
  function prepareFolder() {
    const FS = module.FS;
    for (const name of dataNames()) FS.writeFile(`${FOLDER}/${name}`, FS.readFile(`${DATA}/${name}`));
    FS.chdir(FOLDER);
  }

  async function runProgram(endOfRun) {
    linework.onEnd = () => {
      say('Linework has ended. Reload the page to start again.');
      endOfRun();
    };
    say('Press a key to start, then choose OPEN for a drawing you have or NEW for a new one.');
    module.callMain([]);
  }

  // One tab at a time works on the drawing folder: two programs on one folder
  // would overwrite each other's backup.
  function holdFolder(whenHeld) {
    const held = () => new Promise(release => whenHeld(release));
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
      linework.syncFolder = sync;
      sync();
      window.addEventListener('beforeunload', event => {
        if (!sync.pending()) return;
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
    const taken = new Set(module.FS.readdir(FOLDER).map(n => n.toLowerCase()));
    const refused = [], tooLong = [];
    const reads = [...files].map(async file => {
      if (file.name.length > MAX_NAME) { tooLong.push(file.name); return; }
      if (taken.has(file.name.toLowerCase())) { refused.push(file.name); return; }
      taken.add(file.name.toLowerCase());
      module.FS.writeFile(`${FOLDER}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
    });
    Promise.all(reads).then(() => {
      linework.syncFolder();
      const problems = [];
      if (refused.length) problems.push(`the folder already has a file named ${refused.join(', ')}`);
      if (tooLong.length) problems.push(`names longer than ${MAX_NAME} characters: ${tooLong.join(', ')}`);
      if (problems.length) say(`Not added: ${problems.join('; ')}.`);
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

  function chooseDownload() {
    const chooser = document.getElementById('chooser');
    const list = document.getElementById('chooser-list');
    list.replaceChildren();
    const names = module ? drawings() : [];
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
    const input = document.getElementById('add-files');
    document.getElementById('add').addEventListener('click', event => { event.target.blur(); input.click(); });
    input.addEventListener('change', () => { if (module) addDrawings(input.files); input.value = ''; });
    document.getElementById('download').addEventListener('click', event => { event.target.blur(); chooseDownload(); });
    canvas.addEventListener('contextmenu', event => event.preventDefault());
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

  async function start(createLinework) {
    fitCanvas();
    window.addEventListener('resize', fitCanvas);
    wireButtons();
    try {
      module = await createLinework({ linework });
    } catch (error) {
      say(`Linework could not be loaded: ${error}`);
      return;
    }
    if (new URLSearchParams(window.location.search).has('tape')) {
      say('Waiting for a tape.');
      window.lineworkReady = true;
      return;
    }
    startEditor();
  }

  const syncPending = () => Boolean(linework.syncFolder.pending && linework.syncFolder.pending());

  // Calls `listener` each time the program puts a picture on the canvas (for measuring).
  const onShow = listener => { linework.onShow = listener; };

  return { start, playTape, canvasIndices, syncPending, onShow };
})();
