#pragma once

#include <string>

// Every call the program makes to its host. Inside a Java VM the host's static methods
// run. A host channel of the platform (a headless run's trace) is told of each call;
// with neither, the desktop opens the addresses of HostSettings and analytics go to the
// log.
class HostBridge {
public:
    static constexpr const char* kWrapperClass = "com/kavroworks/wrapper/CreativeWrapper";
    static constexpr const char* kAnalyticsClass = "com/kavroworks/library/FirebaseWrapper";

    static void showRate();
    static void showMore();
    static void showMail();
    // The engine's open-address operation.
    static void openUrl(const std::string& url);
    static void logScreen(const std::string& screen);
    static void logEvent(const std::string& category, const std::string& action);
    // Only reported: the exit itself is the director's.
    static void reportExit();
};
