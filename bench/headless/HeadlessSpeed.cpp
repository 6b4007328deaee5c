// Headless speed: frames per second of a 500-sprite scene with actions and 5 particle
// emitters, run through the driver's tick loop on the virtual clock (no rendering).
#include "engine/backends/headless/Driver.h"
#include "engine/core/Engine.h"
#include "engine/services/Platform.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kSprites = 500;
constexpr int kEmitters = 5;

// The application handed to the driver: its launch callback builds the whole load, and the two
// background callbacks are empty because the benchmark has nothing to save or resume.
class BusyApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        using namespace eng;
        auto scene = Scene::create();
        auto* layer = scene->addChild(Layer::create(), 0, 1);
        layer->screenName = "SceneBench";
        for (int i = 0; i < kSprites; ++i) {
            auto* sprite = layer->addChild(Sprite::create("demo/Ball.png"));
            // Lays the sprites out in 25 columns and 20 rows: the last one, i = 499, is in column
            // 24 and row 19, at x = 40 + 24 * 38 = 952 and y = 40 + 19 * 34 = 686.
            sprite->setPosition(static_cast<float>(40 + (i % 25) * 38),
                                static_cast<float>(40 + (i / 25) * 34));
            // Gives seven durations from 0.5 to 1.1 s, so a pass of the sequence below, 3 * d +
            // 0.3 s, takes 1.8 to 3.6 s and the sprites fall out of step.
            const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
            sprite->runAction(repeatForever(
                seq(sineOut(moveBy(d, {30, 20})), spawn(rotateBy(d, 90), fadeTo(d, 128)),
                    easeInOut(moveBy(d, {-30, -20}), 2), fadeIn(0.2), delay(0.1))));
            // Every fifth sprite, 100 of the 500, carries a second repeating action that swells it
            // and brings it back to scale 1.
            if (i % 5 == 0) {
                sprite->runAction(
                    repeatForever(seq(scaleTo(0.3, 1.2f), bounceOut(scaleTo(0.4, 1)))));
            }
        }
        for (int i = 0; i < kEmitters; ++i) {
            auto* emitter = layer->addChild(i % 2 == 0 ? ParticleSystem::createFlower()
                                                       : ParticleSystem::createExplosion());
            emitter->setPosition(static_cast<float>(150 + i * 180), 400);
            if (i % 2 == 1) {
                emitter->setDuration(ParticleSystem::kDurationInfinity);
            }
        }
        Director::instance().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Returns the real seconds the driver took to play the given number of virtual seconds, or -1 if
// it failed. The timing spans the whole of runDriver, so start-up is part of it; a long run makes
// that share small.
double runSeconds(const std::string& script, int seconds) {
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the driver opens it. A second call overwrites the same file.
    std::ofstream(script) << "wait " << seconds << "\n";
    eng::headless::DriverOptions options;
    options.scriptPath = script;
    options.tracePath = "/dev/null";
    options.assetDir = PB_BENCH_ASSETS;
    BusyApplication app;
    const auto start = std::chrono::steady_clock::now();
    const int status = eng::headless::runDriver(options, app, eng::platform());
    const auto end = std::chrono::steady_clock::now();
    if (status != 0) {
        std::fprintf(stderr, "the driver failed with status %d\n", status);
        return -1;
    }
    return std::chrono::duration<double>(end - start).count();
}

} // namespace

int main() {
    const std::string script =
        (std::filesystem::temp_directory_path() / "pb-bench-headless.txt").string();
    runSeconds(script, 5);               // warm-up
    constexpr int kVirtualSeconds = 200; // about the length of the automatic story
    const double wall = runSeconds(script, kVirtualSeconds);
    // Removed before the result is checked, so a failed run leaves no script behind.
    std::filesystem::remove(script);
    if (wall < 0) {
        return 1;
    }
    // Counts 60 frames for each virtual second, so 200 s make 12,000 frames; if they took 3 s of
    // real time, that would print 4,000 frames/s and 250 us/frame.
    const double frames = kVirtualSeconds * 60.0;
    std::printf("headless speed, %d sprites with actions + %d particle emitters, no rendering\n",
                kSprites, kEmitters);
    std::printf("  %.0f frames (%d s virtual) in %.3f s wall\n", frames, kVirtualSeconds, wall);
    std::printf("  %.0f frames/s\n", frames / wall);
    std::printf("  %.1f us/frame\n", wall / frames * 1e6);
    return 0;
}
