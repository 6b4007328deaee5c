#include "engine/backends/sdl/DrawStateWarmUp.h"

#include "engine/backends/sdl/SdlRenderer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng::sdl {
namespace {

// How the renderer blends a draw: an opaque picture drawn fully opaque is copied, anything
// else is blended or added. Each texture ends on its own default (blended, or copied for
// an opaque picture).
struct Blend {
    BlendMode mode;
    std::uint8_t alpha;
};
constexpr std::array kBlends{Blend{BlendMode::Additive, 255}, Blend{BlendMode::Alpha, 128},
                             Blend{BlendMode::Alpha, 255}};

// A driver may build other variants for a texture whose sides are not powers of two.
struct Sides {
    int width;
    int height;
};
constexpr std::array kPictureSides{Sides{4, 4}, Sides{3, 3}, Sides{4, 3}, Sides{3, 4}};

// A few design points in the bottom-left corner.
std::array<Vertex, 6> corner(std::uint8_t alpha) {
    const Color4B c{255, 255, 255, alpha};
    const Vertex bl{{0, 0}, 0, 1, c}, br{{4, 0}, 1, 1, c};
    const Vertex tl{{0, 4}, 0, 0, c}, tr{{4, 4}, 1, 0, c};
    return {bl, br, tr, bl, tr, tl};
}

// A white texture of every plain format the renderer takes (the picture decoder picks among
// them; text comes in one of them too) and of every kind of sides.
std::vector<TextureId> samplePictures(SdlRenderer& r) {
    std::vector<TextureId> pictures;
    for (const Uint32 format : r.textureFormats()) {
        if (SDL_ISPIXELFORMAT_FOURCC(format)) {
            continue;
        }
        for (const Sides s : kPictureSides) {
            const TextureId t =
                r.createTexture({s.width, s.height, format, !SDL_ISPIXELFORMAT_ALPHA(format)});
            if (t == kNoTexture) {
                continue;
            }
            const int pitch = s.width * SDL_BYTESPERPIXEL(format);
            const std::vector<std::uint8_t> white(static_cast<std::size_t>(pitch * s.height), 0xff);
            r.updateTexture(t, 0, s.height, white.data(), pitch);
            pictures.push_back(t);
        }
    }
    return pictures;
}

} // namespace

void warmUpDrawStates(SdlRenderer& r) {
    SDL_Renderer* sdl = r.sdlRenderer();
    SDL_Color colour{};
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(sdl, &colour.r, &colour.g, &colour.b, &colour.a);
    SDL_GetRenderDrawBlendMode(sdl, &drawBlend);

    // What a draw can sample: plain colour, a picture, a render target (transitions).
    std::vector<TextureId> sources{kNoTexture};
    const std::vector<TextureId> pictures = samplePictures(r);
    sources.insert(sources.end(), pictures.begin(), pictures.end());
    const TextureId target = r.createTarget();
    if (target != kNoTexture) {
        sources.push_back(target);
    }
    for (const bool intoTarget : {true, false}) {
        if (intoTarget && target == kNoTexture) {
            continue;
        }
        r.setTarget(intoTarget ? target : kNoTexture);
        for (const TextureId source : sources) {
            if (intoTarget && source == target) {
                continue;
            }
            for (const Blend& b : kBlends) {
                const auto vertices = corner(b.alpha);
                r.drawTriangles(source, vertices, b.mode);
            }
        }
    }
    // The corner drawn in the window goes (nothing has been shown yet).
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderFlush(sdl);
    for (const TextureId p : pictures) {
        r.destroyTexture(p);
    }
    if (target != kNoTexture) {
        r.destroyTexture(target); // kept spare: making one is costly in software GL
    }
    SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
    SDL_SetRenderDrawBlendMode(sdl, drawBlend);
}

} // namespace eng::sdl
