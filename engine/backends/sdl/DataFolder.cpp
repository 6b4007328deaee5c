#include "engine/backends/sdl/SdlBackend.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace eng::sdl {
namespace {

std::optional<std::string> absolute(const char* path) {
    if (path != nullptr && path[0] == '/') {
        return std::string(path);
    }
    return std::nullopt;
}

// A folder (not a link to one) of this user's that nobody else may enter.
bool isPrivateFolder(const std::filesystem::path& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

} // namespace

DataFolderPlaces dataFolderPlaces() {
    DataFolderPlaces places;
    places.xdgDataHome = absolute(std::getenv("XDG_DATA_HOME"));
    places.home = absolute(std::getenv("HOME"));
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr) {
        places.accountHome = absolute(pw->pw_dir);
    }
    places.runtimeDir = absolute(std::getenv("XDG_RUNTIME_DIR"));
    std::error_code ec;
    places.temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        places.temp = "/tmp";
    }
    return places;
}

std::optional<std::filesystem::path> dataFolder(const std::string& name,
                                                const DataFolderPlaces& places) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    // Only absolute paths count; a relative one is to be ignored.
    if (places.xdgDataHome) {
        return std::filesystem::path(*places.xdgDataHome) / name;
    }
    for (const auto& home : {places.home, places.accountHome}) {
        if (home) {
            return std::filesystem::path(*home) / ".local" / "share" / name;
        }
    }
    // No home: a place of this user's alone, never a shared, predictable one.
    if (places.runtimeDir && isPrivateFolder(*places.runtimeDir)) {
        return std::filesystem::path(*places.runtimeDir) / name;
    }
    const std::filesystem::path own =
        places.temp / (name + "-" + std::to_string(static_cast<unsigned long>(::geteuid())));
    ::mkdir(own.c_str(), 0700); // or it is there already, and checked below
    if (isPrivateFolder(own)) {
        return own;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> dataFolder(const std::string& name) {
    return dataFolder(name, dataFolderPlaces());
}

} // namespace eng::sdl
