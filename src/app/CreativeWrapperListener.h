#pragma once

#include <string>

// What the host's three callbacks do.
class CreativeWrapperListener {
public:
    static constexpr const char* kCopiedTitle = "Screenshot Captured";

    static void onAppPaused();
    static void onAppResumed();
    // Shows the path, unchanged, in the system message box.
    static void onCopyFileToSDSuccess(const std::string& path);
};
