// Pictures of the picture store decoded ahead on worker threads, copied to the GPU a few
// rows at a time, or released and decoded again, draw exactly as a picture decoded when
// first drawn.
#include "SdlTestSupport.h"

#include "engine/backends/sdl/PictureDecoder.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"
#include "engine/core/Sprite.h"
#include "engine/services/Platform.h"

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

// Two triangles over the 1024 x 768 canvas. Design y grows upwards and the texture's v grows
// downwards, so the bottom corners have v = 1 and the picture stands upright.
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
            // Packs a pixel with red in the top byte and alpha in the lowest: opaque red becomes
            // 0xFF0000FF. Two frames are then equal exactly when their lists are.
            out.push_back(Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a);
        }
    }
    return out;
}

// SDL_image's savers return 0 on success, which is turned into true here. The 90 is the JPEG
// quality; PNG loses nothing.
bool save(SDL_Surface* s, const std::string& path, bool jpeg) {
    return (jpeg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str())) == 0;
}

// SetUp writes the picture files once per test; make() then installs a new renderer, decoder and
// store, and drawn() uses whatever renderer is installed, so make() has to come first. A test may
// call make() several times to compare set-ups over the same files.
class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kinds of file the book has: pictures with alpha, opaque pictures, JPEGs, and
        // a tall one that takes several copies to reach the GPU.
        ASSERT_TRUE(sdltest::writePng(dir.file("alpha.png"), 96, 64, [](int x, int y) {
            // Alpha wraps past 255: the far corner (95, 63) gives 316, stored as 60. The picture
            // thus holds clear, half clear and nearly opaque pixels.
            return sdltest::Rgba{Uint8(x * 2), Uint8(y * 3), 200, Uint8((x + y) * 2)};
        }));
        eng::sdl::SurfacePtr rgb(
            SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 24, SDL_PIXELFORMAT_RGB24));
        for (int y = 0; y < rgb->h; ++y) {
            for (int x = 0; x < rgb->w; ++x) {
                // Rows are stepped by pitch, not by width * 3, because SDL may pad the end of a
                // row.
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
                // Blocks of 4 x 4 pixels take the four palette entries in diagonal bands: block
                // (3, 2) gets (3 + 2) % 4 = 1.
                static_cast<Uint8*>(indexed->pixels)[y * indexed->pitch + x] =
                    Uint8((x / 4 + y / 4) % 4);
            }
        }
        // Index 3 becomes the transparent colour, so this picture gets its clear pixels from a
        // colour key and not from an alpha channel.
        SDL_SetColorKey(indexed.get(), SDL_TRUE, 3);
        ASSERT_TRUE(save(indexed.get(), dir.file("keyed.png"), false));
        // Red repeats every 256 rows, but green goes up by one every 8 rows and reaches 255 at the
        // bottom. Rows 0 and 256 therefore differ (green 0 and 32), and a strip of rows copied to
        // the wrong place changes the frame.
        ASSERT_TRUE(sdltest::writePng(dir.file("tall.png"), 64, 2048, [](int x, int y) {
            return sdltest::Rgba{Uint8(y), Uint8(y >> 3), Uint8(x * 4), 255};
        }));
    }

    void TearDown() override {
        // The director goes first, since the picture store reached through it works with the
        // decoder and the renderer that are dropped after it. make() keeps the same order.
        eng::Director::reset();
        eng::platform().pictureDecoder.reset();
        eng::platform().renderer.reset();
        eng::platform().assetRoot.clear();
    }

    // Draws the picture over the whole canvas and returns the frame's pixels.
    std::vector<Uint32> drawn(TextureId picture) {
        eng::Renderer& r = *eng::platform().renderer;
        r.beginFrame({30, 30, 30, 255});
        {
            // The inner braces destroy the draw context before endFrame, so its destructor still
            // runs inside the open frame.
            eng::DrawContext ctx(r);
            ctx.triangles(picture, BlendMode::Alpha, fullCanvas());
        }
        r.endFrame();
        const std::string path = dir.file("frame.png");
        EXPECT_TRUE(r.saveScreenshot(path));
        return pixelsOf(path);
    }
    // A fresh store over the offscreen renderer, decoding with `threads` workers.
    eng::PictureStore& make(int threads) {
        eng::Director::reset();
        eng::platform().pictureDecoder.reset();
        auto r = SdlRenderer::offscreen(dir.path().string(), {256, 192, false});
        eng::platform().assetRoot = dir.path().string();
        // The decoder needs the renderer's texture formats, so it is made before the renderer is
        // moved into the platform. With 0 threads the picture is decoded when it is drawn.
        eng::platform().pictureDecoder = eng::sdl::makePictureDecoder(threads, r->textureFormats());
        eng::platform().renderer = std::move(r);
        return eng::Director::instance().pictures();
    }

    sdltest::TempDir dir;
};

// For each file the first way, without threads, gives the reference frame, and the other ways must
// match it in all 256 x 192 pixels with no tolerance. Each way gets a new store from make(), so
// nothing decoded or uploaded by one way helps the next.
TEST_F(DecodeAheadTest, EveryWayToTheGpuDrawsTheSameFrame) {
    using Way = std::function<TextureId(eng::PictureStore&, const std::string&)>;
    struct Case {
        const char* name;
        int threads;
        Way load;
    };
    const Case ways[] = {
        {"decoded when drawn", 0,
         [](eng::PictureStore& s, const std::string& f) { return s.get(f).id; }},
        {"decoded ahead after asking", 2,
         [](eng::PictureStore& s, const std::string& f) {
             const TextureId t = s.get(f).id;
             s.finishDecoding();
             return t;
         }},
        {"planned, copied a few rows at a time, then asked for", 2,
         [](eng::PictureStore& s, const std::string& f) {
             s.plan({f});
             s.finishDecoding();
             // One such small upload may leave a picture partly copied, which the next case makes
             // use of. The call is repeated 200 times so that even the tall picture is whole
             // before isResident is checked.
             for (int i = 0; i < 200; ++i) {
                 s.upload(20e-6);
             }
             EXPECT_TRUE(s.isResident(f)) << "uploaded ahead";
             return s.get(f).id;
         }},
        {"half copied when asked for and drawn", 2,
         [](eng::PictureStore& s, const std::string& f) {
             s.plan({f});
             s.finishDecoding();
             // A single small upload, then the picture is asked for and drawn: the rest of the
             // rows must still reach the GPU before the frame shows it.
             s.upload(20e-6);
             return s.get(f).id;
         }},
        {"released and decoded again", 2,
         [this](eng::PictureStore& s, const std::string& f) {
             const TextureId t = s.get(f).id;
             drawn(t);
             // With no roots nothing counts as in use, so the picture just drawn is released. The
             // id from before the release is returned, and the test body draws with it again: an
             // id has to survive the loss of its pixels.
             s.releaseUnused({});
             EXPECT_FALSE(s.isResident(f));
             return t;
         }},
    };
    for (const char* file : {"alpha.png", "opaque.png", "photo.jpg", "keyed.png", "tall.png"}) {
        std::vector<Uint32> reference;
        for (const Case& c : ways) {
            SCOPED_TRACE(std::string(file) + ", " + c.name);
            eng::PictureStore& store = make(c.threads);
            const TextureId t = c.load(store, file);
            ASSERT_NE(t, kNoTexture);
            const auto frame = drawn(t);
            if (reference.empty()) {
                reference = frame;
            } else {
                EXPECT_TRUE(frame == reference);
            }
        }
    }
}

TEST_F(DecodeAheadTest, ReleasedPicturesGiveTheirPixelsBack) {
    eng::PictureStore& store = make(2);
    const TextureId a = store.get("alpha.png").id;
    const TextureId tall = store.get("tall.png").id;
    store.finishDecoding();
    drawn(a);
    drawn(tall);
    const std::size_t both = store.pictureBytes();
    // At four bytes a pixel the two pictures take (6144 + 131072) * 4 = 548864 bytes. This is a
    // lower bound; the later checks use the measured total and exact differences from it.
    EXPECT_GE(both, (96u * 64 + 64u * 2048) * 4);
    EXPECT_EQ(store.textures(), 2u);
    auto showsAlpha = eng::Sprite::create("alpha.png");
    // The roots are plain pointers, so showsAlpha has to stay alive during the call. The sprite
    // shows alpha.png and nothing shows tall.png, so just the tall picture's 64 * 2048 * 4 =
    // 524288 bytes are given back.
    eng::Node* const roots[] = {showsAlpha.get()};
    store.releaseUnused(roots);
    EXPECT_EQ(store.pictureBytes(), both - 64u * 2048 * 4);
    EXPECT_EQ(store.textures(), 1u);
    store.plan({"photo.jpg"});
    store.finishDecoding();
    EXPECT_GT(store.pictureBytes(), both - 64u * 2048 * 4) << "decoded ahead counts too";
    // An empty plan withdraws photo.jpg, which was never asked for, and its decoded pixels are
    // dropped, bringing the total back to alpha.png alone.
    store.plan({});
    EXPECT_EQ(store.pictureBytes(), both - 64u * 2048 * 4);
}

TEST_F(DecodeAheadTest, ABrokenPictureIsReportedWhenDrawnAsWithoutThreads) {
    // A PNG whose header is whole and whose pixels are cut off.
    {
        std::ifstream in(dir.file("alpha.png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A PNG signature (8 bytes) and its header chunk (25 bytes) end at byte 33, so 60 bytes
        // keep the size readable and cut the rest short.
        std::ofstream(dir.file("broken.png"), std::ios::binary) << bytes.substr(0, 60);
    }
    std::vector<std::string> messages[2];
    for (int threads : {0, 2}) {
        // A new log for each pass, made before the store, so that each list holds the messages of
        // one thread count and no others.
        sdltest::LogCapture log;
        eng::PictureStore& store = make(threads);
        const TextureId t = store.get("broken.png").id;
        ASSERT_NE(t, kNoTexture) << "the header is readable";
        store.finishDecoding();
        EXPECT_TRUE(log.errors.empty()) << "nothing is reported ahead of the draw";
        // Drawn twice, yet one message is expected in total: the failure is reported at the first
        // draw and not repeated.
        drawn(t);
        drawn(t);
        // The comparison serves as the index: 0 threads go to messages[0], 2 threads to
        // messages[1].
        messages[threads > 0] = log.errors;
    }
    ASSERT_EQ(messages[0].size(), 1u);
    EXPECT_EQ(messages[1], messages[0]);
}

} // namespace

namespace {

TEST_F(DecodeAheadTest, PicturesAreLaidOutAsSdlWouldLayThemOutForTheRenderer) {
    // The software renderer draws into this surface, so the surface is declared first and
    // destroyed last.
    eng::sdl::SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    eng::sdl::RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl.get(), &info);
    const std::vector<Uint32> formats(info.texture_formats,
                                      info.texture_formats + info.num_texture_formats);
    for (const char* file : {"alpha.png", "opaque.png", "photo.jpg", "keyed.png"}) {
        SCOPED_TRACE(file);
        eng::sdl::SurfacePtr image(IMG_Load(dir.file(file).c_str()));
        ASSERT_NE(image, nullptr);
        // SDL makes its own texture from the same file, and its format and blend mode are read
        // back as the yardstick for decodePicture, which is given the same list of formats.
        eng::sdl::TexturePtr bySdl(SDL_CreateTextureFromSurface(sdl.get(), image.get()));
        Uint32 format = 0;
        SDL_QueryTexture(bySdl.get(), &format, nullptr, nullptr, nullptr);
        SDL_BlendMode blend{};
        SDL_GetTextureBlendMode(bySdl.get(), &blend);
        const eng::DecodedPicture ours = eng::sdl::decodePicture(dir.file(file), file, formats);
        ASSERT_TRUE(ours.ok()) << ours.error;
        // The names are compared instead of the numbers, so a failure prints readable formats.
        EXPECT_EQ(SDL_GetPixelFormatName(ours.format), std::string(SDL_GetPixelFormatName(format)));
        EXPECT_EQ(ours.width, image->w);
        // Drawn without blending only where SDL would draw it so.
        EXPECT_TRUE(!ours.opaque || blend == SDL_BLENDMODE_NONE);
    }
}

} // namespace
