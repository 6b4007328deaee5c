#include "engine/services/AssetPath.h"

namespace eng {

std::string assetFilePath(const std::string& root, const std::string& path) {
    if (root.empty() || (!path.empty() && path.front() == '/')) {
        return path;
    }
    return root.back() == '/' ? root + path : root + '/' + path;
}

} // namespace eng
