/*
 * Carries the book's requests out to the page: whether a screen's files are there, opening an
 * address, showing a message, and passing on analytics and host operations. Messages and
 * operations are written to the trace before they are acted on. An address must pass the engine's
 * own check before the browser sees it.
 */
#include "engine/backends/web/WebServices.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/Trace.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/services/Log.h"
#include "engine/services/OpenableAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace eng::web {
namespace {

std::string joined(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) {
        out += ' ';
        out += a;
    }
    return out;
}

} // namespace

// The view need not end in a zero byte, so it is copied into a string for the C call.
bool PageArrivals::hasArrived(std::string_view screen) {
    return pb_screen_arrived(std::string(screen).c_str()) != 0;
}

bool TabUrlOpener::open(const std::string& url) {
    if (!isOpenableAddress(url)) {
        log::error("refused to open \"" + addressForLog(url) +
                   "\": only web and mail addresses leave "
                   "the book");
        return false;
    }
    // Zero means that the browser opened nothing.
    if (pb_open_url(url.c_str()) == 0) {
        log::error("the browser did not open " + addressForLog(url) + " (a blocked pop-up?)");
        return false;
    }
    return true;
}

void PageMessageBox::show(const std::string& title, const std::string& text) {
    emit("messagebox", TraceFields().str("title", title).str("text", text));
    pb_message_box(title.c_str(), text.c_str());
}

void PageHostChannel::analytics(const std::string& op, const std::vector<std::string>& args) {
    emit("analytics", TraceFields().str("op", op).strings("args", args));
    pb_js_log(0, ("analytics: " + op + joined(args)).c_str());
}

void PageHostChannel::host(const std::string& op, const std::vector<std::string>& args) {
    emit("host", TraceFields().str("op", op).strings("args", args));
    // The action is optional; without one the operation is only traced.
    if (action_) {
        action_(op, args);
    }
}

} // namespace eng::web
