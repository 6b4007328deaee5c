// The store file's loader (engine/services/FileKeyValueStore): any bytes as the store
// file. What must hold: a whole file is loaded without an error; a damaged one gives
// every entry that can be read, one logged error, its bytes are kept aside and what could
// be read is written back as the store at once; the entries
// loaded, written back by the store and read again, are the same entries; and so is an
// entry whose key and text are any bytes at all.
#include "FuzzSupport.h"

#include "engine/services/FileKeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path path = [] {
        // In memory when the machine has a memory file system (every write is synced).
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
        std::string pattern =
            (base ? fs::path(base) : fs::temp_directory_path()).string() + "/pb-fuzz-store-XXXXXX";
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        const fs::path made = pattern;
        std::atexit([] { fs::remove_all(folder()); });
        return made;
    }();
    return path;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void clearFolder() {
    for (const auto& entry : fs::directory_iterator(folder())) {
        fs::remove_all(entry.path());
    }
}

std::size_t lineCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder() / "store.txt";
    clearFolder();
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        FUZZ_CHECK(out.good() || bytes.empty());
    }

    fuzz::LogCatch log;
    std::map<std::string, eng::StoreValue> readable;
    const bool whole = eng::FileKeyValueStore::parse(bytes, readable);

    fuzz::HeapMeter::start();
    eng::FileKeyValueStore store(file);
    const std::size_t heap = fuzz::HeapMeter::peak();
    // Reading holds the text a few times over and the entries beside it.
    FUZZ_CHECK(heap <= 16 * size + 64 * 1024);
    FUZZ_CHECK(store.values().size() <= lineCount(bytes));

    // Every entry that can be read is kept, a damaged file or not.
    FUZZ_CHECK(store.values() == readable);
    FUZZ_CHECK(log.errors == (whole ? 0u : 1u));
    if (whole) {
        // Taken as it is: the file stays; a header, entries and the closing line.
        FUZZ_CHECK(readFile(file) == bytes);
        FUZZ_CHECK(store.values().size() + 2 <= lineCount(bytes));
    } else {
        // The refused file is kept, under its own name or beside it.
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(folder())) {
            kept = kept || readFile(entry.path()) == bytes;
        }
        FUZZ_CHECK(kept);
        // What could be read is the new store at once.
        if (!readable.empty()) {
            std::map<std::string, eng::StoreValue> written;
            FUZZ_CHECK(eng::FileKeyValueStore::parse(readFile(file), written));
            FUZZ_CHECK(written == readable);
        }
    }

    // What was loaded, with one more entry whose key and text are cut from the input,
    // survives the store's own writing and reading.
    const std::size_t half = size / 2;
    const std::string key = bytes.substr(0, half);
    const std::string text = bytes.substr(half);
    std::map<std::string, eng::StoreValue> expected = store.values();
    expected[key] = text;
    log.errors = 0;
    store.put(key, text);
    FUZZ_CHECK(log.errors == 0);
    FUZZ_CHECK(store.values() == expected);
    const eng::FileKeyValueStore reread(file);
    FUZZ_CHECK(log.errors == 0);
    FUZZ_CHECK(reread.values() == expected);
    // No temporary file is left behind by the write.
    for (const auto& entry : fs::directory_iterator(folder())) {
        FUZZ_CHECK(entry.path().filename().string().find(".tmp-") == std::string::npos);
    }
    return 0;
}
