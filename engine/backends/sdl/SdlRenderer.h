#pragma once

#include "engine/backends/sdl/CanvasMapping.h"
#include "engine/backends/sdl/PictureDecoder.h"
#include "engine/backends/sdl/SdlHandles.h"
#include "engine/backends/sdl/TextRasterizer.h"
#include "engine/services/Renderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::sdl {

// The engine's renderer on SDL2's 2D renderer: every draw is a list of textured triangles
// (SDL_RenderGeometry), so any affine transform is exact. Either draws into a window or,
// with the software renderer, into a surface in memory (no display needed).
//
// Loading a picture reads only its header; its pixels are decoded when it is first drawn
// or, with decoding threads, ahead of that: as soon as it is loaded or prefetched. What
// was decoded ahead goes to the GPU in uploadPrefetched, a few rows at a time if need be,
// or at the latest when drawn. Whichever way, the texture is the same.
class SdlRenderer final : public Renderer {
    struct Key { // keeps construction to the two factories
        explicit Key() = default;
    };

public:
    struct WindowMode {
        bool vsync = true;
        bool software = false;                      // SDL's software renderer on the window surface
        int decodeThreads = defaultDecodeThreads(); // 0: pictures decoded when drawn
    };
    struct OffscreenMode {
        int width = 1024;
        int height = 768;
        bool drawsFrames = false; // a headless run draws only for screenshots
        int decodeThreads = 0;
    };
    // One thread fewer than the processor has, at least one and at most three.
    static int defaultDecodeThreads();

    // Null (and a logged error) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, std::string assetRoot,
                                                  WindowMode mode);
    static std::unique_ptr<SdlRenderer> offscreen(std::string assetRoot, OffscreenMode mode);

    SdlRenderer(Key, std::string assetRoot, bool drawsFrames);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId loadTexture(const std::string& path) override;
    Size textureSize(TextureId texture) const override;
    TextureId renderText(const std::string& text, const TextStyle& style, Size& outSize) override;
    void destroyTexture(TextureId texture) override;

    void prefetchTexture(const std::string& path) override;
    void cancelPrefetch(const std::string& path) override;
    void unloadTexture(TextureId texture) override;
    std::size_t pictureBytes() const override;
    // Copies pictures decoded ahead to the GPU for about `seconds` (the frame thread's
    // spare time), oldest request first; a large one may take several calls.
    void uploadPrefetched(double seconds);
    // Whether the picture's pixels are on the GPU (tests and diagnostics).
    bool isResident(TextureId texture) const;
    // Waits until every picture asked for ahead is decoded (tests and benchmarks).
    void finishDecoding() {
        if (decoder_) {
            decoder_->drain();
        }
    }

    TextureId createTarget() override;
    void setTarget(TextureId target) override;
    void setDepthTest(bool on) override;

    bool drawsFrames() const override { return drawsFrames_; }
    void beginFrame(Color4B clear) override;
    void drawTriangles(TextureId texture, std::span<const Vertex> vertices,
                       BlendMode blend) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& pngPath) override;

    Size outputSize() const override;

    // Shows the finished frame in the window (nothing offscreen). Kept apart from
    // endFrame so that a screenshot can still read the frame before it is shown.
    void present();
    bool depthTest() const { return depthTest_; }

    // Sees every geometry call exactly as it goes to SDL (benchmarks replay them).
    using GeometryObserver =
        std::function<void(SDL_Texture*, SDL_BlendMode, std::span<const SDL_Vertex>)>;
    void observeGeometry(GeometryObserver observer) { observer_ = std::move(observer); }
    SDL_Renderer* sdlRenderer() const { return renderer_.get(); }

private:
    struct Texture {
        TexturePtr texture; // null for a picture not decoded yet (or unloaded)
        int width = 0;
        int height = 0;
        std::string path;    // the picture file; empty for text and render targets
        bool broken = false; // the file could not be decoded: drawn as nothing
        bool target = false;
        bool opaque = false; // no alpha channel: drawn without blending when fully opaque
    };
    // A decoded picture on its way to the GPU, row by row.
    struct Upload {
        std::string path;
        DecodedPicture picture;
        TexturePtr texture;
        int nextRow = 0;
    };

    bool init(RendererPtr renderer, int decodeThreads);

    std::string fullPath(const std::string& path) const;
    DecodedPicture decode(const std::string& path) const;
    // The picture's pixels now, decoded here if they were not decoded ahead.
    DecodedPicture decodedNow(const std::string& path);
    // The texture of a decoded picture, in one go; null (and a logged error) on failure.
    TexturePtr upload(DecodedPicture& picture, const std::string& path);
    // Copies rows of the upload until `deadline` (or to its end); true when complete.
    bool uploadRows(Upload& job, double deadline, bool toTheEnd);
    static void finish(SDL_Texture* texture, const DecodedPicture& picture);
    void makeResident(Texture& t);
    Texture* drawable(TextureId id);
    TextureId add(Texture texture);
    void flush();
    void refreshOutput();
    SurfacePtr readFrame();

    ImageAndFontLibraries libraries_;
    std::string assetRoot_;
    bool drawsFrames_;
    bool depthTest_ = false;
    bool software_ = false;
    SurfacePtr surface_; // offscreen frame
    RendererPtr renderer_;
    TextRasterizer text_;
    CanvasMapping mapping_;
    std::unordered_map<TextureId, Texture> textures_;
    std::unordered_map<std::string, TextureId> pictureIds_; // loaded pictures by file
    std::vector<Uint32> textureFormats_;
    std::unique_ptr<PictureDecoder> decoder_; // null: pictures decoded when drawn
    // Uploaded ahead of loadTexture, which adopts them; and the upload under way.
    std::unordered_map<std::string, Texture> ahead_;
    std::optional<Upload> upload_;
    double secondsPerByte_ = 1e-9; // upload speed, learnt as it goes
    TextureId nextId_ = 1;
    TextureId currentTarget_ = kNoTexture;
    // Render targets given back by destroyTexture, kept for the next createTarget:
    // making one is costly in software GL, and every transition asks for one.
    std::vector<Texture> spareTargets_;

    // Consecutive draws with the same texture and blend become one geometry call.
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    bool batchOpaque_ = false;
    std::vector<SDL_Vertex> split_; // the batch cut for the software blitter
    GeometryObserver observer_;
};

} // namespace eng::sdl
