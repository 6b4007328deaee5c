#pragma once

#include "engine/services/HostChannel.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UrlOpener.h"

#include <string>
#include <utility>
#include <vector>

namespace eng::headless {

// Records each message box and writes a `messagebox` event.
class RecordingMessageBox final : public MessageBox {
public:
    void show(const std::string& title, const std::string& text) override;
    const std::vector<std::pair<std::string, std::string>>& shown() const { return shown_; }

private:
    std::vector<std::pair<std::string, std::string>> shown_;
};

// Records the addresses it is asked to open and opens none.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

// Writes analytics reports and host operations as `analytics` and `host` events.
class TraceHostChannel final : public HostChannel {
public:
    void analytics(const std::string& op, const std::vector<std::string>& args) override;
    void host(const std::string& op, const std::vector<std::string>& args) override;
};

} // namespace eng::headless
