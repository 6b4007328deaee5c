/*
 * Paints the benchmark's pictures in memory and builds the scene that shows them. The two halves
 * meet only through file names: a caller first saves what drawingScenePictures returns under the
 * asset root, then calls buildDrawingScene, which hands the finished scene to the director. Pixels
 * come from plain formulas and placements from a generator with a fixed seed, so repeated runs
 * draw the same load. Renaming a picture means changing it in both functions.
 */
#include "bench/scene/DrawingScene.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {
namespace {

// Clamping each channel keeps an oversized value from spilling into the next one's bits: blob can
// ask for a red of 255 + 15 = 270, which becomes 255.
std::uint32_t argb(int a, int r, int g, int b) {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// A round blob with a soft edge: the shape of most of the book's pictures.
std::uint32_t blob(int x, int y, int w, int h, int r, int g, int b) {
    // Maps the pixel's centre to the range -1 to 1, so the blob is symmetric: with w = 48, column
    // 0 gives about -0.98 and column 47 about 0.98.
    const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
    const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Opaque up to d = 0.875, then fading to nothing at d = 1: d = 0.9375 gives 0.5 * 255, cut to
    // 127. The corners lie beyond 1 and clamp to 0.
    const int a = static_cast<int>(std::clamp((1 - d) * 8, 0.0f, 1.0f) * 255);
    return argb(a, r + x % 16, g + y % 16, b);
}

template <typename Paint> Picture painted(std::string name, int w, int h, Paint paint) {
    Picture p{std::move(name), w, h, {}};
    p.argb.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.argb[static_cast<std::size_t>(y) * w + x] = paint(x, y);
        }
    }
    return p;
}

} // namespace

std::vector<Picture> drawingScenePictures() {
    std::vector<Picture> out;
    out.push_back(painted("background.jpg", 1024, 768, [](int x, int y) {
        return argb(255, 40 + x / 8, 90 + y / 6, 160 + (x ^ y) % 40);
    }));
    const struct {
        const char* name;
        int w, h, r, g, b;
    } pictures[] = {{"small.png", 48, 48, 230, 60, 40},
                    {"medium.png", 128, 96, 60, 200, 80},
                    {"large.png", 256, 200, 240, 200, 40},
                    {"tall.png", 90, 220, 120, 80, 220},
                    {"particle.png", 32, 32, 255, 255, 255}};
    for (const auto& p : pictures) {
        out.push_back(painted(p.name, p.w, p.h,
                              [&](int x, int y) { return blob(x, y, p.w, p.h, p.r, p.g, p.b); }));
    }
    return out;
}

void buildDrawingScene() {
    auto scene = eng::Scene::create();
    auto bg = eng::Sprite::create("background.jpg");
    bg->setPosition(512, 384);
    scene->addChild(std::move(bg));

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(60, 964), y(60, 708), scale(0.5f, 1.4f), turn(0, 360);
    const char* kinds[] = {"small.png", "medium.png", "large.png", "tall.png"};
    for (int i = 0; i < 60; ++i) {
        auto s = eng::Sprite::create(kinds[i % 4]);
        s->setPosition(x(rng), y(rng));
        s->setScale(scale(rng));
        s->setRotation(turn(rng));
        // Red stays within 155 to 254 and green within 168 to 255, so both casts keep their value.
        s->setColor({static_cast<std::uint8_t>(155 + i * 7 % 100),
                     static_cast<std::uint8_t>(255 - i * 3 % 90), 220});
        s->runAction(eng::repeatForever(eng::rotateBy(2.0 + i % 5, 360)));
        scene->addChild(std::move(s));
    }
    const char* texts[] = {"Adam dan Hawa", "Halaman 1", "Bermain", "Cerita"};
    for (int i = 0; i < 4; ++i) {
        auto label = eng::Label::create(texts[i], "fonts/Bold.ttf", 36);
        label->setPosition(200 + 200 * i, 100 + 150 * i);
        label->setColor({255, 240, 120});
        scene->addChild(std::move(label));
    }
    for (int i = 0; i < 2; ++i) {
        auto p = eng::ParticleSystem::createFlower();
        p->setTexture("particle.png");
        p->setTotalParticles(200);
        // At this rate births balance deaths at the full 200 particles: with a life of 4 s, 50 a
        // second.
        p->setEmissionRate(200 / p->life());
        p->setPosition(300 + 424 * i, 420);
        scene->addChild(std::move(p));
    }
    eng::Director::instance().runWithScene(std::move(scene));
}

} // namespace bench
