#include "engine/services/HostChannel.h"

#include <atomic>

namespace eng {
namespace {

std::unique_ptr<HostChannel>& nativeHostSlot() {
    static std::unique_ptr<HostChannel> host;
    return host;
}

// Read from any thread that calls the host; written only while the host loads or unloads
// the program.
std::atomic<HostChannel*> gNativeHost{nullptr};

} // namespace

void setNativeHost(std::unique_ptr<HostChannel> host) {
    gNativeHost = host.get();
    nativeHostSlot() = std::move(host);
}

HostChannel* nativeHost() {
    return gNativeHost.load();
}

} // namespace eng
