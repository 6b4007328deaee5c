#include "engine/backends/web/WebServices.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/backends/web/Trace.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cctype>

namespace eng::web {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string shown(const std::string& url) {
    std::string s = url.substr(0, 200);
    std::replace_if(
        s.begin(), s.end(),
        [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }, '?');
    return s;
}

std::string joined(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) {
        out += ' ';
        out += a;
    }
    return out;
}

} // namespace

bool isOpenableAddress(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength ||
        !std::all_of(url.begin(), url.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            return c > 0x20 && c < 0x7F;
        })) {
        return false;
    }
    const auto colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string scheme = lower(url.substr(0, colon));
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/';
    }
    return scheme == "mailto" && !rest.empty();
}

bool TabUrlOpener::open(const std::string& url) {
    if (!isOpenableAddress(url)) {
        log::error("refused to open \"" + shown(url) +
                   "\": only web and mail addresses leave "
                   "the book");
        return false;
    }
    if (pb_open_url(url.c_str()) == 0) {
        log::error("the browser did not open " + shown(url) + " (a blocked pop-up?)");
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
    if (action_) {
        action_(op, args);
    }
}

} // namespace eng::web
