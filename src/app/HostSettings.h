#pragma once

// The host's addresses are read by the shared layer now; this name stays so that code
// written against it keeps compiling.
#include "shared/HostSettings.h"
