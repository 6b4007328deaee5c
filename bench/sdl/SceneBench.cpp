// Frame time of a composed 1024 x 768 scene drawn by the engine, beside a baseline that
// issues the very same SDL draw calls directly, in the same run.
//
//   bench_sdl_scene [--window | --software] [--frames N] [--rounds N]
//
// --window draws into an SDL window (vsync off; under Xvfb that is Mesa's OpenGL),
// --software into memory with SDL's software renderer (the screenshot path).
#include "bench/scene/DrawingScene.h"
#include "engine/backends/sdl/PictureDecoder.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    bool window = true;
    int frames = 200;   // per measured stretch
    int rounds = 8;     // engine and baseline take turns this many times
    // The baseline cycles through these frames, so memory grows with this number while the timed
    // stretch does not depend on it.
    int recorded = 120; // frames of draw calls the baseline replays
};

// ---- pictures made for the run ----

void makePictures(const fs::path& root) {
    // Creates the root along with its "fonts" subfolder, and folders that already exist are no
    // error. It has to run first, since copy_file and the savers below do not create folders.
    fs::create_directories(root / "fonts");
    fs::copy_file(PB_FONT_FILE, root / "fonts/Bold.ttf", fs::copy_options::overwrite_existing);
    for (bench::Picture& p : bench::drawingScenePictures()) {
        // The surface borrows the picture's pixels instead of copying them, so `p.argb` must stay
        // alive and unresized until `s` is gone. The pitch is in bytes: a picture 1024 pixels wide
        // has rows of 4096.
        eng::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(
            p.argb.data(), p.width, p.height, 32, p.width * 4, SDL_PIXELFORMAT_ARGB8888));
        const std::string file = (root / p.name).string();
        if (p.name.ends_with(".jpg")) {
            IMG_SaveJPG(s.get(), file.c_str(), 90);
        } else {
            IMG_SavePNG(s.get(), file.c_str());
        }
    }
}

// ---- the baseline: recorded calls replayed straight into SDL ----

struct Call {
    // Null for untextured triangles. The pointer is borrowed from the engine's renderer, so a
    // recorded frame can be replayed only while the scene's textures still exist.
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
};
using Frame = std::vector<Call>;

// Issues one recorded frame in its recorded order, which blending depends on. Presenting is left
// to the caller.
void replay(SDL_Renderer* r, const Frame& frame) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Call& c : frame) {
        // SDL_RenderGeometry takes the blend mode from the texture when there is one and from the
        // renderer's draw state otherwise, so the mode has to be set in the matching place before
        // each call.
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, c.blend);
        } else {
            SDL_SetRenderDrawBlendMode(r, c.blend);
        }
        // With no index list SDL reads the vertices in threes, one triangle each; a quad therefore
        // arrives as six vertices.
        SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           nullptr, 0);
    }
    // SDL may still be holding the calls in its batch; the flush hands them to the backend before
    // the frame is presented.
    SDL_RenderFlush(r);
}

// Stands in for the renderer to time the engine's own work: it takes the triangles and
// maps them as the real one does, but hands nothing to SDL.
class CpuOnlyRenderer final : public eng::Renderer {
public:
    // Keeps only a reference, so the real renderer must outlive this object; main holds it in
    // `real` meanwhile.
    explicit CpuOnlyRenderer(eng::Renderer& real) : real_(real) {}
    // Texture work goes on to the real renderer, so the ids the scene already holds stay valid
    // while this one stands in.
    eng::TextureId createTexture(const eng::TextureLayout& layout) override {
        return real_.createTexture(layout);
    }
    void updateTexture(eng::TextureId t, int firstRow, int rows, const std::uint8_t* pixels,
                       int pitch) override {
        real_.updateTexture(t, firstRow, rows, pixels, pitch);
    }
    eng::Size textureSize(eng::TextureId t) const override { return real_.textureSize(t); }
    eng::TextureId renderText(const std::string& text, const eng::TextStyle& style,
                              eng::Size& outSize) override {
        return real_.renderText(text, style, outSize);
    }
    void destroyTexture(eng::TextureId t) override { real_.destroyTexture(t); }
    eng::TextureId createTarget() override { return real_.createTarget(); }
    void setTarget(eng::TextureId) override {}
    void setDepthTest(bool) override {}
    bool drawsFrames() const override { return true; }
    // Clearing keeps the vector's capacity, so once a frame has reached its largest size the later
    // ones add vertices without allocating.
    void beginFrame(eng::Color4B) override { vertices_.clear(); }
    void drawTriangles(eng::TextureId, std::span<const eng::Vertex> v, eng::BlendMode) override {
        // Each vertex is converted to an SDL_Vertex and stored, so the measured time includes the
        // mapping and the copying as well as the scene walk.
        for (const eng::Vertex& x : v) {
            const eng::Vec2 p = mapping_.toOutput(x.pos);
            vertices_.push_back(
                {{p.x, p.y}, {x.color.r, x.color.g, x.color.b, x.color.a}, {x.u, x.v}});
        }
    }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    eng::Size outputSize() const override { return real_.outputSize(); }
    std::size_t vertexCount() const { return vertices_.size(); }

private:
    eng::Renderer& real_;
    eng::CanvasMapping mapping_;
    std::vector<SDL_Vertex> vertices_;
};

// Takes a copy because sorting reorders it. For an even count it returns the upper of the two
// middle values: 8 rounds give index 4, the fifth smallest. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Unknown arguments are skipped, as is a number option with nothing after it, and the later of
// --window and --software wins. Counts are raised to at least 1, so "--frames abc", which atoi
// reads as 0, measures one frame and the divisions by `frames` in main stay defined.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--software") {
            o.window = false;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--rounds" && i + 1 < argc) {
            o.rounds = std::max(1, std::atoi(argv[++i]));
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    // The process id keeps the folders of runs going on at the same time apart.
    const fs::path root = fs::temp_directory_path() / ("pb-sdl-bench-" + std::to_string(getpid()));
    makePictures(root);

    eng::sdl::WindowPtr window;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    if (o.window) {
        // Only the window path starts SDL's video subsystem here and can stop for want of a
        // display.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "no display: %s\n", SDL_GetError());
            return 1;
        }
        window.reset(SDL_CreateWindow("Adam dan Hawa (bench)", SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, 1024, 768, 0));
        renderer = eng::sdl::SdlRenderer::forWindow(window.get(), root.string(), {false, false});
    } else {
        renderer = eng::sdl::SdlRenderer::offscreen(root.string(), {1024, 768, true});
    }
    if (!renderer) {
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer->sdlRenderer(), &info);
    // Kept before ownership moves to the platform: present, observeGeometry and sdlRenderer are
    // needed on the concrete type below. Moving the unique_ptr does not move the object, so the
    // pointer holds until the platform's renderer is reset at the end.
    eng::sdl::SdlRenderer* r = renderer.get();
    // Decoder, renderer and asset root are all set before the scene is built, because the scene
    // looks for its pictures and font under the platform's root.
    eng::platform().pictureDecoder = eng::sdl::makePictureDecoder(0, r->textureFormats());
    eng::platform().renderer = std::move(renderer);
    eng::platform().assetRoot = root.string();

    bench::buildDrawingScene();
    eng::Director& d = eng::Director::instance();
    const auto engineFrame = [&] {
        // The step is fixed, so the animation advances equally per frame however long the frame
        // really took.
        d.tick(1.0 / 60);
        d.draw();
        r->present();
    };
    for (int i = 0; i < 180; ++i) { // three seconds: the emitters fill up
        engineFrame();
    }

    std::vector<Frame> recorded(static_cast<std::size_t>(o.recorded));
    std::size_t calls = 0, vertices = 0;
    for (Frame& f : recorded) {
        // A new observer for each frame, since it writes through a reference to that frame's list.
        // The span is only a view, so the vertices are copied out of it.
        r->observeGeometry([&](SDL_Texture* t, SDL_BlendMode b, std::span<const SDL_Vertex> v) {
            f.push_back({t, b, {v.begin(), v.end()}});
        });
        engineFrame();
        calls += f.size();
        for (const Call& c : f) {
            vertices += c.vertices.size();
        }
    }
    // The observer comes off before any timing; otherwise its copying would count as engine time.
    r->observeGeometry({});

    std::vector<double> engineMs, baselineMs;
    std::size_t next = 0;
    // Engine and baseline alternate within each round, so a slow change in the machine's speed
    // falls on both and not on one alone.
    for (int round = 0; round < o.rounds; ++round) {
        const auto t0 = Clock::now();
        for (int i = 0; i < o.frames; ++i) {
            engineFrame();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < o.frames; ++i) {
            // `next` runs on across rounds and wraps at the end of the recording: with the
            // defaults, round one replays frames 0 to 119 and then 0 to 79, and round two starts
            // at 80.
            replay(r->sdlRenderer(), recorded[next++ % recorded.size()]);
            SDL_RenderPresent(r->sdlRenderer());
        }
        const auto t2 = Clock::now();
        engineMs.push_back(millis(t1 - t0) / o.frames);
        baselineMs.push_back(millis(t2 - t1) / o.frames);
    }

    // The engine alone: the same frames with a renderer that never calls SDL.
    std::unique_ptr<eng::Renderer> real = std::move(eng::platform().renderer);
    // Declared after `real` and built on it; the scene and its textures stay as they were and only
    // the drawing is replaced.
    auto cpuOnly = std::make_unique<CpuOnlyRenderer>(*real);
    eng::platform().renderer = std::move(cpuOnly);
    std::vector<double> cpuMs;
    for (int round = 0; round < o.rounds; ++round) {
        const auto t0 = Clock::now();
        for (int i = 0; i < o.frames; ++i) {
            d.tick(1.0 / 60);
            d.draw();
        }
        cpuMs.push_back(millis(Clock::now() - t0) / o.frames);
    }
    eng::platform().renderer = std::move(real);

    const double e = median(engineMs), b = median(baselineMs);
    std::printf("scene: %s\n", bench::kDrawingSceneDescription);
    // The two averages are whole-number divisions and round down: 1000 calls over 120 frames print
    // as 8.
    std::printf("renderer: %s (%s), %zu geometry calls and %zu vertices per frame\n", info.name,
                o.window ? "window, vsync off" : "offscreen software", calls / recorded.size(),
                vertices / recorded.size());
    std::printf("engine   frame: %.3f ms (median of %d rounds of %d frames)\n", e, o.rounds,
                o.frames);
    std::printf("baseline frame: %.3f ms (the same SDL calls issued directly)\n", b);
    std::printf("ratio engine / baseline: %.3fx\n", b > 0 ? e / b : 0.0);
    std::printf("engine's own work: %.3f ms per frame (actions, particles, scene walk and "
                "vertices, SDL not called)\n",
                median(cpuMs));

    // The order matters: the director goes first, while a renderer is still installed, then the
    // renderer, and last the window it draws into.
    d.reset();
    eng::platform().renderer.reset();
    window.reset();
    // With an error code, a folder that cannot be removed does not throw and the exit status stays
    // 0.
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
