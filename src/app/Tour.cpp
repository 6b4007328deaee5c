#include "app/Tour.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace Tour {
namespace {

// Where the tour stops: the picture's name and the script lines that lead there from the
// previous stop (times in seconds from the launch, points on the design canvas); a stop
// without a picture only walks on.
struct Stop {
    const char* picture;
    const char* steps;
};

const Stop kStops[] = {
    {"01-splash-maker", "wait 1.0"},                  // t = 1.0: the maker's picture
    {"02-splash-brand", "wait 4.0"},                  // t = 5.0: the brand scene, title grown
    {"03-splash-blink", "wait 2.6"},                  // t = 7.6: the glow turns, the eye blinks
    {"04-fade-to-menu", "wait 2.15"},                 // t = 9.75: the fade to the menu
    {"05-menu", "wait 1.75"},                         // t = 11.5: the main menu
    {"06-menu-story-pages", "tap 400 310\nwait 1.5"}, // "Cerita": the page chooser
    {"07-story-page-1", "tap 292 80\nwait 3.0"},      // automatic reading from page 1
    {"08-story-page-1-later", "wait 8.0"},
    {"09-story-page-turn", "wait 14.5"}, // page 1 ends and curls away
    {"10-story-page-2", "wait 6.5"},
    {"11-story-page-2-later", "wait 12.0"},
    {"12-menu-again", "key back\nwait 2.5"},    // home: back to the menu
    {"13-menu-games", "tap 628 310\nwait 1.5"}, // "Bermain": the game chooser
    {"14-game-2", "tap 384 384\nwait 3.0"},     // the tap-tap game
    {"15-game-2-later", "tap 300 300\ntap 700 400\nwait 6.0"},
    {"16-menu-from-game", "key back\nwait 2.5"},
    {"17-menu-exit-dialog", "key back\nwait 1.0"}, // the back key asks to quit
    {"18-menu-dialog-closed", "key back\nwait 1.0"},
    {"19-page-1-self",
     "tap 400 310\nwait 1.5\ntap 732 80\nwait 6.0"}, // reading by oneself: the text panel
    {"20-menu-from-page-1", "tap 50 718\nwait 2.5"},
    {"21-page-2-self", "tap 400 310\nwait 1.5\ntap 512 545\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"22-page-3-self", "tap 400 310\nwait 1.5\ntap 792 545\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"23-page-4-self", "tap 400 310\nwait 1.5\ntap 232 385\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"24-page-5-self", "tap 400 310\nwait 1.5\ntap 512 385\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"25-page-6-self", "tap 400 310\nwait 1.5\ntap 792 385\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"26-page-7-self", "tap 400 310\nwait 1.5\ntap 232 225\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"27-page-8-self", "tap 400 310\nwait 1.5\ntap 512 225\nwait 0.3\ntap 732 80\nwait 6.0"},
    {nullptr, "tap 50 718\nwait 2.5"},
    {"28-page-9-self", "tap 400 310\nwait 1.5\ntap 792 225\nwait 0.3\ntap 732 80\nwait 6.0"},
    {"29-story-end", "tap 964 50\nwait 3.0"}, // the next button on the last page
    {"30-menu-after-story", "key back\nwait 2.5"},
    {"31-page-4-automatic",
     "tap 400 310\nwait 1.5\ntap 232 385\nwait 0.3\ntap 292 80\nwait 12.0"}, // automatic reading
    {nullptr, "tap 50 718\nwait 2.5"},
    {"32-page-7-automatic",
     "tap 400 310\nwait 1.5\ntap 232 225\nwait 0.3\ntap 292 80\nwait 12.0"}, // automatic reading
    {nullptr, "tap 50 718\nwait 2.5"},
    {"33-game-1", "tap 628 310\nwait 1.5\ntap 128 384\nwait 3.0"},
    {"34-game-1-play", "tap 10 10\nwait 4.0"},
    {nullptr, "key back\nwait 2.5"},
    {"35-game-3", "tap 628 310\nwait 1.5\ntap 640 384\nwait 3.0"},
    {"36-game-3-play", "tap 10 10\nwait 4.0"},
    {nullptr, "key back\nwait 2.5"},
    {"37-game-4", "tap 628 310\nwait 1.5\ntap 896 384\nwait 3.0"},
    {"38-game-4-play", "tap 10 10\nwait 4.0"},
    {nullptr, "key back\nwait 2.5"},
    {"39-game-2-result",
     "tap 628 310\nwait 1.5\ntap 384 384\nwait 2.0\ntap 10 10\nwait 95.0"}, // the time runs out
    {"40-menu-from-result", "tap 960 80\nwait 2.5"},
    {"41-more-apps", "tap 100 110\nwait 2.0"}, // the more-stories button
    {nullptr, "key back\nwait 2.5"},
    {"42-gate", "tap 915 715\nwait 3.0"}, // the parents' button
    // The launch seed is fixed, so the gate asks for the same three numbers every tour.
    {"43-gate-answered", "tap 652 260\nwait 0.5\ntap 792 260\nwait 0.5\ntap 512 260\nwait 0.5"},
    {"44-parents-page", "tap 512 250\nwait 2.0"},
    {"45-menu-from-parents", "tap 960 710\nwait 2.0"},
    {"46-exit", "key back\nwait 1.6\ntap 125 715\nwait 1.5"}, // the exit screen
};

// A stop's screenshot, in the tour's folder.
std::string screenshotName(const Stop& stop) {
    return std::string(stop.picture) + "." + "png";
}

std::string errorText() {
    return std::strerror(errno);
}

bool isTourFile(const std::string& name) {
    if (name == kScriptFile || name == kTraceFile) {
        return true;
    }
    for (const Stop& stop : kStops) {
        if (stop.picture != nullptr && name == screenshotName(stop)) {
            return true;
        }
    }
    return false;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// What in the open folder `fd` the tour may not write beside or over: a symbolic link
// anywhere in it, or something other than a regular file under one of the tour's names.
std::optional<std::string> refusedEntry(int fd) {
    const int listed = ::dup(fd);
    std::unique_ptr<DIR, DirCloser> dir(listed < 0 ? nullptr : ::fdopendir(listed));
    if (!dir) {
        if (listed >= 0) {
            ::close(listed);
        }
        return "cannot list it: " + errorText();
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue; // gone meanwhile
        }
        if (S_ISLNK(st.st_mode)) {
            return "it holds a symbolic link, " + name;
        }
        if (isTourFile(name) && !S_ISREG(st.st_mode)) {
            return name + " in it is not a regular file";
        }
    }
    return std::nullopt;
}

} // namespace

std::string script() {
    std::string s = "# The book's tour: a screenshot of every screen that exists.\n";
    for (const Stop& stop : kStops) {
        s += std::string(stop.steps) + "\n";
        if (stop.picture != nullptr) {
            s += "screenshot " + screenshotName(stop) + "\n";
        }
    }
    s += "dump\nquit\n";
    return s;
}

std::optional<std::string> enterFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.has_parent_path() && !folder.parent_path().empty()) {
        std::filesystem::create_directories(folder.parent_path(), ec);
    }
    // Made as nobody else's to write in, whatever the umask lets a group do.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        return "cannot make the tour folder " + folder.string() + ": " + errorText();
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        struct stat st {};
        const bool link = ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        return link ? "refused the tour folder " + folder.string() + ": it is a symbolic link"
               : why == ENOTDIR
                   ? "cannot make the tour folder " + folder.string() + ": a file is in the way"
                   : "cannot make the tour folder " + folder.string() + ": " + std::strerror(why);
    }
    struct stat st {};
    std::optional<std::string> refused;
    if (::fstat(fd, &st) != 0) {
        refused = errorText();
    } else if (st.st_uid != ::geteuid()) {
        refused = "it belongs to another user";
    } else if ((st.st_mode & 022) != 0) {
        refused = "others may write in it (chmod go-w)";
    } else {
        refused = refusedEntry(fd);
    }
    if (!refused && ::fchdir(fd) != 0) {
        refused = "cannot enter it: " + errorText();
    }
    ::close(fd);
    if (refused) {
        return "refused the tour folder " + folder.string() + ": " + *refused;
    }
    return std::nullopt;
}

std::optional<std::string> writeScript() {
    const int fd =
        ::open(kScriptFile, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot write the tour's script " + std::string(kScriptFile) + ": " + errorText();
    }
    struct stat st {};
    std::optional<std::string> failed;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failed = "not a regular file";
    } else if (::ftruncate(fd, 0) != 0) {
        failed = errorText();
    } else {
        const std::string text = script();
        std::size_t done = 0;
        while (!failed && done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                failed = n < 0 ? errorText() : std::string("nothing written");
            } else {
                done += static_cast<std::size_t>(n);
            }
        }
    }
    if (::close(fd) != 0 && !failed) {
        failed = errorText();
    }
    if (failed) {
        return "cannot write the tour's script " + std::string(kScriptFile) + ": " + *failed;
    }
    return std::nullopt;
}

} // namespace Tour
