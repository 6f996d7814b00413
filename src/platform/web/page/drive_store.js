// Drive C: in the browser's storage: IndexedDB, in the layout of
// emscripten's IDBFS (database named after the folder, store FILE_DATA, one
// entry per path), so a drive kept by earlier versions of the page loads.
//
// IDBFS's own sync makes the stored drive a copy of this tab's, deleting
// whatever this tab does not have: another tab's saved files. Here a save
// writes what this tab changed since it loaded or last saved, and deletes
// only the files this tab deleted. Each file is written on its own, so a file
// the storage refuses never holds the others back. Every write ends, saved
// or failed, within `timeoutMs`: a store that never answers counts as failed.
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
      if (replacement(path)) {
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

  // A replacement being written (the program's temporary file before its
  // rename) is no file of the drive yet.
  const replacement = (path) => /^\.klux-[^/]*\.tmp$/.test(path.slice(path.lastIndexOf('/') + 1));

  // One transaction: each put stores the file at `from` under the key `path`
  // as it is now; the deletes go. Resolves once the browser has confirmed
  // every one of them.
  function write(puts, deletes) {
    if (!db) return Promise.reject(new Error('the browser gave no storage'));
    // Read now: what changes later belongs to the next save.
    const entries = puts.map((put) => {
      const stat = FS.stat(put.from);
      const value = { timestamp: stat.mtime, mode: stat.mode };
      if (FS.isFile(stat.mode)) value.contents = FS.readFile(put.from);
      return { path: put.path, stamp: stamp(stat), value: value };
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

  // Jobs one after another; a job that gets no answer lets the next one run
  // (a job of several writes times each of them itself).
  let pending = 0;
  function enqueue(job, what) {
    ++pending;
    const result = queue.then(() => (what ? withTimeout(job(), what) : job()));
    queue = result.catch(() => {}).finally(() => { --pending; });
    return result;
  }

  // Files the storage refused, with the stamp they had: left out of later
  // saves until they change, so that one refused file never blocks the rest.
  const refused = new Map();

  // Each changed file in a transaction of its own: what the storage takes
  // is kept whatever it refuses. Resolves to the paths written and the
  // refusals ({path, error}).
  async function saveChanges() {
    saveQueued = null;
    const local = localEntries();
    const puts = [], deletes = [], failed = [];
    local.forEach((stat, path) => {
      if (replacement(path) || known.get(path) === stamp(stat)) return;
      if (refused.get(path) === stamp(stat)) return;
      puts.push(path);
    });
    for (const path of known.keys()) if (!local.has(path)) deletes.push(path);
    for (const path of refused.keys()) if (!local.has(path)) refused.delete(path);
    const wrote = [];
    const one = async (path, job) => {
      try {
        await withTimeout(job(), 'saving ' + path);
        refused.delete(path);
        wrote.push(path);
      } catch (e) {
        if (local.has(path)) refused.set(path, stamp(local.get(path)));
        failed.push({ path: path, error: e });
      }
    };
    // Folders before what they hold; deleted files before their folders.
    for (const path of puts.sort()) await one(path, () => write([{ path: path, from: path }], []));
    for (const path of deletes.sort().reverse()) await one(path, () => write([], [path]));
    return { wrote: wrote, failed: failed };
  }

  // Every file the storage holds for the drive, read without touching this
  // tab's own drive: [{path, contents}], sorted.
  async function peek() {
    const peekDb = db || await open();
    const tx = peekDb.transaction([storeName], 'readonly');
    const store = tx.objectStore(storeName);
    const [paths, entries] = await withTimeout(Promise.all([answer(store.getAllKeys()), answer(store.getAll())]),
                                               'reading the storage');
    const files = [];
    paths.forEach((path, i) => {
      const entry = entries[i];
      if (usable(path) && !replacement(path) && entry && entry.contents instanceof Uint8Array) {
        files.push({ path: path, contents: entry.contents, timestamp: entry.timestamp });
      }
    });
    if (peekDb !== db) peekDb.close();
    return files.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
  }

  return {
    load: load,
    // Writes this tab's changes; one request waiting stands for any number.
    // Resolves to the paths written and those the storage refused.
    save: () => saveQueued || (saveQueued = enqueue(saveChanges, null)),
    // Stores one file now, as it is.
    saveFile: (path) => enqueue(() => write([{ path: path, from: path }], []), 'saving ' + path),
    // Stores the file at `from` as `to` (a replacement taking the old file's
    // place), and forgets `from`: resolves once stored, before the rename
    // is made on the drive.
    saveRenamed: (from, to) => enqueue(() => write([{ path: to, from: from }], known.has(from) ? [from] : []),
                                       'saving ' + to),
    // Deletes one file from the storage.
    remove: (path) => enqueue(() => write([], [path]), 'deleting ' + path),
    peek: peek,
    // Writes begun and not yet ended.
    pending: () => pending,
    available: () => db !== null,
  };
}
