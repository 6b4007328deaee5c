/*
 * Loads a settings file into the map values_ when the store is constructed, and writes the whole
 * map back through save(). Loading runs from load() to parse(), which keeps the readable entries
 * and notes the first damage; a damaged file is then renamed by setAside() while the entries
 * already read stay in values_. Saving resolves links, checks that the target may be replaced,
 * writes the text from serialize() to a temporary file and renames that over the target. Once
 * keepInMemory() has set inMemoryOnly_, save() returns false before touching the disk.
 */
#include "engine/services/FileKeyValueStore.h"

#include "engine/services/Log.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace eng {
namespace {

// parse() compares both lines whole. No entry can pass for the end line, because an entry holds
// two tabs.
constexpr std::string_view kHeader = "picturebook-store 1";
constexpr std::string_view kTrailer = "end";

// Leaves no raw tab or newline in a key or string, so parse() can split on those bytes before it
// unescapes.
std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Fails on a lone backslash at the end and on any escape that escape() does not write. After a
// failure `out` holds only the part before it, so the caller must drop it.
bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) {
            return false;
        }
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Call this straight after the failing call, before another library call can change errno.
std::string errnoText() {
    return std::strerror(errno);
}

// write() may accept only part of the data, so the loop goes on from `done`; an interrupted call
// is simply repeated.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file that `path` names once every symbolic link on the way is followed (it may
// not exist yet); nothing for a loop of links.
std::optional<std::filesystem::path> linkTarget(std::filesystem::path path) {
    // The limit on hops is what ends a loop of links.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            return path;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            return path;
        }
        // A relative link counts from the folder that holds it: /a/s pointing to ../b/s becomes
        // /a/../b/s.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

} // namespace

FileKeyValueStore::FileKeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

// The map's key order makes equal sets of values give the same text. A bool "muted" that is true
// becomes b, tab, muted, tab, true.
std::string FileKeyValueStore::serialize(const std::map<std::string, StoreValue>& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        if (const bool* b = std::get_if<bool>(&value)) {
            out += "b\t" + escape(key) + '\t' + (*b ? "true" : "false");
        } else if (const int* i = std::get_if<int>(&value)) {
            out += "i\t" + escape(key) + '\t' + std::to_string(*i);
        } else {
            out += "s\t" + escape(key) + '\t' + escape(std::get<std::string>(value));
        }
        out += '\n';
    }
    out += kTrailer;
    out += '\n';
    return out;
}

// Damage does not stop the reading: a bad line is noted and the next one is tried. When a key
// occurs twice, the later entry wins.
bool FileKeyValueStore::parse(const std::string& text, std::map<std::string, StoreValue>& out,
                              Damage* damage) {
    out.clear();
    Damage first;
    auto damaged = [&first](int line, const char* what) {
        if (first.line == 0) {
            first = {line, what};
        }
    };
    std::size_t pos = 0;
    int number = 0;
    bool sawTrailer = false;
    while (pos < text.size()) {
        ++number;
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) {
            // The last line, cut off: its value may be cut too.
            damaged(number, "the line is cut off");
            break;
        }
        const std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        // The first line is used up as the header even when it is wrong, so an entry standing
        // there is not read.
        if (number == 1) {
            if (line != kHeader) {
                damaged(number, "not the store's header");
            }
            continue;
        }
        if (line == kTrailer) {
            if (sawTrailer) {
                damaged(number, "a second end line");
            }
            sawTrailer = true;
            continue;
        }
        // There is no `continue` here: the text is marked as damaged, yet a well-formed entry
        // after the end line is still kept.
        if (sawTrailer) {
            damaged(number, "text after the end line");
        }
        const std::size_t tab1 = line.find('\t');
        // The type must be one character, so the first tab must be at index 1. In "i", tab,
        // "volume", tab, "7" the tabs are at 1 and 8, which gives the key from index 2 and the
        // value from index 9.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab1 != 1 || tab2 == std::string_view::npos) {
            damaged(number, "not a type, key and value");
            continue;
        }
        std::string key;
        std::string value;
        if (!unescape(line.substr(tab1 + 1, tab2 - tab1 - 1), key) ||
            !unescape(line.substr(tab2 + 1), value)) {
            damaged(number, "a bad escape");
            continue;
        }
        // In the cases below `continue` goes to the next line of the text, so a bad value stores
        // nothing.
        switch (line[0]) {
        case 'b':
            if (value != "true" && value != "false") {
                damaged(number, "a bad true/false value");
                continue;
            }
            out[key] = value == "true";
            break;
        case 'i': {
            int i = 0;
            if (!parseStoredInt(value, i)) {
                damaged(number, "a bad whole number");
                continue;
            }
            out[key] = i;
            break;
        }
        case 's':
            out[key] = value;
            break;
        default:
            damaged(number, "an unknown type");
            continue;
        }
    }
    if (number == 0) {
        damaged(1, "the file is empty");
    } else if (!sawTrailer) {
        damaged(number + (pos == text.size() ? 1 : 0), "the end line is missing");
    }
    if (damage) {
        *damage = first;
    }
    return first.line == 0;
}

void FileKeyValueStore::load() {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (!std::filesystem::exists(status)) {
        return; // a first run: the defaults
    }
    if (!std::filesystem::is_regular_file(status)) {
        // A folder, FIFO or device may hold what is not ours: leave it where it is.
        keepInMemory("is not a regular file; using the defaults, left in place");
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    if (in.is_open()) {
        buffer << in.rdbuf();
    }
    if (!in.is_open() || in.bad()) {
        setAside("cannot be read; using the defaults");
        return;
    }
    Damage damage;
    if (!parse(buffer.str(), values_, &damage)) {
        // parse() has already filled values_ with what it could read, so the count only picks the
        // wording.
        const std::size_t kept = values_.size();
        setAside("line " + std::to_string(damage.line) + " is damaged (" + damage.what + "); " +
                 (kept == 0 ? std::string("no setting could be read, using the defaults")
                  : kept == 1
                      ? std::string("kept the one setting that could be read")
                      : "kept the " + std::to_string(kept) + " settings that could be read"));
    }
}

void FileKeyValueStore::keepInMemory(const std::string& why) {
    inMemoryOnly_ = true;
    log::error("store: " + file_.string() + " " + why +
               "; the settings are kept in memory for this run");
}

void FileKeyValueStore::setAside(const std::string& reason) {
    // The file a link points to is the one moved: the link stays and the next write
    // recreates its file.
    const std::filesystem::path file = linkTarget(file_).value_or(file_);
    std::error_code ec;
    std::string message = "store: " + file_.string() + " " + reason;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        // The link itself is tested, not its target, so a dangling link also counts as a taken
        // name. If ".corrupt-1" is taken, ".corrupt-2" is tried next.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            continue;
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            message += " (could not move it aside: " + ec.message() + ")";
        } else {
            message += " (moved to " + aside.string() + ")";
        }
        log::error(message);
        return;
    }
    log::error(message + " (no free name to move it aside)");
}

bool FileKeyValueStore::save() {
    if (inMemoryOnly_) {
        return false; // reported once, when it was found out
    }
    const bool reported = lastSaveFailed_;
    auto fail = [&](const std::string& what) {
        if (!reported) {
            log::error("store: cannot write " + file_.string() + ": " + what);
        }
        return false;
    };

    const std::optional<std::filesystem::path> found = linkTarget(file_);
    if (!found) {
        keepInMemory("is a symbolic link that leads nowhere (a loop)");
        return false;
    }
    const std::filesystem::path& target = *found;
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // Never renamed over: a folder, FIFO or device is not ours to replace.
        keepInMemory("is not a regular file; left in place");
        return false;
    }
    // The file type bits are masked off, so 0100644 gives 0644. A new file is open to its owner
    // only.
    const mode_t mode = exists ? (old.st_mode & 07777) : mode_t{0600};
    // rename() needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced. The mode is tested as well because access() can succeed
    // for root when no write bit is set.
    if (exists && ((mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        return fail("the file is read-only; the settings are kept in memory");
    }

    // A bare file name has an empty parent path, which stands for the current folder.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return fail("cannot create the folder: " + ec.message());
    }

    // The temporary file lies beside the target because rename() cannot cross file systems.
    // mkstemp() puts the real name into tmpName, which the later calls use.
    std::string tmpName = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(tmpName.data());
    if (fd < 0) {
        return fail(errnoText());
    }
    const std::string text = serialize(values_);
    // The data is synced before the rename, so the target's name never points to text that is
    // still unwritten. The chain stops at the first failure, and its errno is saved before close()
    // can change it.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : errnoText();
    // close() comes first in the test so that the descriptor is released even after a failed
    // write.
    if (::close(fd) != 0 || !written) {
        ::unlink(tmpName.c_str());
        return fail(writeError.empty() ? errnoText() : writeError);
    }
    // Until this call succeeds the old file is untouched; every failure before it leaves the old
    // contents in place.
    if (::rename(tmpName.c_str(), target.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(tmpName.c_str());
        return fail(why);
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Failing to open or sync the folder does not fail the save, since the new contents already
    // stand under the target's name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace eng
