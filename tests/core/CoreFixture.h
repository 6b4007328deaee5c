/*
 * Runs the engine without a screen for the core tests: the renderer records instead of drawing,
 * the pictures are made up, and time passes only when a test ticks the director. The fakes go into
 * platform() before the director is reset and a scene starts; teardown goes the other way round.
 * Logged errors are collected for the test to count.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "tests/support/FakePictureDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

using testing_support::FakePictureDecoder;

// A renderer that records what it is asked to draw; the textures of pictures count up
// from 100.
class FakeRenderer : public Renderer {
public:
    struct Draw {
        TextureId texture;
        std::vector<Vertex> vertices;
        BlendMode blend;
    };
    std::vector<Draw> draws;
    std::vector<TextureId> destroyed;
    bool frames = true;

    TextureId createTexture(const TextureLayout& layout) override {
        const TextureId id = nextTexture++;
        sizes[id] = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
        return id;
    }
    void updateTexture(TextureId, int, int, const std::uint8_t*, int) override {}
    Size textureSize(TextureId t) const override {
        auto it = sizes.find(t);
        return it == sizes.end() ? Size{} : it->second;
    }
    TextureId renderText(const std::string& text, const TextStyle& style, Size& outSize) override {
        // A box with a width sets the size; otherwise a character is half the font size wide, so
        // "abcd" at 20 measures 40 x 20.
        outSize = style.box.width > 0
                      ? style.box
                      : Size{static_cast<float>(text.size()) * style.fontSize / 2, style.fontSize};
        // The id depends on the length alone: two texts of equal length share one.
        return 500 + static_cast<TextureId>(text.size());
    }
    void destroyTexture(TextureId t) override { destroyed.push_back(t); }
    TextureId createTarget() override { return 900; }
    void setTarget(TextureId) override {}
    void setDepthTest(bool) override {}
    bool drawsFrames() const override { return frames; }
    // Cleared here, so draws holds the last frame only.
    void beginFrame(Color4B) override { draws.clear(); }
    void drawTriangles(TextureId t, std::span<const Vertex> v, BlendMode b) override {
        // The vertices are copied, since the span only borrows the caller's memory.
        draws.push_back({t, {v.begin(), v.end()}, b});
    }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    Size outputSize() const override { return {1024, 768}; }

private:
    std::map<TextureId, Size> sizes;
    TextureId nextTexture = 100;
};

// A fresh director with a fake renderer and a running scene whose screen layer has tag 1.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::resetAssets();
        errors.clear();
        // The sink captures this, so TearDown must replace it before the fixture dies.
        log::setSink([this](log::Level level, std::string_view m) {
            if (level == log::Level::Error) {
                errors.emplace_back(m);
            }
        });
        auto r = std::make_unique<FakeRenderer>();
        // platform() owns the fakes; the raw pointers are for the tests and are valid until
        // TearDown.
        renderer = r.get();
        platform().renderer = std::move(r);
        auto d = std::make_unique<FakePictureDecoder>();
        d->files = {{"gfx/a.png", {100, 50}}, {"gfx/sheet.png", {300, 100}}};
        decoder = d.get();
        platform().pictureDecoder = std::move(d);
        Director::reset();
        auto scene = Scene::create();
        layer = scene->addChild(Layer::create(), 0, 1);
        layer->screenName = "SceneTest";
        director().runWithScene(std::move(scene));
    }
    void TearDown() override {
        // The director goes first: whatever it lets go of can still call the renderer.
        Director::reset();
        platform().pictureDecoder.reset();
        platform().renderer.reset();
        log::setSink({});
    }

    static Director& director() { return Director::instance(); }
    static constexpr double kFrame = 1.0 / 60;
    // Runs n frames of 1/60 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director().tick(kFrame);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so 9.4 s is 564 frames even if the
    // product falls just short.
    static void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    FakeRenderer* renderer = nullptr;
    FakePictureDecoder* decoder = nullptr;
    Layer* layer = nullptr;
    std::vector<std::string> errors;
};

} // namespace eng::test
