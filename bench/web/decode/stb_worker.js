// The worker side of the stb_image road: bytes in, straight RGBA pixels out (transferred).
importScripts('stb_picture_decoder.js');
var ready = StbPictureDecoder();
onmessage = function (e) {
  var job = e.data;
  ready.then(function (M) {
    var t0 = performance.now();
    var input = new Uint8Array(job.bytes);
    var at = M._malloc(input.length);
    M.HEAPU8.set(input, at);
    var pixels = M._decode_picture(at, input.length);
    M._free(at);
    var w = M._picture_width(), h = M._picture_height();
    if (!pixels) {
      postMessage({ id: job.id, error: 'cannot decode' });
      return;
    }
    var out = new Uint8Array(w * h * 4);
    out.set(M.HEAPU8.subarray(pixels, pixels + out.length));
    M._free_picture(pixels);
    postMessage({ id: job.id, width: w, height: h, pixels: out.buffer,
                  decodeMs: performance.now() - t0, heap: M.HEAPU8.length }, [out.buffer]);
  });
};
