// Drive C: in the browser's storage: IndexedDB, in the layout of
// emscripten's IDBFS (database named after the folder, store FILE_DATA, one
// entry per path), so a drive kept by earlier versions of the page loads.
//
// IDBFS's own sync makes the stored drive a copy of this tab's, deleting
// whatever this tab does not have: another tab's saved files. Here a save
// writes what this tab changed since it loaded or last saved, and deletes
// only the files this tab deleted. Every write ends, saved or failed, within
// `timeoutMs`: a store that never answers counts as failed.
// (No destructuring in loop heads: Debian's emcc minifier breaks them.)
function KluxDriveStore(root, timeoutMs) {
  const storeName = 'FILE_DATA';
  let db = null;
  // What the stored drive holds as far as this tab knows: path -> stamp.
  const known = new Map();
  let queue = Promise.resolve();
  let saveQueued = null;

  const stamp = (stat) => stat.mtime.getTime() + ':' + stat.size;

  function answer(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = (e) => { e.preventDefault(); reject(request.error); };
    });
  }

  function withTimeout(promise, what) {
    let timer;
    return Promise.race([promise, new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(what + ' got no answer in ' + timeoutMs / 1000 + ' s')), timeoutMs);
    })]).finally(() => clearTimeout(timer));
  }

  function open() {
    return withTimeout(new Promise((resolve, reject) => {
      const request = indexedDB.open(root, 21);
      request.onupgradeneeded = () => {
        const store = request.result.objectStoreNames.contains(storeName)
          ? request.transaction.objectStore(storeName) : request.result.createObjectStore(storeName);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = (e) => { e.preventDefault(); reject(request.error || new Error('refused')); };
    }), 'opening the storage');
  }

  // A stored path this drive may take: inside it, no "." or ".." steps.
  function usable(path) {
    if (typeof path !== 'string' || !path.startsWith(root + '/')) return false;
    return path.slice(root.length + 1).split('/').every((part) => part && part !== '.' && part !== '..');
  }

  // Reads the stored drive into the folder `root`.
  async function load() {
    db = await open();
    const tx = db.transaction([storeName], 'readonly');
    const store = tx.objectStore(storeName);
    const [paths, entries] = await withTimeout(Promise.all([answer(store.getAllKeys()), answer(store.getAll())]),
                                               'reading the storage');
    // Sorted, a folder comes before what it holds.
    const order = paths.map((_, i) => i).sort((a, b) => (paths[a] < paths[b] ? -1 : paths[a] > paths[b] ? 1 : 0));
    for (const i of order) {
      const path = paths[i], entry = entries[i];
      if (!usable(path) || !entry || !(entry.timestamp instanceof Date)) continue;
      // A replacement whose save was cut short (the page closed between
      // storing it and its rename): gone with the next save, as the
      // program removes its own after a failure.
      if (/^\.klux-[^/]*\.tmp$/.test(path.slice(path.lastIndexOf('/') + 1))) {
        known.set(path, 'left over');
        continue;
      }
      try {
        if (FS.isDir(entry.mode)) {
          FS.mkdirTree(path, entry.mode);
        } else if (FS.isFile(entry.mode) && entry.contents instanceof Uint8Array) {
          FS.writeFile(path, entry.contents, { canOwn: true });
          FS.chmod(path, entry.mode);
        } else {
          continue;
        }
        FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
        known.set(path, stamp(FS.stat(path)));
      } catch (e) {
        console.warn('drive C: could not take ' + path + ' from the browser storage', e);
      }
    }
  }

  // Every folder and file under `root`: path -> its stat.
  function localEntries() {
    const found = new Map(), folders = [root];
    while (folders.length) {
      const folder = folders.pop();
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = folder + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) folders.push(path);
        if (FS.isDir(stat.mode) || FS.isFile(stat.mode)) found.set(path, stat);
      }
    }
    return found;
  }

  // One transaction: these paths stored as they are now, those deleted.
  // Resolves once the browser has confirmed every one of them.
  function write(puts, deletes) {
    if (!db) return Promise.reject(new Error('the browser gave no storage'));
    // Read now: what changes later belongs to the next save.
    const entries = puts.map((path) => {
      const stat = FS.stat(path);
      const value = { timestamp: stat.mtime, mode: stat.mode };
      if (FS.isFile(stat.mode)) value.contents = FS.readFile(path);
      return { path: path, stamp: stamp(stat), value: value };
    });
    return new Promise((resolve, reject) => {
      let unconfirmed = entries.length + deletes.length, failure = null, tx = null;
      const confirm = (request) => {
        request.onsuccess = () => { --unconfirmed; };
        request.onerror = () => { failure = failure || request.error; };
      };
      try {
        tx = db.transaction([storeName], 'readwrite');
        const store = tx.objectStore(storeName);
        for (const e of entries) confirm(store.put(e.value, e.path));
        for (const path of deletes) confirm(store.delete(path));
      } catch (e) {
        try { if (tx) tx.abort(); } catch (ignored) { /* already over */ }
        reject(e);
        return;
      }
      tx.oncomplete = () => {
        if (failure || unconfirmed > 0) {
          reject(failure || new Error('the browser did not confirm the save'));
          return;
        }
        // Late answers count too: a write that timed out but then ended is known.
        for (const e of entries) known.set(e.path, e.stamp);
        for (const path of deletes) known.delete(path);
        resolve();
      };
      tx.onabort = () => reject(tx.error || failure || new Error('the save was aborted'));
    });
  }

  // Jobs one after another; a job that gets no answer lets the next one run.
  function enqueue(job, what) {
    const result = queue.then(() => withTimeout(job(), what));
    queue = result.catch(() => {});
    return result;
  }

  function saveChanges() {
    saveQueued = null;
    const local = localEntries();
    const puts = [], deletes = [];
    local.forEach((stat, path) => { if (known.get(path) !== stamp(stat)) puts.push(path); });
    for (const path of known.keys()) if (!local.has(path)) deletes.push(path);
    if (!puts.length && !deletes.length) return Promise.resolve(false);
    return write(puts.sort(), deletes.sort().reverse()).then(() => true);
  }

  return {
    load: load,
    // Writes this tab's changes; one request waiting stands for any number.
    // Resolves true when there were changes to write.
    save: () => saveQueued || (saveQueued = enqueue(saveChanges, 'saving drive C:')),
    // Stores one file now (a replacement, before it takes the old file's place).
    saveFile: (path) => enqueue(() => write([path], []), 'saving ' + path),
    available: () => db !== null,
  };
}
