// What the program's calls become on the page, where emscripten's own does
// not do.
mergeInto(LibraryManager.library, {
  // fsync: a replacement file must be kept before it takes the old file's
  // place. Emscripten's writes the whole of drive C: back to the browser's
  // storage and sleeps until that ends, however long; here only this file is
  // stored, and a store that fails or does not answer in a few seconds makes
  // the save fail as on a full disk, so the old file stays.
  fd_sync__deps: ['$FS', '$SYSCALLS', '$Asyncify'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
    return Asyncify.handleSleep(function (wakeUp) {
      Module['kluxPage'].keepFile(stream.path).then(function (kept) {
        wakeUp(kept ? 0 : {{{ cDefine('ENOSPC') }}});
      });
    });
  },
});
