#pragma once

#include "engine/services/Platform.h"
#include "tests/support/FakePictureDecoder.h"

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// Records what the audio service asks of the player, and plays "music" until stopped.
class RecordingAudio : public eng::AudioPlayer {
public:
    std::vector<std::string> calls; // "playMusic sfx/theme.ogg loop", "pauseAllEffects", ...
    // Stays true during a pause; isMusicPlaying() combines it with musicPaused.
    bool musicPlaying = false;
    bool musicPaused = false;
    // Goes up by one with each effect played, so a "stopEffect 2" line refers to the second
    // playEffect line if the test leaves the counter alone.
    eng::EffectId nextId = 1;
    // Counts end() calls; above zero, playMusic() no longer starts music.
    int ends = 0;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying && !musicPaused; }
    eng::EffectId playEffect(const std::string& path, bool loop, float pitch, float pan,
                             float gain) override;
    void stopEffect(eng::EffectId id) override;
    // Effects have no state of their own here, so these calls leave nothing but their line in the
    // list.
    void stopAllEffects() override { calls.push_back("stopAllEffects"); }
    void pauseAllEffects() override { calls.push_back("pauseAllEffects"); }
    void resumeAllEffects() override { calls.push_back("resumeAllEffects"); }
    void preloadEffect(const std::string& path) override { calls.push_back("preload " + path); }
    void unloadEffect(const std::string& path) override { calls.push_back("unload " + path); }
    void end() override;
    // Time has no effect: music doesn't run out by itself and plays until stopMusic() or end().
    void update(double) override {}
};

// Keeps settings in memory for as long as the object lives, each with the type it was set as.
class MemoryStore : public eng::KeyValueStore {
public:
    std::map<std::string, eng::StoreValue> values;

    bool getBool(const std::string& key, bool fallback) const override;
    int getInt(const std::string& key, int fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    // Setting a key replaces its old value and type: after setInt and then setString on one key,
    // getInt returns its fallback.
    void setBool(const std::string& key, bool value) override { values[key] = value; }
    void setInt(const std::string& key, int value) override { values[key] = value; }
    void setString(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
};

// Draws nothing; makes textures of the sizes asked for.
class FakeRenderer : public eng::Renderer {
public:
    eng::TextureId createTexture(const eng::TextureLayout& layout) override;
    void updateTexture(eng::TextureId, int, int, const std::uint8_t*, int) override {}
    eng::Size textureSize(eng::TextureId texture) const override;
    eng::TextureId renderText(const std::string& text, const eng::TextStyle& style,
                              eng::Size& outSize) override;
    void destroyTexture(eng::TextureId) override {}
    eng::TextureId createTarget() override { return eng::kNoTexture; }
    void setTarget(eng::TextureId) override {}
    void setDepthTest(bool) override {}
    bool drawsFrames() const override { return false; }
    void beginFrame(eng::Color4B) override {}
    void drawTriangles(eng::TextureId, std::span<const eng::Vertex>, eng::BlendMode) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    eng::Size outputSize() const override { return {1024, 768}; }

private:
    std::vector<eng::Size> sizes_; // by texture id - 1
};

// Returns at once instead of waiting for a user, so a test can go on and read what was shown.
class RecordingMessageBox : public eng::MessageBox {
public:
    std::vector<std::pair<std::string, std::string>> shown; // title, text
    void show(const std::string& title, const std::string& text) override {
        shown.emplace_back(title, text);
    }
};

class RecordingUrlOpener : public eng::UrlOpener {
public:
    std::vector<std::string> opened;
    // Reports success for every address without opening it.
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Both kinds of call go into one list, which preserves their order relative to each other.
class RecordingHostChannel : public eng::HostChannel {
public:
    std::vector<std::string> calls; // "analytics logScreen SceneMenu", "host showRate"
    void analytics(const std::string& op, const std::vector<std::string>& args) override;
    void host(const std::string& op, const std::vector<std::string>& args) override;
};

// Installs fakes into the process-wide platform while it lives (the members a test
// leaves null stay null) and empties the platform again afterwards.
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    // A copy's destructor would empty the platform while the original was still in use.
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    RecordingAudio* audio;
    MemoryStore* store;
    FakeRenderer* renderer;
    // Pictures of the sizes in its `files`; any other name is missing.
    FakePictureDecoder* pictures;
    RecordingMessageBox* messageBox;
    RecordingUrlOpener* urlOpener;
    // Not installed unless asked for: without it the host bridge acts as on the desktop.
    RecordingHostChannel* installHostChannel();
};

} // namespace testing_support
