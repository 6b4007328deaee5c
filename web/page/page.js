// The page around the book: checks what the browser can do, loads the program while the
// cover shows, starts the book when the play button is touched (sound may only start
// after a touch, and the splash's timings start there), and keeps the page's side of the
// book: its trace, its dialogs, its goodbye and the service worker for offline play.
(function () {
  'use strict';

  var page = window.picturebook = window.picturebook || {};
  page.trace = page.trace || [];   // the book's trace events, as the headless driver's
  page.startedAt = 0;              // performance.now() when the cover was touched
  page.ready = false;              // the program is loaded and may start
  page.started = false;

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

  function hasWebGl() {
    try {
      var probe = document.createElement('canvas');
      var gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
      if (!gl) return false;
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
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
    registerServiceWorker();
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
  function start() {
    if (!page.ready || page.started) return;
    page.started = true;
    page.startedAt = performance.now();
    // Sound needs this touch: the audio context is made (or woken) inside it.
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
    body.classList.add('playing');
    document.getElementById('canvas').focus({ preventScroll: true });
    setClock();
    Module.ccall('pb_play', null, [], []);
  }
  play.addEventListener('click', start);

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
  page.start = start;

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
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () {
      page.offlineReady = true;
    }).catch(function (e) {
      console.error('picturebook: no offline copy: ' + e);
    });
  }

  // ---- loading the program ----
  window.Module = {
    locateFile: function (path) { return path; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // The file packager reports "Downloading data... (loaded/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        setProgress(Number(m[1]) / Number(m[2]) * 0.95);
        page.downloaded = Number(m[2]);
      }
    },
    onAbort: function (what) {
      showProblem(page.ready ? 'crash' : 'download', String(what || ''));
    }
  };

  var script = document.createElement('script');
  script.src = 'picturebook.js';
  script.async = true;
  script.onerror = function () { showProblem('download'); };
  body.appendChild(script);
})();
