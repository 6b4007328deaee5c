/*
 * Passes the program's requests to whichever host is present. Rating, more apps, mail and
 * analytics go to the platform's channel and to the native host if they exist, and fall back to
 * the desktop or the log when neither does. Opening a given address and reporting the exit use the
 * platform's channel without asking the native host.
 */
#include "shared/HostBridge.h"

#include "engine/services/HostChannel.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "shared/HostSettings.h"

namespace {

// The platform's channel, which records (a headless run's trace).
eng::HostChannel* channel() {
    // Null when the platform has no channel; the platform keeps ownership.
    return eng::platform().host.get();
}

void openOnDesktop(const std::string& url) {
    auto& opener = eng::platform().urlOpener;
    if (!opener || !opener->open(url)) {
        eng::log::error("host: cannot open " + url);
    }
}

// One operation of the wrapper class: the host that loaded the program, or the address
// of the settings.
void wrapperCall(const char* method, const std::string HostSettings::*address) {
    // The two hosts do not exclude each other: with both present, each is told of the call.
    if (channel()) {
        channel()->host(method, {});
    }
    if (eng::HostChannel* host = eng::nativeHost()) {
        host->host(method, {});
    } else if (!channel()) {
        // The settings file is read at this point, on each call that gets here, and address picks
        // which of its fields to open.
        openOnDesktop(HostSettings::load(HostSettings::defaultPath()).*address);
    }
}

void analyticsCall(const std::string& op, const std::vector<std::string>& args,
                   const std::string& logged) {
    if (channel()) {
        channel()->analytics(op, args);
    }
    if (eng::HostChannel* host = eng::nativeHost()) {
        host->analytics(op, args);
    } else if (!channel()) {
        eng::log::info("analytics: " + logged);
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
    // With a channel the address is passed on there and the desktop opener is not used.
    if (channel()) {
        channel()->host("openURL", {url});
    } else {
        openOnDesktop(url);
    }
}

void HostBridge::logScreen(const std::string& screen) {
    analyticsCall("logScreen", {screen}, "screen " + screen);
}

void HostBridge::logEvent(const std::string& category, const std::string& action) {
    analyticsCall("logEvent", {category, action}, "event " + category + " " + action);
}

void HostBridge::reportExit() {
    // Without a channel there is nothing to report to, and the call does nothing.
    if (channel()) {
        channel()->host("exit", {});
    }
}
