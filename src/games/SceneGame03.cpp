/*
 * Runs a drag-and-drop matching game scored by the number of drops. playOpening has the shapes
 * shuffled into soalOrder_ and the first one shown; a correct drop calls showSoal for the next,
 * and after the last it calls finish. A drag lives in dragging_ and grabOffset_ until the touch
 * ends, is cancelled or is replaced by a new one. dragging_ is true only while a shape is current,
 * so the move and end handlers use currentShape() without a null test.
 */
#include "games/SceneGame03.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/services/Random.h"
#include "games/SparkleBurst.h"
#include "scenes/ScreenKit.h"
#include "shared/KavroAudio.h"

#include <algorithm>
#include <cmath>

namespace {

using eng::Vec2;

using Picture = PlacedPicture;
constexpr Picture kBackground{"SceneGame03/Background.jpg", {512, 384}};
constexpr Picture kPanel{"SceneGame03/Panel.png", {908, 247}};

// Silhouette k (tag k) stands at the k-th place; shape k (tag k) waits at home.
constexpr const char* kSilhouetteFile = "gfx/SceneGame03/Siluet%d.png";
constexpr const char* kShapeFile = "gfx/SceneGame03/Shape%d.png";
constexpr Vec2 kSilhouettePlaces[SceneGame03::kShapeCount] = {
    {208, 622}, {621, 663}, {388, 401}, {698, 333}, {127, 185},
};
constexpr Vec2 kShapeHome{901, 206};
constexpr float kShapeScale = 0.7f;
constexpr float kReturnTime = 0.5f;
constexpr float kEndPause = 1.0f;

constexpr const char* kMatchSound = "sfx/star";
constexpr const char* kAllStarsSound = "sfx/starall";
constexpr const char* kWrongSound = "sfx/wrong";
constexpr const char* kSparkleTexture = "gfx/crystal.png";

constexpr int kMostStars = 5;

// Whether two boxes share any area.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    // The comparisons are strict, so boxes that merely share an edge don't count, such as x 0 to
    // 10 against x 10 to 20.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

} // namespace

int SceneGame03::starsForAttempts(int attempts) {
    if (attempts <= 0) {
        return 0;
    }
    // Five drops give 5 stars, 6 give 4.17, cut to 4, and 8 give 3.1, cut to 3; from 26 drops on
    // the result is 0.
    const float stars = static_cast<float>(kShapeCount) / static_cast<float>(attempts) *
                        static_cast<float>(kMostStars);
    return std::min(kMostStars, static_cast<int>(stars));
}

void SceneGame03::build() {
    addPicture(this, kBackground.name, kBackground.place);
    addPicture(this, kPanel.name, kPanel.place);
    for (int k = 1; k <= kShapeCount; ++k) {
        eng::Sprite* silhouette = addPicture(this, pictureFromFile(numbered(kSilhouetteFile, k)),
                                             kSilhouettePlaces[k - 1]);
        // The tag is k but the array index k - 1. A shape and its silhouette share the tag, which
        // is how a drop is judged.
        silhouette->setTag(k);
        silhouettes_[k - 1] = silhouette;
    }
    for (int k = 1; k <= kShapeCount; ++k) {
        eng::Sprite* shape = addPicture(this, pictureFromFile(numbered(kShapeFile, k)), kShapeHome);
        shape->setTag(k);
        shape->setScale(kShapeScale);
        shape->setVisible(false);
        shapes_[k - 1] = shape;
    }
}

void SceneGame03::playOpening() {
    GameScreen::playOpening();
    KavroAudio::preloadEffect(kMatchSound);
    KavroAudio::preloadEffect(kAllStarsSound);
    generateSoal();
}

void SceneGame03::generateSoal() {
    for (int i = 0; i < kShapeCount; ++i) {
        int drawn = 0;
        // Redraws until the index is new. Only the first i entries are searched, as the rest
        // aren't drawn yet: after 3 and 1, another 3 is rejected and a 4 is kept.
        do {
            drawn = static_cast<int>(eng::Rand48::next() % kShapeCount);
        } while (std::find(soalOrder_.begin(), soalOrder_.begin() + i, drawn) !=
                 soalOrder_.begin() + i);
        soalOrder_[i] = drawn;
    }
    // showSoal increments before it reads, so -1 makes it start with entry 0.
    currentSoal_ = -1;
    showSoal();
}

void SceneGame03::showSoal() {
    ++currentSoal_;
    if (currentSoal_ >= kShapeCount) {
        // At this value questionsRemain() is false, so touches are ignored during the end pause.
        currentSoal_ = kShapeCount;
        finish(kEndPause);
        return;
    }
    eng::Sprite* shape = currentShape();
    shape->setPosition(kShapeHome);
    shape->setVisible(true);
}

eng::Sprite* SceneGame03::currentShape() const {
    return questionsRemain() ? shapes_[soalOrder_[currentSoal_]] : nullptr;
}

bool SceneGame03::onTouchBegan(const eng::Touch& touch) {
    if (isLeaving() || !questionsRemain()) {
        return true;
    }
    eng::Sprite* shape = currentShape();
    if (dragging_) {
        // The last touch never ended: that drop did not happen.
        sendHome(shape);
        endDrag();
    }
    if (hits(shape, touch.location)) {
        // A shape still sliding home stops under the finger.
        shape->stopAllActions();
        dragging_ = true;
        // Keeps the shape from jumping to the finger: at (901, 206) and grabbed at (890, 200), the
        // offset is (11, 6), which is added to later touch points.
        grabOffset_ = shape->position() - convertToNodeSpace(touch.location);
    }
    return true;
}

void SceneGame03::onTouchMoved(const eng::Touch& touch) {
    if (!dragging_ || isLeaving()) {
        return;
    }
    currentShape()->setPosition(convertToNodeSpace(touch.location) + grabOffset_);
}

void SceneGame03::onTouchEnded(const eng::Touch& touch) {
    if (!dragging_ || isLeaving()) {
        return;
    }
    eng::Sprite* shape = currentShape();
    shape->setPosition(convertToNodeSpace(touch.location) + grabOffset_);
    endDrag();
    // Counted before showSoal, which ends the game after the last shape, so the final drop is
    // included in the stars. A tap that releases the shape without moving it counts too.
    ++attempts_;

    eng::Sprite* silhouette = matchingSilhouette(*shape);
    if (silhouette == nullptr) {
        ++misses_;
        KavroAudio::playEffect(kWrongSound);
        sendHome(shape);
        return;
    }
    shape->setVisible(false);
    // The silhouette takes over the shape's picture and so stays filled in after the shape is
    // hidden.
    silhouette->setSpriteFrame(shape->spriteFrame());
    showSoal();
    KavroAudio::playEffect(kMatchSound);
    addSparkleBurst(this, kSparkleTexture, silhouette->position());
}

// A finger taken away by the system: the shape goes back and nothing is counted.
void SceneGame03::onTouchCancelled(const eng::Touch& /*touch*/) {
    if (!dragging_ || isLeaving()) {
        return;
    }
    endDrag();
    sendHome(currentShape());
}

eng::Sprite* SceneGame03::matchingSilhouette(const eng::Sprite& shape) const {
    const eng::Rect box = shape.boundingBox();
    for (eng::Sprite* silhouette : silhouettes_) {
        // Some overlap with its own silhouette is enough; the shape needn't be centred, and
        // touching another silhouette as well does no harm.
        if (silhouette->tag() == shape.tag() && overlap(box, silhouette->boundingBox())) {
            return silhouette;
        }
    }
    return nullptr;
}

void SceneGame03::sendHome(eng::Sprite* shape) {
    // Without this, an earlier slide could run alongside the new one.
    shape->stopAllActions();
    shape->runAction(eng::moveTo(kReturnTime, kShapeHome));
}

void SceneGame03::endDrag() {
    dragging_ = false;
    grabOffset_ = {};
}

std::vector<std::string> SceneGame03::pictures() {
    return framePictures()
        .picture(kBackground.name)
        .picture(kPanel.name)
        .numbered(kSilhouetteFile, 1, kShapeCount)
        .numbered(kShapeFile, 1, kShapeCount)
        .file(kSparkleTexture);
}
