/*
 * Draws the engine's coloured, textured triangles on a page's canvas through WebGL. Set-up makes
 * the context and then leaves one program, one vertex buffer with its attribute layout and texture
 * unit 0 bound, and the later drawing relies on that state. Pictures, text and render targets
 * share one table of textures, reached by ids. A frame begins by clearing the canvas, draws
 * triangles in painter's order, perhaps switching to render targets between them, and ends back on
 * the canvas. Whatever changes the target or the output's size takes effect through bindOutput,
 * which sets framebuffer, viewport and coordinate mapping together.
 */
#include "engine/backends/web/WebGlRenderer.h"

#include "engine/core/Director.h"
#include "engine/services/Log.h"

#include "stb_image_write.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::web {
namespace {

// The vertices go to WebGL as the engine made them: 20 bytes each.
static_assert(sizeof(Vertex) == 20);
// Position takes bytes 0 to 7, the texture coordinates 8 to 15 and the colour's four bytes 16 to
// 19. The attribute pointers in init describe the same layout.
static_assert(offsetof(Vertex, u) == 8);
static_assert(offsetof(Vertex, color) == 16);

// u_map holds the scale in xy and the offset in zw; bindOutput sets it, so vertices stay in design
// points and need no work on the processor.
constexpr const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_map;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos * u_map.xy + u_map.zw, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so a white texel leaves the vertex colour as it
// is.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Returns 0 after logging the compiler's message. On success the shader belongs to the caller, who
// deletes it once the program is linked.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log::error(std::string("cannot compile a shader: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Works on the texture bound at the moment, so bind first. WebGL 1 samples a picture whose sides
// are not powers of two only with clamped edges and a filter without mipmaps; the default settings
// would draw it black.
void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::create(const std::string& canvasSelector,
                                                     std::string fontRoot) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE; // the book is opaque, as in its window
    attrs.depth = EM_TRUE;  // the page curl asks for a depth test
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    // The canvas's content is not kept once the browser has shown it, so each frame is drawn whole
    // and a screenshot has to be read before control returns to the browser.
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.enableExtensionsByDefault = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector.c_str(), &attrs);
    // A valid handle is positive; zero or a negative value is the error code that the message
    // shows.
    if (context <= 0) {
        log::error("no WebGL on the canvas " + canvasSelector + " (code " +
                   std::to_string(static_cast<long>(context)) + ")");
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        log::error("cannot draw with the canvas's WebGL context");
        return nullptr;
    }
    auto r = std::make_unique<WebGlRenderer>(std::move(fontRoot), static_cast<int>(context));
    // When init fails, r goes out of scope here and its destructor frees what was made, the
    // context included.
    if (!r->init()) {
        return nullptr;
    }
    return r;
}

// text_ is built from the member because the argument has been moved from by then. This needs
// fontRoot_ declared before text_ in the class, since members are initialised in declaration
// order.
WebGlRenderer::WebGlRenderer(std::string fontRoot, int context)
    : fontRoot_(std::move(fontRoot)), context_(context), text_(fontRoot_) {}

// The GL objects go first, while their context still exists. The zero checks matter when init
// stopped halfway.
WebGlRenderer::~WebGlRenderer() {
    for (auto& [id, t] : textures_) {
        release(t);
    }
    textures_.clear();
    if (white_ != 0) {
        glDeleteTextures(1, &white_);
    }
    if (buffer_ != 0) {
        glDeleteBuffers(1, &buffer_);
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    if (context_ > 0) {
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    }
}

bool WebGlRenderer::init() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect only at linking, so they are bound before it. The numbers 0, 1 and 2
    // are the ones the attribute pointers below use.
    glBindAttribLocation(program_, 0, "a_pos");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_color");
    glLinkProgram(program_);
    // An attached shader is only marked here; it goes when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        char info[512] = {};
        glGetProgramInfoLog(program_, sizeof info, nullptr, info);
        log::error(std::string("cannot link the drawing program: ") + info);
        return false;
    }
    glUseProgram(program_);
    mapUniform_ = glGetUniformLocation(program_, "u_map");
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    glGenBuffers(1, &buffer_);
    // Stays bound from here on: the attribute pointers below refer to it, and draw refills it
    // without binding it again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes to 0..1, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));

    // One white pixel stands in for a texture when triangles have only a colour, so the same
    // program serves both.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // every vertex lies at depth 0: painter's order decides
    bindOutput();
    return true;
}

Size WebGlRenderer::outputSize() const {
    return {static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)};
}

// Only notes the size, at least 1 x 1. The viewport follows at the next bindOutput, and a render
// target is remade when setTarget next picks it.
void WebGlRenderer::setOutputSize(int width, int height) {
    outputWidth_ = std::max(1, width);
    outputHeight_ = std::max(1, height);
}

// Ids count upwards and are not handed out again after destroyTexture, so an old id finds nothing
// instead of another picture.
TextureId WebGlRenderer::add(Texture texture) {
    const TextureId id = nextId_++;
    textures_.emplace(id, texture);
    return id;
}

// Resets the whole entry, its target flag too, which is why sizeTarget sets the flag again
// afterwards.
void WebGlRenderer::release(Texture& t) {
    if (t.framebuffer != 0) {
        glDeleteFramebuffers(1, &t.framebuffer);
    }
    if (t.depth != 0) {
        glDeleteRenderbuffers(1, &t.depth);
    }
    if (t.texture != 0) {
        glDeleteTextures(1, &t.texture);
    }
    t = Texture{};
}

// Expects four bytes a pixel with no gaps between rows; null gives a transparent picture of that
// size. Each side is checked by itself: with a limit of 4096, a picture of 5000 x 10 is refused.
TextureId WebGlRenderer::upload(const std::uint8_t* rgba, int width, int height) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > largest || height > largest) {
        log::error("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                   " is larger than this browser's textures (" + std::to_string(largest) + ")");
        return kNoTexture;
    }
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return add(t);
}

TextureId WebGlRenderer::createTexture(const TextureLayout& layout) {
    return upload(nullptr, layout.width, layout.height);
}

// WebGL 1 cannot skip padding at the end of a row, so only tightly packed rows are taken: a width
// of 512 needs a pitch of 2048. The pixels start with firstRow's own data, not with the picture's
// top, and the rows must lie within the picture.
void WebGlRenderer::updateTexture(TextureId texture, int firstRow, int rows,
                                  const std::uint8_t* pixels, int pitch) {
    const auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.texture == 0 || rows <= 0 ||
        pitch != it->second.width * 4) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, it->second.width, rows, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

// The renderer owns the texture from now on and deletes it with the entry. Its sampling is left as
// the caller set it.
TextureId WebGlRenderer::adoptTexture(GLuint texture, int width, int height) {
    Texture t;
    t.texture = texture;
    t.width = width;
    t.height = height;
    return add(t);
}

Size WebGlRenderer::textureSize(TextureId texture) const {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return {};
    }
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

TextureId WebGlRenderer::renderText(const std::string& text, const TextStyle& style,
                                    Size& outSize) {
    // At the output's density, as the desktop does, so that text stays sharp when stretched.
    const Size design = Director::instance().designSize();
    // The smaller ratio counts, and never less than 1. A design of 1000 x 500 on an output of 2000
    // x 1500 gives min(2, 3) = 2; a bitmap 300 pixels wide is then reported as 150 points.
    const float scale = std::max(1.0f, std::min(static_cast<float>(outputWidth_) / design.width,
                                                static_cast<float>(outputHeight_) / design.height));
    TextBitmap bitmap;
    if (!text_.render(text, style, scale, bitmap)) {
        // Without a bitmap the caller still gets a size to lay out with: the box, or one line's
        // height when the box has none.
        outSize = {style.box.width,
                   style.box.height > 0 ? style.box.height : text_.lineHeight(style, scale)};
        return kNoTexture;
    }
    outSize = {static_cast<float>(bitmap.width) / scale, static_cast<float>(bitmap.height) / scale};
    return upload(bitmap.rgba.data(), bitmap.width, bitmap.height);
}

void WebGlRenderer::destroyTexture(TextureId texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return;
    }
    // Must come before the erase, because bindOutput looks the current target up with at(), which
    // throws for an id that is gone.
    if (texture == currentTarget_) {
        setTarget(kNoTexture);
    }
    release(it->second);
    textures_.erase(it);
}

// A render target has the output's size in pixels. If that is unchanged the GL objects and their
// content stay; otherwise they are made anew and the old content is lost.
bool WebGlRenderer::sizeTarget(Texture& t) {
    if (t.texture != 0 && t.width == outputWidth_ && t.height == outputHeight_) {
        return true;
    }
    release(t);
    t.target = true;
    t.width = outputWidth_;
    t.height = outputHeight_;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, t.width, t.height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("cannot make a render target of " + std::to_string(t.width) + " x " +
                   std::to_string(t.height));
        release(t);
        // Keeps the entry a target although it has no texture, so that a later setTarget accepts
        // the id and tries again.
        t.target = true;
        return false;
    }
    return true;
}

TextureId WebGlRenderer::createTarget() {
    Texture t;
    t.target = true;
    if (!sizeTarget(t)) {
        return kNoTexture;
    }
    return add(t);
}

void WebGlRenderer::bindOutput() {
    // Design points (origin bottom-left) to clip space over the whole output. A render
    // target is drawn upside down so that its rows lie as a picture's do (the top row
    // first), which is how the engine's texture coordinates read it.
    const Size design = Director::instance().designSize();
    // Clip space is 2 wide. For a design width of 1000 the scale is 0.002, so x = 0 lands on -1
    // and x = 1000 on 1 after the offset.
    const float sx = 2.0f / design.width;
    const float sy = 2.0f / design.height;
    if (currentTarget_ == kNoTexture) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, outputWidth_, outputHeight_);
        glUniform4f(mapUniform_, sx, sy, -1.0f, -1.0f);
    } else {
        const Texture& t = textures_.at(currentTarget_);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glViewport(0, 0, t.width, t.height);
        // Here y = 0 lands on 1 and the design's top on -1, where the texture's first row lies.
        glUniform4f(mapUniform_, sx, -sy, -1.0f, 1.0f);
    }
}

// Choosing a target wipes it to transparent, so its picture has to be drawn in one go. Going back
// to the canvas clears nothing, and what was drawn there stays.
void WebGlRenderer::setTarget(TextureId target) {
    if (target == kNoTexture) {
        currentTarget_ = kNoTexture;
        bindOutput();
        return;
    }
    const auto it = textures_.find(target);
    if (it == textures_.end() || !it->second.target) {
        log::error("not a render target: " + std::to_string(target));
        return;
    }
    if (!sizeTarget(it->second)) { // the canvas was resized
        return;
    }
    currentTarget_ = target;
    bindOutput();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Holds until the next call; beginFrame does not reset it.
void WebGlRenderer::setDepthTest(bool on) {
    depthTest_ = on;
    if (on) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

// Binding the output anew each frame also picks up a changed canvas or design size.
void WebGlRenderer::beginFrame(Color4B clear) {
    drawCalls_ = 0;
    currentTarget_ = kNoTexture;
    bindOutput();
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WebGlRenderer::drawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                  BlendMode blend) {
    // An incomplete last triangle is dropped: 8 vertices draw as 6.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) {
        return;
    }
    GLuint t = white_;
    if (texture != kNoTexture) {
        const auto it = textures_.find(texture);
        // An unknown id draws nothing, not a white shape. A target cannot be drawn into itself, as
        // WebGL refuses to read a texture it is writing.
        if (it == textures_.end() || it->second.texture == 0 || texture == currentTarget_) {
            return;
        }
        t = it->second.texture;
    }
    draw(t, vertices.first(count), blend);
}

void WebGlRenderer::draw(GLuint texture, std::span<const Vertex> vertices, BlendMode blend) {
    if (blend == BlendMode::Additive) {
        // Adds the colour weighted by its alpha and leaves the destination's alpha alone.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage adds up properly in a render target: 0.5 over
        // empty gives 0.5, and another 0.5 on top gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls_;
}

// Leaves a target that is still set, and keeps the finished frame's count apart from the running
// one that beginFrame zeroes.
void WebGlRenderer::endFrame() {
    if (currentTarget_ != kNoTexture) {
        currentTarget_ = kNoTexture;
        bindOutput();
    }
    lastDrawCalls_ = drawCalls_;
}

bool WebGlRenderer::saveScreenshot(const std::string& pngPath) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const int w = outputWidth_, h = outputHeight_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The read needed the canvas's framebuffer; this returns to the target that was current.
    bindOutput();
    // WebGL reads from the bottom row up; a PNG starts at the top.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 change places, then 1 and
    // 3, and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<long>(y * row),
                         pixels.begin() + static_cast<long>((y + 1) * row),
                         pixels.begin() + static_cast<long>((h - 1 - y) * row));
    }
    if (stbi_write_png(pngPath.c_str(), w, h, 4, pixels.data(), static_cast<int>(row)) == 0) {
        log::error("cannot write screenshot " + pngPath);
        return false;
    }
    return true;
}

} // namespace eng::web
