#pragma once

#include <string>

// Every call the program makes to its host, through the services' host channels: the
// platform's channel (a headless run's trace) is told of each call, then the host that
// loaded the program (eng::nativeHost(): inside a Java VM, the host's static methods);
// with neither, the desktop opens the addresses of HostSettings and analytics go to the
// log.
class HostBridge {
public:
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
