/*
 * Holds the single Platform, constructed on the first platform() call.
 */
#include "engine/services/Platform.h"

namespace eng {

Platform& platform() {
    static Platform p;
    return p;
}

} // namespace eng
