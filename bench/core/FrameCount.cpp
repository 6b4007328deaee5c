// A fixed number of frames of the core benchmark scenes, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*measuredFrames*'
//            build/bench_core_frames nodes|sprites [N]
// The total callgrind reports, divided by N (100 by default), is the instructions per frame.
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace eng;

constexpr double kFrame = 1.0 / 60;

// Leaves the director owning a new, empty scene and hands back a borrowed pointer for filling it.
// The pointer has to be read before std::move gives the scene away.
Scene* freshStage() {
    Director::reset();
    auto scene = Scene::create();
    Scene* raw = scene.get();
    Director::instance().runWithScene(std::move(scene));
    return raw;
}

// One pass takes 2.9 s plus 0.1 s for each step of i % 7, so 2.9 to 3.5 s, with the two spawned
// actions sharing the same 0.7 s. Staggered lengths spread the action changes over many frames.
ActionPtr busyLoop(int i) {
    const float k = static_cast<float>(i % 7);
    return repeatForever(seq(
        easeInOut(moveBy(1.0 + 0.1 * k, {40, 10}), 2), sineOut(rotateBy(0.5, 90)), fadeTo(0.3, 100),
        spawn(backOut(moveBy(0.7, {-40, -10})), fadeIn(0.7)), bounceOut(rotateBy(0.4, -90))));
}

void nodes10k() {
    Scene* stage = freshStage();
    for (int i = 0; i < 10000; ++i) {
        Node* n = stage->addChild(Node::create());
        n->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        n->runAction(busyLoop(i));
    }
}

void spritesAndEmitters() {
    Scene* stage = freshStage();
    Node* layer = stage->addChild(Layer::create(), 0, 1);
    for (int i = 0; i < 500; ++i) {
        Sprite* s = layer->addChild(Sprite::create("gfx/bench.png"));
        // Multiplying by 37 and 53 scatters the sprites without a random generator, so each run
        // gets the same layout: i = 30 lands at x = 1110 % 1024 = 86 and y = 1590 % 768 = 54.
        s->setPosition(static_cast<float>(i * 37 % 1024), static_cast<float>(i * 53 % 768));
        if (i % 2 == 0) {
            s->runAction(busyLoop(i));
        } else {
            s->runAction(repeatForever(seq(jumpBy(1, {0, 0}, 20, 1), delay(0.2))));
        }
    }
    for (int i = 0; i < 5; ++i) {
        auto p = i % 2 == 0 ? ParticleSystem::createFlower() : ParticleSystem::createExplosion();
        p->setDuration(ParticleSystem::kDurationInfinity);
        p->setPosition(static_cast<float>(100 + 200 * i), 400);
        layer->addChild(std::move(p), 10);
    }
    for (int i = 0; i < 300; ++i) { // let the emitters fill up
        Director::instance().tick(kFrame);
    }
}

// Callgrind counts only inside this.
[[gnu::noinline]] void measuredFrames(int frames) {
    // The function must keep its name and stay out of line, because callgrind's toggle matches the
    // symbol; merged into main, it would leave nothing to collect.
    for (int i = 0; i < frames; ++i) {
        Director::instance().tick(kFrame);
    }
}

// Uses the steady clock, which never jumps when the system time is adjusted. The timing calls sit
// outside measuredFrames, so they don't add to the instruction count.
template <class F> double secondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    // atoi gives 0 for text that isn't a number, and max raises that and negative values to 1, so
    // the divisions by frames below are always defined.
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    if (which == "nodes") {
        nodes10k();
        // The nodes scene has no warm-up of its own, so its first tick is taken here, before
        // counting starts; the sprites scene has already run 300 ticks while being built.
        Director::instance().tick(kFrame);
        const double s = secondsOf([&] { measuredFrames(frames); });
        // Total seconds become nanoseconds per node and frame: 0.2 s over 100 frames is 2 ms per
        // frame, and over 10,000 nodes 200 ns.
        std::printf("10,000 animated nodes, %d frames: %.1f ns per node per frame\n", frames,
                    s / frames / 10000 * 1e9);
    } else if (which == "sprites") {
        spritesAndEmitters();
        const double s = secondsOf([&] { measuredFrames(frames); });
        std::printf("500 sprites + 5 emitters, %d frames: %.1f us per frame\n", frames,
                    s / frames * 1e6);
    } else {
        std::fprintf(stderr, "usage: bench_core_frames nodes|sprites [frames]\n");
        return 2;
    }
    Director::reset();
    return 0;
}
