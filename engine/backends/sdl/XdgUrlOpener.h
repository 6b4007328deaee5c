#pragma once

#include "engine/services/UrlOpener.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::sdl {

// Opens web and mail addresses with the desktop's opener (xdg-open), started directly
// with the address as its only argument. Every other address is refused and logged.
class XdgUrlOpener final : public UrlOpener {
public:
    // Starts a program found on PATH with these arguments (argv[0] first); true when it
    // started. The default spawns without a shell and reaps the child.
    using Spawn = std::function<bool(const std::vector<std::string>& argv)>;

    XdgUrlOpener();
    explicit XdgUrlOpener(Spawn spawn);

    bool open(const std::string& url) override;

    // http://host..., https://host... or mailto:someone, printable ASCII without spaces.
    static bool isAllowed(const std::string& url);
    static bool spawnDetached(const std::vector<std::string>& argv);

private:
    Spawn spawn_;
};

} // namespace eng::sdl
