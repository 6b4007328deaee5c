#pragma once

#include <string>

namespace eng {

// The file of an asset: a relative path is resolved against `root` (the platform's
// asset root), an absolute one is taken as it is.
std::string assetFilePath(const std::string& root, const std::string& path);

// Whether anything is at `file` (of any kind; errors count as nothing there).
bool assetFileExists(const std::string& file);

// Whether `root` is a folder with something in it. When it is not (missing, empty, or
// not a folder), logs one error that says how to get the assets, so that a run starts
// with that message rather than only one error per missing file.
bool checkAssetFolder(const std::string& root);

} // namespace eng
