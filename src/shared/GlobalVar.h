#pragma once

#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <memory>
#include <string>

// Story-wide state that outlives the screens, small layout helpers, and the calls to
// the host (the members beginning with jni).
class GlobalVar {
public:
    static int language;     // 0 Indonesian, 1 English
    static int resultsGame;  // the mini game that produced the results, 1 to 4
    static int resultsType;  // 0 stars only, 1 score and stars
    static int resultsScore; // final score of a scored game
    static int resultsStar;  // stars earned, 0 to 5

    static constexpr const char* kLanguageKey = "LANGUAGE";

    // Reads "LANGUAGE" (default 0) into `language` and returns it.
    static int getLanguage();

    // Adds the child to the parent, taking the child's position as an offset from the
    // parent's centre, moved further by (dx, dy). Returns the child.
    static eng::Node* addChildFromParent(std::unique_ptr<eng::Node> child, eng::Node* parent,
                                         float dx, float dy);
    template <class T>
    static T* addChildFromParent(std::unique_ptr<T> child, eng::Node* parent, float dx, float dy) {
        return static_cast<T*>(
            addChildFromParent(std::unique_ptr<eng::Node>(std::move(child)), parent, dx, dy));
    }

    // Lays the sprite over all three pictures of the button (two copies for the pressed
    // and disabled pictures) so that it greys and shrinks with the button. With keepPlace
    // false each sits at the centre of the button plus (dx, dy); with keepPlace true the
    // sprite's own position is kept.
    static void addChildNodeToButton(std::unique_ptr<eng::Sprite> sprite, eng::MenuItem* button,
                                     bool keepPlace, float dx, float dy);

    // Uniform in [low, high], both included, from the engine's shared generator.
    static int getRandom(int low, int high);

    static void jniShowRate();
    static void jniShowMore();
    static void jniShowMail();
    static void jniShowUrl(const std::string& url);
    static void jniShowFB();
    // Shuts the audio down and ends the director.
    static void jniExitApp();

    static constexpr const char* kFacebookUrl = "https://www.facebook.com/kavroworks";
};
