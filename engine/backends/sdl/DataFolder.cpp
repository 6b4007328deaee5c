/*
 * Picks the per-user data folder from the environment, then the password database, then the
 * temporary directory; it only builds the path, and the caller creates the folder.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng::sdl {

std::filesystem::path dataFolder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test too; /data gives /data/picturebook, without .local/share.
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "picturebook";
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (home != nullptr && home[0] == '/') {
        base = home;
    } else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        base = pw->pw_dir;
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / ".local" / "share" / "picturebook";
}

} // namespace eng::sdl
