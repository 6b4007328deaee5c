// The OGG length reader (engine/services/OggInfo, on libogg and libvorbis): any bytes as
// a sound file. What must hold: the length is a finite number, never negative; a file
// that gives no length gives one logged error, a file that gives one gives none; every
// file is closed again (no leak, no file handle left open); the memory it takes is
// bounded. libogg and libvorbis are the system's, not instrumented for coverage: the
// sanitizers still see their heap, and a crash in them is a crash of the target.
#include "FuzzSupport.h"

#include "engine/services/OggInfo.h"

#include <cmath>
#include <filesystem>

namespace {

std::size_t openFiles() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++n;
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.set(data, size);
    const std::size_t filesBefore = openFiles();

    fuzz::LogCatch log;
    fuzz::HeapMeter::start();
    const double seconds = eng::oggDurationSeconds(file.path());
    const std::size_t heap = fuzz::HeapMeter::peak();
    // The decoder's set-up takes its tables whatever the input; beyond that, the input.
    FUZZ_CHECK(heap <= 64 * size + 4 * 1024 * 1024);

    FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0);
    if (seconds > 0) {
        FUZZ_CHECK(log.errors == 0);
    } else {
        FUZZ_CHECK(log.errors <= 1);
    }
    FUZZ_CHECK(openFiles() == filesBefore);
    return 0;
}
