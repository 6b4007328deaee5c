/*
 * Passes the program's requests to whichever host is present. Wrapper and analytics calls tell the
 * channel first, then run the Java method inside a VM, so both can happen for one call; the
 * desktop fallback needs both to be absent. Opening an address and reporting an exit look at the
 * channel alone.
 */
#include "app/HostBridge.h"

#include "app/HostSettings.h"
#include "app/JavaHost.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

namespace {

// Null when the platform has no channel, so callers test it before use.
eng::HostChannel* channel() {
    return eng::platform().host.get();
}

void openOnDesktop(const std::string& url) {
    auto& opener = eng::platform().urlOpener;
    if (!opener || !opener->open(url)) {
        eng::log::error("host: cannot open " + url);
    }
}

// One operation of the wrapper class: the Java method, or the address of the settings.
void wrapperCall(const char* method, const std::string HostSettings::*address) {
    // Not an early return: the Java call below still runs when a channel has been told.
    if (channel()) {
        channel()->host(method, {});
    }
    if (JavaHost::inVm()) {
        JavaHost::callStatic(HostBridge::kWrapperClass, method);
    } else if (!channel()) {
        // The member pointer picks the address: showMail passes &HostSettings::mail, so the mail
        // address is opened. The settings are loaded only on this path.
        openOnDesktop(HostSettings::load(HostSettings::defaultPath()).*address);
    }
}

} // namespace

void HostBridge::showRate() {
    wrapperCall("showRate", &HostSettings::rate);
}
void HostBridge::showMore() {
    wrapperCall("showMore", &HostSettings::more);
}
void HostBridge::showMail() {
    wrapperCall("showMail", &HostSettings::mail);
}

void HostBridge::openUrl(const std::string& url) {
    if (channel()) {
        channel()->host("openURL", {url});
    } else {
        openOnDesktop(url);
    }
}

void HostBridge::logScreen(const std::string& screen) {
    if (channel()) {
        channel()->analytics("logScreen", {screen});
    }
    if (JavaHost::inVm()) {
        JavaHost::callStatic(kAnalyticsClass, "logScreen", {screen});
    } else if (!channel()) {
        eng::log::info("analytics: screen " + screen);
    }
}

void HostBridge::logEvent(const std::string& category, const std::string& action) {
    if (channel()) {
        channel()->analytics("logEvent", {category, action});
    }
    if (JavaHost::inVm()) {
        JavaHost::callStatic(kAnalyticsClass, "logEvent", {category, action});
    } else if (!channel()) {
        eng::log::info("analytics: event " + category + " " + action);
    }
}

void HostBridge::reportExit() {
    if (channel()) {
        channel()->host("exit", {});
    }
}
