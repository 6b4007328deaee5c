#pragma once

#include <string>

// Screen names and button actions reported to the host's analytics.
class KavroAnalytics {
public:
    static void logScreen(const std::string& screen);
    static void logAction(const std::string& category, const std::string& action);
};
