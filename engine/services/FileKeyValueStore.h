#pragma once

#include "engine/services/MapKeyValueStore.h"

#include <filesystem>
#include <map>
#include <string>

namespace eng {

// The key-value store kept in one text file. Every write replaces the file atomically
// (a temporary file in the same folder, flushed and synced, then renamed over it), so
// a crash leaves either the old or the new contents; the file keeps its permission bits.
// A symbolic link is followed: the file it points to is the one written, beside itself.
// Only a regular file is ever replaced: a folder, FIFO or device in its place is left
// as it is, with one logged error, and the settings live in memory for the run; so they
// do in a read-only file, which is left unwritten. A file with damaged lines yields
// every entry that can still be read and one logged error naming the first bad line; it
// is moved aside as "<file>.corrupt-N" and what could be read is written back at once as
// the new store. A byte-order mark before the header is skipped.
//
// The temporary file of a save is "<file>.tmp-XXXXXX" (the name cut to fit the folder's
// longest), locked while it is written; the first save of a run removes the ones that
// saves killed before their rename left behind, and nothing else.
//
// File format: a header line, one line per entry "<type>\t<key>\t<value>" with type
// b (bool, "true"/"false"), i (decimal int) or s (string), and a closing "end" line.
// Keys and strings escape backslash, tab, newline and carriage return as \\ \t \n \r.
class FileKeyValueStore final : public MapKeyValueStore {
public:
    explicit FileKeyValueStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // The first line of a text that cannot be read as part of a store (1 the first).
    struct Damage {
        int line = 0;
        std::string what;
    };

    // The file's text for a set of values, and the values of a file's text: every entry
    // that can be read, and false when any line is damaged (the first one in `damage`).
    static std::string serialize(const std::map<std::string, StoreValue>& values);
    [[nodiscard]] static bool parse(const std::string& text, std::map<std::string, StoreValue>& out,
                                    Damage* damage = nullptr);

private:
    void load();
    [[nodiscard]] bool save() override;
    // Moves the unreadable file aside as "<file>.corrupt-N"; says where, or why not, at
    // the end of `message`.
    bool setAside(std::string& message);
    // Keeps the settings in memory for the rest of the run, with this one error.
    void keepInMemory(const std::string& why);

    std::filesystem::path file_;
    bool inMemoryOnly_ = false;
    bool leftoversRemoved_ = false;
};

} // namespace eng
