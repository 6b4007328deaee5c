// The web edition's start-up: the book's services in the browser, then the book itself
// when the cover's play button is touched (the page calls pb_play).
#include "app/BookApp.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "shared/HostSettings.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The book's settings keep the local-storage key that stored settings are under.
const eng::web::WebOptions kOptions{.storeKey = "picturebook.store"};

void openAddress(const std::string& url) {
    auto& opener = eng::platform().urlOpener;
    if (!opener || !opener->open(url)) {
        eng::log::error("host: cannot open " + url);
    }
}

// What the book's host operations do on the web: its addresses open in new tabs (mail in
// the mail program). The exit is the director's; the page then says goodbye.
void hostAction(const std::string& op, const std::vector<std::string>& args) {
    if (op == "openURL") {
        if (!args.empty()) {
            openAddress(args.front());
        }
        return;
    }
    if (op != "showRate" && op != "showMore" && op != "showMail") {
        return;
    }
    const HostSettings settings = HostSettings::load(HostSettings::defaultPath());
    openAddress(op == "showRate"   ? settings.rate
                : op == "showMore" ? settings.more
                                   : settings.mail);
}

} // namespace

int main() {
    auto& platform = eng::platform();
    platform.host = std::make_unique<eng::web::PageHostChannel>(&hostAction);
    eng::web::installServices(platform, kOptions); // tells the page it is ready, or why not
    return 0;
}

// The cover's play button was touched: the splash starts now.
extern "C" EMSCRIPTEN_KEEPALIVE void pb_play() {
    static bool started = false;
    if (started || !eng::platform().renderer) {
        return;
    }
    started = true;
    eng::web::run(BookApp::create(), eng::platform(), kOptions);
}
