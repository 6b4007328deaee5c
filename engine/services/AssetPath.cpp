/*
 * Joins asset names to the root and probes the disk, taking file system failures as error codes.
 */
#include "engine/services/AssetPath.h"

#include "engine/services/Log.h"

#include <filesystem>

namespace eng {

std::string assetFilePath(const std::string& root, const std::string& path) {
    if (root.empty() || (!path.empty() && path.front() == '/')) {
        return path;
    }
    // Adds a slash only when missing: "a" and "a/" both give "a/x.png".
    return root.back() == '/' ? root + path : root + '/' + path;
}

bool checkAssetFolder(const std::string& root) {
    std::error_code ec;
    const std::filesystem::path folder = root.empty() ? "." : root;
    // An empty folder's iterator equals the end iterator at once; `ec` is read last, after the
    // iterator has set it.
    const bool filled =
        std::filesystem::is_directory(folder, ec) &&
        std::filesystem::directory_iterator(folder, ec) != std::filesystem::directory_iterator() &&
        !ec;
    if (!filled) {
        log::error("no assets in " + folder.string() +
                   ": build them with `cmake --build build --target assets` (the asset "
                   "generator) or pass --assets DIR");
    }
    return filled;
}

bool assetFileExists(const std::string& file) {
    std::error_code ec;
    // Links are not followed, so a dangling link still counts as existing.
    return std::filesystem::symlink_status(file, ec).type() !=
               std::filesystem::file_type::not_found &&
           !ec;
}

} // namespace eng
