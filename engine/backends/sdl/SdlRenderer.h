#pragma once

#include "engine/backends/sdl/SdlHandles.h"
#include "engine/backends/sdl/TextRasterizer.h"
#include "engine/core/CanvasMapping.h"
#include "engine/services/Renderer.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::sdl {

// The engine's renderer on SDL2's 2D renderer: every draw is a list of textured triangles
// (SDL_RenderGeometry), so any affine transform is exact. Either draws into a window or,
// with the software renderer, into a surface in memory (no display needed).
//
// Textures come from pixels laid out in one of the renderer's texture formats (the
// desktop's picture decoder, makePictureDecoder, decodes into them).
class SdlRenderer final : public Renderer {
    struct Key { // keeps construction to the two factories
        explicit Key() = default;
    };

public:
    struct WindowMode {
        bool vsync = true;
        bool software = false; // SDL's software renderer on the window surface
    };
    struct OffscreenMode {
        int width = 1024;
        int height = 768;
        bool drawsFrames = false; // a headless run draws only for screenshots
    };

    // Null (and a logged error) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, std::string assetRoot,
                                                  WindowMode mode);
    static std::unique_ptr<SdlRenderer> offscreen(std::string assetRoot, OffscreenMode mode);

    SdlRenderer(Key, std::string assetRoot, bool drawsFrames);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId createTexture(const TextureLayout& layout) override;
    void updateTexture(TextureId texture, int firstRow, int rows, const std::uint8_t* pixels,
                       int pitch) override;
    Size textureSize(TextureId texture) const override;
    TextureId renderText(const std::string& text, const TextStyle& style, Size& outSize) override;
    void destroyTexture(TextureId texture) override;

    // The texture formats the renderer takes, best first (SDL_PIXELFORMAT_*).
    const std::vector<Uint32>& textureFormats() const { return textureFormats_; }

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
        TexturePtr texture;
        int width = 0;
        int height = 0;
        bool target = false;
        bool opaque = false; // no alpha channel: drawn without blending when fully opaque
    };

    bool init(RendererPtr renderer);
    Texture* drawable(TextureId id);
    TextureId add(Texture texture);
    void draw(SDL_Texture* texture, bool opaque, BlendMode blend);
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
    std::vector<Uint32> textureFormats_;
    TextureId nextId_ = 1;
    TextureId currentTarget_ = kNoTexture;
    // Render targets given back by destroyTexture, kept for the next createTarget:
    // making one is costly in software GL, and every transition asks for one.
    std::vector<Texture> spareTargets_;

    std::vector<SDL_Vertex> vertices_; // the triangles of a call in SDL's form
    std::vector<SDL_Vertex> split_;    // the batch cut for the software blitter
    GeometryObserver observer_;
};

} // namespace eng::sdl
