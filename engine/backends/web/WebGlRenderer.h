#pragma once

#include "engine/backends/web/FontRasterizer.h"
#include "engine/services/Renderer.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::web {

// The engine's renderer on WebGL (Emscripten's GLES2): the same textured triangles as
// the desktop renderer, tinted by their vertex colours, blended normally (straight
// alpha) or additively, into the canvas or into render targets of the output's size.
// Design points map onto the whole drawing buffer (exact fit); the drawing buffer is
// the canvas's size in device pixels, so the book is sharp on dense screens.
class WebGlRenderer final : public Renderer {
public:
    // Null (and a logged error) when the canvas gives no WebGL context.
    static std::unique_ptr<WebGlRenderer> create(const std::string& canvasSelector,
                                                 std::string fontRoot);
    WebGlRenderer(std::string fontRoot, int context);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    TextureId createTexture(const TextureLayout& layout) override;
    void updateTexture(TextureId texture, int firstRow, int rows, const std::uint8_t* pixels,
                       int pitch) override;
    // A texture made outside the renderer (a picture decoder that uploads as it decodes)
    // becomes one of the renderer's: drawn, sized and destroyed like the others.
    TextureId adoptTexture(GLuint texture, int width, int height);
    Size textureSize(TextureId texture) const override;
    TextureId renderText(const std::string& text, const TextStyle& style, Size& outSize) override;
    void destroyTexture(TextureId texture) override;

    TextureId createTarget() override;
    void setTarget(TextureId target) override;
    void setDepthTest(bool on) override;

    bool drawsFrames() const override { return true; }
    void beginFrame(Color4B clear) override;
    void drawTriangles(TextureId texture, std::span<const Vertex> vertices,
                       BlendMode blend) override;
    void endFrame() override;
    // The drawing buffer as a PNG file (in the program's file system).
    bool saveScreenshot(const std::string& pngPath) override;

    Size outputSize() const override;
    // The drawing buffer's new size in pixels (the canvas was resized).
    void setOutputSize(int width, int height);

    // Draw calls of the last finished frame (benchmarks).
    int drawCalls() const { return lastDrawCalls_; }

private:
    struct Texture {
        GLuint texture = 0;
        GLuint framebuffer = 0; // render targets
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        bool target = false;
    };

    bool init();
    TextureId upload(const std::uint8_t* rgba, int width, int height);
    void draw(GLuint texture, std::span<const Vertex> vertices, BlendMode blend);
    TextureId add(Texture texture);
    void release(Texture& t);
    bool sizeTarget(Texture& t);
    void bindOutput();

    std::string fontRoot_;
    int context_ = 0;
    FontRasterizer text_;
    int outputWidth_ = 1024;
    int outputHeight_ = 768;
    GLuint program_ = 0;
    GLint mapUniform_ = -1;
    GLuint buffer_ = 0;
    GLuint white_ = 0; // plain colour draws sample one white texel
    bool depthTest_ = false;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    TextureId currentTarget_ = kNoTexture;

    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
};

} // namespace eng::web
