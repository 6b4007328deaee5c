/*
 * Holds the state shared between screens and the helpers that work on it or on nodes. The two
 * layout helpers take ownership of the node passed in and place it relative to the centre of its
 * new parent, unless the caller keeps the sprite's own place. getRandom turns raw draws of the
 * shared generator into an even choice within a range. The jni calls go on to HostBridge, and
 * leaving the program also ends the audio and the director.
 */
#include "shared/GlobalVar.h"

#include "engine/core/Director.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/Random.h"
#include "shared/HostBridge.h"
#include "shared/KavroAudio.h"

#include <cstdint>
#include <limits>

int GlobalVar::language = 0;
int GlobalVar::resultsGame = 0;
int GlobalVar::resultsType = 0;
int GlobalVar::resultsScore = 0;
int GlobalVar::resultsStar = 0;

int GlobalVar::getLanguage() {
    const auto& store = eng::platform().store;
    // Without a store the language falls back to 0, the same as for a key that is not stored.
    language = store ? store->getInt(kLanguageKey, 0) : 0;
    return language;
}

eng::Node* GlobalVar::addChildFromParent(std::unique_ptr<eng::Node> child, eng::Node* parent,
                                         float dx, float dy) {
    if (!child || !parent) {
        eng::log::error("addChildFromParent: missing child or parent");
        return nullptr;
    }
    // Read before the child is moved into the parent, as the pointer is empty afterwards. With a
    // parent of 200 by 100, a child at (10, 5) and no extra shift, the child ends at (110, 55).
    const eng::Vec2 offset = child->position();
    const eng::Size size = parent->contentSize();
    eng::Node* added = parent->addChild(std::move(child));
    added->setPosition(offset + eng::Vec2{size.width / 2 + dx, size.height / 2 + dy});
    return added;
}

void GlobalVar::addChildNodeToButton(std::unique_ptr<eng::Sprite> sprite, eng::MenuItem* button,
                                     bool keepPlace, float dx, float dy) {
    if (!sprite || !button || !button->normalImage()) {
        eng::log::error("addChildNodeToButton: missing sprite or button");
        return;
    }
    // A copy takes over the frame, z order, scale, position and colour. Anything else set on the
    // sprite, such as children, rotation or opacity, stays with the original.
    auto copyOf = [&sprite] {
        auto copy = eng::Sprite::create(sprite->spriteFrame());
        copy->setLocalZOrder(sprite->localZOrder());
        copy->setScale(sprite->scaleX(), sprite->scaleY());
        copy->setPosition(sprite->position());
        copy->setColor(sprite->color());
        return copy;
    };
    // Both copies are made before the sprite is moved into the array, because copyOf reads through
    // it.
    auto forSelected = copyOf();
    auto forDisabled = copyOf();
    std::unique_ptr<eng::Sprite> decorations[] = {std::move(sprite), std::move(forSelected),
                                                  std::move(forDisabled)};
    eng::Node* pictures[] = {button->normalImage(), button->selectedImage(),
                             button->disabledImage()};
    const eng::Size size = button->contentSize();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        // A button may lack a pressed or disabled picture; the decoration meant for it is freed
        // with the array.
        if (!pictures[i]) {
            continue;
        }
        // Cascading lets the decoration follow the tint and opacity of the picture beneath it.
        pictures[i]->setCascadeColorEnabled(true);
        pictures[i]->setCascadeOpacityEnabled(true);
        const int z = decorations[i]->localZOrder();
        eng::Sprite* added = pictures[i]->addChild(std::move(decorations[i]), z);
        if (!keepPlace) {
            added->setPosition(size.width / 2 + dx, size.height / 2 + dy);
        }
    }
}

int GlobalVar::getRandom(int low, int high) {
    if (high < low) {
        eng::log::error("getRandom: empty range [" + std::to_string(low) + ", " +
                        std::to_string(high) + "]");
        return low;
    }
    auto& generator = eng::SharedRandom::generator();
    // Widened to 64 bits first, since high - low can overflow an int. For the full int range n is
    // 2^32, one more than kMax, which is handled apart below.
    const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    if (n > kMax) {
        // The whole 32-bit range: every draw maps to one value.
        return static_cast<int>(static_cast<std::int64_t>(low) + generator());
    }
    // Draws at or above limit are thrown away so that each result covers equally many draws. For 1
    // to 6, n is 6, scale is 715827882 and limit is 4294967292, so the top four values are
    // redrawn. A draw of 1500000000 divided by scale gives 2, and the result is 3.
    const std::uint64_t scale = kMax / n;
    const std::uint64_t limit = n * scale;
    std::uint64_t value = generator();
    while (value >= limit) {
        value = generator();
    }
    return static_cast<int>(static_cast<std::int64_t>(low) +
                            static_cast<std::int64_t>(value / scale));
}

void GlobalVar::jniShowRate() {
    HostBridge::showRate();
}
void GlobalVar::jniShowMore() {
    HostBridge::showMore();
}
void GlobalVar::jniShowMail() {
    HostBridge::showMail();
}
void GlobalVar::jniShowUrl(const std::string& url) {
    HostBridge::openUrl(url);
}
void GlobalVar::jniShowFB() {
    jniShowUrl(kFacebookUrl);
}

// The host only hears of the exit; ending the director is what stops the program, and it comes
// last, after the audio.
void GlobalVar::jniExitApp() {
    HostBridge::reportExit();
    KavroAudio::end();
    eng::Director::instance().end();
}
