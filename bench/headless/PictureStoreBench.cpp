// The picture store over many round trips, headless: from the menu the whole automatic
// story (back to the menu at its end), then every game and back. Prints, after each round
// trip, the textures the store has on the renderer, the picture pixels it holds (on the
// "GPU" and decoded ahead on the worker threads, as in the window) and the process's
// resident memory, with each one's peak during the trip; the last trip's peaks are
// compared with the first's.
//   bench_picture_store [ROUND_TRIPS]   (100 by default)
#include "app/BookApp.h"
#include "engine/backends/headless/Driver.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kUploadShare = 0.006; // the window's

struct Step {
    enum Kind { Wait, Tap, Back } kind;
    double seconds;
    eng::Vec2 at;
};
Step wait(double seconds) {
    return {Step::Wait, seconds, {}};
}
Step tap(float x, float y) {
    return {Step::Tap, 0, {x, y}};
}

// From the menu, round to the menu: "Cerita", "Dibacakan", the nine pages and the end
// screen; then each of the four games, left with the back key.
std::vector<Step> roundTrip() {
    std::vector<Step> steps = {tap(400, 310), wait(1.5), tap(292, 80), wait(232)};
    for (float x : {128.0f, 384.0f, 640.0f, 896.0f}) {
        steps.insert(steps.end(), {tap(628, 310),
                                   wait(1.5),
                                   tap(x, 384),
                                   wait(4),
                                   tap(10, 10),
                                   wait(2),
                                   {Step::Back, 0, {}},
                                   wait(3)});
    }
    return steps;
}

std::size_t residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtoul(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

struct Sample {
    std::size_t textures = 0;
    std::size_t pictureBytes = 0;
    std::size_t residentKb = 0;

    static Sample now() {
        const auto& store = eng::Director::instance().pictures();
        return {store.textures(), store.pictureBytes(), residentKilobytes()};
    }
    void keepMax(const Sample& s) {
        textures = std::max(textures, s.textures);
        pictureBytes = std::max(pictureBytes, s.pictureBytes);
        residentKb = std::max(residentKb, s.residentKb);
    }
};

double mb(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// One frame, with the window's upload budget. The headless clock runs far ahead of real
// time: after a screen change the worker threads are given the time the window would give
// them, to decode what comes next.
void tick(Sample& peak, int frame) {
    auto& director = eng::Director::instance();
    const std::string before = eng::Director::screenNameOf(director.runningScene());
    director.tick(kFrame);
    eng::platform().audio->update(kFrame);
    if (eng::Director::screenNameOf(director.runningScene()) != before) {
        director.pictures().finishDecoding();
    }
    director.pictures().upload(kUploadShare);
    if (frame % 30 == 0) {
        peak.keepMax(Sample::now());
    }
}

} // namespace

int main(int argc, char** argv) {
    eng::sdl::returnLargeBlocksToTheSystem();
    const int trips = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    eng::log::setSink([](eng::log::Level level, std::string_view message) {
        if (level == eng::log::Level::Error) {
            std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
        }
    });
    eng::headless::DriverOptions options;
    options.assetDir = eng::headless::defaultAssetDir();
    auto& platform = eng::platform();
    eng::Director::reset();
    if (!eng::sdl::installOffscreenRenderer(platform, *options.assetDir, 1024, 768, true)) {
        return 1;
    }
    eng::headless::installHeadlessServices(platform, options);
    BookApp& app = BookApp::create();
    if (!app.applicationDidFinishLaunching()) {
        return 1;
    }
    auto& director = eng::Director::instance();
    int frame = 0;
    Sample peak;
    for (int i = 0; i < static_cast<int>(11.5 * 60); ++i) { // the splash, then the menu
        tick(peak, ++frame);
    }
    std::printf("picture store over %d round trips menu -> story -> games -> menu, headless\n",
                trips);
    std::printf("%5s %18s %18s %18s\n", "trip", "textures", "pictures: MB", "resident: MB");
    std::printf("%5s %18s %18s %18s\n", "", "at menu (peak)", "at menu (peak)", "at menu (peak)");
    Sample first, last;
    for (int trip = 1; trip <= trips; ++trip) {
        Sample tripPeak;
        for (const Step& step : roundTrip()) {
            switch (step.kind) {
            case Step::Wait:
                for (int i = 0; i < static_cast<int>(step.seconds * 60 + 0.5); ++i) {
                    tick(tripPeak, ++frame);
                }
                break;
            case Step::Tap:
                director.dispatchTouchBegan(step.at);
                director.dispatchTouchEnded(step.at);
                break;
            case Step::Back:
                director.dispatchKey(eng::kKeyBack, true);
                director.dispatchKey(eng::kKeyBack, false);
                break;
            }
        }
        const Sample atMenu = Sample::now();
        tripPeak.keepMax(atMenu);
        if (eng::Director::screenNameOf(director.runningScene()) != "SceneMenu") {
            std::fprintf(stderr, "trip %d ended in %s, not in the menu\n", trip,
                         eng::Director::screenNameOf(director.runningScene()).c_str());
            return 1;
        }
        std::printf("%5d %10zu (%5zu) %10.1f (%5.1f) %10.1f (%5.1f)\n", trip, atMenu.textures,
                    tripPeak.textures, mb(atMenu.pictureBytes), mb(tripPeak.pictureBytes),
                    atMenu.residentKb / 1024.0, tripPeak.residentKb / 1024.0);
        std::fflush(stdout);
        (trip == 1 ? first : last) = tripPeak;
    }
    if (trips > 1) {
        const auto ratio = [](std::size_t a, std::size_t b) {
            return b == 0 ? 0.0
                          : 100.0 * (static_cast<double>(a) - static_cast<double>(b)) /
                                static_cast<double>(b);
        };
        std::printf("last trip's peak against the first's: textures %+.1f %%, pictures %+.1f %%, "
                    "resident %+.1f %%\n",
                    ratio(last.textures, first.textures),
                    ratio(last.pictureBytes, first.pictureBytes),
                    ratio(last.residentKb, first.residentKb));
    }
    eng::Director::reset();
    BookApp::destroy();
    return 0;
}
