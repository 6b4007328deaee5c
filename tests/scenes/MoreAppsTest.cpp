/*
 * Runs the catalogue screen under scripts and reads the trace afterwards: the addresses asked for,
 * the answers to navigation requests, screen changes, message boxes and node dumps. runMore sets
 * the language and plays the script; the small helpers then pick lists or nodes out of the
 * ScreenRun for the tests to compare. Scripts play the web view's part with web-navigate,
 * web-finish and web-fail, and what a link leads to depends on whether a web-finish came before
 * it. Further down, the host setting is tested through a settings file, and the desktop's browser
 * handoff is called directly with recording callbacks. The last test ticks the director by hand
 * with a fake platform, because it needs that handoff factory in place of a scripted view.
 */
#include "FakePlatform.h"
#include "ScreenScenario.h"

#include "engine/backends/sdl/BrowserHandoffWebView.h"
#include "engine/core/Director.h"
#include "scenes/SceneMore.h"
#include "shared/GlobalVar.h"
#include "shared/HostSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace scene_tests;

namespace {

// Dumps are searched by picture, so this path is how the tests find the loader's node.
const std::string kLoader = "native_data/MoreApps/Loader.png";

// Built from a default HostSettings, so expectations follow the built-in host when it changes.
// English adds "?lang=en", which is why a further parameter joins with "&" only on
// catalogue(true).
std::string catalogue(bool english) {
    return HostSettings{}.catalogue + "/brand/lulo" + (english ? "?lang=en" : "");
}

// The language goes in through the prepare hook, and the lambda holds its own copy of it. The
// default 0 gives the address without a query, matching catalogue(false).
ScreenRun runMore(const std::string& script, int language = 0) {
    RunSettings settings;
    settings.prepare = [language] { GlobalVar::language = language; };
    return runFrom(&SceneMore::scene, script, settings);
}

// The one web view node of a dump.
Json webViewNode(const Json::Array& nodes) {
    // The first match is returned. With none, ADD_FAILURE marks the test failed without stopping
    // it, and the caller goes on with an empty Json.
    for (const Json& n : nodes) {
        if (n["type"].asString() == "WebView") {
            return n;
        }
    }
    ADD_FAILURE() << "no web view in the dump";
    return Json();
}

// Addresses stay in trace order with repeats kept, so comparing the whole list also checks how
// many times the operation happened.
std::vector<std::string> urlsOf(const ScreenRun& run, const std::string& op) {
    std::vector<std::string> out;
    for (const Json& e : run.trace.all("webview", "op", op)) {
        out.push_back(e["url"].asString());
    }
    return out;
}

// One entry per answered navigation request, in order. False means the view was told not to load
// the address itself, which covers the close link and links sent outside as well as refused
// schemes.
std::vector<bool> decisions(const ScreenRun& run) {
    std::vector<bool> out;
    for (const Json& e : run.trace.all("webview", "op", "decide")) {
        out.push_back(e["allow"].asBool());
    }
    return out;
}

// Reads the host's openURL calls; an empty list proves that nothing left the program.
std::vector<std::string> openedOutside(const ScreenRun& run) {
    std::vector<std::string> out;
    for (const Json& e : run.trace.all("host", "op", "openURL")) {
        out.push_back(e["args"][0].asString());
    }
    return out;
}

// ---- the page address ----

struct AddressCase {
    const char* name;
    int language;
    // Whether the expected address carries the language query.
    bool english;
};

// gtest prints a parameter through this function. The case names contain spaces, which test names
// may not, so the instantiations keep gtest's numbering and the readable name appears only here.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class MoreAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(MoreAddress, TheCatalogueComesInTheBooksLanguage) {
    const ScreenRun run = runMore("wait 0.1", GetParam().language);
    ASSERT_EQ(run.status, 0);
    // Comparing with a one-element list also fails if the page is loaded twice.
    EXPECT_EQ(urlsOf(run, "load"), std::vector<std::string>{catalogue(GetParam().english)});
}

INSTANTIATE_TEST_SUITE_P(Cases, MoreAddress,
                         testing::Values(AddressCase{"Indonesian has no query", 0, false},
                                         AddressCase{"English", 1, true},
                                         AddressCase{"any language but 0 is English", 2, true}));

TEST(MoreScreen, OpensOnAWhiteBackdropWithTheSpinningLoaderAndTheHiddenPage) {
    // The first dump shows the layout before any waiting; the other two, at 0.2 s and 0.5 s, are
    // there to compare the loader's angle.
    const ScreenRun run = runMore("dump\nwait 0.2\ndump\nwait 0.3\ndump");
    ASSERT_EQ(run.status, 0);
    const auto screens = run.trace.all("analytics", "op", "logScreen");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]["args"][0].asString(), "SceneMore");

    const Json::Array& first = run.dump(0);
    bool white = false;
    for (const Json& n : first) {
        // The flag is set afresh for each colour layer, so with several of them the last in the
        // dump decides. Colour, full opacity and the 1024 x 768 size must all hold on that same
        // layer.
        if (n["type"].asString() == "LayerColor") {
            white = n["color"][0].asNumber() == 255 && n["color"][1].asNumber() == 255 &&
                    n["color"][2].asNumber() == 255 && n["opacity"].asNumber() == 255 &&
                    n["box"][2].asNumber() == 1024 && n["box"][3].asNumber() == 768;
        }
    }
    EXPECT_TRUE(white) << "a white layer covers the screen";

    const Json loader = nodeShowing(first, kLoader);
    EXPECT_EQ(posX(loader), 512);
    EXPECT_EQ(posY(loader), 384);
    EXPECT_FLOAT_EQ(scaleOf(loader), 0.75);
    EXPECT_EQ(loader["z"].asNumber(), 10);
    EXPECT_EQ(loader["color"][1].asNumber(), 102);
    EXPECT_EQ(loader["color"][2].asNumber(), 0);
    EXPECT_TRUE(loader["drawn"].asBool());

    const Json page = webViewNode(first);
    // The page has its full-screen frame from the start and is merely invisible, so showing it
    // later needs no layout.
    EXPECT_FALSE(page["visible"].asBool());
    EXPECT_EQ(page["box"][0].asNumber(), 0);
    EXPECT_EQ(page["box"][1].asNumber(), 0);
    EXPECT_EQ(page["box"][2].asNumber(), 1024);
    EXPECT_EQ(page["box"][3].asNumber(), 768);

    // The loader turns in steps of 30 degrees and keeps turning.
    const double a = nodeShowing(run.dump(1), kLoader)["rot"].asNumber();
    // An angle of 60 leaves remainder 0, while 75 would leave 15 and betray a smooth turn. The
    // last check, b above a, relies on the angle growing without wrapping back to 0 within the
    // half second.
    const double b = nodeShowing(run.dump(2), kLoader)["rot"].asNumber();
    EXPECT_EQ(std::fmod(a, 30), 0) << a;
    EXPECT_EQ(std::fmod(b, 30), 0) << b;
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
}

// ---- leaving for the menu ----

struct LeaveCase {
    const char* name;
    std::string script;
    // The back key asks the page nothing, so cases using it alone expect an empty list.
    std::vector<bool> decisions; // answers to the page's navigation requests
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class MoreLeaving : public testing::TestWithParam<LeaveCase> {};

// However many ways out a script tries, one replace and one touch sound may result. A second
// replace would start another fade over the one already running.
TEST_P(MoreLeaving, LeavesOnceForTheMenuWithTheTouchSound) {
    const ScreenRun run = runMore(GetParam().script);
    ASSERT_EQ(run.status, 0);
    const auto replaces = run.trace.all("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), "SceneMenu");
    EXPECT_EQ(replaces[0]["transition"].asString(), "fade");
    EXPECT_DOUBLE_EQ(replaces[0]["duration"].asNumber(), 0.25);
    EXPECT_EQ(run.effectTimes("sfx/touch").size(), 1u);
    EXPECT_EQ(decisions(run), GetParam().decisions);
    EXPECT_TRUE(openedOutside(run).empty());
    // The platform's view goes before the fade starts.
    const auto removed = run.trace.all("webview", "op", "remove");
    // Stops the test here when the list is empty, since the next line reads its first element.
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed[0]["f"].asNumber(), replaces[0]["f"].asNumber());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoreLeaving,
    testing::Values(
        LeaveCase{"the close link while loading",
                  "wait 0.5\nweb-navigate lulo-close://\nwait 1",
                  {false}},
        LeaveCase{"the close link on the loaded page",
                  "web-finish " + catalogue(false) +
                      "\nweb-navigate https://apps.example/x?next=lulo-close://menu\nwait 1",
                  {false}},
        LeaveCase{"the back key", "wait 0.5\nkey back\nwait 1", {}},
        LeaveCase{
            "the back key twice", "wait 0.5\nkey back\nkey back\nwait 0.1\nkey back\nwait 1", {}},
        LeaveCase{"the back key after the close link",
                  "web-navigate lulo-close://\nkey back\nwait 1",
                  {false}},
        LeaveCase{"the back key after a failure",
                  "web-fail " + catalogue(false) + "\nwait 2\nkey back\nwait 1",
                  {}}));

// ---- links followed ----

TEST(MoreLinks, AfterLoadingALinkOpensOutsideAndTheCatalogueLoadsAnew) {
    // The web-finish is what makes this navigation a followed link. The same kind of address
    // before it would count as a redirect and load inside.
    const std::string link = "https://store.example/apps/other-story";
    const ScreenRun run = runMore(
        "web-finish " + catalogue(false) + "\ndump\nweb-navigate " + link + "\nwait 0.1\ndump", 0);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(webViewNode(run.dump(0))["drawn"].asBool()) << "the loaded page is shown";
    EXPECT_FALSE(nodeShowing(run.dump(0), kLoader)["visible"].asBool());

    EXPECT_EQ(openedOutside(run), std::vector<std::string>{link});
    EXPECT_EQ(decisions(run), std::vector<bool>{false}) << "the link is not loaded inside";
    const auto replaces = run.trace.all("replace");
    ASSERT_EQ(replaces.size(), 1u);
    EXPECT_EQ(replaces[0]["to"].asString(), "SceneMore");
    EXPECT_EQ(replaces[0]["transition"].asString(), "none");
    // Two loads: one by the first screen, one by the SceneMore that replaced it. The second
    // logScreen entry checked below comes from the same replacement.
    EXPECT_EQ(urlsOf(run, "load"), (std::vector<std::string>{catalogue(false), catalogue(false)}));
    EXPECT_TRUE(run.effectTimes("sfx/touch").empty());

    // The new page starts at loading again.
    const Json::Array& fresh = run.dump(1);
    EXPECT_FALSE(webViewNode(fresh)["visible"].asBool());
    EXPECT_TRUE(nodeShowing(fresh, kLoader)["drawn"].asBool());
    EXPECT_EQ(run.trace.all("analytics", "op", "logScreen").size(), 2u);
}

// The link has already started a replacement when the key arrives, so the old screen must ignore
// it. Otherwise a second replace, to the menu, and a touch sound would show up.
TEST(MoreLinks, AFollowedLinkThenTheBackKeyStartsOnlyTheNewPage) {
    const ScreenRun run = runMore("web-finish " + catalogue(false) +
                                  "\nweb-navigate https://store.example/a\nkey back\nwait 0.5");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.replacedTo(), std::vector<std::string>{"SceneMore"});
    EXPECT_TRUE(run.effectTimes("sfx/touch").empty());
}

struct FirstLoadCase {
    const char* name;
    std::string url;
    // The expected answer. A refusal must also log exactly one error, and an allowed address none.
    bool allowed;
};

void PrintTo(const FirstLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class MoreFirstLoad : public testing::TestWithParam<FirstLoadCase> {};

// No web-finish is sent, so the screen is still in its first load. Allowed or refused, the request
// must leave it there: page hidden, loader drawn, nothing opened outside and no screen change.
TEST_P(MoreFirstLoad, RedirectsStayInsideAndOnlyWebAddressesLoad) {
    const FirstLoadCase& c = GetParam();
    const ScreenRun run = runMore("wait 0.2\nweb-navigate " + c.url + "\ndump\nwait 0.2");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(decisions(run), std::vector<bool>{c.allowed});
    EXPECT_TRUE(openedOutside(run).empty());
    EXPECT_TRUE(run.replacedTo().empty());
    EXPECT_EQ(run.trace.all("error").size(), c.allowed ? 0u : 1u);
    EXPECT_FALSE(webViewNode(run.dump())["visible"].asBool());
    EXPECT_TRUE(nodeShowing(run.dump(), kLoader)["drawn"].asBool());
}

// The scheme decides, compared without regard to case, and a redirect may go to another host or to
// plain http.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoreFirstLoad,
    testing::Values(FirstLoadCase{"a redirect on the host", catalogue(false) + "/", true},
                    FirstLoadCase{"a redirect elsewhere", "http://cdn.example/brand/lulo", true},
                    FirstLoadCase{"upper-case scheme", "HTTPS://apps.example/brand", true},
                    FirstLoadCase{"a local file", "file:///etc/passwd", false},
                    FirstLoadCase{"script", "javascript:alert(1)", false},
                    FirstLoadCase{"an app intent", "intent://scan#Intent;end", false}));

// The finished address differs from the one first loaded, "?lang=en&r=1" against "?lang=en", yet
// it must still count as the page being ready.
TEST(MoreLinks, ARedirectDuringTheFirstLoadThenTheFinishShowsThePage) {
    const ScreenRun run = runMore("web-navigate " + catalogue(true) + "&r=1\nweb-finish " +
                                      catalogue(true) + "&r=1\ndump\nwait 0.5",
                                  1);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(openedOutside(run).empty());
    EXPECT_TRUE(webViewNode(run.dump())["drawn"].asBool());
    EXPECT_FALSE(nodeShowing(run.dump(), kLoader)["visible"].asBool());
}

// ---- failures ----

TEST(MoreFailure, ShowsTheMessageOnceAndKeepsTheLoaderSpinning) {
    // Two failures in a row must give a single message box. The closing two seconds leave time for
    // a retry or a departure to show up in the trace, and neither may.
    const ScreenRun run = runMore("wait 0.5\nweb-fail " + catalogue(false) + "\nweb-fail " +
                                  catalogue(false) + "\ndump\nwait 0.5\ndump\nwait 2");
    ASSERT_EQ(run.status, 0);
    const auto boxes = run.trace.all("messagebox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["title"].asString(), "Connection Failed");
    EXPECT_EQ(boxes[0]["text"].asString(),
              "Could not connect to server.\nCheck your internet connection");
    EXPECT_TRUE(run.replacedTo().empty()) << "no retry, no leaving by itself";
    EXPECT_FALSE(webViewNode(run.dump())["visible"].asBool());
    const double a = nodeShowing(run.dump(0), kLoader)["rot"].asNumber();
    const Json loader = nodeShowing(run.dump(1), kLoader);
    EXPECT_TRUE(loader["drawn"].asBool());
    EXPECT_GT(loader["rot"].asNumber(), a);
}

// The failing address is a picture, not the catalogue itself, and it still takes the screen back
// to its loading look with the message.
TEST(MoreFailure, AFailureAfterLoadingHidesThePageAgain) {
    const ScreenRun run =
        runMore("web-finish " + catalogue(false) + "\nweb-fail https://apps.example/img.png\ndump");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.trace.all("messagebox").size(), 1u);
    EXPECT_FALSE(webViewNode(run.dump())["visible"].asBool());
    EXPECT_TRUE(nodeShowing(run.dump(), kLoader)["drawn"].asBool());
}

// ---- the catalogue host setting ----

struct HostCase {
    const char* line;
    // Accepted is measured as a catalogue that differs from the built-in one, so a line meant to
    // be accepted must not name the default host.
    bool accepted;
};

void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.line;
}

class CatalogueHost : public testing::TestWithParam<HostCase> {};

TEST_P(CatalogueHost, OnlyAnHttpsHostOrThisMachineOverHttpIsTaken) {
    // The process id keeps test processes running side by side from sharing the file. Cases in one
    // process reuse the name, which works because each removes the file after loading it.
    const auto path = std::filesystem::temp_directory_path() /
                      ("more-host-" + std::to_string(::getpid()) + ".ini");
    { std::ofstream(path) << GetParam().line << '\n'; }
    // The stream above is a temporary that closes at the end of its statement, so the line is on
    // disk before load opens the file.
    const HostSettings s = HostSettings::load(path.string());
    std::filesystem::remove(path);
    // A refused line leaves the default in place, so the two addresses are then equal.
    EXPECT_EQ(s.catalogue != HostSettings{}.catalogue, GetParam().accepted) << GetParam().line;
    std::string taken = s.catalogue;
    std::transform(taken.begin(), taken.end(), taken.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool secure = taken.rfind("https://", 0) == 0;
    const bool loopback =
        taken.rfind("http://127.0.0.1", 0) == 0 || taken.rfind("http://localhost", 0) == 0;
    EXPECT_TRUE(secure || loopback) << s.catalogue;
}

// A value is a scheme and host with an optional port, without path or user part; a path such as
// /brand/lulo is added later. On this machine's addresses the port must be a whole number in
// range: 8765 passes, while 0, 99999, "80x" and an empty port are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueHost,
    testing::Values(HostCase{"catalogue = https://apps.example", true},
                    HostCase{"catalogue = https://apps.example:8443", true},
                    HostCase{"catalogue = http://apps.example", false},
                    HostCase{"catalogue = https://apps.example/x", false},
                    HostCase{"catalogue = https://user@apps.example", false},
                    HostCase{"catalogue = https://", false},
                    HostCase{"catalogue = file:///tmp", false},
                    HostCase{"catalogue = https://a b.example", false},
                    // A catalogue served on this machine, over plain http.
                    HostCase{"catalogue = http://127.0.0.1:8765", true},
                    HostCase{"catalogue = http://localhost:8765", true},
                    HostCase{"catalogue = http://LocalHost", true},
                    HostCase{"catalogue = http://127.0.0.1", true},
                    HostCase{"catalogue = http://127.0.0.1:", false},
                    HostCase{"catalogue = http://127.0.0.1:99999", false},
                    HostCase{"catalogue = http://127.0.0.1:0", false},
                    HostCase{"catalogue = http://127.0.0.1:80x", false},
                    HostCase{"catalogue = http://127.0.0.1:8765/", false},
                    HostCase{"catalogue = http://127.0.0.1.apps.example", false},
                    HostCase{"catalogue = http://localhost.apps.example:8765", false},
                    HostCase{"catalogue = http://127.0.0.2:8765", false},
                    HostCase{"catalogue = http://user@127.0.0.1:8765", false},
                    HostCase{"catalogue = http://apps.example@127.0.0.1", false},
                    HostCase{"catalogue = http://[::1]:8765", false}));

// ---- the desktop's web view ----

struct Recorded {
    // All callbacks and the opener write into this one list, so it shows their order relative to
    // each other.
    std::vector<std::string> events;
};

struct HandoffCase {
    const char* name;
    bool allow; // the page's answer
    bool opens; // the opener's success
    std::vector<std::string> events;
};

void PrintTo(const HandoffCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopWebView : public testing::TestWithParam<HandoffCase> {};

// Loading before the view has a frame must stay silent. The list is compared after both setFrame
// and setVisible, so a handoff repeated by the second call would show as extra events.
TEST_P(DesktopWebView, HandsThePageToTheSystemBrowserOnceOnStage) {
    const HandoffCase& c = GetParam();
    Recorded r;
    // Stands in for starting a browser: it records the address and reports the success the case
    // asks for. It captures r and c by reference, and both outlive the factory and the view.
    eng::sdl::BrowserHandoffWebViewFactory factory([&](const std::string& url) {
        r.events.push_back("open " + url);
        return c.opens;
    });
    eng::WebViewCallbacks callbacks;
    callbacks.shouldStartLoading = [&](const std::string& url) {
        r.events.push_back("ask " + url);
        return c.allow;
    };
    callbacks.didFinishLoading = [&](const std::string& url) { r.events.push_back("done " + url); };
    callbacks.didFailLoading = [&](const std::string& url) { r.events.push_back("fail " + url); };
    callbacks.didOpenOutside = [&](const std::string& url) {
        r.events.push_back("outside " + url);
    };
    auto view = factory.create(std::move(callbacks));
    view->loadUrl("https://apps.example/brand/lulo");
    EXPECT_TRUE(r.events.empty()) << "nothing before the view is on stage";
    view->setFrame({0, 0, 1024, 768});
    view->setVisible(false);
    EXPECT_EQ(r.events, c.events);
}

// The page is asked first, the opener second, and its result picks "outside" or "fail". "done" is
// never expected, since no page loads inside this view. When the page refuses, the opener is not
// reached although it would succeed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopWebView,
    testing::Values(
        HandoffCase{"opened in the browser",
                    true,
                    true,
                    {"ask https://apps.example/brand/lulo", "open https://apps.example/brand/lulo",
                     "outside https://apps.example/brand/lulo"}},
        HandoffCase{"the browser cannot be started",
                    true,
                    false,
                    {"ask https://apps.example/brand/lulo", "open https://apps.example/brand/lulo",
                     "fail https://apps.example/brand/lulo"}},
        HandoffCase{
            "the page refuses the address", false, true, {"ask https://apps.example/brand/lulo"}}));

TEST(DesktopWebViewLife, AViewDestroyedByItsOwnAnswerIsLeftAlone) {
    std::vector<std::string> opened;
    eng::sdl::BrowserHandoffWebViewFactory factory([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::unique_ptr<eng::PlatformWebView> view;
    eng::WebViewCallbacks callbacks;
    // Destroys the view while its own loadUrl is still running, then answers yes. The view must
    // notice that it is gone before acting on the answer; going on would touch freed memory and
    // open the address.
    callbacks.shouldStartLoading = [&](const std::string&) {
        view.reset();
        return true;
    };
    view = factory.create(std::move(callbacks));
    // Here the frame comes first, so loadUrl itself triggers the question, and the view is already
    // null when it returns.
    view->setFrame({0, 0, 10, 10});
    view->loadUrl("https://apps.example/brand/lulo");
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(opened.empty());
}

// Where the window cannot embed the page (no WebKitGTK, no X11), it opens in the system
// browser and the screen goes back to the menu at once, saying where the page went.
TEST(MoreOutside, WithoutAnEmbeddedViewThePageOpensOutsideAndTheMenuComesBack) {
    testing_support::FakePlatform fake;
    // Set after the fake platform is in place, so this factory is the one the screen uses. With no
    // opener passed in, its addresses arrive at the fake's urlOpener.
    eng::platform().webViews = std::make_unique<eng::sdl::BrowserHandoffWebViewFactory>();
    eng::Director::reset();
    auto& d = eng::Director::instance();
    d.setDesignResolution(1024, 768);
    GlobalVar::language = 1;
    d.runWithScene(SceneMore::scene());
    // At most 60 ticks of 1/60 s, one second in all, which is ample for a 0.25 s fade. If the menu
    // never comes the loop still ends, and the scene check below fails.
    for (int i = 0; i < 60 && eng::Director::screenNameOf(d.runningScene()) != "SceneMenu"; ++i) {
        d.tick(1.0 / 60);
    }
    // The language is global and would carry over into later tests. It is put back before the
    // checks because a failing ASSERT_EQ leaves the function at once.
    GlobalVar::language = 0;
    EXPECT_EQ(fake.urlOpener->opened, std::vector<std::string>{catalogue(true)});
    ASSERT_EQ(fake.messageBox->shown.size(), 1u);
    EXPECT_EQ(fake.messageBox->shown[0].first, SceneMore::kOutsideTitle);
    EXPECT_EQ(fake.messageBox->shown[0].second, SceneMore::kOutsideText);
    EXPECT_EQ(eng::Director::screenNameOf(d.runningScene()), "SceneMenu");
    // Counts exact matches, so a second touch sound on the way to the menu would fail the test.
    EXPECT_EQ(
        std::count(fake.audio->calls.begin(), fake.audio->calls.end(), "playEffect sfx/touch.ogg"),
        1);
    eng::Director::reset();
}

} // namespace
