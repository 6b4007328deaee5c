#pragma once

#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/core/WebView.h"
#include "scenes/Screen.h"

#include <memory>
#include <string>

// The maker's catalogue of the family's other apps in an embedded web view. Once the
// page is on screen, a link the user follows opens outside the app and the page starts
// again; the back key, or the page's own close link, leads back to the menu.
class SceneMore : public Screen {
public:
    // The pictures it shows (ScreenPictures).
    static std::vector<std::string> pictures();
    static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneMore>(); }

    // The text the catalogue page puts into the address of its close link.
    static constexpr const char* kExitMarker = "lulo-close://";
    static constexpr const char* kCataloguePath = "/brand/lulo";
    static constexpr const char* kEnglishQuery = "?lang=en";
    static constexpr const char* kFailedTitle = "Connection Failed";
    static constexpr const char* kFailedText =
        "Could not connect to server.\nCheck your internet connection";
    // Where the window cannot show the page, it opens in the system browser.
    static constexpr const char* kOutsideTitle = "More Apps";
    static constexpr const char* kOutsideText = "The page opened in your web browser.";

    // The catalogue page on the host of the settings, in English for a language other
    // than 0.
    static std::string pageAddress(const std::string& catalogueHost, int language);

    SceneMore() : Screen("SceneMore") {}

    void callClose();

    bool onWebViewShouldStartLoading(eng::WebView* view, const std::string& url);
    void onWebViewDidFinishLoading(eng::WebView* view, const std::string& url);
    void onWebViewDidFailLoading(eng::WebView* view, const std::string& url);
    // The platform showed the page in the system browser instead: back to the menu, with
    // a word about it.
    void onWebViewDidOpenOutside(eng::WebView* view, const std::string& url);

    void onBackKey() override;

protected:
    bool init() override;

private:
    // Takes the platform's view off the screen at once.
    void removeWebView();
    void showLoader(bool loading);

    bool loaded = false;
    bool closing = false;
    bool failureShown = false; // one message box per visit, however often loading fails
    std::string address;
    eng::Sprite* loader = nullptr;
    eng::WebView* webView = nullptr;
};
