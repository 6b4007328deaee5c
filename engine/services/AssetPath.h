#pragma once

#include <string>

namespace eng {

// The file of an asset: a relative path is resolved against `root` (the platform's
// asset root), an absolute one is taken as it is.
std::string assetFilePath(const std::string& root, const std::string& path);

} // namespace eng
