/*
 * Records error messages through the log's sink, for tests that count them.
 */
#pragma once

#include "engine/services/Log.h"

#include <string>
#include <vector>

// Collects the errors logged while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps this object's address, hence the deleted copies and the reset in the
        // destructor.
        eng::log::setSink([this](eng::log::Level level, std::string_view message) {
            if (level == eng::log::Level::Error) {
                errors.emplace_back(message);
            }
        });
    }
    ~LogCapture() { eng::log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
};
