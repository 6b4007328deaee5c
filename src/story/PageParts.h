#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "scenes/ScreenPictures.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

namespace story {

// An animation sheet: a picture loaded by its full path, cut into frames (pixels from
// the sheet's top-left), frame 1 first.
struct Sheet {
    static constexpr std::size_t kMaxFrames = 4;

    std::string_view path;
    std::array<eng::Rect, kMaxFrames> frames{};
    std::size_t frameCount = 0;

    // Frame n, counted from 1.
    eng::SpriteFrame frame(int n) const;
};

constexpr Sheet sheet(std::string_view path, std::initializer_list<eng::Rect> frames) {
    Sheet s{path, {}, 0};
    for (const eng::Rect& r : frames) {
        if (s.frameCount < Sheet::kMaxFrames) {
            s.frames[s.frameCount++] = r;
        }
    }
    return s;
}

// What a picture layer shows: a picture made by the resource factory from its name, or
// frame 1 of a sheet.
struct Picture {
    constexpr Picture(const char* pictureName) : name(pictureName) {}
    constexpr Picture(const Sheet& fromSheet) : name(fromSheet.path), sheet(&fromSheet) {}

    std::string_view name;
    const Sheet* sheet = nullptr;
};

// Adds the picture's file to a screen's declared pictures.
void declare(const Picture& picture, ScreenPictures& pictures);

inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};
// A figure part that the opening hides for good; its actions still run.
inline constexpr bool kHidden = true;

// One row of a page's layer table: where the page keeps the picture, what it shows, its
// position and anchor, and whether it is a hidden figure part. Rows without a field are
// only drawn.
template <class Page> struct LayerRow {
    eng::Sprite* Page::*field;
    Picture picture;
    eng::Vec2 position;
    eng::Vec2 anchor = kCentre;
    bool hidden = false;
};

// One row of a page's object table, in touch-test order.
template <class Page> struct ObjectRow {
    eng::Rect rect;
    void (Page::*playAnim)();
};

// The same object n times (mangoes, flowers): rectangles of one size, and the animation
// that takes the number n (from 1).
template <class Page> struct NumberedObjects {
    std::span<const eng::Vec2> corners; // lower-left corners
    eng::Size size;
    void (Page::*playAnim)(int n);
};

} // namespace story
