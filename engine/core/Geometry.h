#pragma once

// The small value types live below the services and the core now; this name stays so
// that code written against it keeps compiling.
#include "engine/base/Geometry.h"
