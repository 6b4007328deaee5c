/*
 * Shows the catalogue page in a web view and steers it through four callbacks: one decides whether
 * an address may load, the others report that a load finished, failed or went to the system
 * browser. The page stays hidden behind a turning loader until a load finishes, which also sets
 * loaded; from then on an address the view asks for counts as a followed link. Leaving sets
 * closing first, and each callback tests that flag before anything else, so late reports from the
 * view change nothing.
 */
#include "scenes/SceneMore.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "scenes/ScreenKit.h"
#include "scenes/ScreenRegistry.h"
#include "shared/GlobalVar.h"
#include "shared/HostSettings.h"
#include "shared/KavroAnalytics.h"
#include "shared/KavroAudio.h"

#include <algorithm>
#include <cctype>

using namespace eng;

namespace {

constexpr const char* kLoaderPicture = "native_data/MoreApps/Loader.png";
constexpr Color3B kLoaderTint{255, 102, 0};
constexpr float kLoaderScale = 0.75f;
constexpr int kLoaderZ = 10;
constexpr double kLoaderStepTime = 0.075;
constexpr float kLoaderStepAngle = 30;

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// The only addresses the page may load inside the app.
bool isWebAddress(const std::string& url) {
    return startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://");
}

// The address as it can be shown in a log line.
std::string shown(const std::string& url) {
    // At most 200 bytes are kept, and control characters become '?', so a line break inside an
    // address cannot split the log line.
    std::string s = url.substr(0, 200);
    std::replace_if(
        s.begin(), s.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return s;
}

} // namespace

std::string SceneMore::pageAddress(const std::string& catalogueHost, int language) {
    return catalogueHost + kCataloguePath + (language != 0 ? kEnglishQuery : "");
}

bool SceneMore::init() {
    KavroAnalytics::logScreen("SceneMore");
    registerKeys();
    closing = false;
    loaded = false;

    const Size visible = Director::instance().designSize();
    const Vec2 centre{visible.width / 2, visible.height / 2};

    addChild(LayerColor::create({255, 255, 255, 255}, visible))->setPosition(0, 0);
    address =
        pageAddress(HostSettings::load(HostSettings::defaultPath()).catalogue, GlobalVar::language);

    loader = addPicture(this, pictureFromFile(kLoaderPicture), centre, kLoaderZ);
    loader->setColor(kLoaderTint);
    loader->setScale(kLoaderScale);
    // Twelve steps of 30 degrees make a full turn, so the loader goes round in about 0.9 s, in
    // jerks rather than smoothly.
    loader->runAction(repeatForever(
        seq(delay(kLoaderStepTime),
            call([this] { loader->setRotation(loader->rotation() + kLoaderStepAngle); }))));

    auto view = WebView::create();
    view->setPosition(centre);
    view->setContentSize(visible);
    view->setScalesPageToFit(true);
    // Hidden until onWebViewDidFinishLoading() calls showLoader(false); until then the loader
    // stands on the white layer.
    view->setVisible(false);
    view->loadURL(address);
    view->onShouldStartLoading = [this](WebView* v, const std::string& url) {
        return onWebViewShouldStartLoading(v, url);
    };
    view->onDidFinishLoading = [this](WebView* v, const std::string& url) {
        onWebViewDidFinishLoading(v, url);
    };
    view->onDidFailLoading = [this](WebView* v, const std::string& url) {
        onWebViewDidFailLoading(v, url);
    };
    view->onDidOpenOutside = [this](WebView* v, const std::string& url) {
        onWebViewDidOpenOutside(v, url);
    };
    webView = addChild(std::move(view));
    return true;
}

void SceneMore::showLoader(bool loading) {
    loader->setVisible(loading);
    // The view is null once removeWebView() has run, and the loader can still be switched then.
    if (webView) {
        webView->setVisible(!loading);
    }
}

bool SceneMore::onWebViewShouldStartLoading(WebView* /*view*/, const std::string& url) {
    if (closing) {
        // On the way out (to the menu, or to a fresh page): nothing more loads here.
        return false;
    }
    // This test has to come before the two below: the close link is no web address, so it would be
    // refused, and on a loaded page it would be opened outside as an ordinary link.
    if (url.find(kExitMarker) != std::string::npos) {
        callClose();
        return false;
    }
    if (loaded) {
        // The user followed a link on the catalogue: it opens outside, and the page starts
        // again. The link itself is not loaded here.
        GlobalVar::jniShowUrl(url);
        loaded = false;
        // Set before the scene is replaced, so that what this view still reports is ignored while
        // the fresh page takes over.
        closing = true;
        replaceScene(SceneMore::scene(), TransitionKind::None, 0);
        return false;
    }
    if (!isWebAddress(url)) {
        log::error("more apps: refused to load \"" + shown(url) + "\" in the page");
        return false;
    }
    showLoader(true);
    return true;
}

void SceneMore::onWebViewDidFinishLoading(WebView* /*view*/, const std::string& /*url*/) {
    if (closing) {
        return;
    }
    showLoader(false);
    // Set on finish rather than on start, so redirects during the first load still pass as part of
    // it and are not sent outside.
    loaded = true;
}

void SceneMore::onWebViewDidFailLoading(WebView* /*view*/, const std::string& url) {
    if (closing) {
        return;
    }
    // The page stays hidden and the loader keeps turning after a failure; the back key still leads
    // to the menu.
    showLoader(true);
    log::info("more apps: " + shown(url) + " failed to load");
    if (failureShown) {
        return;
    }
    failureShown = true;
    if (auto& box = platform().messageBox) {
        box->show(kFailedTitle, kFailedText);
    } else {
        log::error("more apps: no message box for the connection failure");
    }
}

void SceneMore::onWebViewDidOpenOutside(WebView* /*view*/, const std::string& url) {
    if (closing) {
        return;
    }
    log::info("more apps: " + shown(url) + " opened in the system browser");
    if (auto& box = platform().messageBox) {
        box->show(kOutsideTitle, kOutsideText);
    }
    callClose();
}

void SceneMore::callClose() {
    if (closing) {
        return;
    }
    // Raised before the view is removed and the screen changed, so a second call, or a callback
    // set off by the removal, returns at once.
    closing = true;
    KavroAudio::playEffect(kTouchSound);
    removeWebView();
    changeScreen("SceneMenu");
}

void SceneMore::removeWebView() {
    if (webView) {
        // The field is cleared before the view goes, so code that runs during the removal finds
        // null instead of a view being taken down.
        eng::WebView* view = webView;
        webView = nullptr;
        view->removeFromParent();
    }
}

void SceneMore::onBackKey() {
    callClose();
}

std::vector<std::string> SceneMore::pictures() {
    // The same path as kLoaderPicture, which init() loads; the two have to change together.
    return ScreenPictures().file("native_data/MoreApps/Loader.png");
}
