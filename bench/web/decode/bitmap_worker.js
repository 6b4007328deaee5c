// createImageBitmap inside a worker (straight alpha, no colour conversion). The bitmap is
// handed to the page without a copy, or with job.pixels its straight RGBA rows: uploaded
// to a WebGL context of the worker's own and read back.
var gl = null;
function pixelsOf(bitmap) {
  if (!gl) {
    gl = new OffscreenCanvas(1, 1).getContext('webgl', { premultipliedAlpha: false });
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.bindFramebuffer(gl.FRAMEBUFFER, gl.createFramebuffer());
  }
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
  gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D,
                          gl.getParameter(gl.TEXTURE_BINDING_2D), 0);
  var out = new Uint8Array(bitmap.width * bitmap.height * 4);
  gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, out);
  return out;
}
onmessage = function (e) {
  var job = e.data;
  var t0 = performance.now();
  createImageBitmap(new Blob([job.bytes], { type: job.type }),
                    { premultiplyAlpha: 'none', colorSpaceConversion: 'none',
                      imageOrientation: 'none' })
    .then(function (bitmap) {
      if (job.pixels) {
        var out = pixelsOf(bitmap);
        var w = bitmap.width, h = bitmap.height;
        bitmap.close();
        postMessage({ id: job.id, width: w, height: h, pixels: out.buffer,
                      decodeMs: performance.now() - t0 }, [out.buffer]);
      } else {
        postMessage({ id: job.id, bitmap: bitmap, decodeMs: performance.now() - t0 }, [bitmap]);
      }
    }, function (err) {
      postMessage({ id: job.id, error: String(err) });
    });
};
