/*
 * Draws the engine's textured triangles through SDL2's 2D renderer, into a window or into a
 * surface in memory. Textures sit in one map, and callers refer to them by id. In a frame,
 * beginFrame measures the output and clears it, setTarget may turn drawing into a texture,
 * drawTriangles turns design points into output pixels in vertices_, and draw picks the blending
 * and hands them to SDL; endFrame goes back to the frame and flushes, and present shows it. When
 * SDL draws in software, textured triangles are reordered and cut up on the way, and screenshots
 * draw turned pictures as copies at an angle.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include "engine/backends/sdl/DrawStateWarmUp.h"
#include "engine/core/Director.h"
#include "engine/services/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace eng::sdl {
namespace {

// A target has four bytes for each output pixel, about 3 MB at 1024 x 768, so few are held back.
constexpr std::size_t kSpareTargets = 2; // render targets kept for reuse

// What is not additive becomes ordinary alpha blending; draw may still replace that with no
// blending.
SDL_BlendMode sdlBlend(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Copies the message at once, because later SDL calls can overwrite SDL's own buffer.
std::string sdlError() {
    return SDL_GetError();
}

// SDL's software triangle blitter overflows its fixed-point sums when twice a triangle's
// pixel area times the texture's larger side is large (a full-screen picture of 1024 x 768
// crashes it). Such triangles are cut into four at their edge midpoints until they fit.
constexpr double kSoftwareTriangleLimit = 134217728.0; // 2^27, a quarter of the first failure

// Position, colour and texture coordinates are halved alike, so the parts of a cut triangle show
// the same picture as the whole. Bytes round half up: 0 and 255 give 128. The order of a and b
// does not matter, so two triangles that share an edge get the same new point on it.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](float x, float y) { return (x + y) / 2; };
    auto midByte = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{mid(a.position.x, b.position.x), mid(a.position.y, b.position.y)},
            {midByte(a.color.r, b.color.r), midByte(a.color.g, b.color.g),
             midByte(a.color.b, b.color.b), midByte(a.color.a, b.color.a)},
            {mid(a.tex_coord.x, b.tex_coord.x), mid(a.tex_coord.y, b.tex_coord.y)}};
}

// Each cut quarters the area. Half of a 1024 x 768 picture gives 786432 x 1024 = 805306368, over
// the limit; one cut leaves 201326592, still over, and the next 50331648, which fits: 16 triangles
// for that half.
void appendSplit(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
                 const SDL_Vertex& c, double textureSide, int depth = 0) {
    // Twice the area, from the cross product of two edges; the absolute value accepts either
    // winding.
    const double area2 =
        std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                 double(c.position.x - a.position.x) * double(b.position.y - a.position.y));
    // The depth cap bounds the output at 4^8 = 65536 pieces for one triangle, whatever its size.
    if (area2 * textureSide <= kSoftwareTriangleLimit || depth >= 8) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Three corner pieces and the middle one; the vertex orders below keep the winding of the
    // original.
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    appendSplit(out, a, ab, ca, textureSide, depth + 1);
    appendSplit(out, ab, b, bc, textureSide, depth + 1);
    appendSplit(out, ca, bc, c, textureSide, depth + 1);
    appendSplit(out, ab, bc, ca, textureSide, depth + 1);
}

// Exact comparison suits the callers: they compare coordinates that were copied, not computed
// anew.
bool samePoint(const SDL_FPoint& a, const SDL_FPoint& b) {
    return a.x == b.x && a.y == b.y;
}

// SDL's software renderer draws two triangles that form an axis-aligned rectangle as one
// picture copy, and gets a quarter turn wrong unless the rectangle is cut from its
// bottom-left to its top-right corner. Rewrites such pairs in that order.
void cutRectanglesBottomLeftToTopRight(std::vector<SDL_Vertex>& v) {
    // A rectangle is recognised when its two triangles fill one group of six counted from the
    // start; a shorter rest at the end is left as it is.
    for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
        const SDL_Vertex* t = &v[i];
        float x0 = t[0].position.x, x1 = x0, y0 = t[0].position.y, y1 = y0;
        for (int k = 1; k < 6; ++k) {
            x0 = std::min(x0, t[k].position.x), x1 = std::max(x1, t[k].position.x);
            y0 = std::min(y0, t[k].position.y), y1 = std::max(y1, t[k].position.y);
        }
        // Passes over boxes without width or height. Written as a negation, the test also turns
        // away bounds that are NaN.
        if (!(x0 < x1 && y0 < y1)) {
            continue;
        }
        // The output's y grows downwards, so y1 is the bottom. Going round the box puts opposite
        // corners two places apart, which the diagonal test below counts on.
        const SDL_FPoint corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}; // BL BR TR TL
        const SDL_Vertex* at[4] = {};
        int missing[2] = {-1, -1}; // the corner each triangle leaves out
        bool rectangle = true;
        for (int tri = 0; tri < 2 && rectangle; ++tri) {
            int used = 0;
            for (int k = tri * 3; k < tri * 3 + 3; ++k) {
                int corner = 0;
                while (corner < 4 && !samePoint(t[k].position, corners[corner])) {
                    ++corner;
                }
                // Either the vertex lies off the box's corners, or this triangle uses one corner
                // twice and has no area.
                if (corner == 4 || (used & (1 << corner)) != 0) {
                    rectangle = false;
                    break;
                }
                used |= 1 << corner;
                // The halves share two corners; the vertex met first stands for both.
                if (!at[corner]) {
                    at[corner] = &t[k];
                }
            }
            for (int corner = 0; corner < 4 && rectangle; ++corner) {
                if ((used & (1 << corner)) == 0) {
                    // Three different corners are used, so just one is left out. For BL BR TL and
                    // then BR TR TL the triangles leave out 2 and 0; (2 + 2) % 4 is 0, so they
                    // meet on the other diagonal and are rewritten.
                    missing[tri] = corner;
                }
            }
        }
        // Two halves that meet on a diagonal: they leave out opposite corners.
        if (!rectangle || missing[0] < 0 || (missing[0] + 2) % 4 != missing[1]) {
            continue;
        }
        // These are copies because at[] points into the six vertices that the next line
        // overwrites.
        const SDL_Vertex bl = *at[0], br = *at[1], tr = *at[2], tl = *at[3];
        v[i] = bl, v[i + 1] = br, v[i + 2] = tr, v[i + 3] = bl, v[i + 4] = tr, v[i + 5] = tl;
    }
}

// A picture drawn at an angle: two triangles that make a rectangle turned off the axes, cut
// from an upright rectangle of the texture, in one colour.
struct TurnedPicture {
    SDL_Rect source;  // texels
    SDL_FRect target; // the rectangle before the turn, about the same centre
    double angle;     // degrees, clockwise on the output
    // A vertical flip is enough for either mirroring: a picture mirrored left to right is the same
    // as one flipped vertically and turned by 180 degrees, and the angle carries that half turn.
    SDL_RendererFlip flip;
    // SDL's copy takes a single colour, so vertices of differing colours cannot be described here.
    SDL_Color color;
};

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The turned picture that the six vertices from `t` draw, if they draw one.
std::optional<TurnedPicture> turnedPicture(const SDL_Vertex* t, int textureW, int textureH) {
    // Works from the texture corners to the output: each vertex is filed under the corner of the
    // texture rectangle it samples, then the four positions are tested for being a rectangle off
    // the axes.
    const SDL_Vertex* corner[4] = {}; // by texture corner: (u0, v0), (u1, v0), (u1, v1), (u0, v1)
    float u0 = t[0].tex_coord.x, u1 = u0, v0 = t[0].tex_coord.y, v1 = v0;
    for (int k = 0; k < 6; ++k) {
        if (!sameColor(t[k].color, t[0].color)) {
            return std::nullopt;
        }
        u0 = std::min(u0, t[k].tex_coord.x), u1 = std::max(u1, t[k].tex_coord.x);
        v0 = std::min(v0, t[k].tex_coord.y), v1 = std::max(v1, t[k].tex_coord.y);
    }
    // Without an extent in both directions there is no texture rectangle to copy from.
    if (!(u0 < u1 && v0 < v1)) {
        return std::nullopt;
    }
    // u0, u1, v0 and v1 are copies of vertex values, so exact equality tells whether a vertex is
    // at a corner.
    for (int k = 0; k < 6; ++k) {
        const bool right = t[k].tex_coord.x == u1, bottom = t[k].tex_coord.y == v1;
        if ((!right && t[k].tex_coord.x != u0) || (!bottom && t[k].tex_coord.y != v0)) {
            return std::nullopt; // not a corner of the rectangle
        }
        const int c = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
        // Where both triangles use a texture corner they must put it at the same place, or they do
        // not form one shape.
        if (corner[c] && !samePoint(corner[c]->position, t[k].position)) {
            return std::nullopt;
        }
        corner[c] = &t[k];
    }
    // Two triangles over the same three corners leave the fourth empty.
    if (!corner[0] || !corner[1] || !corner[2] || !corner[3]) {
        return std::nullopt;
    }
    const SDL_FPoint a = corner[0]->position, b = corner[1]->position, c = corner[2]->position,
                     d = corner[3]->position;
    // The edges along the texture's u and v, in output pixels; their lengths become the target's
    // width and height.
    const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - a.x, vy = d.y - a.y;
    const double w = std::hypot(ux, uy), h = std::hypot(vx, vy);
    // The diagonals must share their midpoint, within 0.05 in each summed coordinate, and the
    // edges must be square to each other: a cosine of at most 0.001 is about 0.06 degrees off.
    // Sides under one pixel are left to the triangles.
    if (w < 1 || h < 1 || std::abs(a.x + c.x - b.x - d.x) > 0.05 ||
        std::abs(a.y + c.y - b.y - d.y) > 0.05 || std::abs(ux * vx + uy * vy) > 1e-3 * w * h) {
        return std::nullopt; // not a rectangle
    }
    // With y growing downwards, atan2 yields a clockwise angle, which is how SDL counts the angle
    // of a copy.
    const double angle = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
    // The distance to the nearest quarter turn: 50 degrees gives 40, and 89.995 gives 0.005, which
    // counts as upright.
    const double offAxis = std::abs(std::remainder(angle, 90.0));
    if (offAxis < 0.01) {
        return std::nullopt; // upright: the triangles draw it exactly
    }
    TurnedPicture p;
    // The copy takes whole texels, so the texture coordinates are scaled and rounded: u from 0.25
    // to 0.75 in a texture 256 wide becomes 64 texels from the left and 128 wide.
    p.source = {static_cast<int>(std::lround(u0 * textureW)),
                static_cast<int>(std::lround(v0 * textureH)),
                static_cast<int>(std::lround((u1 - u0) * textureW)),
                static_cast<int>(std::lround((v1 - v0) * textureH))};
    // A strip thinner than half a texel rounds to nothing.
    if (p.source.w <= 0 || p.source.h <= 0) {
        return std::nullopt;
    }
    // The middle of a diagonal is the rectangle's centre. draw passes no centre of its own, so SDL
    // turns the target about its middle and the picture lands where the triangles would have been.
    const float cx = (a.x + c.x) / 2, cy = (a.y + c.y) / 2;
    p.target = {cx - static_cast<float>(w / 2), cy - static_cast<float>(h / 2),
                static_cast<float>(w), static_cast<float>(h)};
    p.angle = angle;
    // The texture's v runs a quarter turn clockwise from its u unless the picture is mirrored.
    p.flip = ux * vy - uy * vx < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    p.color = t[0].color;
    return p;
}

} // namespace

// text_ is built from the member because the parameter has been moved from by then; assetRoot_
// must therefore be declared before text_. Drawing needs init to have succeeded first.
SdlRenderer::SdlRenderer(Key, std::string assetRoot, bool drawsFrames)
    : assetRoot_(std::move(assetRoot)), drawsFrames_(drawsFrames), text_(assetRoot_) {}

SdlRenderer::~SdlRenderer() {
    // Textures before the renderer that owns them.
    textures_.clear();
    // Spares left the map when their ids were destroyed, so clearing the map does not free them.
    spareTargets_.clear();
}

// Returns null, with the error logged, when no renderer can be made. A refused accelerated
// renderer is followed by one try in software; a refused software renderer is not tried again.
std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, std::string assetRoot,
                                                    WindowMode mode) {
    auto r = std::make_unique<SdlRenderer>(Key{}, std::move(assetRoot), true);
    Uint32 flags = mode.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (mode.vsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    RendererPtr sdl(SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE));
    if (!sdl && !mode.software) {
        log::info("no accelerated renderer (" + sdlError() + "), drawing in software");
        // This second request asks for neither vsync nor render targets.
        sdl.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!r->init(std::move(sdl))) {
        return nullptr;
    }
    // The driver's shader variants, and the first transition's render target, are made now
    // rather than on the first screen change.
    warmUpDrawStates(*r);
    return r;
}

// The picture stays in surface_, which saveScreenshot reads directly. Sizes below 1 are raised to
// 1; null is returned when the surface or its renderer cannot be made.
std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(std::string assetRoot, OffscreenMode mode) {
    auto r = std::make_unique<SdlRenderer>(Key{}, std::move(assetRoot), mode.drawsFrames);
    r->surface_.reset(SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, mode.width), std::max(1, mode.height), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!r->surface_) {
        log::error("cannot make the offscreen surface: " + sdlError());
        return nullptr;
    }
    // Pixels of zero would be transparent in this format; this makes a picture saved before the
    // first frame opaque black.
    SDL_FillRect(r->surface_.get(), nullptr, SDL_MapRGBA(r->surface_->format, 0, 0, 0, 255));
    if (!r->init(RendererPtr(SDL_CreateSoftwareRenderer(r->surface_.get())))) {
        return nullptr;
    }
    return r;
}

// Takes over the renderer for both factories; a null one is logged here, while SDL's message for
// it is still current.
bool SdlRenderer::init(RendererPtr renderer) {
    if (!renderer) {
        log::error("cannot make the renderer: " + sdlError());
        return false;
    }
    renderer_ = std::move(renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    // Asked of SDL instead of taken from the mode, since forWindow may have fallen back to
    // software. draw rewrites its triangles according to this flag.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    textureFormats_.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
    refreshOutput();
    return true;
}

// The output counts as at least 1 x 1, because render targets are created at this size.
void SdlRenderer::refreshOutput() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    mapping_.output = {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
    mapping_.design = Director::instance().designSize();
}

Size SdlRenderer::outputSize() const {
    return mapping_.output;
}

// Ids count upwards and are not handed out again, so an id kept after destroyTexture finds nothing
// instead of a newer texture.
TextureId SdlRenderer::add(Texture texture) {
    const TextureId id = nextId_++;
    textures_.emplace(id, std::move(texture));
    return id;
}

// Makes the texture without filling it; updateTexture brings the pixels, strip by strip. An empty
// layout gets a 1 x 1 SDL texture, while textureSize still reports the layout's own size.
TextureId SdlRenderer::createTexture(const TextureLayout& layout) {
    // The engine's own layout (bytes R, G, B, A) is SDL's RGBA32.
    const Uint32 format =
        layout.format == kPixelsRgba8 ? static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32) : layout.format;
    Texture t;
    t.width = layout.width;
    t.height = layout.height;
    t.opaque = layout.opaque;
    t.texture.reset(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STATIC,
                                      std::max(1, layout.width), std::max(1, layout.height)));
    if (!t.texture) {
        log::error("cannot make a texture of " + std::to_string(layout.width) + " x " +
                   std::to_string(layout.height) + ": " + sdlError());
        return kNoTexture;
    }
    // What SDL_CreateTextureFromSurface sets, and the book's smooth scaling.
    SDL_SetTextureBlendMode(t.texture.get(),
                            layout.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
    return add(std::move(t));
}

// Fills whole rows: firstRow 64 with 32 rows replaces rows 64 to 95. The pixels start at the
// strip's first row, in the texture's own format, with pitch bytes from one row to the next. The
// caller keeps the strip inside the texture.
void SdlRenderer::updateTexture(TextureId texture, int firstRow, int rows,
                                const std::uint8_t* pixels, int pitch) {
    const auto it = textures_.find(texture);
    if (it == textures_.end() || !it->second.texture || rows <= 0) {
        return;
    }
    const SDL_Rect strip{0, firstRow, it->second.width, rows};
    if (SDL_UpdateTexture(it->second.texture.get(), &strip, pixels, pitch) != 0) {
        log::error("cannot fill a texture: " + sdlError());
    }
}

Size SdlRenderer::textureSize(TextureId texture) const {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return {};
    }
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

// The surface is in output pixels and outSize in design points: for a design of 1024 x 768 on an
// output of 2048 x 1536 the scale is 2, and a surface 400 wide reports 200. On an output smaller
// than the design the scale stays 1.
TextureId SdlRenderer::renderText(const std::string& text, const TextStyle& style, Size& outSize) {
    // Text can be asked for outside a frame, so the design size is read afresh here.
    mapping_.design = Director::instance().designSize();
    // Text is rasterised at the output's density so that it stays sharp when stretched.
    const float scale = std::max(1.0f, std::min(mapping_.output.width / mapping_.design.width,
                                                mapping_.output.height / mapping_.design.height));
    SurfacePtr surface = text_.render(text, style, scale);
    if (!surface) {
        // With nothing rasterised the caller still gets a size to lay out with: the box's, or one
        // line's height where the box gives none.
        outSize = {style.box.width,
                   style.box.height > 0 ? style.box.height : text_.lineHeight(style, scale)};
        return kNoTexture;
    }
    outSize = {static_cast<float>(surface->w) / scale, static_cast<float>(surface->h) / scale};
    Texture t;
    t.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
    if (!t.texture) {
        log::error("cannot make a texture of text: " + sdlError());
        return kNoTexture;
    }
    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
    t.width = surface->w;
    t.height = surface->h;
    return add(std::move(t));
}

void SdlRenderer::destroyTexture(TextureId texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return;
    }
    // Drawing goes back to the frame before the bound target is freed or put aside.
    if (texture == currentTarget_) {
        setTarget(kNoTexture);
    }
    // The SDL texture lives on among the spares, but its id is gone: the emptied entry is erased
    // below.
    if (it->second.target && it->second.texture && spareTargets_.size() < kSpareTargets) {
        spareTargets_.push_back(std::move(it->second));
    }
    textures_.erase(it);
}

// A target has the output's size. A reused spare still holds its old picture until setTarget
// clears it.
TextureId SdlRenderer::createTarget() {
    const int w = static_cast<int>(mapping_.output.width);
    const int h = static_cast<int>(mapping_.output.height);
    // A spare of another size (the window was resized) is no use any more.
    std::erase_if(spareTargets_,
                  [&](const Texture& spare) { return spare.width != w || spare.height != h; });
    if (!spareTargets_.empty()) {
        Texture t = std::move(spareTargets_.back());
        spareTargets_.pop_back();
        return add(std::move(t));
    }
    Texture t;
    t.target = true;
    t.width = w;
    t.height = h;
    t.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, t.width, t.height));
    if (!t.texture) {
        log::error("cannot make a render target: " + sdlError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
    return add(std::move(t));
}

// Binding a target clears it to transparent each time, so its picture has to be drawn within one
// binding. Going back to the frame with kNoTexture clears nothing.
void SdlRenderer::setTarget(TextureId target) {
    if (target == kNoTexture) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        currentTarget_ = kNoTexture;
        return;
    }
    const auto it = textures_.find(target);
    if (it == textures_.end() || !it->second.target) {
        log::error("not a render target: " + std::to_string(target));
        return;
    }
    Texture& t = it->second;
    const int w = static_cast<int>(mapping_.output.width);
    const int h = static_cast<int>(mapping_.output.height);
    // The old picture need not be carried over, since the target is cleared below. If no new
    // texture can be made, the old one stays in use at its old size.
    if (t.width != w || t.height != h) { // the window was resized
        TexturePtr fresh(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, w, h));
        if (fresh) {
            SDL_SetTextureBlendMode(fresh.get(), SDL_BLENDMODE_BLEND);
            t.texture = std::move(fresh);
            t.width = w;
            t.height = h;
        }
    }
    if (SDL_SetRenderTarget(renderer_.get(), t.texture.get()) != 0) {
        log::error("cannot draw into a render target: " + sdlError());
        return;
    }
    // Recorded once SDL has accepted the target; drawable relies on it to keep a target from being
    // drawn into itself.
    currentTarget_ = target;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::setDepthTest(bool on) {
    depthTest_ = on;
}

void SdlRenderer::beginFrame(Color4B clear) {
    // The target is unbound first: while one is bound, SDL reports its size as the output size,
    // and the clear would go into it.
    if (currentTarget_ != kNoTexture) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        currentTarget_ = kNoTexture;
    }
    refreshOutput();
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());
}

// Null for an unknown id, for an entry without an SDL texture, and for the bound target, which
// cannot be read while it is drawn into.
SdlRenderer::Texture* SdlRenderer::drawable(TextureId id) {
    const auto it = textures_.find(id);
    if (it == textures_.end()) {
        return nullptr;
    }
    Texture& t = it->second;
    if (!t.texture || id == currentTarget_) {
        return nullptr;
    }
    return &t;
}

// Vertices beyond the last whole triangle are dropped: of 8, 6 are drawn. kNoTexture draws plain
// coloured triangles, whereas an id that drawable refuses draws nothing.
void SdlRenderer::drawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                BlendMode blend) {
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) {
        return;
    }
    SDL_Texture* t = nullptr;
    bool opaque = false;
    if (texture != kNoTexture) {
        const Texture* entry = drawable(texture);
        if (!entry) {
            return;
        }
        t = entry->texture.get();
        opaque = entry->opaque;
    }
    vertices_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = mapping_.toOutput(v.pos);
        vertices_.push_back(
            SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
    }
    draw(t, opaque, blend);
}

// Draws what vertices_ holds and empties it. The blend mode is set at each call, as it stays with
// the texture or the renderer from one draw to the next.
void SdlRenderer::draw(SDL_Texture* texture, bool opaque, BlendMode blendMode) {
    SDL_BlendMode blend = sdlBlend(blendMode);
    if (opaque && blendMode == BlendMode::Alpha &&
        std::all_of(vertices_.begin(), vertices_.end(),
                    [](const SDL_Vertex& v) { return v.color.a == 255; })) {
        blend = SDL_BLENDMODE_NONE; // an opaque picture covers what is below: no blending
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
    }
    int w = 0, h = 0;
    // w and h are needed just for software drawing with a texture; otherwise they stay 0 and go
    // unread.
    if (software_ && texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        cutRectanglesBottomLeftToTopRight(vertices_);
    }
    // Draws the vertices from `from` up to but not including `to`; an empty range is skipped,
    // which happens when turned pictures follow one another.
    const auto drawGeometry = [&](std::size_t from, std::size_t to) {
        if (from >= to) {
            return;
        }
        std::span<const SDL_Vertex> geometry(vertices_.data() + from, to - from);
        if (software_ && texture) {
            split_.clear();
            for (std::size_t i = from; i + 2 < to; i += 3) {
                appendSplit(split_, vertices_[i], vertices_[i + 1], vertices_[i + 2],
                            std::max(w, h));
            }
            geometry = split_;
        }
        // The observer sees the triangles as SDL gets them, after any cutting. Turned pictures
        // drawn as copies do not pass through here.
        if (observer_) {
            observer_(texture, blend, geometry);
        }
        if (SDL_RenderGeometry(renderer_.get(), texture, geometry.data(),
                               static_cast<int>(geometry.size()), nullptr, 0) != 0) {
            log::error("cannot draw triangles: " + sdlError());
        }
    };
    // Vertices before this index have been drawn.
    std::size_t drawn = 0;
    // Screenshots (an offscreen renderer that draws no other frames): SDL's software triangles
    // sample the nearest texel, so a turned picture gets stair-stepped edges; SDL's own turn of
    // a picture (a copy at an angle) filters it, at the cost of a turned copy per picture,
    // which a screenshot can afford and a running frame loop is spared.
    if (software_ && texture && surface_ && !drawsFrames_) {
        for (std::size_t i = 0; i + 5 < vertices_.size(); i += 6) {
            const auto turned = turnedPicture(&vertices_[i], w, h);
            if (!turned) {
                continue;
            }
            // What comes before the turned picture is drawn first, to keep the painting order.
            // With 18 vertices and the middle six turned, 0 to 5 go as triangles, 6 to 11 as a
            // copy, and 12 to 17 in the last call below.
            drawGeometry(drawn, i);
            drawn = i + 6;
            // A copy has no vertex colours, so the picture's colour goes in through the texture's
            // modulation. That stays with the texture, hence the reset to 255 after the copy.
            SDL_SetTextureColorMod(texture, turned->color.r, turned->color.g, turned->color.b);
            SDL_SetTextureAlphaMod(texture, turned->color.a);
            if (SDL_RenderCopyExF(renderer_.get(), texture, &turned->source, &turned->target,
                                  turned->angle, nullptr, turned->flip) != 0) {
                log::error("cannot draw a turned picture: " + sdlError());
            }
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
    }
    drawGeometry(drawn, vertices_.size());
    vertices_.clear();
}

void SdlRenderer::endFrame() {
    if (currentTarget_ != kNoTexture) {
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        currentTarget_ = kNoTexture;
    }
    // SDL may hold drawing commands back in a batch; the flush carries them out, so that an
    // offscreen surface has its pixels now.
    SDL_RenderFlush(renderer_.get());
}

// An offscreen renderer has no window to show, and its picture is already in surface_.
void SdlRenderer::present() {
    if (!surface_) {
        SDL_RenderPresent(renderer_.get());
    }
}

// Reads the frame itself, not a bound target, and binds that target again afterwards. In a window
// this belongs before present, after which SDL does not promise what the back buffer holds.
SurfacePtr SdlRenderer::readFrame() {
    const int w = static_cast<int>(mapping_.output.width);
    const int h = static_cast<int>(mapping_.output.height);
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!frame) {
        return nullptr;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    const int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        frame->pixels, frame->pitch);
    SDL_SetRenderTarget(renderer_.get(), target);
    return rc == 0 ? std::move(frame) : nullptr;
}

// Offscreen, the surface is saved as it is; for a window the frame is read back first. Returns
// true once the file has been both encoded and closed without an error.
bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
    SDL_RenderFlush(renderer_.get());
    // Declared out here because image may point into it until the file is written.
    SurfacePtr frame;
    SDL_Surface* image = surface_.get();
    if (!image) {
        frame = readFrame();
        image = frame.get();
    }
    if (!image) {
        log::error("cannot read the frame for " + pngPath + ": " + sdlError());
        return false;
    }
    SDL_RWops* out = SDL_RWFromFile(pngPath.c_str(), "wb");
    if (!out) {
        log::error("cannot write screenshot " + pngPath + ": " + sdlError());
        return false;
    }
    // The file is closed here, not by the encoder: a write that fails only when the last
    // buffer is flushed (a full disk) shows in the close.
    const bool encoded = IMG_SavePNG_RW(image, out, 0) == 0;
    // Fetched before the close, which could replace SDL's message with its own.
    const std::string encodeError = encoded ? std::string() : IMG_GetError();
    const bool closed = SDL_RWclose(out) == 0;
    if (!encoded || !closed) {
        // If the encoding went well, the failure came from the close, and SDL's current message is
        // about that.
        log::error("cannot write screenshot " + pngPath + ": " +
                   (encoded ? sdlError() : encodeError));
        return false;
    }
    return true;
}

} // namespace eng::sdl
