/*
 * Keeps a map of settings in one text file, read on construction and replaced whole by each
 * successful save. Loading runs the text through parse(), which skips damaged lines and puts the
 * rest in values_; a damaged file is moved aside if possible and the surviving entries are saved
 * again at once. Saving resolves links, checks the target, writes serialize()'s text to a
 * temporary file beside it and renames that over the target. Once inMemoryOnly_ is set, no later
 * save touches the disk.
 */
#include "engine/services/FileKeyValueStore.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace eng {
namespace {

constexpr std::string_view kHeader = "picturebook-store 1";
constexpr std::string_view kTrailer = "end";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// mkstemp's six letters after a temporary file's "<name>.tmp-".
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;

// Leaves no raw tab or line break in the result, so those that serialize() adds are the only
// separators. The backslash is doubled so that unescape() can tell a real backslash followed by t
// from an escaped tab.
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

// Reverses escape(), reading a backslash and the character after it as a pair. A backslash at the
// very end or before an unknown letter returns false, and out then holds only the part read so
// far.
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

std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write() may take only part of the data, so each round goes on from done: if 4096 of
        // 10000 bytes are taken, the next call offers the remaining 5904.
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
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            return path;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            return path;
        }
        // A relative link counts from the folder of the link itself, not from the working
        // directory: /a/s.txt pointing to ../b/s.txt gives /a/../b/s.txt.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

// The start of the temporary files' names beside `target`: "<name>.tmp-", the name cut
// (at a character's start) so that the whole name fits the folder's longest.
std::string temporaryPrefix(const std::filesystem::path& folder,
                            const std::filesystem::path& target) {
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) {
        longest = 255;
    }
    std::string name = target.filename().string();
    const std::size_t extra = kTemporaryMark.size() + kTemporaryLetters;
    std::size_t room =
        static_cast<std::size_t>(longest) > extra ? static_cast<std::size_t>(longest) - extra : 1;
    if (name.size() > room) {
        // With a longest name of 255, room starts at 255 - 11 = 244. name[room] is the first byte
        // to be dropped; while it is a UTF-8 continuation byte (10xxxxxx), the cut would split a
        // character, so it moves back.
        while (room > 1 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80) {
            --room;
        }
        name.resize(room);
    }
    return name + std::string(kTemporaryMark);
}

bool isTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTemporaryLetters || !name.starts_with(prefix)) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes what saves killed before their rename left in `folder`: files named as this
// store's temporaries, regular, this user's, and locked by no save still running.
void removeLeftovers(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name, prefix)) {
            continue;
        }
        // O_NOFOLLOW makes open() fail on a symbolic link, and O_NONBLOCK keeps a FIFO with a
        // matching name from holding up the save until a writer appears.
        const int fd =
            ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            continue; // a link, or gone
        }
        struct stat st {};
        // A save that is still writing holds the lock from makeLockedTemporary(), so the
        // non-blocking flock() fails and its file stays. A save that has only just created the
        // file waits for the lock taken here and then finds the file unlinked.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(it->path().c_str());
        }
        ::close(fd);
    }
}

// A new temporary file from `pattern` (mkstemp's), locked for as long as it is open so
// that another save does not take it for a leftover; -1 when none can be made.
int makeLockedTemporary(std::string& pattern) {
    const std::string original = pattern;
    for (int attempt = 0; attempt < 3; ++attempt) {
        pattern = original;
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            return -1;
        }
        ::flock(fd, LOCK_EX);
        struct stat st {};
        // A link count of 0 means the file was unlinked before the lock was obtained. Its name is
        // gone, so the later rename would fail; another file is made instead.
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            return fd;
        }
        ::close(fd); // taken away as a leftover between its making and its lock
    }
    // No call has failed at this point, so errno is set by hand for the message that save() builds
    // from it.
    errno = EAGAIN;
    return -1;
}

} // namespace

FileKeyValueStore::FileKeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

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

// Goes on after a damaged line so that one bad entry does not cost the others; out keeps what was
// readable even when the result is false. If a key occurs twice, the later readable line wins.
bool FileKeyValueStore::parse(const std::string& text, std::map<std::string, StoreValue>& out,
                              Damage* damage) {
    out.clear();
    Damage first;
    auto damaged = [&first](int line, const char* what) {
        if (first.line == 0) {
            first = {line, what};
        }
    };
    // A byte-order mark that an editor put before the header is no damage.
    std::size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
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
        if (sawTrailer) {
            damaged(number, "text after the end line");
        }
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // The type must be one character, so the first tab is at index 1 and line[0] is valid
        // below. With type i, key volume and value 7, the tabs are at 1 and 8, and the key is the
        // 8 - 1 - 1 = 6 characters from index 2.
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
        // A continue in here moves on to the next line of the file, so a refused value stores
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
    // An empty file passes this test, since inserting nothing sets failbit on buffer and not on
    // in; parse() then reports it as empty.
    if (!in.is_open() || in.bad()) {
        std::string message = "store: " + file_.string() + " cannot be read; using the defaults";
        setAside(message);
        log::error(message);
        return;
    }
    Damage damage;
    if (!parse(buffer.str(), values_, &damage)) {
        const std::size_t kept = values_.size();
        const std::string what =
            kept == 0   ? std::string("no setting could be read, using the defaults")
            : kept == 1 ? std::string("kept the one setting that could be read")
                        : "kept the " + std::to_string(kept) + " settings that could be read";
        std::string message = "store: " + file_.string() + " line " + std::to_string(damage.line) +
                              " is damaged (" + damage.what + "); " + what;
        // What could be read becomes the new store at once, so that the next run has it
        // too; the damaged file stays beside it.
        if (setAside(message) && kept > 0) {
            // save() reads this flag on entry and its fail() stays silent when it is set, so the
            // outcome goes into the one message below. The next line replaces it with the real
            // result.
            lastSaveFailed_ = true; // a failure is said here, once
            lastSaveFailed_ = !save();
            message += lastSaveFailed_ ? "; they could not be written back, so they last for "
                                         "this run only"
                                       : "; written back as a new store";
        }
        log::error(message);
    }
}

void FileKeyValueStore::keepInMemory(const std::string& why) {
    inMemoryOnly_ = true;
    log::error("store: " + file_.string() + " " + why +
               "; the settings are kept in memory for this run");
}

bool FileKeyValueStore::setAside(std::string& message) {
    // The file a link points to is the one moved: the link stays and the next write
    // recreates its file.
    const std::filesystem::path file = linkTarget(file_).value_or(file_);
    std::error_code ec;
    // Takes the first free number from 1 to 999, so earlier damaged files are not overwritten.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            continue;
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            message += " (could not move it aside: " + ec.message() + ")";
            return false;
        }
        message += " (moved to " + aside.string() + ")";
        return true;
    }
    message += " (no free name to move it aside)";
    return false;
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
    // mkstemp() creates files as 0600, so an existing file's bits, such as 0644, are noted here
    // and put on the temporary file before it takes the old one's place.
    const mode_t mode = exists ? (old.st_mode & 07777) : mode_t{0600};
    // A rename needs write permission on the folder only and would replace a read-only file. The
    // mode is tested besides access(), which lets root write whatever the bits: 0444 & 0222 is 0.
    if (exists && ((mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        return fail("the file is read-only; the settings are kept in memory");
    }

    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return fail("cannot create the folder: " + ec.message());
    }

    const std::string prefix = temporaryPrefix(folder, target);
    // The temporary file lies in the target's own folder because rename() cannot move a file
    // between file systems. mkstemp() needs the six X's at the end and replaces them in tmpName.
    std::string tmpName = (folder / (prefix + std::string(kTemporaryLetters, 'X'))).string();
    const int fd = makeLockedTemporary(tmpName);
    if (fd < 0) {
        return fail(errnoText());
    }
    const std::string text = serialize(values_);
    // The data is synced before the rename; otherwise a crash could leave the file's name on
    // contents that had not reached the disk. The chain stops at the first failure, so errno still
    // belongs to it.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : errnoText();
    // close() runs in either case, and its failure counts too, as some file systems report a write
    // error only then.
    if (::close(fd) != 0 || !written) {
        ::unlink(tmpName.c_str());
        return fail(writeError.empty() ? errnoText() : writeError);
    }
    if (::rename(tmpName.c_str(), target.c_str()) != 0) {
        const std::string why = errnoText();
        ::unlink(tmpName.c_str());
        return fail(why);
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // Runs after the rename, when this save's own temporary name is gone from the folder, and once
    // per object, since it lists the whole folder.
    if (!leftoversRemoved_) {
        removeLeftovers(folder, prefix);
        leftoversRemoved_ = true;
    }
    return true;
}

} // namespace eng
