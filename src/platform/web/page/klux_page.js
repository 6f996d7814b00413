// The page around the program: options from the address, drive C: in the
// browser's storage, the canvas, keyboard, mouse and sound, uploads and
// downloads. Runs before the program's own code (--pre-js).
Module.kluxPage = (function () {
  const params = new URLSearchParams(location.search);
  const bare = params.get('bare') === '1';
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const drive = '/c';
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

  // Drive C: is kept in IndexedDB; the first visit gets the world map.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(drive);
    FS.mount(IDBFS, {}, drive);
    addRunDependency('klux-drive');
    FS.syncfs(true, function (err) {
      if (err) console.error('drive C: could not be read from the browser storage', err);
      removeRunDependency('klux-drive');
    });
  });
  Module.onRuntimeInitialized = function () {
    if (!FS.analyzePath(drive + '/KLUX4.MAP').exists)
      FS.writeFile(drive + '/KLUX4.MAP', FS.readFile('/klux/KLUX4.MAP'));
    FS.chdir(drive);
    listFiles();
    layout();
  };

  // Writing drive C: back to the browser's storage, one pass at a time.
  let syncing = false, syncAgain = false, settledWaiters = [];
  function sync() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('drive C: could not be saved in the browser storage', err);
      syncing = false;
      if (syncAgain) { syncAgain = false; sync(); return; }
      listFiles();
      const waiters = settledWaiters;
      settledWaiters = [];
      waiters.forEach((resolve) => resolve(true));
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

  document.getElementById('upload').addEventListener('change', async function (e) {
    for (const file of e.target.files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      FS.writeFile(drive + '/' + file.name, bytes);
    }
    e.target.value = '';
    sync();
    canvas.focus();
  });

  // The canvas's own pixels follow its size on the page, so the picture
  // is drawn sharp at any size; bare, it is the mode's raster at 1x.
  let frame = null, source = null, middle = null, shown = null;
  function layout() {
    if (bare) return;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    if (Module._klux_web_resize) Module._klux_web_resize(w, h);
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

  // Keys: the program takes what it understands, and the browser does not
  // act on those (Alt, Alt+letter, Tab, F1, Backspace, ...).
  let audio = null;
  function gesture() {
    if (!audio && (window.AudioContext || window.webkitAudioContext)) {
      audio = new (window.AudioContext || window.webkitAudioContext)();
    }
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function key(down, e) {
    gesture();
    if (!Module._klux_web_key) return;
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                 (e.getModifierState && e.getModifierState('AltGraph') ? 8 : 0) | (e.repeat ? 16 : 0);
    const handled = Module.ccall('klux_web_key', 'number', ['number', 'string', 'string', 'number'],
                                 [down ? 1 : 0, e.code || '', e.key || '', mods]);
    if (handled) e.preventDefault();
  }
  canvas.addEventListener('keydown', (e) => key(true, e));
  canvas.addEventListener('keyup', (e) => key(false, e));
  canvas.addEventListener('blur', () => { if (Module._klux_web_blur) Module._klux_web_blur(); });

  // The mouse, in the canvas's own pixels; the program maps them to the mode.
  function mouse(kind, e) {
    if (kind === 1) { gesture(); canvas.focus(); }
    if (!Module._klux_web_mouse) return;
    const sx = canvas.width / Math.max(1, canvas.clientWidth);
    const sy = canvas.height / Math.max(1, canvas.clientHeight);
    Module._klux_web_mouse(kind, e.offsetX * sx, e.offsetY * sy, e.buttons);
    if (kind !== 0) e.preventDefault();
  }
  canvas.addEventListener('pointermove', (e) => mouse(0, e));
  canvas.addEventListener('pointerdown', (e) => { canvas.setPointerCapture(e.pointerId); mouse(1, e); });
  canvas.addEventListener('pointerup', (e) => mouse(2, e));

  // The PC speaker's beeps: square waves one after another.
  let soundEnd = 0;
  function tones(pairs, count) {
    if (!audio || audio.state !== 'running') return;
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
    if (ended === null && !(Module._klux_web_idle && Module._klux_web_idle())) return;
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
    sync();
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
    // Resolves once the program waits for input with nothing left queued,
    // or has ended: 'waiting' or 'ended'.
    idle: () => new Promise((resolve) => { idleWaiters.push(resolve); setTimeout(settleIdle, 0); }),
    // Resolves once drive C: is saved in the browser's storage.
    settled: () => new Promise((resolve) => { settledWaiters.push(resolve); sync(); }),
    status: () => ended,
    files: driveFiles,
    download: download,
  };
})();
