// The page around the program: options from the address, the loading
// progress, drive C: in the browser's storage (drive_store.js), owned by one
// tab at a time (drive_owner.js), the canvas, keyboard, mouse and sound,
// uploads and downloads. Runs before the program's own code (--pre-js).
Module.kluxPage = (function () {
  const params = new URLSearchParams(location.search);
  const bare = params.get('bare') === '1';
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const useHere = document.getElementById('use-here');
  const storageNote = document.getElementById('storage-note');
  const driveNote = document.getElementById('drive-note');
  const upload = document.getElementById('upload');
  const drive = '/c';
  // How long the browser's storage may take to confirm a save.
  const storageTimeoutMs = 4000;
  if (bare) document.body.classList.add('bare');

  // Host options: the display word, a key script, the mouse.
  const args = [];
  if (params.get('display')) args.push(params.get('display'));
  if (params.has('keys')) args.push('--keys', params.get('keys'));
  if (params.get('mouse') === '0') args.push('--no-mouse');
  if (params.get('mouse') === '1') args.push('--mouse');
  Module.arguments = args;
  Module.canvas = canvas;
  const show = (text) => { message.textContent += text + '\n'; };
  Module.print = show;
  Module.printErr = (text) => { console.error(text); show(text); };

  let loading = true;  // the notice shows the loading progress
  function showNotice(text, button) {
    loading = text === 'Loading KARTOLUX';
    noticeText.textContent = text;
    useHere.hidden = !button;
    useHere.onclick = button || null;
    notice.hidden = false;
  }
  const otherTab = 'KARTOLUX is open in another tab';

  // Loading: the bytes of the program and its files as they come.
  const loaded = {};
  function showProgress() {
    const parts = Object.assign({}, loaded, Module.dataFileDownloads || {});
    // No total until the program's code is on its way too: the files' size
    // alone, shown before it, would be a total that later grows.
    let bytes = 0, total = 0, totalKnown = 'index.wasm' in loaded;
    for (const d of Object.values(parts)) {
      bytes += d.loaded;
      if (d.total) total += d.total; else totalKnown = false;
    }
    if (notice.hidden || !loading) return;
    const kb = (n) => Math.round(n / 1024);
    noticeText.textContent = 'Loading KARTOLUX: ' + kb(bytes) + (totalKnown && total >= bytes ? ' of ' + kb(total) : '') + ' KB';
  }
  Module.setStatus = showProgress;
  // The program's code, fetched here so that its bytes can be counted.
  Module.instantiateWasm = function (imports, receive) {
    (async () => {
      const response = await fetch('index.wasm');
      if (!response.ok) throw new Error('index.wasm: ' + response.status);
      const length = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length') || 0);
      const progress = loaded['index.wasm'] = { loaded: 0, total: length };
      const chunks = [];
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        progress.loaded += value.length;
        showProgress();
      }
      const bytes = new Uint8Array(progress.loaded);
      let at = 0;
      for (const c of chunks) { bytes.set(c, at); at += c.length; }
      const result = await WebAssembly.instantiate(bytes, imports);
      receive(result.instance, result.module);
    })().catch((e) => {
      console.error(e);
      showNotice('KARTOLUX could not be loaded: ' + e.message + '. Reload the page to try again.');
    });
    return {};
  };

  // Drive C: lives in IndexedDB; this tab may use it once it owns it.
  const store = KluxDriveStore(drive, storageTimeoutMs);
  const owner = KluxDriveOwner('klux-drive-c');
  let started = false, stopped = false, storageRefused = false;

  // The line about the storage: uploads it did not take, and what went wrong
  // last; both go once a save is stored again.
  let trouble = '', unstored = [];
  function storageTrouble(text) {
    trouble = text;
    if (!text) unstored = [];
    storageNote.textContent = (unstored.length ? unstored.join(', ') + ' could not be stored in this browser\'s storage: ' +
                               (unstored.length > 1 ? 'they are' : 'it is') + ' on drive C: only while this page is open. '
                               : '') + trouble;
  }
  function storageError(e) {
    return (e && e.name && e.name !== 'Error' ? e.name + ': ' : '') + (e && e.message ? e.message : String(e));
  }

  const takeOnLoad = sessionStorage.getItem('klux-take') === '1';
  sessionStorage.removeItem('klux-take');
  const ownership = (async () => {
    if (takeOnLoad || !(await owner.tryOwn())) {
      if (!takeOnLoad) await new Promise((resolve) => showNotice(otherTab, resolve));
      showNotice('Waiting for the other tab to save drive C:');
      await owner.take(5000);
      showNotice('Loading KARTOLUX');
      showProgress();
    }
  })();

  // Asked for the drive by another tab: save, let go, and say so. The
  // program here hears nothing more; "Use it here" loads the page again.
  owner.whenAsked(async () => {
    if (stopped) return;
    stopped = true;
    upload.disabled = true;
    document.getElementById('upload-button').classList.add('disabled');
    if (started) await sync();
    owner.release();
    showNotice(otherTab, () => {
      sessionStorage.setItem('klux-take', '1');
      location.reload();
    });
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(drive);
    addRunDependency('klux-drive');
    ownership.then(() => store.load()).catch((e) => {
      storageRefused = true;
      console.warn('drive C: could not be read from the browser storage', e);
      driveNote.textContent = 'not kept: this browser refuses to store it, it is gone when the page is closed';
      storageTrouble('This browser refuses to store drive C: (' + storageError(e) + '). ' +
                     'Download the files you want to keep before closing the page.');
    }).then(() => {
      // A tab that handed the drive over while loading does not start.
      if (!stopped) removeRunDependency('klux-drive');
    });
  });
  Module.onRuntimeInitialized = function () {
    if (!FS.analyzePath(drive + '/KLUX4.MAP').exists)
      FS.writeFile(drive + '/KLUX4.MAP', FS.readFile('/klux/KLUX4.MAP'));
    FS.chdir(drive);
    listFiles();
    notice.hidden = true;
    upload.disabled = false;
    document.getElementById('upload-button').classList.remove('disabled');
    askPersistence();
  };

  // A browser may clear its storage when it needs the space, and a private
  // window does when it closes, unless the page may keep it.
  function askPersistence() {
    if (storageRefused) return;
    const note = 'kept in this browser until it clears its storage, as a private window does when closed';
    if (!(navigator.storage && navigator.storage.persist)) {
      driveNote.textContent = note;
      return;
    }
    navigator.storage.persist().then((kept) => {
      driveNote.textContent = kept ? 'kept in this browser' : note;
    }, () => { driveNote.textContent = note; });
  }

  // Writes this tab's changes to drive C: into the browser's storage.
  // Resolves true once they are stored.
  function sync() {
    if (storageRefused) return Promise.resolve(false);
    if (!owner.owned()) return Promise.resolve(false);
    return store.save().then((wrote) => {
      // The storage has taken a save again.
      if (wrote) storageTrouble('');
      listFiles();
      return true;
    }, (e) => {
      storageTrouble('Drive C: could not be saved in this browser\'s storage (' + storageError(e) + '). ' +
                     'What changed on it since is kept only while this page is open.');
      listFiles();
      return false;
    });
  }

  // A replacement file, before it takes the old one's place: true once it
  // is stored, or when there is no storage to keep it in.
  function keepFile(path) {
    if (!path.startsWith(drive + '/') || storageRefused) return Promise.resolve(true);
    if (stopped || !owner.owned()) return Promise.resolve(false);
    return store.saveFile(path).then(() => {
      storageTrouble('');
      // Handed over meanwhile: the rename would be kept nowhere.
      return !stopped;
    }, (e) => {
      storageTrouble('Drive C: could not be saved in this browser\'s storage (' + storageError(e) + '). ' +
                     'The file being saved was not changed.');
      return false;
    });
  }

  function driveFiles() {
    const names = [];
    for (const name of FS.readdir(drive)) {
      if (name === '.' || name === '..') continue;
      if (FS.isFile(FS.stat(drive + '/' + name).mode)) names.push(name);
    }
    return names.sort();
  }

  function download(name) {
    const blob = new Blob([FS.readFile(drive + '/' + name)], { type: 'application/octet-stream' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function listFiles() {
    if (bare) return;
    const list = document.getElementById('files');
    list.textContent = '';
    for (const name of driveFiles()) {
      const b = document.createElement('button');
      b.textContent = name;
      b.title = 'Download ' + name + ' (' + FS.stat(drive + '/' + name).size + ' bytes)';
      b.onclick = () => { download(name); canvas.focus(); };
      list.appendChild(b);
    }
  }

  upload.addEventListener('change', async function (e) {
    const names = [];
    try {
      for (const file of e.target.files) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        FS.writeFile(drive + '/' + file.name, bytes);
        names.push(file.name);
      }
    } catch (err) {
      storageNote.textContent = 'Upload to C: failed (' + storageError(err) + ').';
    }
    e.target.value = '';
    if (names.length && !storageRefused && !(await sync())) {
      unstored = unstored.concat(names);
      storageTrouble(trouble);
    }
    canvas.focus();
  });

  // The program waits for the page's next event without costing anything.
  let inputWaiters = [];
  function wake() {
    const waiters = inputWaiters;
    inputWaiters = [];
    waiters.forEach((resolve) => resolve());
  }
  // The program's entry points, once it is there and this tab runs it.
  const live = () => started && !stopped;

  // The canvas's own pixels follow its size on the page, so the picture
  // is drawn sharp at any size; bare, it is the mode's raster at 1x.
  let frame = null, source = null, middle = null;
  let picture = { x: 0, y: 0, w: 0, h: 0 };
  function layout() {
    if (bare) return;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    if (live()) Module._klux_web_resize(w, h);
  }
  new ResizeObserver(layout).observe(canvas);
  window.addEventListener('resize', layout);

  function present(rgba, w, h, px, py, pw, ph, fx, fy, exact) {
    if (!frame || frame.width !== w || frame.height !== h) {
      frame = new ImageData(w, h);
      source = document.createElement('canvas');
      source.width = w;
      source.height = h;
      middle = document.createElement('canvas');
    }
    frame.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
    const ctx = canvas.getContext('2d');
    picture = { x: px, y: py, w: pw, h: ph };
    if (bare) {
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      ctx.putImageData(frame, 0, 0);
      return;
    }
    source.getContext('2d').putImageData(frame, 0, 0);
    // Whole multiples with nearest pixels, then filtered the rest of the way.
    if (middle.width !== w * fx || middle.height !== h * fy) {
      middle.width = w * fx;
      middle.height = h * fy;
    }
    const m = middle.getContext('2d');
    m.imageSmoothingEnabled = false;
    m.drawImage(source, 0, 0, w * fx, h * fy);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.imageSmoothingEnabled = !exact;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(middle, px, py, pw, ph);
  }

  // Keys: the program takes what it gives a meaning (Alt, Alt+letter, Tab,
  // F1, Backspace, ...) and the browser does not act on those; the rest
  // (F5, Ctrl+R, Ctrl+W, ...) are the browser's.
  let audio = null;
  function gesture() {
    if (!audio && (window.AudioContext || window.webkitAudioContext)) {
      audio = new (window.AudioContext || window.webkitAudioContext)();
    }
    if (audio && audio.state === 'suspended') audio.resume();
  }
  let keyTexts = null;
  function key(down, e) {
    gesture();
    if (!live()) return;
    // Called directly: while the program sleeps, ccall would answer with a
    // promise, not with the program's answer.
    if (!keyTexts) keyTexts = [Module._malloc(128), Module._malloc(128)];
    stringToUTF8(e.code || '', keyTexts[0], 128);
    stringToUTF8(e.key || '', keyTexts[1], 128);
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                 (e.getModifierState && e.getModifierState('AltGraph') ? 8 : 0) | (e.repeat ? 16 : 0);
    if (Module._klux_web_key(down ? 1 : 0, keyTexts[0], keyTexts[1], mods)) e.preventDefault();
    wake();
  }
  canvas.addEventListener('keydown', (e) => key(true, e));
  canvas.addEventListener('keyup', (e) => key(false, e));
  canvas.addEventListener('blur', () => { if (live()) Module._klux_web_blur(); });

  // The mouse, in the canvas's own pixels; the program maps them to the mode.
  function mouse(kind, e) {
    if (kind === 1) { gesture(); canvas.focus(); }
    const sx = canvas.width / Math.max(1, canvas.clientWidth);
    const sy = canvas.height / Math.max(1, canvas.clientHeight);
    const x = e.offsetX * sx, y = e.offsetY * sy;
    canvas.classList.toggle('over-picture', bare || (x >= picture.x && x < picture.x + picture.w &&
                                                     y >= picture.y && y < picture.y + picture.h));
    if (!live()) return;
    Module._klux_web_mouse(kind, x, y, e.buttons);
    if (kind !== 0) e.preventDefault();
    wake();
  }
  // A drag on the map turns it: the pointer stays the canvas's while the
  // button or finger is down, and the browser neither scrolls nor zooms
  // the page under a finger (touch-action in the page's style); a drag the
  // browser takes over all the same ends as a release.
  canvas.addEventListener('pointermove', (e) => mouse(0, e));
  canvas.addEventListener('pointerdown', (e) => { canvas.setPointerCapture(e.pointerId); mouse(1, e); });
  canvas.addEventListener('pointerup', (e) => mouse(2, e));
  canvas.addEventListener('pointercancel', (e) => mouse(2, e));
  // The wheel, in notches: a notch is about 100 pixels or 3 lines of
  // scrolling; away from the user is up.
  let wheelRest = 0;
  canvas.addEventListener('wheel', (e) => {
    if (!live()) return;
    e.preventDefault();
    wheelRest -= e.deltaY / (e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100);
    const steps = Math.trunc(wheelRest);
    if (!steps) return;
    wheelRest -= steps;
    Module._klux_web_wheel(steps);
    wake();
  }, { passive: false });

  // The PC speaker's beeps: square waves one after another.
  let soundEnd = 0, tonesSounded = 0;
  function tones(pairs, count) {
    if (!audio || audio.state !== 'running') return;
    tonesSounded += count;
    let t = Math.max(audio.currentTime, soundEnd);
    for (let i = 0; i < count; ++i) {
      const frequency = HEAP32[(pairs >> 2) + 2 * i], millis = HEAP32[(pairs >> 2) + 2 * i + 1];
      const seconds = Math.max(0, millis) / 1000;
      if (frequency > 0 && seconds > 0) {
        const osc = audio.createOscillator(), gain = audio.createGain();
        osc.type = 'square';
        osc.frequency.value = frequency;
        gain.gain.value = 0.08;
        osc.connect(gain).connect(audio.destination);
        osc.start(t);
        osc.stop(t + seconds);
      }
      t += seconds;
    }
    soundEnd = t;
  }

  // What tests and the page itself learn about the program.
  let ended = null, idleWaiters = [];
  function settleIdle() {
    if (!idleWaiters.length) return;
    if (ended === null && !(started && Module._klux_web_idle())) return;
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach((resolve) => resolve(ended === null ? 'waiting' : 'ended'));
  }
  function waiting() {
    sync();
    setTimeout(settleIdle, 0);
  }
  function endedWith(status) {
    ended = status;
    // The drive is free for another tab once this one's files are saved.
    sync().finally(() => owner.release());
    show('KARTOLUX has ended' + (status ? ' (status ' + status + ')' : '') +
         '. Reload the page to start it again.');
    settleIdle();
  }

  setTimeout(() => canvas.focus(), 0);
  return {
    bare: bare,
    present: present,
    tones: tones,
    waiting: waiting,
    ended: endedWith,
    mouse: (present) => canvas.classList.toggle('program-pointer', !!present),
    // The program is there: from now on it hears the page's events. The
    // canvas's size, laid out, for its first picture.
    started: () => {
      started = true;
      layout();
      return [canvas.width, canvas.height];
    },
    nextInput: () => new Promise((resolve) => { inputWaiters.push(resolve); }),
    keepFile: keepFile,
    // Resolves once the program waits for input with nothing left queued,
    // or has ended: 'waiting' or 'ended'.
    idle: () => new Promise((resolve) => { idleWaiters.push(resolve); setTimeout(settleIdle, 0); }),
    // Resolves true once drive C: is saved in the browser's storage.
    settled: sync,
    status: () => ended,
    tonesSounded: () => tonesSounded,
    files: driveFiles,
    download: download,
  };
})();
