#pragma once

#include <string>

// The headless tour of the book: a built-in driver script that walks the screens that
// exist, writing a screenshot of each and the trace into one folder.
namespace Tour {

// The driver script of the tour, its screenshots named into `folder`.
std::string script(const std::string& folder);

} // namespace Tour
