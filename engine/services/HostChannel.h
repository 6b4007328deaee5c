#pragma once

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

} // namespace eng
