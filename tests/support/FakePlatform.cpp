/*
 * Puts recording and in-memory services in place of the real ones for the length of a test. The
 * FakePlatform constructor fills the process-wide platform, which owns the fakes, and keeps typed
 * raw pointers to them so that a test can set up state and read the recorded calls. The destructor
 * empties the platform, and those pointers end with it.
 */
#include "FakePlatform.h"

#include <memory>

namespace testing_support {

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    calls.push_back("playMusic " + path + (loop ? " loop" : ""));
    // Once end() has run, a request to play is still recorded but no music starts.
    musicPlaying = ends == 0;
    musicPaused = false;
}

void RecordingAudio::stopMusic() {
    calls.push_back("stopMusic");
    musicPlaying = false;
    musicPaused = false;
}

void RecordingAudio::pauseMusic() {
    calls.push_back("pauseMusic");
    // Pausing with no music playing leaves the flag false, so a later start is not affected.
    musicPaused = musicPlaying;
}

void RecordingAudio::resumeMusic() {
    calls.push_back("resumeMusic");
    musicPaused = false;
}

eng::EffectId RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                         float gain) {
    // Pitch, pan and gain are not written out: any value off its default only adds " (altered)",
    // as in "playEffect a.ogg loop (altered)".
    calls.push_back("playEffect " + path + (loop ? " loop" : "") +
                    (pitch == 1.0f && pan == 0.0f && gain == 1.0f ? "" : " (altered)"));
    return nextId++;
}

void RecordingAudio::stopEffect(eng::EffectId id) {
    calls.push_back("stopEffect " + std::to_string(id));
}

void RecordingAudio::end() {
    calls.push_back("end");
    ++ends;
    musicPlaying = false;
}

namespace {
// Values are not converted: a key stored as an int and read as a bool gives the fallback, just as
// an absent key does.
template <class T>
T get(const std::map<std::string, eng::StoreValue>& m, const std::string& key, T fallback) {
    const auto it = m.find(key);
    if (it == m.end() || !std::holds_alternative<T>(it->second)) {
        return fallback;
    }
    return std::get<T>(it->second);
}
} // namespace

bool MemoryStore::getBool(const std::string& key, bool fallback) const {
    return get(values, key, fallback);
}
int MemoryStore::getInt(const std::string& key, int fallback) const {
    return get(values, key, fallback);
}
std::string MemoryStore::getString(const std::string& key, const std::string& fallback) const {
    return get(values, key, fallback);
}

eng::TextureId FakeRenderer::createTexture(const eng::TextureLayout& layout) {
    sizes_.push_back({static_cast<float>(layout.width), static_cast<float>(layout.height)});
    // Ids are positions in `sizes_` plus one: the first texture is 1 and its size is at index 0.
    // Entries are never removed, so ids stay valid and are not reused.
    return static_cast<eng::TextureId>(sizes_.size());
}

eng::Size FakeRenderer::textureSize(eng::TextureId texture) const {
    return texture == eng::kNoTexture || texture > sizes_.size() ? eng::Size{}
                                                                 : sizes_[texture - 1];
}

eng::TextureId FakeRenderer::renderText(const std::string& text, const eng::TextStyle& style,
                                        eng::Size& outSize) {
    // Half the font size per byte, not per character: "abcd" at size 20 measures 40 x 20.
    outSize = {static_cast<float>(text.size()) * style.fontSize / 2, style.fontSize};
    sizes_.push_back(outSize);
    return static_cast<eng::TextureId>(sizes_.size());
}

namespace {
std::string joined(const std::string& kind, const std::string& op,
                   const std::vector<std::string>& args) {
    std::string s = kind + " " + op;
    for (const std::string& a : args) {
        s += " " + a;
    }
    return s;
}
} // namespace

void RecordingHostChannel::analytics(const std::string& op, const std::vector<std::string>& args) {
    calls.push_back(joined("analytics", op, args));
}

void RecordingHostChannel::host(const std::string& op, const std::vector<std::string>& args) {
    calls.push_back(joined("host", op, args));
}

FakePlatform::FakePlatform() {
    auto& p = eng::platform();
    // Drops whatever an earlier user left, so that services not set below start from their
    // defaults.
    p = eng::Platform{};
    p.audio = std::make_unique<RecordingAudio>();
    p.store = std::make_unique<MemoryStore>();
    p.renderer = std::make_unique<FakeRenderer>();
    p.pictureDecoder = std::make_unique<FakePictureDecoder>();
    p.messageBox = std::make_unique<RecordingMessageBox>();
    p.urlOpener = std::make_unique<RecordingUrlOpener>();
    // The casts are sound because each object was created with that very type just above.
    audio = static_cast<RecordingAudio*>(p.audio.get());
    store = static_cast<MemoryStore*>(p.store.get());
    renderer = static_cast<FakeRenderer*>(p.renderer.get());
    pictures = static_cast<FakePictureDecoder*>(p.pictureDecoder.get());
    messageBox = static_cast<RecordingMessageBox*>(p.messageBox.get());
    urlOpener = static_cast<RecordingUrlOpener*>(p.urlOpener.get());
}

FakePlatform::~FakePlatform() {
    eng::platform() = eng::Platform{};
}

RecordingHostChannel* FakePlatform::installHostChannel() {
    // A second call destroys the channel made by the first, along with its recorded calls.
    eng::platform().host = std::make_unique<RecordingHostChannel>();
    return static_cast<RecordingHostChannel*>(eng::platform().host.get());
}

} // namespace testing_support
