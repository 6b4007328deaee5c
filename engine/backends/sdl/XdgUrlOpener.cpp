/*
 * Hands an address to xdg-open in a child process. An address is checked before anything starts,
 * then goes to the spawn function, which is spawnDetached unless the constructor was given
 * another. Success means that the program started, not that it opened the address.
 */
#include "engine/backends/sdl/XdgUrlOpener.h"

#include "engine/services/Log.h"
#include "engine/services/OpenableAddress.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng::sdl {

XdgUrlOpener::XdgUrlOpener() : XdgUrlOpener(&XdgUrlOpener::spawnDetached) {}

XdgUrlOpener::XdgUrlOpener(Spawn spawn) : spawn_(std::move(spawn)) {}

bool XdgUrlOpener::isAllowed(const std::string& url) {
    return isOpenableAddress(url);
}

bool XdgUrlOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        log::error("refused to open address \"" + addressForLog(url) + "\"");
        return false;
    }
    if (!spawn_ || !spawn_({"xdg-open", url})) {
        log::error("could not start xdg-open for " + addressForLog(url));
        return false;
    }
    return true;
}

bool XdgUrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<std::string> args = argv; // posix_spawnp wants writable strings
    std::vector<char*> ptrs;
    ptrs.reserve(args.size() + 1);
    for (auto& a : args) {
        ptrs.push_back(a.data());
    }
    // The argument array must end in null; its pointers lead into args, which must stay unchanged
    // until the spawn returns.
    ptrs.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, ptrs[0], nullptr, nullptr, ptrs.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not read.
    if (rc != 0) {
        log::error("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // waitpid blocks until the child exits, hence a thread of its own; without the wait the child
    // would remain a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace eng::sdl
