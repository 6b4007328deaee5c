/*
 * Answers which pictures a screen uses and which are common enough to keep loaded, both from the
 * one table pulled in by the include. The include stands after the struct because its lists are of
 * that type.
 */
#include "scenes/ScreenPictures.h"

#include <map>

namespace {

struct ScreenPictureList {
    std::string_view screen;
    std::span<const std::string_view> pictures;
};

#include "ScreenPictures.inc"

constexpr int kSharedBy = 3;

bool isButtonOrPanel(std::string_view path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path counts as the
    // file name.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return file.starts_with("Button") || file.starts_with("Panel");
}

} // namespace

std::span<const std::string_view> picturesOf(std::string_view screen) {
    for (const ScreenPictureList& list : kScreenPictureLists) {
        if (list.screen == screen) {
            return list.pictures;
        }
    }
    return {};
}

std::vector<std::string> sharedPictures() {
    // The map is sorted, so the result comes out in path order with each path once.
    std::map<std::string_view, int> screens;
    for (const ScreenPictureList& list : kScreenPictureLists) {
        for (std::string_view path : list.pictures) {
            ++screens[path];
        }
    }
    std::vector<std::string> shared;
    for (const auto& [path, count] : screens) {
        if (count >= kSharedBy && isButtonOrPanel(path)) {
            shared.emplace_back(path);
        }
    }
    return shared;
}
