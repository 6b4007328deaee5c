#include "scenes/LoadingSign.h"

#include "engine/core/Actions.h"
#include "shared/KavroRes.h"

namespace {

struct Look {
    eng::Vec2 position; // design points, origin bottom-left
    float scale;
    double turn;    // s for a whole turn
    double breathe; // s to swell and settle
    float swell;    // scale at the breath's height
};
constexpr Look kLook{{964, 60}, 0.6f, 2.4, 0.6, 0.7f};

} // namespace

std::unique_ptr<eng::Node> LoadingSign::create() {
    auto star = KavroRes::createSprite(kPicture);
    star->setPosition(kLook.position);
    star->setScale(kLook.scale);
    star->setOpacity(0);
    star->runAction(eng::fadeIn(0.2));
    star->runAction(eng::repeatForever(eng::rotateBy(kLook.turn, 360)));
    star->runAction(
        eng::repeatForever(eng::seq(eng::sineInOut(eng::scaleTo(kLook.breathe, kLook.swell)),
                                    eng::sineInOut(eng::scaleTo(kLook.breathe, kLook.scale)))));
    return star;
}
