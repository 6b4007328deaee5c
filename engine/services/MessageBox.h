/*
 * Interface for showing a titled text, implemented by a backend.
 */
#pragma once

#include <string>

namespace eng {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
};

} // namespace eng
