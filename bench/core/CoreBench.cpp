// Frame update costs of the engine core (no drawing).
//   bench_core                       all figures
//   per_node   time per node per frame (ns) for 10,000 animated nodes
//   frames/s   frame updates per second of the 500-sprite and 100-node scenes
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace eng;

// A fixed step, so each tick advances the actions by the same simulated time however long the real
// frame took.
constexpr double kFrame = 1.0 / 60;

// Resets the director before building, so a benchmark doesn't start with the scene of the one
// before it. The raw pointer is taken before ownership moves to the director; it is borrowed, and
// callers use it only to add children.
Scene* freshStage() {
    Director::reset();
    auto scene = Scene::create();
    Scene* raw = scene.get();
    Director::instance().runWithScene(std::move(scene));
    return raw;
}

// The first move lasts 1.0 to 1.6 s depending on i % 7, so neighbouring nodes drift out of step
// and don't all change action on the same frame. The moves and rotations cancel out over one pass
// (40, 10 then -40, -10; 90 then -90), so nodes don't wander off however many iterations run.
ActionPtr busyLoop(int i) {
    const float k = static_cast<float>(i % 7);
    return repeatForever(seq(
        easeInOut(moveBy(1.0 + 0.1 * k, {40, 10}), 2), sineOut(rotateBy(0.5, 90)), fadeTo(0.3, 100),
        spawn(backOut(moveBy(0.7, {-40, -10})), fadeIn(0.7)), bounceOut(rotateBy(0.4, -90))));
}

void BM_ActionUpdate10kNodes(benchmark::State& state) {
    constexpr int kNodes = 10000;
    Scene* stage = freshStage();
    for (int i = 0; i < kNodes; ++i) {
        Node* n = stage->addChild(Node::create());
        n->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        n->runAction(busyLoop(i));
    }
    // One untimed tick keeps the work of starting 10,000 actions out of the measured loop.
    Director::instance().tick(kFrame);
    for (auto _ : state) {
        Director::instance().tick(kFrame);
    }
    // The rate is nodes times iterations over elapsed time, and kInvert turns it into time per
    // node: at 2 ms per tick, 10,000 / 0.002 s is 5,000,000 per second, inverted 200 ns.
    state.counters["per_node"] = benchmark::Counter(
        kNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::reset();
}
BENCHMARK(BM_ActionUpdate10kNodes)->Unit(benchmark::kMillisecond);

// A page-sized scene: sprites with actions and particle emitters.
void scene(benchmark::State& state, int sprites, int emitters) {
    Scene* stage = freshStage();
    Node* layer = stage->addChild(Layer::create(), 0, 1);
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = layer->addChild(Sprite::create("gfx/bench.png"));
        s->setPosition(static_cast<float>(i * 37 % 1024), static_cast<float>(i * 53 % 768));
        if (i % 2 == 0) {
            s->runAction(busyLoop(i));
        } else {
            s->runAction(repeatForever(seq(jumpBy(1, {0, 0}, 20, 1), delay(0.2))));
        }
    }
    for (int i = 0; i < emitters; ++i) {
        auto p = i % 2 == 0 ? ParticleSystem::createFlower() : ParticleSystem::createExplosion();
        // Without an endless duration an emitter could run dry during the warm-up or the
        // measurement, and the load would change from frame to frame.
        p->setDuration(ParticleSystem::kDurationInfinity);
        p->setPosition(static_cast<float>(100 + 200 * i), 400);
        layer->addChild(std::move(p), 10);
    }
    // Let the emitters fill up first.
    for (int i = 0; i < 300; ++i) {
        Director::instance().tick(kFrame);
    }
    for (auto _ : state) {
        Director::instance().tick(kFrame);
    }
    state.counters["frames/s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    Director::reset();
}

void BM_Frame500SpritesAnd5Emitters(benchmark::State& state) {
    scene(state, 500, 5);
}
BENCHMARK(BM_Frame500SpritesAnd5Emitters)->Unit(benchmark::kMicrosecond);

void BM_Frame100Nodes(benchmark::State& state) {
    scene(state, 100, 0);
}
BENCHMARK(BM_Frame100Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
