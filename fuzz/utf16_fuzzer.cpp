// The host strings' conversions (src/app/Utf16), both ways: the input is read once as
// UTF-8 bytes and once as UTF-16 code units. What must hold: the output is always well
// formed (no unpaired surrogate, no invalid UTF-8); well-formed input comes back
// unchanged from a round trip; malformed input is replaced (U+FFFD), never dropped, so a
// second round trip changes nothing; the output's size is bounded by the input's.
#include "FuzzSupport.h"

#include "app/Utf16.h"

#include <string>

namespace {

bool isHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The units with every unpaired surrogate replaced by U+FFFD.
std::u16string repaired(std::u16string_view w) {
    std::u16string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (isHigh(w[i]) && i + 1 < w.size() && isLow(w[i + 1])) {
            out += w[i];
            out += w[++i];
        } else if (isHigh(w[i]) || isLow(w[i])) {
            out += u'\uFFFD';
        } else {
            out += w[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }

    // UTF-8 to UTF-16 and back.
    fuzz::HeapMeter::start();
    const std::u16string wide = utf8ToUtf16(bytes);
    FUZZ_CHECK(fuzz::HeapMeter::peak() <= 2 * sizeof(char16_t) * size + 64);
    FUZZ_CHECK(wide.size() <= size);
    FUZZ_CHECK(repaired(wide) == wide);
    const std::string narrow = utf16ToUtf8(wide);
    FUZZ_CHECK(fuzz::validUtf8(narrow));
    if (fuzz::validUtf8(bytes)) {
        FUZZ_CHECK(narrow == bytes);
    } else {
        FUZZ_CHECK(narrow.find("\xEF\xBF\xBD") != std::string::npos);
    }
    FUZZ_CHECK(utf8ToUtf16(narrow) == wide);

    // UTF-16 to UTF-8 and back.
    fuzz::HeapMeter::start();
    const std::string text = utf16ToUtf8(units);
    FUZZ_CHECK(fuzz::HeapMeter::peak() <= 8 * units.size() + 64);
    FUZZ_CHECK(text.size() <= 3 * units.size());
    FUZZ_CHECK(fuzz::validUtf8(text));
    FUZZ_CHECK(utf8ToUtf16(text) == repaired(units));
    return 0;
}
