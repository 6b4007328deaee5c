#pragma once

#include <string>

namespace eng {

// Opens an address outside the program (the system browser or mail client).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or could not be handed over.
    virtual bool open(const std::string& url) = 0;
};

} // namespace eng
