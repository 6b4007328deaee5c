#pragma once

#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemToggle.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/services/AudioPlayer.h"
#include "scenes/Screen.h"
#include "scenes/ScreenPictures.h"
#include "story/PageParts.h"
#include "story/StoryBook.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace story {

// Whether a page's sound also plays while the book reads itself.
enum class InAutoMode { Silent, Plays };

// The two stock presets a star burst starts from.
enum class BurstPreset { Flower, Explosion };

} // namespace story

// The page template every story page is built on: the scene under a text panel with
// four narrated lines, five buttons, the narration schedule, the touchable objects and
// the automatic reading. A page only builds its picture layers and objects
// (`buildPage`) and writes their animations:
//
//     class SceneRead04 : public StoryPage {
//     public:
//         static std::unique_ptr<eng::Scene> scene() { return makeScene<SceneRead04>(); }
//         SceneRead04() : StoryPage(4) {}
//         enum Object { Burung, Allah, Nabiadam, ... };     // touch-test order
//         void playAnimBurung();
//         void bBurungFinish() { finishObject(Burung); }
//     protected:
//         void buildPage() override {
//             static constexpr story::LayerRow<SceneRead04> layers[] = {...};  // drawing order
//             static constexpr story::ObjectRow<SceneRead04> objects[] = {...};
//             addLayers<SceneRead04>(layers);
//             addObjects<SceneRead04>(objects);
//             setCycle({Burung, Allah, ...});  // when it differs from the touch order
//         }
//     };
//
// Rows that keep `glow1`, `glow2` and `nabiAdam` get the turning glows and the scale of
// 0.5; rows marked kHidden are hidden at the opening. Sounds go through `playSound` with
// their automatic-mode rule; `pulse`, `particle` and `addStarBurst` are the shared figure
// pulse and star bursts, and PageActions.h holds the shared action expressions.
class StoryPage : public Screen {
public:
    // Where the page goes when it closes.
    enum Destination { kToMenu = 0, kToPrevious = 1, kToNext = 2 };

    void playOpening() override;
    void afterClosing() override;
    // The next page (the end screen after the last one) and, when the child reads alone
    // and may turn back, the page before.
    std::vector<std::string> upcomingScreens() const override;

    void defaultButtonCallback(eng::MenuItem* sender);

    // The narration: line 1 after 0.5 s, each later line after its wait, then the end.
    void sVoice();
    void sVoice1() { speakLine(1); }
    void sVoice2() { speakLine(2); }
    void sVoice3() { speakLine(3); }
    void sVoice4() { speakLine(4); }
    void cekOtomatis();

    bool onTouchBegan(const eng::Touch& touch) override;
    // The back key acts as the home button.
    void onBackKey() override;

    int page() const { return page_; }
    int destination() const { return destination_; }
    bool isReady(int object) const;

    static constexpr eng::Color3B kSpoken{255, 0, 0};
    static constexpr eng::Color3B kSilent{0, 0, 0};

protected:
    explicit StoryPage(int page);

    // Every creation step: analytics, the page's own layers and objects, the panel, the
    // lines, the buttons and the listeners; then the opening.
    bool init() final;
    // The page's picture layers in drawing order and its touchable objects.
    virtual void buildPage() = 0;
    // Pictures that draw over the text panel but under the four lines (page 9's cap).
    virtual void buildAbovePanel() {}

    // ---- the pictures it declares (ScreenPictures) ----
    // The template's own: the text panel, the buttons, the star bursts.
    static ScreenPictures templatePictures();
    // Those of the page's layer tables, then the template's.
    template <class Page>
    static ScreenPictures
    pagePictures(std::initializer_list<std::span<const story::LayerRow<Page>>> tables) {
        ScreenPictures pictures;
        for (const auto& rows : tables) {
            for (const auto& row : rows) {
                story::declare(row.picture, pictures);
            }
        }
        return pictures.with(templatePictures());
    }

    // ---- building ----
    // Adds the rows in drawing order and keeps each picture in its row's field.
    template <class Page> void addLayers(std::span<const story::LayerRow<Page>> rows) {
        for (const auto& row : rows) {
            eng::Sprite* sprite = addLayer(row.picture, row.position, row.anchor, row.hidden);
            if (row.field != nullptr) {
                static_cast<Page*>(this)->*row.field = sprite;
            }
        }
    }
    eng::Sprite* addLayer(const story::Picture& picture, eng::Vec2 position,
                          eng::Vec2 anchor = story::kCentre, bool hidden = false);

    // The touchable objects, in touch-test order; the automatic cycle follows the same
    // order unless `setCycle` says otherwise.
    template <class Page> void addObjects(std::span<const story::ObjectRow<Page>> rows) {
        for (const auto& row : rows) {
            auto* self = static_cast<Page*>(this);
            addObject(row.rect, [self, play = row.playAnim] { (self->*play)(); });
        }
    }
    template <class Page> void addObjects(const story::NumberedObjects<Page>& objects) {
        int n = 1;
        for (eng::Vec2 corner : objects.corners) {
            auto* self = static_cast<Page*>(this);
            addObject({corner.x, corner.y, objects.size.width, objects.size.height},
                      [self, play = objects.playAnim, n] { (self->*play)(n); });
            ++n;
        }
    }
    void addObject(eng::Rect rect, std::function<void()> playAnim);
    void setCycle(std::vector<int> order) { cycle_ = std::move(order); }
    // Page 6 starts its cycle itself, once its opening walk is over.
    void setCycleStartsAtOpening(bool on) { cycleStartsAtOpening_ = on; }
    // In automatic mode starts the cycle's first object; nothing once the page has closed.
    void startCycle();

    // ---- the object protocol ----
    // Marks the object busy and runs its animation.
    void startObject(int object);
    // Marks it ready again; in automatic mode the next object of the cycle starts.
    void finishObject(int object);
    void setReady(int object, bool ready);

    // ---- shared pieces of the pages ----
    void playSound(std::string_view name, story::InAutoMode rule);
    // The prophet's picture pulses.
    void pulse();
    // A star-burst emitter at `at` with z-order 10 (the texture, one second, speed 150.5,
    // the spins); the caller may change it further.
    eng::ParticleSystem* addStarBurst(eng::Vec2 at,
                                      story::BurstPreset preset = story::BurstPreset::Flower);
    // The page's star burst with its sound, at the page's point.
    void particle();

    // ---- common fields ----
    eng::Sprite* glow1 = nullptr;
    eng::Sprite* glow2 = nullptr;
    eng::Sprite* nabiAdam = nullptr;

    eng::Sprite* panel = nullptr;
    std::array<eng::Label*, 4> lines{};
    eng::MenuItem* buttonHome = nullptr;
    eng::MenuItem* buttonPrev = nullptr;
    eng::MenuItem* buttonNext = nullptr;
    eng::MenuItemToggle* toggleVoice = nullptr;
    eng::MenuItemToggle* toggleNaration = nullptr;
    eng::Menu* menu = nullptr;
    // The four lines' effects; none until a line has played (a player may hand out 0).
    std::array<eng::EffectId, 4> voiceId{eng::kNoEffect, eng::kNoEffect, eng::kNoEffect,
                                         eng::kNoEffect};

private:
    struct TouchObject {
        eng::Rect rect;
        std::function<void()> playAnim;
        bool ready = true;
    };

    void speakLine(int n);
    void slideText(bool shown);
    void turnPage(int destination, eng::MenuItem* button);
    std::unique_ptr<eng::MenuItem> makeButton(const char* picture, bool withCallback = true);

    const int page_;
    const story::PageInfo& info_;
    int destination_ = kToMenu;
    std::vector<TouchObject> objects_;
    std::vector<int> cycle_;
    bool cycleStartsAtOpening_ = true;
    std::vector<eng::Sprite*> hiddenParts_;
    // A page closes once: the first page-turning press (or the automatic end) wins.
    bool leaving_ = false;
    bool closed_ = false;
};
