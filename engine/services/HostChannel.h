#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Where the program's calls into its host go: analytics reports ("logScreen",
// "logEvent") and host operations ("showRate", "showMore", "showMail", "openURL",
// "exit"), each with its arguments as strings. A headless run writes them to the trace.
class HostChannel {
public:
    virtual ~HostChannel() = default;
    virtual void analytics(const std::string& op, const std::vector<std::string>& args) = 0;
    virtual void host(const std::string& op, const std::vector<std::string>& args) = 0;
};

// The host that loaded the program, when one did (a Java VM): the host bridge tells it
// of each call after the platform's channel (Platform::host, which records). Installed by
// the host's bridge while it loads the program and removed when it unloads it; null on
// the desktop, where the program answers its host calls itself.
void setNativeHost(std::unique_ptr<HostChannel> host);
HostChannel* nativeHost();

} // namespace eng
