#pragma once

#include "engine/core/Director.h"

namespace eng {

class DrawContext;

// A timed change from one scene to the next: lasts exactly its duration and knows how to
// draw both scenes at a given progress.
class Transition {
public:
    Transition(TransitionKind kind, double duration) : kind_(kind), duration_(duration) {}

    TransitionKind kind() const { return kind_; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // Fraction of the duration that has passed, in [0, 1].
    float progress() const;
    // Advances; true once the whole duration has passed.
    bool advance(double dt);

    void draw(Renderer& renderer, Scene* outgoing, Scene* incoming);

private:
    void drawScene(Renderer& renderer, Scene* scene);
    void drawFade(Renderer& renderer, Scene* outgoing, Scene* incoming, float p);
    void drawTiles(Renderer& renderer, Scene* outgoing, Scene* incoming, float p);
    void drawPageTurn(Renderer& renderer, Scene* outgoing, Scene* incoming, float p);
    TextureId target(Renderer& renderer, int index);

    TransitionKind kind_;
    double duration_;
    double elapsed_ = 0;
    TextureId targets_[2] = {kNoTexture, kNoTexture};
    Renderer* targetOwner_ = nullptr;

public:
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;
};

} // namespace eng
