#pragma once

namespace eng::sdl {

class SdlRenderer;

// Draws once, out of sight, every combination of drawing state the renderer uses (what a
// draw samples, how it blends, whether it goes into a render target or the window), so
// that a GL driver builds its shader variants for them before the first frame instead of
// on the frame that first needs one: with an empty shader cache that takes tens of
// milliseconds, and it falls on a screen change. Leaves the renderer drawing into the
// window, SDL's draw colour and blend mode as they were, and one render target made and
// kept spare for the first transition.
void warmUpDrawStates(SdlRenderer& renderer);

} // namespace eng::sdl
