// The page around the book: checks what the browser can do, loads the program and the
// book's packs in stages while the cover shows (the splash's first, then the menu's, then
// the pages in reading order), starts the book when the play button is touched (sound
// may only start after a touch, and the splash's timings start on the frame after it),
// and keeps the page's side of the book: its trace, its dialogs, its goodbye and the
// service worker for offline play.
(function () {
  'use strict';

  var page = window.picturebook = window.picturebook || {};
  page.trace = page.trace || [];   // the book's trace events, as the headless driver's
  page.startedAt = 0;              // performance.now() when the cover was touched
  page.ready = false;              // the program is loaded and may start
  page.started = false;
  page.packs = {};                 // pack name -> 'loading', 'in' or 'failed'
  page.loads = [];                 // each pack's arrival or failed try, as trace events

  var body = document.body;
  var cover = document.getElementById('cover');
  var play = document.getElementById('play');
  var status = document.getElementById('status');
  var progress = document.getElementById('progress');
  var bar = document.getElementById('progress-bar');

  var problems = {
    wasm: ['Peramban ini tidak mendukung WebAssembly. Cobalah peramban yang lebih baru.',
           'This browser has no WebAssembly. Please try a newer browser.'],
    webgl: ['Peramban ini tidak bisa menggambar dengan WebGL (mungkin dimatikan). ' +
            'Cobalah peramban lain atau nyalakan akselerasi grafis.',
            'This browser cannot draw with WebGL (it may be switched off). Please try ' +
            'another browser or turn on graphics acceleration.'],
    download: ['Buku ini belum bisa diunduh. Periksa sambungan internet, lalu muat ulang.',
               'The book could not be downloaded. Check the connection and reload.'],
    crash: ['Maaf, buku ini berhenti karena kesalahan. Muat ulang halaman untuk mencoba lagi.',
            'Sorry, the book stopped after an error. Reload the page to try again.'],
    lost: ['Gambar buku hilang karena perangkat mengambil kembali memori grafisnya. ' +
           'Muat ulang halaman untuk melanjutkan.',
           'The device took back the graphics memory and the pictures were lost. Reload ' +
           'the page to go on.']
  };

  function showProblem(kind, detail) {
    var text = problems[kind] || problems.crash;
    document.getElementById('problem-text').textContent = text[0];
    document.getElementById('problem-en').textContent = text[1] + (detail ? ' (' + detail + ')' : '');
    document.getElementById('problem').hidden = false;
    page.problem = kind;
  }
  page.showProblem = showProblem;

  function hasWebAssembly() {
    return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  }

  // A cheap look only: making a drawing context to try it costs a phone a third of a
  // second; the program says so itself when it cannot make one (onFatal 'webgl').
  function hasWebGl() {
    return typeof window.WebGLRenderingContext === 'function';
  }

  if (!hasWebAssembly()) {
    showProblem('wasm');
    return;
  }
  if (!hasWebGl()) {
    showProblem('webgl');
    return;
  }

  function setProgress(fraction) {
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    bar.style.width = percent + '%';
    progress.setAttribute('aria-valuenow', String(percent));
  }

  // ---- the book's side of the page ----
  page.onReady = function () {
    page.ready = true;
    page.readyAt = performance.now();
    setProgress(1);
    cover.classList.remove('loading');
    status.textContent = 'Sentuh untuk mulai';
    play.disabled = false;
    play.focus({ preventScroll: true });
    programIn();
    claimWhenPlayable();
    if (page.touched) whenStartable(begin);
  };

  page.onFatal = function (kind) {
    showProblem(kind === 'webgl' ? 'webgl' : 'crash', kind === 'webgl' ? '' : kind);
  };

  page.onGoodbye = function () {
    body.classList.remove('playing');
    location.replace('goodbye.html');
  };

  page.showMessage = function (title, text) {
    var box = document.createElement('div');
    box.className = 'pb-message';
    box.setAttribute('role', 'alertdialog');
    var heading = document.createElement('strong');
    heading.textContent = title;
    var words = document.createElement('p');
    words.textContent = text;
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function () { box.remove(); });
    box.append(heading, words, ok);
    body.appendChild(box);
    ok.focus({ preventScroll: true });
  };

  // ---- starting the book ----
  // The touch wakes sound (it may only start inside one) and shows the button pressed; the
  // book starts on the frame after, once the program and the splash's pack are in (a
  // loading sign shows until then), so the splash's timings count from what is seen.
  function touched() {
    if (page.touched || page.started) return;
    page.touched = true;
    page.touchedAt = performance.now();
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context) {
      try {
        page.audioContext = page.audioContext || new Context();
        if (page.audioContext.state !== 'running') page.audioContext.resume();
      } catch (e) {
        console.error('picturebook: no audio context: ' + e);
      }
    }
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    if (coarse && document.documentElement.requestFullscreen && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(function () {
          if (screen.orientation && screen.orientation.lock) {
            return screen.orientation.lock('landscape');
          }
        })
        .catch(function () { /* full screen and the lock are wishes, not needs */ });
    }
    play.classList.add('pressed');
    whenStartable(begin);
  }

  var startWaiters = [];
  function whenStartable(then) {
    if (page.ready && page.packs[firstPack] === 'in') {
      // One frame shows the pressed button; the book starts before the next.
      requestAnimationFrame(function () { requestAnimationFrame(then); });
      return;
    }
    cover.classList.add('waiting');
    status.textContent = 'Sebentar ya…';
    if (startWaiters.indexOf(then) < 0) startWaiters.push(then);
  }
  function startIfWaiting() {
    if (!page.ready || page.packs[firstPack] !== 'in') return;
    var waiting = startWaiters.splice(0);
    waiting.forEach(whenStartable);
  }

  function begin() {
    if (page.started) return;
    page.started = true;
    page.startedAt = performance.now();
    body.classList.add('playing');
    document.getElementById('canvas').focus({ preventScroll: true });
    setClock();
    Module.ccall('pb_play', null, [], []);
  }
  play.addEventListener('click', touched);

  // For tests and for reproducing a bug, as the headless driver runs: "?step=frame" ticks
  // exactly 1/60 s per frame, "&hold=N" holds still after N frames, "&seed=N" seeds every
  // random source.
  function setClock() {
    var params = new URLSearchParams(location.search);
    var step = params.get('step');
    var seconds = step === 'frame' ? 1 / 60 : Number(step) || 0;
    var hold = Number(params.get('hold')) || 0;
    var seed = params.has('seed') ? Number(params.get('seed')) : -1;
    if (seconds > 0 || hold > 0 || seed >= 0) {
      Module.ccall('pb_test_clock', null, ['number', 'number', 'number'], [seconds, hold, seed]);
    }
  }
  page.frames = function () { return Module.ccall('pb_frames', 'number', [], []); };
  page.start = touched;

  // A phone may take the drawing context back (low memory, a long trip away): the
  // pictures are gone with it, and only a reload brings them back.
  document.getElementById('canvas').addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    showProblem('lost');
  });

  // Back on the page, sound is woken again where the browser put it to sleep.
  document.addEventListener('visibilitychange', function () {
    var context = page.audioContext;
    if (document.visibilityState === 'visible' && context && context.state !== 'running' &&
        context.state !== 'closed') {
      context.resume().catch(function () { /* waits for the next touch */ });
    }
  });

  page.onFirstFrame = function () {
    page.firstFrameMs = page.firstFrameAt - page.startedAt;
  };

  // The program's frame as a PNG data address (for tests and for anyone debugging).
  page.screenshot = function () {
    var path = '/tmp/screenshot.png';
    if (!Module.ccall('pb_screenshot', 'number', ['string'], [path])) return null;
    var bytes = Module.FS.readFile(path);
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return 'data:image/png;base64,' + btoa(text);
  };

  // ---- offline play ----
  // Registered at once, so that what has arrived is kept even if the reader leaves early.
  // A new edition that a returning reader's browser has fetched takes over while the
  // cover still shows (the page reloads into it whole); once the book plays, it waits
  // for the next start.
  var worker = null;
  function tellWorker(message) {
    var to = navigator.serviceWorker && navigator.serviceWorker.controller;
    if (to) to.postMessage(message);
  }
  // On a first visit the worker keeps the page's files from when the play button can be
  // used (the rest it fetches once every pack is in).
  var claimed = false;
  function claimWhenPlayable() {
    if (claimed || !worker || !worker.active || !page.ready || page.packs[firstPack] !== 'in') {
      return;
    }
    claimed = true;
    if (!navigator.serviceWorker.controller) worker.active.postMessage({ type: 'claim' });
  }
  function takeOverWhenInstalled(registration) {
    function offer(candidate) {
      if (!candidate) return;
      var ask = function () {
        if (candidate.state === 'installed' && navigator.serviceWorker.controller &&
            !page.touched) {
          candidate.postMessage({ type: 'take-over' });
        }
      };
      candidate.addEventListener('statechange', ask);
      ask();
    }
    offer(registration.waiting);
    registration.addEventListener('updatefound', function () { offer(registration.installing); });
  }
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadController && !page.touched) {
        location.reload();
        return;
      }
      hadController = true;
      if (allPacksIn()) afterStart(function () { tellWorker({ type: 'keep-all' }); });
    });
    navigator.serviceWorker.addEventListener('message', function (event) {
      var data = event.data || {};
      if (data.type === 'kept') {
        if (!page.offlineReady) page.offlineAt = performance.now();
        page.offlineReady = true;
        cover.classList.add('offline');
      }
    });
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      worker = registration;
      takeOverWhenInstalled(registration);
      return navigator.serviceWorker.ready;
    }).then(function () {
      tellWorker({ type: 'status' });
      claimWhenPlayable();
    }).catch(function (e) {
      console.error('picturebook: no offline copy: ' + e);
    });
  }
  registerServiceWorker();
  page.serviceWorker = function () { return worker; };

  // ---- the book's packs, in stages ----
  // Each pack is fetched in turn (the first beside the program), tried again after a
  // failure, and its files written into the program's file system as it arrives.
  var packs = window.PICTUREBOOK_PACKS || [];
  var firstPack = packs.length ? packs[0].name : '';
  var arrived = [];       // packs in, their files being written into the program's
  var fileSystem = false; // file system, which is there once its memory is (preRun)
  var RETRY_MS = [500, 1000, 2000, 4000];
  var REPORT_AFTER = 3;   // failed tries before the reader is told

  function allPacksIn() {
    return packs.every(function (pack) { return page.packs[pack.name] === 'in'; });
  }

  // A pack's files go in a few at a time, so that no task of the page's runs long.
  var writing = false;
  var WRITE_MS = 8;
  function whenIdle(then) { setTimeout(then, 0); }
  function flush() {
    if (!fileSystem || writing || !arrived.length) return;
    writing = true;
    whenIdle(writeSome);
  }
  // From the touch until the book's first frame, the start has the page to itself: no
  // pack is fetched or written and the worker is not asked to fetch.
  function starting() {
    return !!page.touched && !page.firstFrameAt;
  }
  function afterStart(then) {
    if (!starting()) return then();
    setTimeout(function () { afterStart(then); }, 20);
  }

  function writeSome() {
    if (starting() && page.packs[firstPack] === 'in') {
      setTimeout(writeSome, 20);
      return;
    }
    var until = performance.now() + WRITE_MS;
    while (arrived.length && performance.now() < until) {
      var item = arrived[0];
      var file = item.pack.files[item.next++];
      var path = '/assets/' + file[0];
      try {
        Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        Module.FS.writeFile(path, item.bytes.subarray(file[1], file[1] + file[2]));
      } catch (e) {
        console.error('picturebook: cannot keep ' + path + ': ' + e);
      }
      if (item.next === item.pack.files.length) {
        arrived.shift();
        packIn(item.pack);
      }
    }
    if (arrived.length) {
      whenIdle(writeSome);
      return;
    }
    writing = false;
  }

  function packIn(pack) {
    page.packs[pack.name] = 'in';
    page.loads.push({ t: performance.now() / 1000, ev: 'pack', name: pack.name,
                      bytes: pack.bytes, files: pack.files.length });
    if (pack.name === firstPack) {
      startIfWaiting();
      claimWhenPlayable();
    }
    if (allPacksIn()) {
      page.allPacksAt = performance.now();
      afterStart(function () { tellWorker({ type: 'keep-all' }); });
    }
  }

  function download(pack, onProgress) {
    return fetch(pack.url).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      if (!response.body || !onProgress) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var got = 0;
      function more() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(got);
            var at = 0;
            parts.forEach(function (part) { all.set(part, at); at += part.length; });
            return all.buffer;
          }
          parts.push(step.value);
          got += step.value.length;
          onProgress(got / pack.bytes);
          return more();
        });
      }
      return more();
    }).then(function (buffer) {
      if (buffer.byteLength !== pack.bytes) {
        throw new Error('got ' + buffer.byteLength + ' of ' + pack.bytes + ' bytes');
      }
      return new Uint8Array(buffer);
    });
  }

  function fetchPack(pack, tries, onProgress) {
    page.packs[pack.name] = 'loading';
    return download(pack, onProgress).then(function (bytes) {
      if (page.problem === 'download') {
        document.getElementById('problem').hidden = true;
        page.problem = null;
      }
      arrived.push({ pack: pack, bytes: bytes, next: 0 });
      flush();
    }, function (e) {
      console.error('picturebook: ' + pack.url + ' did not arrive (try ' + (tries + 1) + '): ' + e);
      page.loads.push({ t: performance.now() / 1000, ev: 'pack', name: pack.name,
                        failed: true, tries: tries + 1 });
      if (tries + 1 === REPORT_AFTER) {
        page.packs[pack.name] = 'failed';
        showProblem('download', pack.url);
      }
      var wait = RETRY_MS[Math.min(tries, RETRY_MS.length - 1)];
      return new Promise(function (resolve) { setTimeout(resolve, wait); }).then(function () {
        return fetchPack(pack, tries + 1, onProgress);
      });
    });
  }

  // The first pack comes beside the program; the others once the program is in, so that
  // what the play button waits for has the connection to itself, and not while the book
  // starts. A pack that a waiting screen needs goes before the rest of the order.
  var programIn = null;
  var programArrived = new Promise(function (resolve) { programIn = resolve; });
  var packNamed = {};
  packs.forEach(function (pack) { packNamed[pack.name] = pack; });
  var fetched = {};  // pack name -> its fetch has begun
  var wanted = [];   // packs of waiting screens, first asked first
  function nextPack() {
    var named = wanted.concat(packs.map(function (pack) { return pack.name; }));
    var next = named.find(function (name) { return !fetched[name]; });
    return next ? packNamed[next] : null;
  }
  function fetchPacks(nth) {
    var gate = nth === 0 ? Promise.resolve()
                         : programArrived.then(function () { return new Promise(afterStart); });
    gate.then(function () {
      var pack = nextPack();
      if (!pack) return;
      fetched[pack.name] = true;
      var progress = nth === 0 ? function (f) { setProgress(0.1 + f * 0.85); } : null;
      return fetchPack(pack, 0, progress).then(function () { fetchPacks(nth + 1); });
    });
  }
  // The program asks before it builds a screen: false while a pack that holds one of the
  // screen's files has not arrived (the screen waits behind the book's loading sign).
  var screens = window.PICTUREBOOK_SCREENS || {};
  var waiting = {};  // screen -> when it began to wait
  page.screenArrived = function (screen) {
    var missing = (screens[screen] || []).filter(function (name) {
      return name in packNamed && page.packs[name] !== 'in';
    });
    var now = performance.now() / 1000;
    if (!missing.length) {
      if (screen in waiting) {
        page.loads.push({ t: now, ev: 'shown', screen: screen, waited: now - waiting[screen] });
        delete waiting[screen];
      }
      return true;
    }
    if (!(screen in waiting)) {
      waiting[screen] = now;
      page.loads.push({ t: now, ev: 'wait', screen: screen, packs: missing });
      missing.forEach(function (name) { if (wanted.indexOf(name) < 0) wanted.push(name); });
    }
    return false;
  };

  // ---- loading the program ----
  window.Module = {
    locateFile: function (path) { return path; },
    preRun: [function () {
      fileSystem = true;
      flush();
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) {
      if (programIn) programIn();
      showProblem(page.ready ? 'crash' : 'download', String(what || ''));
    }
  };

  var script = document.createElement('script');
  script.src = 'picturebook.js';
  script.async = true;
  script.onerror = function () { showProblem('download'); };

  // The program and the first pack once the cover's title is painted: on a slow line the
  // cover comes first, and the program's start does not hold back its first paint. A tab
  // opened in the background paints nothing: the timer starts them there. A browser that
  // reports no largest paint starts them after its first frame.
  var loading = false;
  function startLoading() {
    if (loading) return;
    loading = true;
    fetchPacks(0);
    body.appendChild(script);
  }
  var paints = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes || [];
  if (paints.indexOf('largest-contentful-paint') >= 0) {
    new PerformanceObserver(function (list) {
      list.getEntries().forEach(function (entry) {
        if (entry.element && entry.element.id === 'cover-title') setTimeout(startLoading, 0);
      });
    }).observe({ type: 'largest-contentful-paint', buffered: true });
  } else {
    requestAnimationFrame(function () { requestAnimationFrame(startLoading); });
  }
  setTimeout(startLoading, 1000);
})();
