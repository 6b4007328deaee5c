/*
 * Gives the reading switches the values they hold at program start.
 */
#include "shared/CustomVar.h"

namespace CustomVar {

int numScene = 9;
bool showNaration = true;
bool playVoice = false;
bool autoPlay = false;

} // namespace CustomVar
