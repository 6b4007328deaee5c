/*
 * Gives the SDL tests their shared tools: a log sink that gathers error messages, a scratch folder
 * that cleans up after itself, and a way to paint a PNG from a function and read its pixels back.
 * Writing and reading both go through 32-bit ARGB8888 surfaces, so one Uint32 is one pixel on
 * either side. A failed load leaves a Picture empty with a size of 0 x 0, so valid() has to hold
 * before at() is called.
 */
#pragma once

#include "engine/backends/sdl/SdlHandles.h"
#include "engine/services/Log.h"

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sdltest {

// Collects the errors logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the destructor has to take it out before
        // errors is gone. It sets an empty sink, not the earlier one, so captures do not nest.
        eng::log::setSink([this](eng::log::Level level, std::string_view message) {
            if (level == eng::log::Level::Error) {
                errors.emplace_back(message);
            }
        });
    }
    ~LogCapture() { eng::log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
};

// A fresh folder removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pb-sdl-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer.
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error code remove_all reports failure without a filesystem exception, which must
        // not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct Rgba {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// A picture of w x h pixels, each coloured by paint(x, y) (x, y from the top-left).
template <typename Paint> bool writePng(const std::string& path, int w, int h, Paint paint) {
    eng::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = paint(x, y);
            // pitch is the length of a row in bytes and may include padding, so the step from row
            // to row is pitch / 4 pixels and not w.
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    }
    return IMG_SavePNG(s.get(), path.c_str()) == 0;
}

// A PNG read back for pixel checks.
class Picture {
public:
    explicit Picture(const std::string& path) {
        eng::sdl::SurfacePtr loaded(IMG_Load(path.c_str()));
        if (loaded) {
            // A loaded PNG may have another pixel layout; at() reads whole Uint32 values and
            // relies on this conversion.
            surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        }
    }
    bool valid() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgba at(int x, int y) const {
        const auto* row = static_cast<const Uint32*>(surface_->pixels) + y * (surface_->pitch / 4);
        Rgba c;
        SDL_GetRGBA(row[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    eng::sdl::SurfacePtr surface_;
};

// Compares red, green and blue one by one and leaves alpha out. With the default tolerance 100 and
// 103 are near, 100 and 104 are not.
inline bool near(Rgba a, Rgba b, int tolerance = 3) {
    auto d = [](Uint8 x, Uint8 y) { return std::abs(int(x) - int(y)); };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

} // namespace sdltest
