/*
 * Passes screen names and actions to the host bridge unchanged, keeping no state here.
 */
#include "shared/KavroAnalytics.h"

#include "shared/HostBridge.h"

void KavroAnalytics::logScreen(const std::string& screen) {
    HostBridge::logScreen(screen);
}

void KavroAnalytics::logAction(const std::string& category, const std::string& action) {
    HostBridge::logEvent(category, action);
}
