#include "games/SceneGame04.h"

#include "scenes/ScreenPictures.h"

#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/services/Random.h"
#include "scenes/ScreenKit.h"
#include "shared/KavroAudio.h"

#include <algorithm>

#include <string_view>

namespace {

using eng::Vec2;

// Fixed pictures in drawing order.
using Picture = PlacedPicture;
constexpr Picture kBackground{"SceneGame04/Background.jpg", {512, 384}};
constexpr Picture kTimerPanel{"PanelTimer.png", {524, 719}};
constexpr Picture kScorePanel{"PanelScore.png", {856, 719}};
constexpr Picture kPicturePanel{"SceneGame04/TebakKataPanelGambar.png", {153, 440}};

// The letter tiles: A (0) to Z (25), then the hyphen (26).
constexpr int kHyphen = 26;
// The order must follow letterIndex(), whose result is used directly as the index here.
constexpr const char* kTilePictures[] = {
    "SceneGame04/TebakKataHurufA.png",      "SceneGame04/TebakKataHurufB.png",
    "SceneGame04/TebakKataHurufC.png",      "SceneGame04/TebakKataHurufD.png",
    "SceneGame04/TebakKataHurufE.png",      "SceneGame04/TebakKataHurufF.png",
    "SceneGame04/TebakKataHurufG.png",      "SceneGame04/TebakKataHurufH.png",
    "SceneGame04/TebakKataHurufI.png",      "SceneGame04/TebakKataHurufJ.png",
    "SceneGame04/TebakKataHurufK.png",      "SceneGame04/TebakKataHurufL.png",
    "SceneGame04/TebakKataHurufM.png",      "SceneGame04/TebakKataHurufN.png",
    "SceneGame04/TebakKataHurufO.png",      "SceneGame04/TebakKataHurufP.png",
    "SceneGame04/TebakKataHurufQ.png",      "SceneGame04/TebakKataHurufR.png",
    "SceneGame04/TebakKataHurufS.png",      "SceneGame04/TebakKataHurufT.png",
    "SceneGame04/TebakKataHurufU.png",      "SceneGame04/TebakKataHurufV.png",
    "SceneGame04/TebakKataHurufW.png",      "SceneGame04/TebakKataHurufX.png",
    "SceneGame04/TebakKataHurufY.png",      "SceneGame04/TebakKataHurufZ.png",
    "SceneGame04/TebakKataHurufSetrip.png",
};
// Valid for capital A to Z and the hyphen: 'P' gives 15 and '-' gives 26. Another character would
// index outside kTilePictures.
constexpr int letterIndex(char c) {
    return c == '-' ? kHyphen : c - 'A';
}

// The ten words: a picture and the letters of its name.
struct Word {
    const char* picture;
    std::string_view letters;
};
// A new word needs a length that trayFor() knows (4, 5, 6, 7 or 9) and letters that letterIndex()
// accepts.
constexpr Word kWordTable[SceneGame04::kWords] = {
    {"SceneGame04/TebakKata01Apel.png", "APEL"},
    {"SceneGame04/TebakKata02Tupai.png", "TUPAI"},
    {"SceneGame04/TebakKata03Rakun.png", "RAKUN"},
    {"SceneGame04/TebakKata04Burung.png", "BURUNG"},
    {"SceneGame04/TebakKata05Jamur.png", "JAMUR"},
    {"SceneGame04/TebakKata06Mangga.png", "MANGGA"},
    {"SceneGame04/TebakKata07Anggur.png", "ANGGUR"},
    {"SceneGame04/TebakKata08Kumbang.png", "KUMBANG"},
    {"SceneGame04/TebakKata09Bunglon.png", "BUNGLON"},
    {"SceneGame04/TebakKata10KuraKura.png", "KURA-KURA"},
};
constexpr Vec2 kWordPicture{153, 440};
constexpr float kWordGrowTime = 0.4f;

// Where the tiles rest, by word length; all at y 185.
constexpr float kTray4[] = {272, 432, 592, 752};
constexpr float kTray5[] = {212, 362, 512, 662, 812};
constexpr float kTray6[] = {187, 317, 447, 577, 707, 837};
constexpr float kTray7[] = {182, 292, 402, 512, 622, 732, 842};
constexpr float kTray9[] = {192, 272, 352, 432, 512, 592, 672, 752, 832};
constexpr float kTrayY = 185;

// The spans point into static arrays, so trayX_ can keep one for as long as the word lasts. An
// unlisted length gives an empty span, which resetSoal() must not index.
std::span<const float> trayFor(std::size_t length) {
    switch (length) {
    case 4:
        return kTray4;
    case 5:
        return kTray5;
    case 6:
        return kTray6;
    case 7:
        return kTray7;
    case 9:
        return kTray9;
    default:
        return {};
    }
}

// Tiles fly in from 250 below the tray, one after another from the left.
constexpr float kFlyInDepth = 250;
// The tile in tray place k starts after 0.2 k seconds, so a nine-letter word is complete after 8 x
// 0.2 + 0.3 = 1.9 s.
constexpr float kFlyInStagger = 0.2f;
constexpr float kFlyInTime = 0.3f;
constexpr float kFlyInHop = 30;

// Answer slot i: a bar at (347 + 79 i, 309); drops count in the 78 x 100 rectangle
// from (308 + 79 i, 300), centred at (347 + 79 i, 350).
constexpr float kSlotStep = 79;
constexpr Vec2 barPlace(int i) {
    return {347 + kSlotStep * static_cast<float>(i), 309};
}
constexpr eng::Rect dropRect(int i) {
    return {308 + kSlotStep * static_cast<float>(i), 300, 78, 100};
}
constexpr Vec2 slotCentre(int i) {
    return {347 + kSlotStep * static_cast<float>(i), 350};
}
// The bars take turns.
constexpr const char* kBarPictures[] = {
    "SceneGame04/TebakKataBarHuruf01.png",
    "SceneGame04/TebakKataBarHuruf02.png",
};
const char* barPicture(int i) {
    return kBarPictures[i % 2];
}

constexpr float kToSlotTime = 0.2f;
constexpr float kBackToTrayTime = 0.3f;
constexpr float kNextWordPause = 0.4f;

// Feedback at the drop point.
constexpr const char* kRight = "SceneGame04/Benar.png";
constexpr const char* kWrong = "SceneGame04/Salah.png";
constexpr const char* kPlusTen = "SceneGame04/PoinPlus10.png";
constexpr const char* kMinusTwo = "SceneGame04/PoinMinus2.png";
constexpr const char* kFeedbackPictures[] = {kRight, kWrong, kPlusTen, kMinusTwo};
// Feedback lies above a dragged tile, which in turn lies above the resting tiles at 0.
constexpr int kFeedbackZ = 2;
constexpr int kDraggedZ = 1;

// Final score to stars. 900 to 1199 continues the 4-star band up to where 5 begin.
constexpr StarBand kStars[] = {
    {0, 0}, {1, 1}, {150, 2}, {360, 3}, {600, 4}, {1200, 5},
};

} // namespace

SceneGame04::SceneGame04(int secondsLeft, int score)
    : GameScreen("SceneGame04",
                 {"SceneBermainSusunHuruf", kGameNumber, secondsLeft, score, kStars}) {}

void SceneGame04::build() {
    addPicture(this, kBackground.name, kBackground.place);
    eng::Sprite* timerPanel = addPicture(this, kTimerPanel.name, kTimerPanel.place);
    eng::Sprite* scorePanel = addPicture(this, kScorePanel.name, kScorePanel.place);
    addPicture(this, kPicturePanel.name, kPicturePanel.place);
    for (int i = 0; i < kMaxLetters; ++i) {
        bars_[i] = addPicture(this, barPicture(i), barPlace(i));
        bars_[i]->setVisible(false);
    }
    addReadings(*timerPanel, *scorePanel);
}

void SceneGame04::playOpening() {
    GameScreen::playOpening();
    currentWord_ = -1;
    clock().start([this] { cekWaktu(); });
    resetSoal();
}

void SceneGame04::resetSoal() {
    if (isLeaving()) {
        return;
    }
    int next = currentWord_;
    while (next == currentWord_) {
        next = static_cast<int>(eng::Rand48::next() % kWords);
    }
    currentWord_ = next;
    const Word& word = kWordTable[currentWord_];
    length_ = static_cast<int>(word.letters.size());
    trayX_ = trayFor(word.letters.size());

    for (eng::Sprite* bar : bars_) {
        bar->setVisible(false);
    }
    tileFree_.fill(true);
    slotFree_.fill(true);
    tilesSettled_ = 0;
    dragging_ = false;

    removeChild(getChildByTag(kWordPictureTag));
    eng::Sprite* picture = addPicture(this, word.picture, kWordPicture);
    picture->setTag(kWordPictureTag);
    picture->setScale(0);
    picture->runAction(eng::backOut(eng::scaleTo(kWordGrowTime, 1)));

    for (int j = 0; j <= kMaxLetters; ++j) {
        removeChild(getChildByTag(kTileTag + j));
    }

    randomIndex();
    for (int j = 0; j < length_; ++j) {
        const Vec2 rest{trayX_[startIndex_[j]], kTrayY};
        eng::Sprite* t = addPicture(this, kTilePictures[letterAt(j)], rest - Vec2{0, kFlyInDepth});
        t->setTag(kTileTag + j);
        bars_[j]->setVisible(true);
    }
    for (int k = 0; k < length_; ++k) {
        tile(jumpOrder_[k])
            ->runAction(eng::seq(eng::delay(kFlyInStagger * static_cast<float>(k)),
                                 eng::jumpBy(kFlyInTime, {0, kFlyInDepth}, kFlyInHop, 1)));
    }
}

// Gives each tray place k a random tile not yet used; -1 marks a tile still free. The two arrays
// are inverses. For APEL, the draws 2, 0, 3, 1 give startIndex_ {1, 3, 0, 2}, and the tray reads
// E, A, L, P. Only the first length_ entries are meaningful.
void SceneGame04::randomIndex() {
    std::fill_n(startIndex_.begin(), length_, -1);
    for (int k = 0; k < length_; ++k) {
        int j = 0;
        do {
            j = static_cast<int>(eng::Rand48::next() % length_);
        } while (startIndex_[j] != -1);
        startIndex_[j] = k;
        jumpOrder_[k] = j;
    }
}

// Tiles are found by tag instead of through stored pointers, so one that has been removed gives
// null and not a stale address. The cast relies on this tag range being used for sprites alone.
eng::Sprite* SceneGame04::tile(int j) const {
    return static_cast<eng::Sprite*>(getChildByTag(kTileTag + j));
}

// Serves for tiles and slots alike: the letter on tile i is also the one slot i asks for.
int SceneGame04::letterAt(int i) const {
    return letterIndex(kWordTable[currentWord_].letters[i]);
}

bool SceneGame04::onTouchBegan(const eng::Touch& touch) {
    if (isLeaving()) {
        return true;
    }
    // A touch that never ended (cancelled by a second finger) leaves its tile in the tray.
    if (dragging_) {
        dragging_ = false;
        sendBack(selected_);
    }
    const Vec2 point = convertToNodeSpace(touch.location);
    // Every free tile under the finger is raised (the one hit last, the selected tile, ends on
    // top); the touch clicks once however many tiles it hits. Two clicks at the same moment
    // sound as one louder click, the same doubled call that pages 3 and 5 play once.
    int hit = -1;
    for (int j = 0; j < length_; ++j) {
        eng::Sprite* t = tile(j);
        if (tileFree_[j] && t && t->boundingBox().contains(point)) {
            hit = j; // of overlapping tiles, the last one
            t->setLocalZOrder(kDraggedZ);
        }
    }
    if (hit >= 0) {
        dragging_ = true;
        selected_ = hit;
        sTouch();
        tile(hit)->stopAllActions(); // caught in its flight in or back: the finger has it now
    }
    return true;
}

void SceneGame04::onTouchMoved(const eng::Touch& touch) {
    if (dragging_) {
        // The tile centres itself on the finger; no grab offset is kept.
        tile(selected_)->setPosition(convertToNodeSpace(touch.location));
    }
}

void SceneGame04::onTouchEnded(const eng::Touch& touch) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // The tile stays where the last touch-moved put it (a plain tap leaves it where it was);
    // it slides on from there.
    tile(selected_)->setLocalZOrder(0);
    const Vec2 point = convertToNodeSpace(touch.location);
    const int slot = isLeaving() ? -1 : slotAt(point);
    if (slot < 0) {
        sendBack(selected_);
        return;
    }
    dropOnSlot(slot, point);
}

int SceneGame04::slotAt(Vec2 point) const {
    for (int i = 0; i < length_; ++i) {
        if (dropRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

// Matching is by letter: of two equal letters either tile fits either slot.
void SceneGame04::dropOnSlot(int slot, Vec2 point) {
    eng::Sprite* t = tile(selected_);
    if (slotFree_[slot] && letterAt(selected_) == letterAt(slot)) {
        tileFree_[selected_] = false;
        slotFree_[slot] = false;
        sBenar();
        addPoints(kCorrectPoints);
        t->runAction(eng::seq(eng::moveTo(kToSlotTime, slotCentre(slot)),
                              eng::call([this] { cekReset(); })));
        showFeedback(kRight, kPlusTen, point);
    } else {
        addPoints(-kWrongPoints);
        sSalah();
        sendBack(selected_);
        showFeedback(kWrong, kMinusTwo, point);
    }
}

void SceneGame04::sendBack(int j) {
    eng::Sprite* t = tile(j);
    if (!t) {
        return;
    }
    t->setLocalZOrder(0);
    t->stopAllActions();
    // Moves to the tray place itself and not by a distance, so a tile caught halfway through its
    // flight in still ends at the right spot.
    t->runAction(eng::moveTo(kBackToTrayTime, {trayX_[startIndex_[j]], kTrayY}));
}

void SceneGame04::showFeedback(const char* word, const char* points, Vec2 point) {
    eng::Sprite* w = addPicture(this, word, point, kFeedbackZ);
    // The word sign lasts 0.6 s and the points sign 0.5 s; each then removes itself, so repeated
    // drops do not pile up sprites.
    w->runAction(eng::seq(eng::scaleTo(0.2, 1.3f), eng::scaleTo(0.2, 0.73f), eng::delay(0.2),
                          eng::removeSelf()));
    eng::Sprite* p = addPicture(this, points, point, kFeedbackZ);
    p->runAction(eng::seq(eng::jumpBy(0.5, {0, 40}, 20, 1), eng::removeSelf()));
}

// Called as each placed tile reaches its slot; the last one to arrive starts the next word.
void SceneGame04::cekReset() {
    ++tilesSettled_;
    if (std::any_of(tileFree_.begin(), tileFree_.begin() + length_, [](bool f) { return f; }) ||
        tilesSettled_ < length_ || isLeaving()) {
        return;
    }
    runAction(eng::seq(eng::delay(kNextWordPause), eng::call([this] { resetSoal(); })));
}

void SceneGame04::cekWaktu() {
    if (isLeaving() || clock().countDown() > 0) {
        return;
    }
    finish(0);
}

void SceneGame04::stopPlay() {
    for (int j = 0; j < length_; ++j) {
        if (eng::Sprite* t = tile(j)) {
            t->stopAllActions();
        }
    }
}

void SceneGame04::sTouch() {
    KavroAudio::playEffect(kTouchSound);
}
void SceneGame04::sBenar() {
    KavroAudio::playEffect("sfx/star");
}
void SceneGame04::sSalah() {
    KavroAudio::playEffect("sfx/wrong");
}
void SceneGame04::sLastTime() {
    KavroAudio::playEffect(GameClock::kTickSound);
}

std::vector<std::string> SceneGame04::pictures() {
    constexpr Picture kFixed[] = {kBackground, kTimerPanel, kScorePanel, kPicturePanel};
    return framePictures()
        .pictures(kFixed, nameOf)
        .pictures(kBarPictures)
        .pictures(kWordTable, [](const Word& word) { return word.picture; })
        .pictures(kTilePictures)
        .pictures(kFeedbackPictures);
}
