// Pictures decoded ahead on worker threads, copied to the GPU a few rows at a time, or
// released and decoded again, draw exactly as a picture decoded when first drawn.
#include "SdlTestSupport.h"

#include "engine/backends/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using eng::BlendMode;
using eng::kNoTexture;
using eng::TextureId;
using eng::Vertex;
using eng::sdl::SdlRenderer;

constexpr eng::Color4B kWhite{255, 255, 255, 255};

// Two triangles over the 1024 by 768 canvas. The texture's v is 1 at the bottom because canvas y
// grows upwards while picture rows start at the top.
std::vector<Vertex> fullCanvas() {
    const Vertex bl{{0, 0}, 0, 1, kWhite}, br{{1024, 0}, 1, 1, kWhite};
    const Vertex tl{{0, 768}, 0, 0, kWhite}, tr{{1024, 768}, 1, 0, kWhite};
    return {bl, br, tr, bl, tr, tl};
}

// The pixels of a surface in one format, for comparing frames.
std::vector<Uint32> pixelsOf(const std::string& png) {
    const sdltest::Picture p(png);
    std::vector<Uint32> out;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const sdltest::Rgba c = p.at(x, y);
            // The casts come before the shifts because a Uint8 would be promoted to int, and a red
            // of 128 or more shifted by 24 would reach the sign bit.
            out.push_back(Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a);
        }
    }
    return out;
}

// Both SDL_image calls return 0 on success, which becomes true here. JPEG loses detail, but every
// frame of a picture is decoded from the same saved file, so frames can still be compared exactly.
bool save(SDL_Surface* s, const std::string& path, bool jpeg) {
    return (jpeg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str())) == 0;
}

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kinds of file the book has: pictures with alpha, opaque pictures, JPEGs, and
        // a tall one that takes several copies to reach the GPU.
        ASSERT_TRUE(sdltest::writePng(dir.file("alpha.png"), 96, 64, [](int x, int y) {
            // Alpha wraps on purpose of the cast to Uint8: at x 95, y 63 it is 316 - 256 = 60. The
            // picture thus holds many alpha levels between clear and opaque.
            return sdltest::Rgba{Uint8(x * 2), Uint8(y * 3), 200, Uint8((x + y) * 2)};
        }));
        eng::sdl::SurfacePtr rgb(
            SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 24, SDL_PIXELFORMAT_RGB24));
        for (int y = 0; y < rgb->h; ++y) {
            for (int x = 0; x < rgb->w; ++x) {
                // Rows are stepped by pitch and not by 80 * 3 bytes, as SDL may pad them.
                auto* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
                p[0] = Uint8(x * 3), p[1] = Uint8(255 - y * 4), p[2] = Uint8(x ^ y);
            }
        }
        ASSERT_TRUE(save(rgb.get(), dir.file("opaque.png"), false));
        ASSERT_TRUE(save(rgb.get(), dir.file("photo.jpg"), true));
        eng::sdl::SurfacePtr indexed(
            SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 8, SDL_PIXELFORMAT_INDEX8));
        SDL_Color colours[4] = {
            {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}};
        SDL_SetPaletteColors(indexed->format->palette, colours, 0, 4);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Diagonal bands of 4 by 4 blocks: x 9, y 5 gives 2 + 1 = 3, the entry that
                // becomes the colour key below.
                static_cast<Uint8*>(indexed->pixels)[y * indexed->pitch + x] =
                    Uint8((x / 4 + y / 4) % 4);
            }
        }
        SDL_SetColorKey(indexed.get(), SDL_TRUE, 3);
        ASSERT_TRUE(save(indexed.get(), dir.file("keyed.png"), false));
        ASSERT_TRUE(sdltest::writePng(dir.file("tall.png"), 64, 2048, [](int x, int y) {
            // Red repeats every 256 rows and green tells the repeats apart: rows 44 and 300 both
            // have red 44, but green 5 and 37. Rows copied to the wrong height therefore have
            // different colours.
            return sdltest::Rgba{Uint8(y), Uint8(y >> 3), Uint8(x * 4), 255};
        }));
    }

    // Draws the picture over the whole canvas and returns the frame's pixels.
    std::vector<Uint32> drawn(SdlRenderer& r, TextureId t) {
        r.beginFrame({30, 30, 30, 255});
        r.drawTriangles(t, fullCanvas(), BlendMode::Alpha);
        r.endFrame();
        const std::string path = dir.file("frame.png");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that has a result.
        EXPECT_TRUE(r.saveScreenshot(path));
        return pixelsOf(path);
    }
    // With 0 threads there are no workers, which gives the plain behaviour the other runs are
    // measured against.
    std::unique_ptr<SdlRenderer> make(int threads) {
        return SdlRenderer::offscreen(dir.path().string(), {256, 192, false, threads});
    }

    sdltest::TempDir dir;
};

// Loads each file in every way on a fresh renderer, so nothing decoded for one way can help the
// next, and compares the frames.
TEST_F(DecodeAheadTest, EveryWayToTheGpuDrawsTheSameFrame) {
    using Way = std::function<TextureId(SdlRenderer&, const std::string&)>;
    struct Case {
        const char* name;
        int threads;
        Way load;
    };
    // The way without threads has to stay first, since the first frame of each file becomes the
    // reference.
    const Case ways[] = {
        {"decoded when drawn", 0,
         [](SdlRenderer& r, const std::string& f) { return r.loadTexture(f); }},
        {"decoded ahead after loading", 2,
         [](SdlRenderer& r, const std::string& f) {
             const TextureId t = r.loadTexture(f);
             r.finishDecoding();
             return t;
         }},
        {"prefetched, copied a few rows at a time, then loaded", 2,
         [](SdlRenderer& r, const std::string& f) {
             r.prefetchTexture(f);
             r.finishDecoding();
             // The tiny budget spreads a large picture over many calls. Together the 200 calls
             // have to finish it, as the texture is expected to be resident right after loading.
             for (int i = 0; i < 200; ++i) {
                 r.uploadPrefetched(20e-6);
             }
             const TextureId t = r.loadTexture(f);
             EXPECT_TRUE(r.isResident(t)) << "adopted from what was uploaded ahead";
             return t;
         }},
        {"half copied when loaded and drawn", 2,
         [](SdlRenderer& r, const std::string& f) {
             r.prefetchTexture(f);
             r.finishDecoding();
             // A single call, so a large picture can still be incomplete when loadTexture asks for
             // it.
             r.uploadPrefetched(20e-6);
             return r.loadTexture(f);
         }},
        {"released and decoded again", 2,
         [this](SdlRenderer& r, const std::string& f) {
             const TextureId t = r.loadTexture(f);
             // Drawing first brings the picture to the renderer, so that the unload has something
             // to release. The id stays usable afterwards, and the caller's next draw has to
             // decode the file again.
             drawn(r, t);
             r.unloadTexture(t);
             EXPECT_FALSE(r.isResident(t));
             return t;
         }},
    };
    for (const char* file : {"alpha.png", "opaque.png", "photo.jpg", "keyed.png", "tall.png"}) {
        std::vector<Uint32> reference;
        for (const Case& c : ways) {
            SCOPED_TRACE(std::string(file) + ", " + c.name);
            auto r = make(c.threads);
            const TextureId t = c.load(*r, file);
            ASSERT_NE(t, kNoTexture);
            const auto frame = drawn(*r, t);
            if (reference.empty()) {
                reference = frame;
            } else {
                // Compared as a bool, so a mismatch does not print values from two lists of 256 *
                // 192 = 49152 pixels.
                EXPECT_TRUE(frame == reference);
            }
        }
    }
}

TEST_F(DecodeAheadTest, ReleasedPicturesGiveTheirPixelsBack) {
    auto r = make(2);
    const TextureId a = r->loadTexture("alpha.png");
    const TextureId tall = r->loadTexture("tall.png");
    r->finishDecoding();
    drawn(*r, a);
    drawn(*r, tall);
    const std::size_t both = r->pictureBytes();
    // Four bytes a pixel: (96 * 64 + 64 * 2048) * 4 = 548864 bytes at least for the two pictures.
    EXPECT_GE(both, (96u * 64 + 64u * 2048) * 4);
    r->unloadTexture(tall);
    // Releasing the tall picture has to lower the count by exactly its 64 * 2048 * 4 = 524288
    // bytes.
    EXPECT_EQ(r->pictureBytes(), both - 64u * 2048 * 4);
    r->prefetchTexture("photo.jpg");
    r->finishDecoding();
    EXPECT_GT(r->pictureBytes(), both - 64u * 2048 * 4) << "decoded ahead counts too";
    // The photo was never loaded or drawn, so cancelling has to give back all that its prefetch
    // added.
    r->cancelPrefetch("photo.jpg");
    EXPECT_EQ(r->pictureBytes(), both - 64u * 2048 * 4);
}

TEST_F(DecodeAheadTest, ABrokenPictureIsReportedWhenDrawnAsWithoutThreads) {
    // A PNG whose header is whole and whose pixels are cut off.
    {
        std::ifstream in(dir.file("alpha.png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 60 bytes keep the size
        // readable but not the whole picture. The unnamed stream closes at the end of the
        // statement, before a renderer opens the file.
        std::ofstream(dir.file("broken.png"), std::ios::binary) << bytes.substr(0, 60);
    }
    std::vector<std::string> messages[2];
    for (int threads : {0, 2}) {
        sdltest::LogCapture log;
        auto r = make(threads);
        const TextureId t = r->loadTexture("broken.png");
        ASSERT_NE(t, kNoTexture) << "the header is readable";
        r->finishDecoding();
        // A worker that fails has to hold its error back until the picture is drawn, or the two
        // runs would report at different moments.
        EXPECT_TRUE(log.errors.empty()) << "nothing is reported ahead of the draw";
        drawn(*r, t);
        // The second draw must not report again; the single message expected below covers both.
        drawn(*r, t);
        // The comparison serves as the index: 0 for the run without threads, 1 for the run with
        // them.
        messages[threads > 0] = log.errors;
    }
    ASSERT_EQ(messages[0].size(), 1u);
    EXPECT_EQ(messages[1], messages[0]);
}

} // namespace

namespace {

// Lets SDL make a texture from each picture and expects decodePicture to choose the same pixel
// format and blend mode from the renderer's list of formats.
TEST_F(DecodeAheadTest, PicturesAreLaidOutAsSdlWouldLayThemOutForTheRenderer) {
    eng::sdl::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    // Draws into the target surface, which is declared first and so is destroyed after the
    // renderer that uses it.
    eng::sdl::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.get(), &info);
    const std::vector<Uint32> formats(info.texture_formats,
                                      info.texture_formats + info.num_texture_formats);
    for (const char* file : {"alpha.png", "opaque.png", "photo.jpg", "keyed.png"}) {
        SCOPED_TRACE(file);
        eng::sdl::SurfacePtr image(IMG_Load(dir.file(file).c_str()));
        ASSERT_NE(image, nullptr);
        eng::sdl::TexturePtr bySdl(SDL_CreateTextureFromSurface(sdl.get(), image.get()));
        Uint32 format = 0;
        SDL_QueryTexture(bySdl.get(), &format, nullptr, nullptr, nullptr);
        SDL_BlendMode blend{};
        SDL_GetTextureBlendMode(bySdl.get(), &blend);
        const eng::sdl::DecodedPicture ours =
            eng::sdl::decodePicture(dir.file(file), file, formats);
        ASSERT_TRUE(ours.ok()) << ours.error;
        // Compared by name first, so a failure shows readable formats and not two numbers.
        EXPECT_EQ(SDL_GetPixelFormatName(ours.format), std::string(SDL_GetPixelFormatName(format)));
        // The surface itself has to be in that format, not only the field that announces it.
        EXPECT_EQ(ours.pixels->format->format, format);
        EXPECT_EQ(ours.blend, blend);
    }
}

} // namespace
