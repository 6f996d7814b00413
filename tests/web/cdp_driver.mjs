// Drives the page in headless Chromium through the DevTools protocol (over
// a pipe, so no extra packages are needed) for the browser tests.
//
//   node cdp_driver.mjs JOB.json
//
// JOB: { "chromium": path, "page": folder with index.html, "profile": a fresh
// folder for the browser's profile, "steps": [...] }. Steps, in order:
//   { "open": "?bare=1&display=VGA" }   load the page with this query; wait until idle
//   { "keys": "<Alt>R<Enter>" }          real key events; then wait until idle
//   { "click": [x, y] }                  a left click at page pixels; then wait until idle
//   { "idle": true }                      wait until the program waits for input or has ended
//   { "canvas": "file.png" }             the canvas's pixels as PNG
//   { "screenshot": "file.png", "clip": [x, y, w, h] }  the page as shown
//   { "files": "folder" }                 every file of drive C:, after saving it
//   { "settled": true }                   drive C: saved in the browser's storage
//   { "reload": "?query" }                load the page again with this query; wait until idle
//   { "eval": "expression", "out": "file" }  the value, as JSON ("text": true: as text)
//   { "upload": ["file", ...] }           through the page's upload button into C:, until it has ended
//   { "download": "NAME", "to": "folder" }  through the page's download of a C: file
//   { "tab": n }                          go to tab n (0 is the first), opening it when new:
//                                          tabs share the browser's profile
//   { "open": "?query", "wait": false }   load without waiting for the program
//   { "open": "?query", "moving": true }  move the pointer over the page while it loads
//   { "press": "#id" }                    click the page's element; then wait until idle
//   { "viewport": [w, h] }                the page's size in CSS pixels
//   { "console": "file" }                 the errors the tab's console got, as JSON
//   { "sleep": ms }                       let time pass
//   { "cpu": seconds, "out": "file" }     the tab's main-thread busy time over that
//                                          many seconds, as a share of them
//   { "move": [x, y] }                    the pointer moved there, no button
//   { "throttle": bytesPerSecond }        the network that slow from now on (0: as fast as it goes)
//   { "before": "script" }                run in every page the tab loads from now on, before its own
//   { "tab": n, "private": true }          a new tab in a private (off-the-record) window of its own
//   { "phone": [w, h] }                   a phone's screen: that size, mobile, touch instead of a mouse
//   { "tap": [x, y] }                     a finger's tap at page pixels; then wait until idle
//   { "swipe": [[x, y], [x, y]] }         a finger pressed, dragged in steps and lifted; then idle
//   { "doubleTap": [x, y] }               two quick taps of a finger there; then idle
//   { "tapFrom": "file" }                 a tap at the [x, y] a JSON file holds (an "eval" wrote it)
//   { "pinch": [[a, b], [a, b]], "steps": n }  two fingers down at points a and b together, moved
//                                         in n steps to the second pair, and lifted; then idle
//   { "type": "text" }                    text as a soft keyboard puts it in; then wait until idle
//   { "focusWalk": n, "out": "file" }     n presses of Tab, each focused element's name, as JSON
//   { "quota": bytes }                    the browser's storage for the page's origin that small
//   { "requests": "file" }                the files the tab fetched so far, [[path, bytes sent]], as JSON
//   { "downloadsTo": "folder" }           downloads go there from now on
//   { "downloaded": n }                   wait until n downloads have completed
//   { "dialogs": "file" }                 the dialogs the tab opened (each accepted), as JSON
//   { "block": ["*pattern*", ...] }       requests for these addresses fail from now on
//   { "close": true }                     close the tab as a user does, its beforeunload asked
//   { "drag": [[x0, y0], [x1, y1]], "moves": n, "touch": false, "every": ms, "out": "file" }
//                                         the left button (or a finger) down at the first point,
//                                         moved to the second in n moves, one a frame of the page
//                                         (or one every that many ms, as a mouse reports them,
//                                         whatever the page does meanwhile), and up; then wait
//                                         until idle. "out": the times (ms) of the
//                                         page's frames (requestAnimationFrame) and of the program's
//                                         pictures while it lasted, as JSON { frames, pictures }
// Exits 0 when every step worked; errors go to standard error.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, writeFileSync, mkdirSync, existsSync } from 'node:fs';
import { join, extname, normalize } from 'node:path';

const job = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const stepTimeoutMs = job.stepTimeoutMs || 60000;

// A static file server for the page's folder.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
// Like a static server that sends the precompressed file beside each one.
// What it sent for each path, headers and body, in the order of the
// responses: Chrome may report a file whose stream the page consumed as it
// came (the WebAssembly, compiled as it streams in) as failed, with part of
// its bytes, though all of them arrived.
const sentBytes = new Map();
const server = createServer((req, res) => {
  const before = req.socket.bytesWritten;
  res.on('finish', () => {
    const pathname = new URL(req.url, 'http://x').pathname;
    if (!sentBytes.has(pathname)) sentBytes.set(pathname, []);
    sentBytes.get(pathname).push(req.socket.bytesWritten - before);
  });
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(job.page, path === '/' ? 'index.html' : path);
  if (!file.startsWith(job.page) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
  const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
  const gzipped = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && existsSync(file + '.gz');
  if (gzipped) headers['Content-Encoding'] = 'gzip';
  res.writeHead(200, headers);
  res.end(readFileSync(gzipped ? file + '.gz' : file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}/`;

const browser = spawn(job.chromium, [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--user-data-dir=' + job.profile, '--remote-debugging-pipe', '--force-color-profile=srgb',
  '--hide-scrollbars', '--mute-audio', '--window-size=1024,768', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (d) => { browserLog += d; });

// The protocol: JSON messages ended by a zero byte, commands on fd 3,
// answers and events on fd 4.
let nextId = 1, buffered = Buffer.alloc(0);
const pending = new Map(), listeners = [];
browser.stdio[4].on('data', (chunk) => {
  buffered = Buffer.concat([buffered, chunk]);
  let end;
  while ((end = buffered.indexOf(0)) >= 0) {
    const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
    buffered = buffered.subarray(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error))); else resolve(message.result);
    } else if (message.method) {
      for (const l of listeners.slice()) l(message);
    }
  }
});
function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  browser.stdio[3].write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}
function event(method, sessionId) {
  return new Promise((resolve) => {
    const l = (m) => {
      if (m.method === method && m.sessionId === sessionId) {
        listeners.splice(listeners.indexOf(l), 1);
        resolve(m.params);
      }
    };
    listeners.push(l);
  });
}
function withTimeout(promise, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error('timed out: ' + what)), stepTimeoutMs);
  })]).finally(() => clearTimeout(timer));
}

let session;
async function evaluate(expression) {
  const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, session);
  if (r.exceptionDetails) throw new Error(expression + ': ' + JSON.stringify(r.exceptionDetails));
  return r.result.value;
}
async function waitIdle() {
  // An open tab's page has settled once idle() answers.
  // The page's script may not have run yet right after a load.
  for (let i = 0; i < 400; ++i) {
    if (await evaluate('typeof Module !== "undefined" && !!Module.kluxPage && !!Module.calledRun')) break;
    await new Promise((r) => setTimeout(r, 25));
  }
  return evaluate('Module.kluxPage.idle()');
}
async function load(query, wait = true, moving = false) {
  const loaded = event('Page.loadEventFired', session);
  await send('Page.navigate', { url: origin + 'index.html' + (query || '') }, session);
  if (moving) {
    // Pointer moves while the page loads, until the program waits.
    let done = false;
    loaded.then(() => waitIdle()).finally(() => { done = true; });
    for (let i = 0; !done; ++i) {
      await send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 100 + (i % 50) * 4, y: 100 + (i % 30) * 3,
                                               button: 'none', buttons: 0 }, session);
      await new Promise((r) => setTimeout(r, 5));
    }
  }
  await loaded;
  if (wait) await waitIdle();
}

// The tabs, each with its protocol session and the errors its console got.
const tabs = [];
async function attach(targetId) {
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const tab = { session: sessionId, errors: [], requests: new Map(), dialogs: [] };
  listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Network.requestWillBeSent') {
      tab.requests.set(m.params.requestId, { url: m.params.request.url, bytes: 0, done: false });
    } else if (m.method === 'Network.loadingFinished' && tab.requests.has(m.params.requestId)) {
      Object.assign(tab.requests.get(m.params.requestId), { bytes: m.params.encodedDataLength, done: true });
    } else if (m.method === 'Network.loadingFailed' && tab.requests.has(m.params.requestId)) {
      tab.requests.get(m.params.requestId).done = true;
    } else if (m.method === 'Page.javascriptDialogOpening') {
      tab.dialogs.push(m.params.type + ': ' + m.params.message);
      send('Page.handleJavaScriptDialog', { accept: true }, sessionId).catch(() => {});
    }
    if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error')
      tab.errors.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
    else if (m.method === 'Runtime.exceptionThrown')
      tab.errors.push(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text);
    else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error')
      tab.errors.push(m.params.entry.text + ' ' + (m.params.entry.url || ''));
  });
  await send('Page.enable', {}, sessionId);
  await send('Runtime.enable', {}, sessionId);
  await send('Log.enable', {}, sessionId);
  await send('DOM.enable', {}, sessionId);
  await send('Performance.enable', {}, sessionId);
  await send('Network.enable', {}, sessionId);
  await send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 768, deviceScaleFactor: 1, mobile: false }, sessionId);
  return tab;
}
async function taskSeconds() {
  const { metrics } = await send('Performance.getMetrics', {}, session);
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Key names of the key scripts, as the browser's keyboard events.
const named = {
  enter: ['Enter', 'Enter', 13, '\r'], esc: ['Escape', 'Escape', 27], tab: ['Tab', 'Tab', 9],
  bksp: ['Backspace', 'Backspace', 8], del: ['Delete', 'Delete', 46], ins: ['Insert', 'Insert', 45],
  home: ['Home', 'Home', 36], end: ['End', 'End', 35], pgup: ['PageUp', 'PageUp', 33],
  pgdn: ['PageDown', 'PageDown', 34], up: ['ArrowUp', 'ArrowUp', 38], down: ['ArrowDown', 'ArrowDown', 40],
  left: ['ArrowLeft', 'ArrowLeft', 37], right: ['ArrowRight', 'ArrowRight', 39], space: [' ', 'Space', 32, ' '],
};
for (let n = 1; n <= 10; ++n) named['f' + n] = ['F' + n, 'F' + n, 111 + n];
function charKey(c) {
  const upper = c.toUpperCase();
  if (/[A-Za-z]/.test(c)) return [c, 'Key' + upper, upper.charCodeAt(0), c, c !== c.toLowerCase()];
  if (/[0-9]/.test(c)) return [c, 'Digit' + c, c.charCodeAt(0), c, false];
  if (c === ' ') return [' ', 'Space', 32, ' ', false];
  if (c === '.') return ['.', 'Period', 190, '.', false];
  if (c === '\\') return ['\\', 'Backslash', 220, '\\', false];
  if (c === ':') return [':', 'Semicolon', 186, ':', true];
  if (c === '-') return ['-', 'Minus', 189, '-', false];
  return [c, '', 0, c, false];
}
async function press([key, code, vk, text, shift], modifiers = 0) {
  const mods = modifiers | (shift ? 8 : 0);
  // Ctrl makes no text.
  if (modifiers & 2) text = undefined;
  const down = { type: text ? 'keyDown' : 'rawKeyDown', key, code, windowsVirtualKeyCode: vk, modifiers: mods };
  if (text) down.text = text;
  await send('Input.dispatchKeyEvent', down, session);
  await send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: vk, modifiers: mods }, session);
}
async function typeKeys(script) {
  const altKey = ['Alt', 'AltLeft', 18];
  for (let i = 0; i < script.length; ++i) {
    if (script[i] !== '<') { await press(charKey(script[i])); continue; }
    const close = script.indexOf('>', i);
    const name = script.slice(i + 1, close).toLowerCase();
    i = close;
    if (name === 'alt') {
      await send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, modifiers: 1 }, session);
      await send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, modifiers: 0 }, session);
    } else if (name.startsWith('alt-')) {
      const letter = name.slice(4).toUpperCase();
      await send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, modifiers: 1 }, session);
      await press([letter.toLowerCase(), 'Key' + letter, letter.charCodeAt(0)], 1);
      await send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, modifiers: 0 }, session);
    } else if (name.startsWith('ctrl-')) {
      const letter = name.slice(5).toUpperCase();
      await send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17, modifiers: 2 }, session);
      await press([letter.toLowerCase(), 'Key' + letter, letter.charCodeAt(0)], 2);
      await send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17, modifiers: 0 }, session);
    } else if (name === 's-tab') {
      await press(['Tab', 'Tab', 9, undefined, true]);
    } else if (named[name]) {
      await press(named[name]);
    } else {
      throw new Error('no key for <' + name + '>');
    }
  }
}
async function touch(type, points) {
  await send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y })) }, session);
}
async function click(x, y) {
  const base = { x, y, button: 'left', clickCount: 1 };
  await send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'none', buttons: 0 }, session);
  await send('Input.dispatchMouseEvent', { ...base, type: 'mousePressed', buttons: 1 }, session);
  await send('Input.dispatchMouseEvent', { ...base, type: 'mouseReleased', buttons: 0 }, session);
}
// A drag, its frames and pictures timed in the page.
async function drag(step) {
  const [[x0, y0], [x1, y1]] = step.drag;
  const moves = Math.max(1, step.moves || 10);
  await evaluate(`(() => {
    const page = Module.kluxPage, times = window.kluxDragTimes = { frames: [], pictures: [], on: true };
    if (!page.timedPresent) {
      const present = page.present;
      page.present = function () { if (window.kluxDragTimes.on) window.kluxDragTimes.pictures.push(performance.now());
                                   return present.apply(this, arguments); };
      page.timedPresent = true;
    }
    const tick = (t) => { if (!times.on) return; times.frames.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  })()`);
  const frame = () => evaluate('new Promise((r) => requestAnimationFrame(() => r(0)))');
  const nextFrame = step.every ? () => new Promise((r) => setTimeout(r, step.every)) : frame;
  const at = (i) => [x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves];
  if (step.touch) {
    const touch = (type, [x, y]) => send('Input.dispatchTouchEvent',
                                         { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] }, session);
    await touch('touchStart', at(0));
    for (let i = 1; i <= moves; ++i) { await nextFrame(); await touch('touchMove', at(i)); }
    await nextFrame();
    await touch('touchEnd', at(moves));
  } else {
    const mouse = (type, [x, y], buttons) => send('Input.dispatchMouseEvent',
      { type, x, y, button: type === 'mouseMoved' ? 'none' : 'left', buttons, clickCount: 1 }, session);
    await mouse('mouseMoved', at(0), 0);
    await mouse('mousePressed', at(0), 1);
    for (let i = 1; i <= moves; ++i) { await nextFrame(); await mouse('mouseMoved', at(i), 1); }
    await nextFrame();
    await mouse('mouseReleased', at(moves), 0);
  }
  await frame();
  const times = await evaluate('(() => { const t = window.kluxDragTimes; t.on = false; return t; })()');
  await waitIdle();
  if (step.out) writeFileSync(step.out, JSON.stringify({ frames: times.frames, pictures: times.pictures }));
}

function writeDataUrl(file, url) {
  writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

// Downloads completed since the last "downloadsTo".
let downloadsDone = 0;
listeners.push((m) => {
  if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') ++downloadsDone;
});

let status = 0;
try {
  const { targetInfos } = await withTimeout(send('Target.getTargets'), 'the browser to start');
  const page = targetInfos.find((t) => t.type === 'page');
  tabs.push(await attach(page.targetId));
  session = tabs[0].session;
  for (const step of job.steps) {
    const what = JSON.stringify(step).slice(0, 200);
    await withTimeout((async () => {
      if ('tab' in step) {
        if (!tabs[step.tab]) {
          const context = step.private ? { browserContextId: (await send('Target.createBrowserContext', {})).browserContextId } : {};
          const { targetId } = await send('Target.createTarget', { url: 'about:blank', ...context });
          tabs[step.tab] = await attach(targetId);
        }
        session = tabs[step.tab].session;
        await send('Page.bringToFront', {}, session);
      }
      else if ('open' in step) await load(step.open, step.wait !== false, !!step.moving);
      else if ('press' in step) {
        await evaluate(`document.querySelector(${JSON.stringify(step.press)}).click()`);
        await waitIdle();
      }
      else if ('viewport' in step) {
        await send('Emulation.setDeviceMetricsOverride', { width: step.viewport[0], height: step.viewport[1],
                                                           deviceScaleFactor: 1, mobile: false }, session);
      }
      else if ('phone' in step) {
        await send('Emulation.setDeviceMetricsOverride', { width: step.phone[0], height: step.phone[1],
                                                           deviceScaleFactor: 1, mobile: true }, session);
        await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, session);
        await send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' }, session);
      }
      else if ('tap' in step) {
        await touch('touchStart', [step.tap]);
        await touch('touchEnd', []);
        await waitIdle();
      }
      else if ('swipe' in step) {
        const [[x0, y0], [x1, y1]] = step.swipe, n = step.steps || 8;
        await touch('touchStart', [[x0, y0]]);
        for (let i = 1; i <= n; ++i) {
          await touch('touchMove', [[x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n]]);
          await new Promise((r) => setTimeout(r, 20));
        }
        await touch('touchEnd', []);
        await waitIdle();
      }
      else if ('tapFrom' in step) {
        await touch('touchStart', [JSON.parse(readFileSync(step.tapFrom, 'utf8'))]);
        await touch('touchEnd', []);
        await waitIdle();
      }
      else if ('doubleTap' in step) {
        await touch('touchStart', [step.doubleTap]);
        await touch('touchEnd', []);
        await new Promise((r) => setTimeout(r, 60));
        await touch('touchStart', [step.doubleTap]);
        await touch('touchEnd', []);
        await waitIdle();
      }
      else if ('pinch' in step) {
        const [[a0, b0], [a1, b1]] = step.pinch, n = step.steps || 8;
        const at = (p, q, t) => [p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t];
        const fingers = (t) => [at(a0, a1, t), at(b0, b1, t)].map(([x, y], id) => ({ x, y, id }));
        await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(0) }, session);
        for (let i = 1; i <= n; ++i) {
          await send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(i / n) }, session);
          await new Promise((r) => setTimeout(r, 20));
        }
        await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }, session);
        await waitIdle();
      }
      else if ('type' in step) {
        await send('Input.insertText', { text: step.type }, session);
        await waitIdle();
      }
      else if ('focusWalk' in step) {
        const names = [];
        for (let i = 0; i < step.focusWalk; ++i) {
          await press(['Tab', 'Tab', 9]);
          names.push(await evaluate(`(() => { const e = document.activeElement; if (!e || e === document.body) return '';
            return e.tagName.toLowerCase() + ':' + (e.getAttribute('aria-label') || e.textContent.trim()); })()`));
        }
        writeFileSync(step.out, JSON.stringify(names));
      }
      else if ('quota' in step) {
        await send('Storage.overrideQuotaForOrigin', { origin: origin.replace(/\/$/, ''), quotaSize: step.quota }, session);
      }
      else if ('requests' in step) {
        // Every request ended, then its bytes as the server sent them (as
        // the browser counted them for one that never reached the server).
        const requests = [...tabs.find((t) => t.session === session).requests.values()];
        const until = Date.now() + 5000;
        while (requests.some((r) => !r.done) && Date.now() < until) await new Promise((r) => setTimeout(r, 20));
        const taken = new Map();
        const fetched = requests.map((r) => {
          const path = new URL(r.url).pathname, n = taken.get(path) || 0;
          const sent = (sentBytes.get(path) || [])[n];
          taken.set(path, n + 1);
          return [path, sent ?? r.bytes];
        });
        writeFileSync(step.requests, JSON.stringify(fetched));
      }
      else if ('downloadsTo' in step) {
        mkdirSync(step.downloadsTo, { recursive: true });
        downloadsDone = 0;
        await send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: step.downloadsTo, eventsEnabled: true });
      }
      else if ('downloaded' in step) {
        while (downloadsDone < step.downloaded) await new Promise((r) => setTimeout(r, 25));
      }
      else if ('close' in step) {
        const closed = event('Inspector.detached', session);
        await send('Page.close', {}, session);
        await Promise.race([closed, new Promise((r) => setTimeout(r, 3000))]);
      }
      else if ('block' in step) await send('Network.setBlockedURLs', { urls: step.block }, session);
      else if ('dialogs' in step) writeFileSync(step.dialogs, JSON.stringify(tabs.find((t) => t.session === session).dialogs));
      else if ('console' in step) writeFileSync(step.console, JSON.stringify(tabs.find((t) => t.session === session).errors));
      else if ('sleep' in step) await new Promise((r) => setTimeout(r, step.sleep));
      else if ('move' in step) {
        await send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: step.move[0], y: step.move[1], button: 'none',
                                                 buttons: 0 }, session);
      }
      else if ('throttle' in step) {
        await send('Network.enable', {}, session);
        await send('Network.emulateNetworkConditions', { offline: false, latency: 0, uploadThroughput: -1,
                                                         downloadThroughput: step.throttle || -1 }, session);
      }
      else if ('before' in step) await send('Page.addScriptToEvaluateOnNewDocument', { source: step.before }, session);
      else if ('cpu' in step) {
        const before = await taskSeconds(), start = Date.now();
        await new Promise((r) => setTimeout(r, step.cpu * 1000));
        const busy = (await taskSeconds()) - before;
        writeFileSync(step.out, JSON.stringify(busy / ((Date.now() - start) / 1000)));
      }
      else if ('reload' in step) await load(step.reload);
      else if ('keys' in step) { await typeKeys(step.keys); await waitIdle(); }
      else if ('click' in step) { await click(step.click[0], step.click[1]); await waitIdle(); }
      else if ('drag' in step) await drag(step);
      else if ('idle' in step) await waitIdle();
      else if ('settled' in step) await evaluate('Module.kluxPage.settled()');
      else if ('canvas' in step) writeDataUrl(step.canvas, await evaluate('Module.canvas.toDataURL("image/png")'));
      else if ('screenshot' in step) {
        const [x, y, width, height] = step.clip;
        const r = await send('Page.captureScreenshot', { format: 'png', clip: { x, y, width, height, scale: 1 } }, session);
        writeFileSync(step.screenshot, Buffer.from(r.data, 'base64'));
      } else if ('files' in step) {
        await evaluate('Module.kluxPage.settled()');
        const files = await evaluate(`(() => { const out = {};
          for (const n of Module.kluxPage.files()) {
            const b = FS.readFile('/c/' + n); let s = '';
            for (let i = 0; i < b.length; i += 32768) s += String.fromCharCode.apply(null, b.subarray(i, i + 32768));
            out[n] = btoa(s);
          } return out; })()`);
        mkdirSync(step.files, { recursive: true });
        for (const [name, data] of Object.entries(files)) writeFileSync(join(step.files, name), Buffer.from(data, 'base64'));
      } else if ('upload' in step) {
        const before = await evaluate('Module.kluxPage.uploadsDone()');
        const r = await send('Runtime.evaluate', { expression: 'document.getElementById("upload")' }, session);
        await send('DOM.setFileInputFiles', { files: step.upload, objectId: r.result.objectId }, session);
        while ((await evaluate('Module.kluxPage.uploadsDone()')) === before) await new Promise((r) => setTimeout(r, 25));
        await evaluate('Module.kluxPage.settled()');
      } else if ('download' in step) {
        mkdirSync(step.to, { recursive: true });
        await send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: step.to, eventsEnabled: true });
        const done = new Promise((resolve) => {
          const l = (m) => {
            if (m.method === 'Browser.downloadProgress' && m.params.state !== 'inProgress') {
              listeners.splice(listeners.indexOf(l), 1);
              resolve(m.params.state);
            }
          };
          listeners.push(l);
        });
        await evaluate(`Module.kluxPage.download(${JSON.stringify(step.download)})`);
        if ((await done) !== 'completed') throw new Error('download not completed');
      } else if ('eval' in step) {
        const value = await evaluate(step.eval);
        writeFileSync(step.out, step.text ? String(value) : JSON.stringify(value) ?? 'null');
      }
      else throw new Error('unknown step');
    })(), what);
  }
} catch (e) {
  console.error('cdp_driver: ' + e.message);
  // The browser's own complaints, without its noise about the system bus.
  const lines = browserLog.split('\n').filter((l) => l && !l.includes('dbus'));
  if (lines.length) console.error(lines.slice(-10).join('\n'));
  status = 1;
}
try { await Promise.race([send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]); } catch (e) { /* gone */ }
browser.kill('SIGKILL');
server.close();
process.exit(status);
