// The page around the program: options from the address, the loading
// progress, drive C: in the browser's storage (drive_store.js), owned by one
// tab at a time (drive_owner.js), the canvas, keyboard, mouse, touch and
// sound, uploads, downloads and deletions, GDAL when a GIS file is used
// (gis_loader.js). Runs before the program's own code (--pre-js).
Module.kluxPage = (function () {
  const params = new URLSearchParams(location.search);
  const bare = params.get('bare') === '1';
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const useHere = document.getElementById('use-here');
  const storageNote = document.getElementById('storage-note');
  const uploadNote = document.getElementById('upload-note');
  const persistence = document.getElementById('persistence');
  const filesHint = document.getElementById('files-hint');
  const upload = document.getElementById('upload');
  const uploadButton = document.getElementById('upload-button');
  const keyboardButton = document.getElementById('keyboard-button');
  const tissotButton = document.getElementById('tissot-button');
  const typing = document.getElementById('typing');
  const drive = '/c';
  // How long the browser's storage may take to confirm a save.
  const storageTimeoutMs = 4000;
  if (bare) document.body.classList.add('bare');

  // Host options: the display word, a key script, the mouse, the fills.
  const args = [];
  if (params.get('display')) args.push(params.get('display'));
  if (params.has('keys')) args.push('--keys', params.get('keys'));
  for (const fill of ['land', 'water'])
    if (params.get(fill)) args.push('--' + fill, params.get(fill));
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

  // The sizes of the page's files as built and as gzip sends them
  // (index.html carries them): a server that sends the gzip copies sends
  // fewer bytes than the browser unpacks, and the progress counts those.
  let sizes = {};
  try {
    sizes = JSON.parse(document.getElementById('klux-sizes').textContent) || {};
  } catch (e) { /* a page without them counts what it unpacks */ }
  // Bytes sent for `unpacked` bytes of `name` so far.
  function sent(name, unpacked, compressed) {
    const s = sizes[name];
    if (!compressed || !s || !s[0]) return unpacked;
    return Math.min(s[1], Math.round(unpacked * s[1] / s[0]));
  }
  function sentTotal(name, compressed) {
    const s = sizes[name];
    return s ? s[compressed ? 1 : 0] : 0;
  }
  const kb = (n) => Math.round(n / 1024);

  // Loading: the bytes of the program and its files as they come.
  const loaded = {};
  // Whether the server sends the gzip copies, known once the program's code
  // answers; the count waits for it, so that it never goes back.
  let compressed = false, encodingKnown = false;
  function showProgress() {
    if (!encodingKnown) return;
    const parts = Object.assign({}, loaded);
    const downloads = Module.dataFileDownloads || {};
    for (const url of Object.keys(downloads)) {
      const name = url.slice(url.lastIndexOf('/') + 1);
      const total = sentTotal(name, compressed) || downloads[url].total;
      parts[name] = { loaded: Math.min(sent(name, downloads[url].loaded, compressed), total || Infinity), total: total };
    }
    let bytes = 0, total = 0, totalKnown = true;
    if (totalKnown && !('index.data' in parts) && sentTotal('index.data', compressed)) {
      parts['index.data'] = { loaded: 0, total: sentTotal('index.data', compressed) };
    }
    for (const d of Object.values(parts)) {
      bytes += d.loaded;
      if (d.total) total += d.total; else totalKnown = false;
    }
    if (notice.hidden || !loading) return;
    noticeText.textContent = 'Loading KARTOLUX: ' + kb(bytes) + (totalKnown && total >= bytes ? ' of ' + kb(total) : '') + ' KB';
  }
  Module.setStatus = showProgress;

  // A file fetched with its bytes counted as they come: progress(sent,
  // total) after each piece; resolves to its bytes.
  async function fetchCounted(url, progress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const name = url.slice(url.lastIndexOf('/') + 1);
    const packed = !!response.headers.get('Content-Encoding');
    const length = packed ? 0 : Number(response.headers.get('Content-Length') || 0);
    const total = sentTotal(name, packed) || length;
    const chunks = [];
    let got = 0;
    const reader = response.body.getReader();
    progress(0, total, packed);
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got += value.length;
      progress(sent(name, got, packed), total, packed);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  // The program's code, fetched here so that its bytes can be counted.
  Module.instantiateWasm = function (imports, receive) {
    (async () => {
      const progress = loaded['index.wasm'] = { loaded: 0, total: 0 };
      const bytes = await fetchCounted('index.wasm', (got, total, packed) => {
        compressed = packed;
        encodingKnown = true;
        progress.loaded = got;
        progress.total = total;
        showProgress();
      });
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

  // The line about the storage: files it did not take, and what went wrong
  // last. A file's note goes once it is stored or deleted.
  const fileNotes = new Map();
  let trouble = '';
  function showStorageNote() {
    storageNote.textContent = Array.from(fileNotes.values()).concat(trouble ? [trouble] : []).join(' ');
  }
  function storageTrouble(text) {
    trouble = text;
    showStorageNote();
  }
  function fileNote(path, text) {
    if (text) fileNotes.set(path, text); else fileNotes.delete(path);
    showStorageNote();
  }
  function storageError(e) {
    return (e && e.name && e.name !== 'Error' ? e.name + ': ' : '') + (e && e.message ? e.message : String(e));
  }
  const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);

  const takeOnLoad = sessionStorage.getItem('klux-take') === '1';
  sessionStorage.removeItem('klux-take');
  const ownership = (async () => {
    if (takeOnLoad || !(await owner.tryOwn())) {
      if (!takeOnLoad) {
        const asked = new Promise((resolve) => showNotice(otherTab, resolve));
        listStoredFiles();
        await asked;
      }
      showNotice('Waiting for the other tab to save drive C:');
      await owner.take(5000);
      showNotice('Loading KARTOLUX');
      showProgress();
    }
  })();

  function enableControls(on) {
    upload.disabled = !on;
    uploadButton.disabled = !on;
    tissotButton.disabled = !on;
  }

  // Asked for the drive by another tab: save, let go, and say so. The
  // program here hears nothing more; "Use it here" loads the page again.
  owner.whenAsked(async () => {
    if (stopped) return;
    stopped = true;
    enableControls(false);
    if (started) await sync();
    owner.release();
    showNotice(otherTab, () => {
      sessionStorage.setItem('klux-take', '1');
      location.reload();
    });
    listStoredFiles();
  });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(drive);
    addRunDependency('klux-drive');
    ownership.then(() => store.load()).catch((e) => {
      storageRefused = true;
      console.warn('drive C: could not be read from the browser storage', e);
      persistence.textContent = 'Drive C: is not kept: this browser refuses to store it, so it is gone when the page is closed.';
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
    enableControls(true);
    askPersistence();
  };

  // A browser may clear its storage when it needs the room; a private
  // window clears it when it closes. Browsers do not say which window is
  // private, but they show it: Firefox gives a private window no service
  // workers, and Chromium gives it a share of the memory for its storage,
  // where a normal window gets a share of the disk (far more than twice the
  // script heap's limit).
  async function privateWindow() {
    if (window.isSecureContext && !('serviceWorker' in navigator)) return true;
    try {
      const estimate = await navigator.storage.estimate();
      const heap = performance.memory && performance.memory.jsHeapSizeLimit;
      return !!heap && estimate.quota > 0 && estimate.quota < 2 * heap;
    } catch (e) {
      return false;
    }
  }
  async function askPersistence() {
    if (storageRefused) return;
    if (await privateWindow()) {
      persistence.textContent = 'This is a private window: drive C: is gone when the window is closed. ' +
                                'Download the files you want to keep.';
      return;
    }
    let kept = false;
    try {
      kept = !!(navigator.storage && navigator.storage.persist && await navigator.storage.persist());
    } catch (e) { /* asked and refused */ }
    persistence.textContent = kept ? 'Drive C: is kept in this browser.'
      : 'Drive C: is kept in this browser until the browser needs the room and clears it.';
  }

  // Writes this tab's changes to drive C: into the browser's storage, each
  // file on its own. Resolves true once all of them are stored.
  function sync() {
    if (storageRefused) return Promise.resolve(false);
    if (!owner.owned()) return Promise.resolve(false);
    return store.save().then((result) => {
      for (const path of result.wrote) fileNote(path, '');
      for (const f of result.failed) {
        fileNote(f.path, baseName(f.path) + ' could not be stored in this browser\'s storage (' + storageError(f.error) +
                         '): it is on drive C: only while this page is open.');
      }
      if (result.wrote.length) storageTrouble('');
      listFiles();
      return result.failed.length === 0;
    }, (e) => {
      storageTrouble('Drive C: could not be saved in this browser\'s storage (' + storageError(e) + '). ' +
                     'What changed on it since is kept only while this page is open.');
      listFiles();
      return false;
    });
  }

  // A replacement taking the old file's place: stored under the final name
  // before the rename is made, so that the program hears of success only
  // once the file is kept. False leaves the old file, stored and on C:.
  function keepRenamed(from, to) {
    if (!to.startsWith(drive + '/') || storageRefused) return Promise.resolve(true);
    if (stopped || !owner.owned()) return Promise.resolve(false);
    return store.saveRenamed(from, to).then(() => {
      fileNote(to, '');
      storageTrouble('');
      // Handed over meanwhile: the rename would be kept nowhere.
      return !stopped;
    }, (e) => {
      storageTrouble('Drive C: could not be saved in this browser\'s storage (' + storageError(e) + '). ' +
                     'The file being saved was not changed.');
      return false;
    });
  }
  // Whether a rename waits for the storage: a file taking a place on the
  // drive, while there is a storage to keep it.
  function storesRename(from, to) {
    return to.startsWith(drive + '/') && !storageRefused && FS.isFile(FS.stat(from).mode);
  }
  function renameFile(from, to) {
    return keepRenamed(from, to).then((kept) => {
      if (kept) setTimeout(listFiles, 0);
      return kept;
    });
  }

  // Closing the tab while a write is under way asks first.
  window.addEventListener('beforeunload', (e) => {
    if (store.pending() > 0) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  function driveFiles() {
    const names = [];
    for (const name of FS.readdir(drive)) {
      if (name === '.' || name === '..' || /^\.klux-.*\.tmp$/.test(name)) continue;
      if (FS.isFile(FS.stat(drive + '/' + name).mode)) names.push(name);
    }
    return names.sort();
  }

  function downloadBytes(bytes, name, type) {
    const blob = new Blob([bytes], { type: type || 'application/octet-stream' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
  const download = (name) => downloadBytes(FS.readFile(drive + '/' + name), name);

  // Deletes a file from drive C: and from the browser's storage.
  async function deleteFile(name) {
    const path = drive + '/' + name;
    if (!live() || !FS.analyzePath(path).exists) return false;
    FS.unlink(path);
    fileNote(path, '');
    listFiles();
    if (storageRefused) return true;
    try {
      await store.remove(path);
      return true;
    } catch (e) {
      storageTrouble(name + ' could not be deleted from this browser\'s storage (' + storageError(e) +
                     '): it comes back when the page is loaded again.');
      return false;
    }
  }

  // The list of files: each a button that downloads it and one that
  // deletes it. `stored` lists another tab's drive, read-only.
  function showFileList(entries, readOnly) {
    if (bare) return;
    const list = document.getElementById('files');
    const focusedName = document.activeElement && document.activeElement.dataset
      ? document.activeElement.dataset.file : null;
    list.textContent = '';
    filesHint.textContent = readOnly
      ? 'Drive C: as the other tab saved it (read only here; click a file to download it):'
      : 'Drive C: (click a file to download it):';
    for (const entry of entries) {
      const item = document.createElement('span');
      item.className = 'file';
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = entry.name;
      b.dataset.file = entry.name;
      b.title = 'Download ' + entry.name + ' (' + entry.size + ' bytes)';
      b.setAttribute('aria-label', 'Download ' + entry.name);
      b.onclick = entry.download;
      item.appendChild(b);
      if (!readOnly) {
        const d = document.createElement('button');
        d.type = 'button';
        d.className = 'delete';
        d.textContent = '\u00d7';
        d.dataset.file = entry.name + ' delete';
        d.title = 'Delete ' + entry.name + ' from drive C:';
        d.setAttribute('aria-label', 'Delete ' + entry.name);
        d.onclick = () => {
          if (window.confirm('Delete ' + entry.name + ' from drive C:? It cannot be brought back.')) deleteFile(entry.name);
        };
        item.appendChild(d);
      }
      list.appendChild(item);
    }
    // The keyboard stays where it was when the list is made anew.
    if (focusedName) {
      const again = list.querySelector('[data-file="' + CSS.escape(focusedName) + '"]');
      if (again) again.focus();
    }
  }
  function listFiles() {
    if (stopped) return;
    showFileList(driveFiles().map((name) => ({
      name: name,
      size: FS.stat(drive + '/' + name).size,
      download: () => download(name),
    })), false);
  }
  // While another tab has the drive: its files as stored, to download.
  function listStoredFiles() {
    store.peek().then((files) => {
      showFileList(files.filter((f) => f.path.lastIndexOf('/') === drive.length).map((f) => ({
        name: baseName(f.path),
        size: f.contents.length,
        download: () => downloadBytes(f.contents, baseName(f.path)),
      })), true);
    }, (e) => console.warn('drive C: could not be read from the browser storage', e));
  }

  // Uploads: each file stored on its own; one the storage refuses is taken
  // off drive C: again, with a note, so that nothing on C: is lost later.
  uploadButton.addEventListener('click', () => upload.click());
  let uploadsDone = 0;
  upload.addEventListener('change', async function (e) {
    const names = [], replaced = new Map();
    try {
      for (const file of e.target.files) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const path = drive + '/' + file.name;
        // A file it replaces comes back if the new one cannot be stored.
        if (FS.analyzePath(path).exists && FS.isFile(FS.stat(path).mode)) {
          replaced.set(path, { bytes: FS.readFile(path), time: FS.stat(path).mtime.getTime() });
        }
        FS.writeFile(path, bytes);
        names.push(file.name);
      }
    } catch (err) {
      storageTrouble('Upload to C: failed (' + storageError(err) + ').');
    }
    e.target.value = '';
    if (!storageRefused) {
      for (const name of names) {
        const path = drive + '/' + name;
        try {
          if (stopped || !owner.owned()) throw new Error('another tab has drive C:');
          await store.saveFile(path);
          fileNote(path, '');
        } catch (err) {
          const old = replaced.get(path);
          if (old) {
            FS.writeFile(path, old.bytes);
            FS.utime(path, old.time, old.time);
          } else {
            FS.unlink(path);
          }
          fileNote(path, name + ' was not put on drive C:: it could not be stored in this browser\'s storage (' +
                         storageError(err) + ').' + (old ? ' The file of that name is as it was.' : ''));
        }
      }
    }
    listFiles();
    uploadNote.textContent = KluxGisFiles.refusedAtUpload(names);
    if (names.some(KluxGisFiles.isGisFile)) gisFiles.load();
    ++uploadsDone;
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
    settleView(view.zoom, null);
    draw();
  }
  new ResizeObserver(layout).observe(canvas);
  window.addEventListener('resize', layout);

  let frameSize = { w: 0, h: 0 };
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
    const moved = picture.x !== px || picture.y !== py || picture.w !== pw || picture.h !== ph;
    picture = { x: px, y: py, w: pw, h: ph };
    frameSize = { w: w, h: h };
    if (bare) {
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      ctx.putImageData(frame, 0, 0);
      return;
    }
    source.getContext('2d').putImageData(frame, 0, 0);
    if (moved) settleView(view.zoom, null);
    draw();
  }

  // The picture as it shows: at rest, where the program laid it out (on a
  // phone held upright, at the canvas's top, the room below it the
  // zoom's); zoomed and panned by two fingers or a double tap. The
  // program's pixels stay sharp: whole multiples with nearest pixels, and
  // zoomed in, nearest pixels all the way. The program sees the picture as
  // it laid it out: points on the canvas go back through the view.
  const view = { zoom: 1, x: 0, y: 0 };
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  const rows = 25;  // the program's screen is 80 columns by 25 rows in every mode
  const shown = () => ({ x: view.x, y: view.y, w: picture.w * view.zoom, h: picture.h * view.zoom });
  // A text row's height in CSS pixels at a zoom.
  const rowCss = (zoom) => picture.h * zoom / rows / (window.devicePixelRatio || 1);
  // The zoom at which the program's rows are whole canvas pixels, at least
  // `atLeast`, and so many CSS pixels tall at least (the least a finger
  // hits without aim).
  const minRowCss = 24;
  function sharpZoom(zoom, up) {
    if (!picture.h || !frameSize.h) return zoom;
    const perPixel = picture.h * zoom / frameSize.h;
    const whole = Math.max(1, up ? Math.ceil(perPixel - 1e-9) : Math.round(perPixel));
    return whole * frameSize.h / picture.h;
  }
  const readableZoom = () => Math.max(1, sharpZoom(minRowCss / rowCss(1), true));
  const largestZoom = () => readableZoom() * 4;
  // The view at `zoom` (1: at rest), the canvas point `at` (if any)
  // showing what it showed, kept on the canvas.
  function settleView(zoom, at) {
    const before = shown();
    const old = view.zoom;
    view.zoom = Math.min(Math.max(1, zoom), Math.max(1, largestZoom()));
    if (view.zoom <= 1) {
      view.x = picture.x;
      view.y = upright.matches ? 0 : picture.y;
      return;
    }
    if (at) {
      view.x = at.x - (at.x - before.x) * view.zoom / old;
      view.y = at.y - (at.y - before.y) * view.zoom / old;
    }
    const s = shown();
    const cw = canvas.width, ch = canvas.height;
    view.x = s.w <= cw ? (cw - s.w) / 2 : Math.min(0, Math.max(cw - s.w, view.x));
    view.y = s.h <= ch ? Math.min(Math.max(0, view.y), ch - s.h) : Math.min(0, Math.max(ch - s.h, view.y));
  }
  function draw() {
    if (bare || !source) return;
    const ctx = canvas.getContext('2d');
    const w = frameSize.w, h = frameSize.h, s = shown();
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    if (view.zoom > 1) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(source, s.x, s.y, s.w, s.h);
      return;
    }
    // Whole multiples with nearest pixels, then filtered the rest of the way.
    const fx = Math.max(1, Math.floor(s.w / w)), fy = Math.max(1, Math.floor(s.h / h));
    if (middle.width !== w * fx || middle.height !== h * fy) {
      middle.width = w * fx;
      middle.height = h * fy;
    }
    const m = middle.getContext('2d');
    m.imageSmoothingEnabled = false;
    m.drawImage(source, 0, 0, w * fx, h * fy);
    const exact = w * fx === s.w && h * fy === s.h;
    ctx.imageSmoothingEnabled = !exact;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(middle, s.x, s.y, s.w, s.h);
  }
  // A canvas point where the program laid its picture out.
  function programPoint(x, y) {
    if (bare) return { x: x, y: y };
    return { x: picture.x + (x - view.x) / view.zoom, y: picture.y + (y - view.y) / view.zoom };
  }
  upright.addEventListener('change', () => { settleView(1, null); draw(); });

  // Keys: the program takes what it gives a meaning (Alt, Alt+letter, Tab,
  // F1, Backspace, ...) and the browser does not act on those; the rest
  // (F5, Ctrl+R, Ctrl+W, ...) are the browser's. Ctrl+M, which the program
  // leaves alone, takes the keyboard from the canvas to the page's buttons
  // and back, since Tab belongs to the program's dialogs.
  let audio = null;
  function gesture() {
    if (!audio && (window.AudioContext || window.webkitAudioContext)) {
      audio = new (window.AudioContext || window.webkitAudioContext)();
    }
    if (audio && audio.state === 'suspended') audio.resume();
  }
  const isSwitchKey = (e) => e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey && e.code === 'KeyM';
  // The page's controls the keyboard reaches, in order.
  function controls() {
    return Array.from(document.querySelectorAll('#notice button, #panel button')).filter(
      (b) => !b.disabled && !b.hidden && b.offsetParent !== null);
  }
  let keyTexts = null;
  function sendKey(down, code, text, mods) {
    // Called directly: while the program sleeps, ccall would answer with a
    // promise, not with the program's answer.
    if (!keyTexts) keyTexts = [Module._malloc(128), Module._malloc(128)];
    stringToUTF8(code, keyTexts[0], 128);
    stringToUTF8(text, keyTexts[1], 128);
    const handled = Module._klux_web_key(down ? 1 : 0, keyTexts[0], keyTexts[1], mods);
    wake();
    return handled;
  }
  function key(down, e) {
    gesture();
    if (down && isSwitchKey(e)) {
      e.preventDefault();
      const first = controls()[0];
      if (first) first.focus();
      return;
    }
    if (!live()) return;
    // A soft keyboard's text comes as input events (typed below).
    if (e.key === 'Unidentified' || e.key === 'Process' || e.isComposing) return;
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                 (e.getModifierState && e.getModifierState('AltGraph') ? 8 : 0) | (e.repeat ? 16 : 0);
    if (sendKey(down, e.code || '', e.key || '', mods)) e.preventDefault();
  }
  canvas.addEventListener('keydown', (e) => key(true, e));
  canvas.addEventListener('keyup', (e) => key(false, e));
  canvas.addEventListener('blur', () => { if (live()) Module._klux_web_blur(); });
  // From the page's buttons back to the program.
  document.addEventListener('keydown', (e) => {
    if (e.target === canvas || e.target === typing || !isSwitchKey(e)) return;
    e.preventDefault();
    canvas.focus();
  });

  // Typing on a touch screen: the program's text fields take keys, and a
  // phone shows its keyboard only for a focused text input. A tap while the
  // program waits in a text field (or the Keyboard button) focuses this
  // input, whose keys and text go on to the program.
  let wantsText = false, sentBeforeInput = false;
  function showKeyboard() {
    typing.value = '';
    typing.focus({ preventScroll: true });
  }
  typing.addEventListener('keydown', (e) => key(true, e));
  typing.addEventListener('keyup', (e) => key(false, e));
  typing.addEventListener('blur', () => { if (live()) Module._klux_web_blur(); });
  typing.addEventListener('beforeinput', (e) => {
    if (!live()) return;
    if (e.inputType === 'deleteContentBackward') {
      sendKey(true, 'Backspace', 'Backspace', 0);
      sendKey(false, 'Backspace', 'Backspace', 0);
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      sendKey(true, 'Enter', 'Enter', 0);
      sendKey(false, 'Enter', 'Enter', 0);
    } else if (e.data && (e.inputType === 'insertText' || e.inputType === 'insertReplacementText' ||
                          e.inputType === 'insertCompositionText')) {
      if (e.inputType === 'insertCompositionText') return;  // whole at its end, as insertText or input
      for (const c of e.data) {
        sendKey(true, '', c, 0);
        sendKey(false, '', c, 0);
      }
    } else {
      return;
    }
    if (e.cancelable) e.preventDefault(); else sentBeforeInput = true;
  });
  // What a keyboard put in without a beforeinput that said it (a finished
  // composition) is sent as it is; the input is emptied again.
  typing.addEventListener('input', () => {
    const text = typing.value;
    typing.value = '';
    if (sentBeforeInput) {
      sentBeforeInput = false;
      return;
    }
    if (!live()) return;
    for (const c of text) {
      sendKey(true, '', c, 0);
      sendKey(false, '', c, 0);
    }
  });
  keyboardButton.addEventListener('click', showKeyboard);
  // Ctrl+T, which Chrome and Firefox keep for a new tab and never hand to
  // the page: the button presses it for the program, which then has the
  // keyboard again.
  tissotButton.addEventListener('click', () => {
    if (!live()) return;
    sendKey(true, 'KeyT', 't', 2);
    sendKey(false, 'KeyT', 't', 2);
    canvas.focus();
  });
  // Ctrl+F for a screen without a keyboard: the FILLS window.
  document.getElementById('fills-button').addEventListener('click', () => {
    if (!live()) return;
    sendKey(true, 'KeyF', 'f', 2);
    sendKey(false, 'KeyF', 'f', 2);
    canvas.focus();
  });

  // The mouse and touches, in the canvas's own pixels; the program maps
  // them to the mode. A finger is the left button: pressed, dragged and
  // lifted as a mouse would be, so a drag down a menu chooses its item.
  // kind: 0 move, 1 press, 2 release.
  function canvasPoint(e) {
    return { x: e.offsetX * canvas.width / Math.max(1, canvas.clientWidth),
             y: e.offsetY * canvas.height / Math.max(1, canvas.clientHeight) };
  }
  function send(kind, at, buttons) {
    const s = shown();
    canvas.classList.toggle('over-picture', bare || (at.x >= s.x && at.x < s.x + s.w && at.y >= s.y && at.y < s.y + s.h));
    if (!live()) return;
    const p = programPoint(at.x, at.y);
    Module._klux_web_mouse(kind, p.x, p.y, kind === 2 ? 0 : buttons);
    wake();
  }
  function pointer(kind, e) {
    if (kind === 1) { gesture(); if (e.pointerType !== 'touch' || document.activeElement !== typing) canvas.focus(); }
    send(kind, canvasPoint(e), e.buttons);
    if (kind !== 0 && live()) e.preventDefault();
  }

  // Fingers. One finger is the mouse, as above, but its press waits a
  // moment (or until it moves, or lifts): a second finger in that moment
  // makes the two a pinch, which zooms and pans the picture and reaches no
  // program. A quick second tap where the first was zooms in to it (or
  // back out), and reaches no program either.
  const fingers = new Map();  // pointerId -> canvas point
  const holdMs = 120, stillPx = 10, doubleTapMs = 300, doubleTapPx = 12;
  let held = null;     // a finger's press not yet sent: {id, start, at, time, timer, maybeDouble}
  let pressed = null;  // the pointerId whose press the program has
  let pinch = null;    // {zoom, view, mid, distance}
  let lastTap = null;  // {time, at}
  const cssPx = (d) => d / (window.devicePixelRatio || 1);
  const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
  function releaseHeld() {
    if (!held) return;
    clearTimeout(held.timer);
    const h = held;
    held = null;
    pressed = h.id;
    send(1, h.start, 1);
    if (h.at !== h.start) send(0, h.at, 1);
  }
  function fingerDown(e) {
    const at = canvasPoint(e);
    fingers.set(e.pointerId, at);
    if (fingers.size === 2 && held) {
      // A pinch: the first finger's press is dropped unsent.
      clearTimeout(held.timer);
      held = null;
      const [a, b] = Array.from(fingers.values());
      pinch = { zoom: view.zoom, view: shown(), mid: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }, distance: distance(a, b) };
      return;
    }
    if (fingers.size !== 1 || pressed !== null || pinch) return;
    gesture();
    if (document.activeElement !== typing) canvas.focus();
    const now = performance.now();
    const maybeDouble = !!lastTap && now - lastTap.time < doubleTapMs && cssPx(distance(lastTap.at, at)) < doubleTapPx;
    held = { id: e.pointerId, start: at, at: at, time: now, maybeDouble: maybeDouble, timer: 0 };
    // A second tap is held until it lifts: a tap zooms, a press goes on.
    if (!maybeDouble) held.timer = setTimeout(releaseHeld, holdMs);
  }
  function fingerMove(e) {
    if (!fingers.has(e.pointerId)) return;
    const at = canvasPoint(e);
    fingers.set(e.pointerId, at);
    if (pinch && fingers.size >= 2) {
      const [a, b] = Array.from(fingers.values());
      const mid = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
      const zoom = Math.min(Math.max(1, pinch.zoom * distance(a, b) / Math.max(1, pinch.distance)), largestZoom());
      view.zoom = zoom;
      view.x = mid.x - (pinch.mid.x - pinch.view.x) * zoom / pinch.zoom;
      view.y = mid.y - (pinch.mid.y - pinch.view.y) * zoom / pinch.zoom;
      pinch.now = mid;
      draw();
      return;
    }
    if (held && held.id === e.pointerId) {
      held.at = at;
      if (cssPx(distance(held.start, at)) > stillPx) releaseHeld();
      return;
    }
    if (pressed === e.pointerId) send(0, at, 1);
  }
  function fingerUp(e, cancelled) {
    if (!fingers.has(e.pointerId)) return;
    const at = canvasPoint(e);
    fingers.delete(e.pointerId);
    if (pinch) {
      if (fingers.size === 0) {
        // Settled: at rest when little is left of the zoom, else at the
        // nearest sharp zoom, the rows readable.
        const z = view.zoom < (1 + readableZoom()) / 2 ? 1 : Math.max(readableZoom(), sharpZoom(view.zoom, false));
        const mid = pinch.now || pinch.mid;
        pinch = null;
        settleView(z, mid);
        draw();
      }
      return;
    }
    if (held && held.id === e.pointerId) {
      const tap = performance.now() - held.time < 250 && cssPx(distance(held.start, at)) <= stillPx;
      if (held.maybeDouble && tap && !cancelled) {
        clearTimeout(held.timer);
        held = null;
        lastTap = null;
        settleView(view.zoom > 1 ? 1 : readableZoom(), at);
        draw();
        return;
      }
      releaseHeld();
      if (tap) lastTap = { time: performance.now(), at: at };
    }
    if (pressed === e.pointerId) {
      pressed = null;
      send(2, at, 0);
      e.preventDefault();
      // Within the tap itself, as phones show their keyboard only then.
      if (!cancelled && wantsText) showKeyboard();
    }
  }
  canvas.addEventListener('pointermove', (e) => { if (e.pointerType === 'touch') fingerMove(e); else pointer(0, e); });
  canvas.addEventListener('pointerdown', (e) => {
    canvas.setPointerCapture(e.pointerId);
    if (e.pointerType !== 'touch') {
      pointer(1, e);
      return;
    }
    fingerDown(e);
    // No mouse events after the touch: their mousedown would take the
    // focus back from the phone's keyboard.
    if (live()) e.preventDefault();
  });
  canvas.addEventListener('pointerup', (e) => { if (e.pointerType === 'touch') fingerUp(e, false); else pointer(2, e); });
  canvas.addEventListener('pointercancel', (e) => { if (e.pointerType === 'touch') fingerUp(e, true); else pointer(2, e); });
  // The wheel turns the drawn map's range, in notches: a notch is about 100
  // pixels or 3 lines of scrolling; away from the user is up.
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

  // GIS files through GDAL, loaded the first time one is used.
  const gisFiles = KluxGisFiles({
    note: document.getElementById('gis-note'),
    sizes: sizes,
    fetchCounted: fetchCounted,
    kb: kb,
  });

  // What tests and the page itself learn about the program.
  let ended = null, idleWaiters = [];
  function settleIdle() {
    if (!idleWaiters.length) return;
    if (ended === null && !(started && Module._klux_web_idle())) return;
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach((resolve) => resolve(ended === null ? 'waiting' : 'ended'));
  }
  function waiting(textWanted) {
    wantsText = !!textWanted;
    // The soft keyboard goes with the text field it was for.
    if (!wantsText && document.activeElement === typing) canvas.focus({ preventScroll: true });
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
    nextInput: () => new Promise((resolve) => {
      inputWaiters.push(resolve);
    }),
    // The next animation frame; a tab the browser does not draw gives none,
    // so a tenth of a second will do.
    nextFrame: () => new Promise((resolve) => {
      const timer = setTimeout(resolve, 100);
      requestAnimationFrame(() => {
        clearTimeout(timer);
        resolve();
      });
    }),
    storesRename: storesRename,
    renameFile: renameFile,
    // A file of the program's drive handed to the user's computer (the
    // screen's picture of Ctrl+S), then removed.
    downloadFile: (path, name) => {
      downloadBytes(FS.readFile(path), name, 'image/png');
      FS.unlink(path);
    },
    gisLayers: (path) => gisFiles.layers(path),
    gisRead: (path, skipped) => gisFiles.read(path, skipped),
    // Resolves once the program waits for input with nothing left queued,
    // or has ended: 'waiting' or 'ended'.
    idle: () => new Promise((resolve) => {
      idleWaiters.push(resolve);
      setTimeout(settleIdle, 0);
    }),
    // Resolves true once drive C: is saved in the browser's storage.
    settled: sync,
    status: () => ended,
    tonesSounded: () => tonesSounded,
    files: driveFiles,
    download: download,
    deleteFile: deleteFile,
    uploadsDone: () => uploadsDone,
    gisReady: () => gisFiles.ready(),
    gisGdalExtensions: () => gisFiles.gdalExtensions(),
    // The picture as shown: its zoom, its place on the canvas (canvas
    // pixels), its text rows' height in CSS pixels (for the tests).
    view: () => Object.assign({ zoom: view.zoom, row: rowCss(view.zoom), canvasHeight: canvas.height }, shown()),
    pendingWrites: () => store.pending(),
  };
})();
