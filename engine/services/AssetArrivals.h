#pragma once

#include <string_view>

namespace eng {

// Where the files of a screen may still be on their way (a web site that arrives in
// stages). A screen that is not there yet waits before it is built.
class AssetArrivals {
public:
    virtual ~AssetArrivals() = default;
    // True when every file the named screen needs is at the asset root; a name the
    // backend does not know counts as there.
    virtual bool hasArrived(std::string_view screen) = 0;
};

} // namespace eng
