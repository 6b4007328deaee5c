#pragma once

// The story-wide reading switches, set by the menu and read by the pages.
namespace CustomVar {

extern int numScene;      // number of story pages
extern bool showNaration; // the text panel is shown on the pages
extern bool playVoice;    // the pages speak their narration
extern bool autoPlay;     // each page turns to the next when its narration ends

} // namespace CustomVar
