/*
 * Collects asset paths in order without duplicates: each adder ends in file(), which drops a path
 * already listed. sharedPictures goes over the whole screen table instead and counts how many
 * lists name each path.
 */
#include "scenes/ScreenPictures.h"

#include "scenes/ScreenRegistry.h"
#include "shared/KavroRes.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kSharedBy = 3;

bool isButtonOrPanel(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the file name.
    // "gfx/ButtonClose.png" gives "ButtonClose.png".
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return file.starts_with("Button") || file.starts_with("Panel");
}

} // namespace

ScreenPictures& ScreenPictures::file(std::string_view path) {
    if (std::find(list_.begin(), list_.end(), path) == list_.end()) {
        list_.emplace_back(path);
    }
    return *this;
}

ScreenPictures& ScreenPictures::picture(std::string_view name) {
    return file(std::string(KavroRes::kPictureFolder) + std::string(name));
}

// Both ends are included, and first > last adds nothing. The pattern is a full path, cut at 159
// characters.
ScreenPictures& ScreenPictures::numbered(const char* pattern, int first, int last) {
    for (int n = first; n <= last; ++n) {
        char path[160];
        std::snprintf(path, sizeof path, pattern, n);
        file(path);
    }
    return *this;
}

ScreenPictures& ScreenPictures::with(const std::vector<std::string>& other) {
    for (const std::string& path : other) {
        file(path);
    }
    return *this;
}

std::vector<std::string> sharedPictures() {
    std::map<std::string, int> screensShowing;
    for (const screens::Entry& entry : screens::all()) {
        for (const std::string& path : entry.pictures()) {
            ++screensShowing[path];
        }
    }
    std::vector<std::string> shared;
    // The map makes the result sorted by path, not in screen order.
    for (const auto& [path, count] : screensShowing) {
        if (count >= kSharedBy && isButtonOrPanel(path)) {
            shared.push_back(path);
        }
    }
    return shared;
}
