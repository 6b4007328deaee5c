// Frame time of the drawing benchmark's scene in the browser (WebGL), as bench_sdl_scene
// measures it in the desktop window. The page (bench.html) calls bench_run once loaded;
// the result lands in window.benchResult and on the console.
#include "bench/scene/DrawingScene.h"
#include "engine/backends/web/WebGlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/services/Platform.h"

#include "stb_image_write.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoot = "/bench";

// Stops at the first picture that can't be written and returns false, so main gives up before
// creating a renderer.
bool makePictures() {
    std::filesystem::create_directories(kRoot);
    for (const bench::Picture& p : bench::drawingScenePictures()) {
        std::vector<unsigned char> rgba(p.argb.size() * 4);
        for (std::size_t i = 0; i < p.argb.size(); ++i) {
            const std::uint32_t c = p.argb[i];
            // The writers expect the bytes in the order R, G, B, A, while the picture packs alpha
            // into the top bits: 0xFF102030 becomes 10, 20, 30, FF. Each cast keeps the low eight
            // bits.
            rgba[i * 4 + 0] = static_cast<unsigned char>(c >> 16);
            rgba[i * 4 + 1] = static_cast<unsigned char>(c >> 8);
            rgba[i * 4 + 2] = static_cast<unsigned char>(c);
            rgba[i * 4 + 3] = static_cast<unsigned char>(c >> 24);
        }
        const std::string file = std::string(kRoot) + "/" + p.name;
        // The last argument differs in meaning: for JPEG it is the quality, for PNG the bytes per
        // row, such as 48 * 4 = 192. The JPEG writer ignores the alpha byte.
        const int ok =
            p.name.ends_with(".jpg")
                ? stbi_write_jpg(file.c_str(), p.width, p.height, 4, rgba.data(), 90)
                : stbi_write_png(file.c_str(), p.width, p.height, 4, rgba.data(), p.width * 4);
        if (ok == 0) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return false;
        }
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One frame, finished: a pixel read back waits until WebGL has drawn it all.
void frame(eng::Director& d) {
    d.tick(1.0 / 60);
    d.draw();
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// Borrowed from the platform, which owns the renderer; main sets it, so bench_run may be called
// only after main has succeeded.
eng::web::WebGlRenderer* renderer = nullptr;

} // namespace

int main() {
    if (!makePictures()) {
        return 1;
    }
    auto r = eng::web::WebGlRenderer::create("#canvas", kRoot);
    if (!r) {
        return 1;
    }
    r->setOutputSize(1024, 768);
    renderer = r.get();
    eng::platform().renderer = std::move(r);
    eng::platform().assetRoot = kRoot;
    // Comes last because the scene looks up its pictures under the asset root. Main then returns
    // without drawing; frames are drawn only when the page calls bench_run.
    bench::buildDrawingScene();
    return 0;
}

// Both arguments come from the page unchecked: frames is a divisor and must be at least 1, while
// no rounds at all reports a median of 0.
extern "C" EMSCRIPTEN_KEEPALIVE void bench_run(int frames, int rounds) {
    eng::Director& d = eng::Director::instance();
    for (int i = 0; i < 180; ++i) { // three seconds: the emitters fill up
        frame(d);
    }
    std::vector<double> ms;
    for (int round = 0; round < rounds; ++round) {
        const double t0 = emscripten_get_now();
        for (int i = 0; i < frames; ++i) {
            frame(d);
        }
        // emscripten_get_now counts in milliseconds, so no conversion is needed: 500 ms over 200
        // frames is 2.5 ms each, read-back included.
        ms.push_back((emscripten_get_now() - t0) / frames);
    }
    const double m = median(ms);
    std::printf("scene: %s\n", bench::kDrawingSceneDescription);
    std::printf("renderer: WebGL, %d draw calls per frame\n", renderer->drawCalls());
    std::printf("web frame: %.3f ms (median of %d rounds of %d frames, each read back)\n", m,
                rounds, frames);
    char result[128];
    std::snprintf(result, sizeof result, "window.benchResult = {frameMs: %.4f, drawCalls: %d};", m,
                  renderer->drawCalls());
    // Runs the text as JavaScript in the page, which leaves the result where a script outside the
    // module can pick it up.
    emscripten_run_script(result);
}
