// What the program's calls become on the page, where emscripten's own does
// not do.
mergeInto(LibraryManager.library, {
  // rename: a replacement takes the old file's place, the last step of every
  // save. On drive C: the new file is first stored in the browser's storage
  // under its final name, and the rename is made only then: a store that
  // fails or does not answer in a few seconds makes the save fail as on a
  // full disk, and the old file stays, on the drive and in the storage.
  // (The call runs again when the program wakes: everything before the wait
  // must be the same the second time, and the rename comes after it.)
  __syscall_rename__deps: ['$FS', '$SYSCALLS', '$PATH_FS', '$Asyncify'],
  __syscall_rename__sig: 'iii',
  __syscall_rename: function (oldpath, newpath) {
    try {
      var from = PATH_FS.resolve(SYSCALLS.getStr(oldpath));
      var to = PATH_FS.resolve(SYSCALLS.getStr(newpath));
      if (Asyncify.state !== Asyncify.State.Normal || Module['kluxPage'].storesRename(from, to)) {
        var kept = Asyncify.handleSleep(function (wakeUp) {
          Module['kluxPage'].renameFile(from, to).then(function (stored) { wakeUp(stored ? 1 : 0); });
        });
        if (!kept) return -{{{ cDefine('ENOSPC') }}};
      }
      FS.rename(from, to);
      return 0;
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
