#pragma once

#include "engine/core/Director.h"

namespace eng {

class DrawContext;

// A timed change from one scene to the next: lasts exactly its duration and knows how to
// draw both scenes at a given progress.
class Transition {
public:
    Transition(TransitionKind kind, double duration) : kind_(kind), duration_(duration) {}
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    TransitionKind kind() const { return kind_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // Fraction of the duration that has passed, in [0, 1].
    float progress() const;
    // Advances; true once the whole duration has passed.
    bool advance(double dt);

    // Draws one whole frame. The fade goes through black; in the tiled fades the outgoing
    // scene vanishes square by square; in the page turn the outgoing page (forward) or
    // the incoming one (backward) is drawn into a render target and rolled up over the
    // other.
    void draw(Renderer& renderer, Scene* outgoing, Scene* incoming);

private:
    // Black: the scene goes on an opaque black canvas first (a render target starts
    // clear). Cleared: the screen is already black from beginFrame.
    enum class Backdrop { Black, Cleared };
    void drawScene(Renderer& renderer, Scene* scene, Backdrop backdrop);
    void drawFade(Renderer& renderer, Scene* outgoing, Scene* incoming, float p);
    void drawTiles(Renderer& renderer, Scene* outgoing, Scene* incoming, float p);
    void drawPageTurn(Renderer& renderer, Scene* outgoing, Scene* incoming, float p);
    TextureId target(Renderer& renderer, int index);

    TransitionKind kind_;
    double duration_;
    double elapsed_ = 0;
    TextureId targets_[2] = {kNoTexture, kNoTexture};
    Renderer* targetOwner_ = nullptr;
};

} // namespace eng
