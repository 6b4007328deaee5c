// host.ini (src/shared/HostSettings): any bytes as the file. What must hold: every address
// read is its default or one the checks allow (never a scheme other than http, https or
// mailto, never a space or control byte; the catalogue a host alone, over plain http only
// this machine's); a line is refused with at most one error; and the settings written
// back as a file read the same.
#include "FuzzSupport.h"

#include "shared/HostSettings.h"

#include <cctype>
#include <string>

namespace {

std::size_t lineCount(const std::uint8_t* data, std::size_t size) {
    std::size_t n = size > 0 && data[size - 1] != '\n' ? 1 : 0;
    for (std::size_t i = 0; i < size; ++i) {
        n += data[i] == '\n' ? 1 : 0;
    }
    return n;
}

bool same(const HostSettings& a, const HostSettings& b) {
    return a.rate == b.rate && a.more == b.more && a.mail == b.mail && a.sticker == b.sticker &&
           a.catalogue == b.catalogue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    file.set(data, size);

    fuzz::LogCatch log;
    fuzz::HeapMeter::start();
    const HostSettings settings = HostSettings::load(file.path());
    const std::size_t heap = fuzz::HeapMeter::peak();
    FUZZ_CHECK(heap <= 16 * size + 64 * 1024);
    FUZZ_CHECK(log.errors <= lineCount(data, size));

    const HostSettings defaults;
    for (const auto& [value, fallback] :
         {std::pair{&settings.rate, &defaults.rate}, std::pair{&settings.more, &defaults.more},
          std::pair{&settings.mail, &defaults.mail},
          std::pair{&settings.sticker, &defaults.sticker}}) {
        FUZZ_CHECK(*value == *fallback || HostSettings::isAllowedAddress(*value));
    }
    FUZZ_CHECK(settings.catalogue == defaults.catalogue ||
               HostSettings::isAllowedCatalogueHost(settings.catalogue));
    for (const std::string* value :
         {&settings.rate, &settings.more, &settings.mail, &settings.sticker, &settings.catalogue}) {
        for (char c : *value) {
            const auto u = static_cast<unsigned char>(c);
            FUZZ_CHECK(u > 0x20 && u != 0x7F);
        }
        FUZZ_CHECK(value->size() <= size || value->size() <= 128);
    }
    // The catalogue is a host alone; over plain http only this machine's.
    const std::string& catalogue = settings.catalogue;
    const std::size_t schemeEnd = catalogue.find("://");
    FUZZ_CHECK(schemeEnd != std::string::npos);
    const std::string authority = catalogue.substr(schemeEnd + 3);
    FUZZ_CHECK(!authority.empty() && authority.find_first_of("/?#@\\") == std::string::npos);
    if (schemeEnd == 4) {
        std::string host = authority.substr(0, authority.find(':'));
        for (char& c : host) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        FUZZ_CHECK(host == "127.0.0.1" || host == "localhost");
    }

    // Written back as a file, the settings read the same, with no error.
    const std::string text = "rate = " + settings.rate + "\nmore = " + settings.more +
                             "\nmail = " + settings.mail + "\nsticker = " + settings.sticker +
                             "\ncatalogue = " + settings.catalogue + "\n";
    file.set(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    log.errors = 0;
    const HostSettings again = HostSettings::load(file.path());
    FUZZ_CHECK(log.errors == 0);
    FUZZ_CHECK(same(again, settings));
    return 0;
}
