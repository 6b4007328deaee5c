#pragma once

#include <string>
#include <string_view>
#include <vector>

// A screen's pictures, as asset paths ("gfx/SceneRead01/Pohon.png"), gathered from the
// screen's own tables: what is decoded before the screen shows. Each name once, in the
// order given.
class ScreenPictures {
public:
    // A path of its own ("gfx/LuloMata.png", "native_data/MoreApps/IconMore1.png").
    ScreenPictures& file(std::string_view path);
    // A picture of the book's folder by its bare name ("PanelStory.png"), as the
    // resource factory names them.
    ScreenPictures& picture(std::string_view name);
    // Every row's bare picture name (rows without one are left out).
    template <class Rows, class Name> ScreenPictures& pictures(const Rows& rows, Name name) {
        for (const auto& row : rows) {
            if (const auto n = std::string_view(name(row)); !n.empty()) {
                picture(n);
            }
        }
        return *this;
    }
    // Every bare picture name of a list.
    template <class Names> ScreenPictures& pictures(const Names& names) {
        return pictures(names, [](std::string_view name) { return name; });
    }
    // Every row's own path.
    template <class Rows, class Path> ScreenPictures& files(const Rows& rows, Path path) {
        for (const auto& row : rows) {
            if (const auto p = std::string_view(path(row)); !p.empty()) {
                file(p);
            }
        }
        return *this;
    }
    // A numbered family: printf-style `pattern` with one %d, from `first` to `last`.
    ScreenPictures& numbered(const char* pattern, int first, int last);
    // What another list holds (a template's pictures, a panel's).
    ScreenPictures& with(const std::vector<std::string>& other);

    std::vector<std::string> list() const { return list_; }
    operator std::vector<std::string>() const { return list_; }

private:
    std::vector<std::string> list_;
};

// The buttons and panels that three screens or more declare: they stay loaded throughout.
std::vector<std::string> sharedPictures();
