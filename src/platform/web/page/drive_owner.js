// One tab at a time owns drive C:. The owner holds a Web Lock; another tab
// asks it over a BroadcastChannel to hand the drive over, and gets the lock
// once the owner has saved its changes and let go. Where the page is no
// secure context (no Web Locks), the channel alone settles it: a tab asks,
// and the owner answers.
function KluxDriveOwner(name) {
  const locks = navigator.locks || null;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
  let owned = false, letGo = null, onTake = null, heardOwner = false, onReleased = null;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  if (channel) {
    channel.onmessage = (e) => {
      if (e.data === 'take' && owned && onTake) onTake();
      else if (e.data === 'ask' && owned) channel.postMessage('owned');
      else if (e.data === 'owned') heardOwner = true;
      else if (e.data === 'released' && onReleased) onReleased();
    };
  }

  // Holds the lock until release(); a tab that takes it by force (after an
  // owner that did not answer) makes this one give up as if asked.
  function lockRequest(options) {
    return new Promise((resolve) => {
      let granted = false;
      locks.request(name, options, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        granted = owned = true;
        resolve(true);
        return new Promise((release) => { letGo = release; });
      }).catch(() => {
        // Stolen while held; or a wait given up before it was granted.
        if (granted && owned && onTake) onTake();
        resolve(false);
      });
    });
  }

  return {
    // Takes the drive if no other tab has it.
    tryOwn: async () => {
      if (locks) return lockRequest({ ifAvailable: true });
      if (channel) {
        heardOwner = false;
        channel.postMessage('ask');
        await sleep(300);
        if (heardOwner) return false;
      }
      owned = true;
      return true;
    },
    // Asks the owner to hand the drive over, and waits until it has; an
    // owner that does not answer in `patienceMs` loses it anyway.
    take: async (patienceMs) => {
      if (channel) channel.postMessage('take');
      if (locks) {
        const waiting = new AbortController();
        const granted = lockRequest({ signal: waiting.signal });
        if (await Promise.race([granted, sleep(patienceMs).then(() => false)])) return true;
        waiting.abort();
        if (await granted) return true;
        return lockRequest({ steal: true });
      }
      await Promise.race([new Promise((resolve) => { onReleased = resolve; }), sleep(patienceMs)]);
      onReleased = null;
      owned = true;
      return true;
    },
    release: () => {
      if (!owned) return;
      owned = false;
      if (letGo) letGo();
      letGo = null;
      if (channel && !locks) channel.postMessage('released');
    },
    owned: () => owned,
    // What to do when another tab asks for the drive.
    whenAsked: (handler) => { onTake = handler; },
  };
}
