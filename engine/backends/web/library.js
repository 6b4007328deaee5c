// The browser side of the web backend, linked into the program with emcc --js-library.
// The C++ side declares these functions in BrowserCalls.h. The page (window.picturebook)
// may be missing: the backend then keeps its own trace and draws its own dialogs.
var PicturebookBrowser = {
  $PB: {
    canvas: null,
    audio: null,
    decoders: {},
    buffers: {},
    voices: {},
    nextBuffer: 1,
    nextVoice: 1,
    views: {},
    nextView: 1,
    pictures: {},
    nextPicture: 1,
    pictureWorker: undefined,

    page: function () {
      var g = typeof window !== 'undefined' ? window : globalThis;
      if (!g.picturebook) g.picturebook = {};
      if (!g.picturebook.trace) g.picturebook.trace = [];
      return g.picturebook;
    },

    // Seconds since the cover was touched, in milliseconds' steps.
    seconds: function () {
      var page = PB.page();
      if (!page.startedAt) return 0;
      return Math.round(performance.now() - page.startedAt) / 1000;
    },

    context: function () {
      if (PB.audio) return PB.audio;
      var page = PB.page();
      if (page.audioContext) {
        PB.audio = page.audioContext;
      } else {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        PB.audio = page.audioContext = new Context();
      }
      // What sounds now, by file name (for tests and for anyone debugging the page).
      page.sounding = function () {
        var names = [];
        for (var id in PB.voices) {
          var v = PB.voices[id];
          if (!v.ended && !v.paused && v.source) names.push(v.sound.name);
        }
        return names;
      };
      // The gain a sounding file plays at this moment (null when it does not sound).
      page.gainOf = function (name) {
        for (var id in PB.voices) {
          var v = PB.voices[id];
          if (!v.ended && !v.paused && v.source && v.gainNode && v.sound.name === name) {
            return v.gainNode.gain.value;
          }
        }
        return null;
      };
      return PB.audio;
    },

    // The figures of window.picturebook.stats (docs/driver.md), read when asked.
    installStats: function () {
      var page = PB.page();
      if (Object.getOwnPropertyDescriptor(page, 'stats')) return;
      var frames = { over50: 0, last: 0 };
      function tick(t) {
        if (frames.last && t - frames.last > 50) frames.over50++;
        frames.last = t;
        requestAnimationFrame(tick);
      }
      requestAnimationFrame(tick);
      // A hidden page draws no frames: the gap is no slow frame.
      document.addEventListener('visibilitychange', function () { frames.last = 0; });
      function figure(name) {
        var f = Module['_' + name];
        return typeof f === 'function' ? f() : null;
      }
      Object.defineProperty(page, 'stats', {
        configurable: true,
        enumerable: true,
        get: function () {
          var bytes = 0, sounds = 0, voices = 0;
          for (var id in PB.buffers) {
            var b = PB.buffers[id].buffer;
            sounds++;
            if (b) bytes += b.length * b.numberOfChannels * 4;
          }
          for (var v in PB.voices) voices++;
          return { pictureBytes: figure('pb_picture_bytes'),
                   textures: figure('pb_picture_textures'),
                   framesOver50ms: frames.over50,
                   soundBytes: bytes, sounds: sounds, voices: voices };
        }
      });
      // The sounds held, by file name.
      page.soundsHeld = function () {
        var names = [];
        for (var id in PB.buffers) names.push(PB.buffers[id].name);
        return names.sort();
      };
    },

    // A decoder at the file's own sample rate (read from its Vorbis header): the buffer then
    // holds as many samples as the file, not the output's rate's worth. The main context
    // when there is none.
    decoderFor: function (bytes) {
      var rate = 0;
      for (var i = 0; i + 16 <= bytes.length && i < 256; i++) {
        if (bytes[i] === 1 && bytes[i + 1] === 118 && bytes[i + 2] === 111 &&
            bytes[i + 3] === 114 && bytes[i + 4] === 98 && bytes[i + 5] === 105 &&
            bytes[i + 6] === 115) { // "\x01vorbis"
          rate = (bytes[i + 12] | bytes[i + 13] << 8 | bytes[i + 14] << 16) + bytes[i + 15] * 16777216;
          break;
        }
      }
      var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
      if (rate >= 3000 && rate <= 384000 && Offline) {
        if (!PB.decoders[rate]) {
          try { PB.decoders[rate] = new Offline(1, 1, rate); } catch (e) { PB.decoders[rate] = null; }
        }
        if (PB.decoders[rate]) return PB.decoders[rate];
      }
      return PB.context();
    },

    // A buffer of interleaved 16-bit samples in the program's memory.
    pcmBuffer: function (samples, frames, channels, rate) {
      var ctx = PB.context();
      if (!ctx || frames <= 0 || channels <= 0) return null;
      var buffer;
      try {
        buffer = ctx.createBuffer(channels, frames, rate);
      } catch (e) {
        console.error('picturebook: no sound buffer: ' + e);
        return null;
      }
      var base = samples >> 1;
      for (var c = 0; c < channels; c++) {
        var data = buffer.getChannelData(c);
        for (var i = 0, at = base + c; i < frames; i++, at += channels) {
          data[i] = HEAP16[at] / 32768;
        }
      }
      return buffer;
    },

    // The sound's samples have come: the voices that wait for them start.
    decoded: function (sound, buffer) {
      sound.buffer = buffer;
      sound.state = 1;
      for (var id in PB.voices) {
        var v = PB.voices[id];
        if (v.sound === sound && !v.buffer && !v.ended) {
          v.buffer = buffer;
          if (!v.paused) {
            try { PB.startVoice(v); } catch (e) { v.ended = true; }
            if (v.ended) delete PB.voices[id];
          }
        }
      }
    },

    startVoice: function (v) {
      var ctx = PB.audio;
      var duration = v.buffer.duration;
      var offset = v.offset;
      if (v.loop) {
        offset = duration > 0 ? offset % duration : 0;
      } else if (offset >= duration) {
        v.ended = true;
        return;
      }
      var source = ctx.createBufferSource();
      source.buffer = v.buffer;
      source.loop = v.loop;
      source.playbackRate.value = v.rate;
      var gain = ctx.createGain();
      gain.gain.value = v.gain;
      v.gainNode = gain;
      source.connect(gain);
      var last = gain;
      if (v.pan && ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = v.pan;
        gain.connect(panner);
        last = panner;
      }
      last.connect(ctx.destination);
      source.onended = function () {
        if (v.source === source) {
          v.source = null;
          v.ended = true;
          delete PB.voices[v.id];
        }
      };
      v.source = source;
      v.startedAt = ctx.currentTime;
      v.startOffset = offset;
      source.start(0, offset);
    },

    stopSource: function (v) {
      var s = v.source;
      v.source = null;
      if (s) {
        s.onended = null;
        try { s.stop(); } catch (e) { /* already stopped */ }
        try { s.disconnect(); } catch (e) { /* gone */ }
      }
    },

    // ---- pictures ----
    // The worker that decodes pictures: createImageBitmap away from the page's thread, the
    // bitmap (straight alpha, the file's own colours) handed back without a copy. Made
    // from this source, so the site needs no file of its own for it.
    pictureWorkerSource: function () {
      onmessage = function (e) {
        var job = e.data;
        createImageBitmap(new Blob([job.bytes], { type: job.type }),
                          { premultiplyAlpha: 'none', colorSpaceConversion: 'none',
                            imageOrientation: 'none' })
          .then(function (bitmap) {
            postMessage({ id: job.id, bitmap: bitmap }, [bitmap]);
          }, function (err) {
            postMessage({ id: job.id, error: String(err), unsupported: !self.createImageBitmap });
          });
      };
    },

    // null when there is none: the page then makes the bitmaps itself.
    pictureWorkerMade: function () {
      if (PB.pictureWorker !== undefined) return PB.pictureWorker;
      PB.pictureWorker = null;
      try {
        var url = URL.createObjectURL(new Blob(['(' + PB.pictureWorkerSource.toString() + ')();'],
                                               { type: 'text/javascript' }));
        var w = new Worker(url);
        w.onmessage = function (e) {
          var job = PB.pictures[e.data.id];
          if (e.data.bitmap) {
            if (job && job.state === 0) PB.pictureDone(job, e.data.bitmap);
            else e.data.bitmap.close();
          } else if (job && job.state === 0) {
            if (e.data.unsupported) {
              // This browser's workers make no bitmaps: the page does, from now on.
              w.terminate();
              PB.pictureWorker = null;
              PB.bitmapOnPage(job);
            } else {
              job.state = -1;
              job.data = null;
            }
          }
        };
        w.onerror = function () {
          w.terminate();
          if (PB.pictureWorker === w) PB.pictureWorker = null;
          for (var id in PB.pictures) {
            if (PB.pictures[id].state === 0) PB.bitmapOnPage(PB.pictures[id]);
          }
        };
        PB.pictureWorker = w;
      } catch (e) {
        PB.pictureWorker = null;
      }
      return PB.pictureWorker;
    },

    pictureDone: function (job, bitmap) {
      job.data = null;
      job.bitmap = bitmap;
      job.bytes = bitmap.width * bitmap.height * 4;
      job.state = 1;
    },

    bitmapOnPage: function (job) {
      createImageBitmap(new Blob([job.data], { type: job.type }),
                        { premultiplyAlpha: 'none', colorSpaceConversion: 'none',
                          imageOrientation: 'none' })
        .then(function (bitmap) {
          if (PB.pictures[job.id] === job && job.state === 0) PB.pictureDone(job, bitmap);
          else bitmap.close();
        }, function () {
          job.data = null;
          if (job.state === 0) job.state = -1;
        });
    },

    pictureType: function (b) {
      if (b[0] === 0xFF && b[1] === 0xD8) return 'image/jpeg';
      if (b[0] === 0x52 && b[1] === 0x49 && b[8] === 0x57 && b[9] === 0x45) return 'image/webp';
      return 'image/png';
    },

    // ---- the web view ----
    placeView: function (v) {
      if (!v.rect || !PB.canvas) return;
      var r = PB.canvas.getBoundingClientRect();
      var d = v.rect;
      var s = v.frame.style;
      s.left = (r.left + d.x / d.dw * r.width) + 'px';
      s.top = (r.top + (d.dh - d.y - d.h) / d.dh * r.height) + 'px';
      s.width = (d.w / d.dw * r.width) + 'px';
      s.height = (d.h / d.dh * r.height) + 'px';
    },

    placeViews: function () {
      for (var id in PB.views) PB.placeView(PB.views[id]);
    },

    report: function (v, kind, url) {
      if (!PB.views[v.id]) return 0;
      return Module.ccall('pb_input_webview', 'number', ['number', 'number', 'string'],
                          [v.handle, kind, url]);
    },

    settle: function (v) {
      if (v.state !== 'loading') return;
      if (v.probe === 'failed') {
        v.state = 'failed';
        clearTimeout(v.timer);
        PB.report(v, 1, v.url);
      } else if (v.probe === 'ok' && v.loaded) {
        v.state = 'loaded';
        clearTimeout(v.timer);
        PB.watchLinks(v);
        PB.report(v, 0, v.url);
      }
    },

    // A page of the book's own site: its links are asked about before they are followed.
    watchLinks: function (v) {
      var doc = null;
      try { doc = v.frame.contentDocument; } catch (e) { doc = null; }
      if (!doc) return; // another site's page: the browser hides its links
      doc.addEventListener('click', function (e) {
        var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;
        if (!a) return;
        if (!PB.report(v, 2, a.href)) e.preventDefault();
      }, true);
    },

    // ---- a dialog of the page ----
    message: function (title, text) {
      var page = PB.page();
      if (page.showMessage) {
        page.showMessage(title, text);
        return;
      }
      var box = document.createElement('div');
      box.className = 'pb-message';
      box.setAttribute('role', 'alertdialog');
      box.style.cssText = 'position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);' +
        'z-index:20;background:#fff;color:#222;padding:1em 1.5em;border-radius:12px;' +
        'box-shadow:0 4px 24px rgba(0,0,0,.4);font:16px sans-serif;max-width:80vw';
      var h = document.createElement('strong');
      h.textContent = title;
      var p = document.createElement('p');
      p.style.whiteSpace = 'pre-line';
      p.textContent = text;
      var ok = document.createElement('button');
      ok.textContent = 'OK';
      ok.onclick = function () { box.remove(); };
      box.append(h, p, ok);
      document.body.appendChild(box);
    }
  },

  // ---- the page ----
  pb_js_trace: function (ev, frame, fieldsJson) {
    var page = PB.page();
    var e = { f: frame, t: PB.seconds(), ev: UTF8ToString(ev) };
    var fields = JSON.parse(UTF8ToString(fieldsJson));
    for (var k in fields) e[k] = fields[k];
    page.trace.push(e);
    if (typeof page.onTrace === 'function') page.onTrace(e);
  },

  pb_js_log: function (level, message) {
    var text = UTF8ToString(message);
    if (level) console.error('picturebook: ' + text);
    else console.log('picturebook: ' + text);
  },

  pb_js_ready: function () {
    var page = PB.page();
    if (typeof page.onReady === 'function') page.onReady();
  },

  pb_js_fatal: function (message) {
    var page = PB.page();
    var text = UTF8ToString(message);
    if (typeof page.onFatal === 'function') page.onFatal(text);
    else console.error('picturebook: ' + text);
  },

  pb_js_goodbye: function () {
    var page = PB.page();
    if (typeof page.onGoodbye === 'function') page.onGoodbye();
  },

  pb_js_first_frame: function () {
    var page = PB.page();
    page.firstFrameAt = performance.now();
    if (typeof page.onFirstFrame === 'function') page.onFirstFrame();
  },

  pb_js_install_input: function (selector) {
    PB.installStats();
    var canvas = document.querySelector(UTF8ToString(selector));
    PB.canvas = canvas;
    var finger = null; // the pointer that is the finger; further fingers are ignored
    function send(phase, e) {
      var r = canvas.getBoundingClientRect();
      Module._pb_input_pointer(phase, e.clientX - r.left, e.clientY - r.top, r.width, r.height);
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      e.preventDefault();
      if (finger !== null) return;
      finger = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (x) { /* not capturable */ }
      send(0, e);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerId !== finger) return;
      e.preventDefault();
      send(1, e);
    });
    function ends(phase) {
      return function (e) {
        if (e.pointerId !== finger) return;
        finger = null;
        send(phase, e);
      };
    }
    canvas.addEventListener('pointerup', ends(2));
    canvas.addEventListener('pointercancel', ends(3));
    canvas.addEventListener('lostpointercapture', ends(3));
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    function isBack(e) {
      return e.key === 'Escape' || e.key === 'Backspace' || e.key === 'BrowserBack' ||
             e.key === 'GoBack';
    }
    window.addEventListener('keydown', function (e) {
      if (!isBack(e)) return;
      e.preventDefault();
      if (!e.repeat) Module._pb_input_back_key(1);
    });
    window.addEventListener('keyup', function (e) {
      if (!isBack(e)) return;
      e.preventDefault();
      Module._pb_input_back_key(0);
    });

    // The browser's back (a phone's back gesture) is the back key: one entry of the
    // page's own history is always there to go back from, so the page stays.
    history.pushState({ picturebook: 'book' }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ picturebook: 'book' }, '');
      Module._pb_input_back();
    });

    document.addEventListener('visibilitychange', function () {
      Module._pb_input_visibility(document.visibilityState === 'hidden' ? 0 : 1);
    });
    window.addEventListener('resize', PB.placeViews);
  },

  // ---- sound ----
  pb_audio_available: function () {
    // The context itself is made when the first sound is (the page makes it inside the
    // touch on its cover: a browser lets sound start only after one).
    return (window.AudioContext || window.webkitAudioContext) ? 1 : 0;
  },

  // A sound is { name, buffer (null until decoded), state: 0 decoding, 1 ready, -1 the
  // browser could not decode it }.
  pb_audio_buffer: function (name, samples, frames, channels, rate) {
    var buffer = PB.pcmBuffer(samples, frames, channels, rate);
    if (!buffer) return 0;
    var id = PB.nextBuffer++;
    PB.buffers[id] = { name: UTF8ToString(name), buffer: buffer, state: 1 };
    return id;
  },

  // The browser decodes the file's bytes on a thread of its own.
  pb_audio_decode: function (name, bytes, size) {
    if (!PB.context() || size <= 0) return 0;
    var copy = HEAPU8.slice(bytes, bytes + size);
    var decoder = PB.decoderFor(copy);
    var id = PB.nextBuffer++;
    var sound = { name: UTF8ToString(name), buffer: null, state: 0 };
    PB.buffers[id] = sound;
    function done(buffer) {
      if (PB.buffers[id] === sound && sound.state === 0) PB.decoded(sound, buffer);
    }
    function failed() {
      if (PB.buffers[id] === sound && sound.state === 0) sound.state = -1;
    }
    try {
      var p = decoder.decodeAudioData(copy.buffer, done, failed);
      if (p && p.catch) p.catch(failed);
    } catch (e) {
      failed();
    }
    return id;
  },

  // The samples of a sound that was still decoding, decoded by the program itself.
  pb_audio_fill: function (id, samples, frames, channels, rate) {
    var sound = PB.buffers[id];
    if (!sound) return 0;
    if (sound.state === 1) return 1;
    var buffer = PB.pcmBuffer(samples, frames, channels, rate);
    if (!buffer) return 0;
    PB.decoded(sound, buffer);
    return 1;
  },

  pb_audio_state: function (id) {
    var sound = PB.buffers[id];
    return sound ? sound.state : -1;
  },

  // Whether a voice still plays the sound or waits to (paused ones too).
  pb_audio_sounding: function (id) {
    var sound = PB.buffers[id];
    for (var v in PB.voices) {
      if (PB.voices[v].sound === sound && !PB.voices[v].ended) return 1;
    }
    return 0;
  },

  pb_audio_release: function (id) {
    var sound = PB.buffers[id];
    delete PB.buffers[id];
    for (var v in PB.voices) {
      var voice = PB.voices[v];
      if (voice.sound === sound) {
        PB.stopSource(voice);
        voice.ended = true;
        delete PB.voices[v];
      }
    }
  },

  // A voice of a sound that is still decoding starts when its samples come.
  pb_audio_play: function (bufferId, loop, rate, pan, gain) {
    var sound = PB.buffers[bufferId];
    if (!sound || sound.state < 0 || !PB.context()) return 0;
    var id = PB.nextVoice++;
    var v = { id: id, sound: sound, buffer: sound.buffer, loop: !!loop, rate: rate, pan: pan,
              gain: gain, offset: 0, source: null, paused: false, ended: false };
    if (v.buffer) {
      try {
        PB.startVoice(v);
      } catch (e) {
        console.error('picturebook: cannot play a sound: ' + e);
        return 0;
      }
      if (v.ended) return 0;
    }
    PB.voices[id] = v;
    return id;
  },

  pb_audio_stop: function (id) {
    var v = PB.voices[id];
    if (!v) return;
    PB.stopSource(v);
    v.ended = true;
    delete PB.voices[id];
  },

  pb_audio_pause: function (id) {
    var v = PB.voices[id];
    if (!v || v.paused || v.ended) return;
    if (v.source) {
      v.offset = v.startOffset + (PB.audio.currentTime - v.startedAt) * v.rate;
    }
    PB.stopSource(v);
    v.paused = true;
  },

  pb_audio_resume: function (id) {
    var v = PB.voices[id];
    if (!v || !v.paused || v.ended) return;
    v.paused = false;
    if (!v.buffer) return; // starts when decoded
    try { PB.startVoice(v); } catch (e) { v.ended = true; }
    if (v.ended) delete PB.voices[id];
  },

  pb_audio_ramp: function (id, gain, seconds) {
    var v = PB.voices[id];
    if (!v) return;
    v.gain = gain; // a paused voice starts again at it
    if (!v.source || !v.gainNode) return;
    var param = v.gainNode.gain;
    var now = PB.audio.currentTime;
    param.cancelScheduledValues(now);
    param.setValueAtTime(param.value, now);
    param.linearRampToValueAtTime(gain, now + seconds);
  },

  pb_audio_alive: function (id) {
    var v = PB.voices[id];
    return v && !v.ended ? 1 : 0;
  },

  // ---- pictures ----
  pb_picture_available: function () {
    return typeof createImageBitmap === 'function' && typeof Blob === 'function' ? 1 : 0;
  },

  // Decoding starts at once, away from the page's thread where the browser can.
  pb_picture_decode: function (bytes, size) {
    var data = HEAPU8.slice(bytes, bytes + size);
    var id = PB.nextPicture++;
    var job = { id: id, state: 0, bitmap: null, bytes: 0, type: PB.pictureType(data), data: null };
    PB.pictures[id] = job;
    var worker = PB.pictureWorkerMade();
    if (worker) {
      // Kept until the worker answers, should it turn out to make no bitmaps.
      job.data = data;
      var copy = data.slice().buffer;
      worker.postMessage({ id: id, bytes: copy, type: job.type }, [copy]);
    } else {
      job.data = data;
      PB.bitmapOnPage(job);
    }
    return id;
  },

  pb_picture_state: function (id) {
    var job = PB.pictures[id];
    return job ? job.state : -1;
  },

  // The decoded picture as a texture of the program's WebGL context (its GL name; 0 when it
  // cannot be made), its size in *width, *height. The job is done with either way.
  pb_picture_upload__deps: ['$GL'],
  pb_picture_upload: function (id, width, height) {
    var job = PB.pictures[id];
    delete PB.pictures[id];
    if (!job || !job.bitmap) return 0;
    var bitmap = job.bitmap;
    var gl = GLctx;
    var name = 0;
    if (bitmap.width <= gl.getParameter(gl.MAX_TEXTURE_SIZE) &&
        bitmap.height <= gl.getParameter(gl.MAX_TEXTURE_SIZE)) {
      var before = gl.getParameter(gl.TEXTURE_BINDING_2D);
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.BROWSER_DEFAULT_WEBGL);
      gl.bindTexture(gl.TEXTURE_2D, before);
      name = GL.getNewId(GL.textures);
      texture.name = name;
      GL.textures[name] = texture;
    }
    HEAP32[width >> 2] = bitmap.width;
    HEAP32[height >> 2] = bitmap.height;
    bitmap.close();
    return name;
  },

  pb_picture_cancel: function (id) {
    var job = PB.pictures[id];
    delete PB.pictures[id];
    if (job && job.bitmap) job.bitmap.close();
  },

  // Bytes of the decoded bitmaps not uploaded yet.
  pb_picture_held: function () {
    var bytes = 0;
    for (var id in PB.pictures) bytes += PB.pictures[id].bytes;
    return bytes;
  },

  // ---- local storage ----
  pb_storage_get__deps: ['malloc'],
  pb_storage_get: function (key, status) {
    var value;
    try {
      value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      HEAP32[status >> 2] = -1;
      return 0;
    }
    if (value === null) {
      HEAP32[status >> 2] = 0;
      return 0;
    }
    HEAP32[status >> 2] = 1;
    var size = lengthBytesUTF8(value) + 1;
    var p = _malloc(size);
    stringToUTF8(value, p, size);
    return p;
  },

  pb_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  pb_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  pb_storage_has: function (key) {
    try {
      return window.localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  // ---- the site's packs ----
  pb_screen_arrived: function (screen) {
    var page = PB.page();
    return typeof page.screenArrived !== 'function' || page.screenArrived(UTF8ToString(screen)) ? 1 : 0;
  },

  // ---- leaving the book ----
  pb_open_url: function (url) {
    var address = UTF8ToString(url);
    var page = PB.page();
    if (!page.opened) page.opened = [];
    page.opened.push(address);
    if (typeof page.openUrl === 'function') return page.openUrl(address) ? 1 : 0;
    if (/^mailto:/i.test(address)) {
      var a = document.createElement('a');
      a.href = address;
      a.rel = 'noopener';
      document.body.appendChild(a);
      a.click();
      a.remove();
      return 1;
    }
    var tab = window.open(address, '_blank');
    if (!tab) return 0;
    try { tab.opener = null; } catch (e) { /* another site's window */ }
    return 1;
  },

  pb_message_box: function (title, text) {
    PB.message(UTF8ToString(title), UTF8ToString(text));
  },

  // ---- the web view ----
  pb_webview_create: function (handle) {
    var frame = document.createElement('iframe');
    frame.className = 'pb-webview';
    frame.title = 'More apps';
    // No navigation of the book's own page from inside; links asking for a new tab get one.
    frame.setAttribute('sandbox', 'allow-scripts allow-same-origin allow-forms allow-popups ' +
                       'allow-popups-to-escape-sandbox');
    frame.setAttribute('referrerpolicy', 'no-referrer');
    frame.style.cssText = 'position:fixed;border:0;margin:0;padding:0;display:none;' +
                          'background:#fff;z-index:5';
    var id = PB.nextView++;
    var v = { id: id, handle: handle, frame: frame, url: '', state: 'idle', probe: null,
              loaded: false, timer: 0, rect: null };
    frame.addEventListener('load', function () {
      if (v.state !== 'loading') return; // the first empty page, or a page after the first
      v.loaded = true;
      PB.settle(v);
    });
    v.onMessage = function (e) {
      // A catalogue of another site may tell where it wants to go.
      if (e.source !== frame.contentWindow || !e.data || e.data.picturebook !== 'navigate') return;
      if (typeof e.data.url === 'string') PB.report(v, 2, e.data.url);
    };
    window.addEventListener('message', v.onMessage);
    document.body.appendChild(frame);
    PB.views[id] = v;
    return id;
  },

  pb_webview_load: function (id, url) {
    var v = PB.views[id];
    if (!v) return;
    var address = UTF8ToString(url);
    clearTimeout(v.timer);
    v.url = address;
    v.state = 'loading';
    v.loaded = false;
    v.probe = null;
    v.frame.src = address;
    // The load event comes for error pages too: whether the address can be reached at all
    // is asked separately. A page that never loads has failed after a while.
    if (navigator.onLine === false) {
      v.probe = 'failed';
      setTimeout(function () { PB.settle(v); }, 0);
    } else {
      fetch(address, { mode: 'no-cors', cache: 'no-store', credentials: 'omit' })
        .then(function () { v.probe = v.probe || 'ok'; },
              function () { v.probe = 'failed'; })
        .then(function () { if (v.url === address) PB.settle(v); });
    }
    v.timer = setTimeout(function () {
      if (v.state === 'loading') {
        v.probe = 'failed';
        PB.settle(v);
      }
    }, 20000);
  },

  pb_webview_frame: function (id, x, y, w, h, dw, dh) {
    var v = PB.views[id];
    if (!v) return;
    v.rect = { x: x, y: y, w: w, h: h, dw: dw, dh: dh };
    PB.placeView(v);
  },

  pb_webview_visible: function (id, visible) {
    var v = PB.views[id];
    if (v) v.frame.style.display = visible ? 'block' : 'none';
  },

  pb_webview_destroy: function (id) {
    var v = PB.views[id];
    if (!v) return;
    delete PB.views[id];
    clearTimeout(v.timer);
    v.state = 'gone';
    window.removeEventListener('message', v.onMessage);
    v.frame.remove();
  }
};

autoAddDeps(PicturebookBrowser, '$PB');
mergeInto(LibraryManager.library, PicturebookBrowser);
