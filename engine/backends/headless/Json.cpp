#include "engine/backends/headless/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng::headless {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong =
        (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

} // namespace

void Json::writeString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        switch (c) {
        case '"':
            out += "\\\"";
            ++i;
            continue;
        case '\\':
            out += "\\\\";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        default:
            break;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
            ++i;
            continue;
        }
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD"; // the replacement character for a broken byte
            ++i;
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    out += '"';
}

void Json::writeNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    const double rounded = std::round(d * 1000.0) / 1000.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", rounded);
    std::string text(buf);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    if (text == "-0") {
        text = "0";
    }
    out += text;
}

void Json::write(std::string& out) const {
    struct Writer {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t i) const { out += std::to_string(i); }
        void operator()(double d) const { writeNumber(out, d); }
        void operator()(const std::string& s) const { writeString(out, s); }
        void operator()(const Array& a) const {
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                a[i].write(out);
            }
            out += ']';
        }
        void operator()(const Object& o) const {
            out += '{';
            for (std::size_t i = 0; i < o.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                writeString(out, o[i].first);
                out += ':';
                o[i].second.write(out);
            }
            out += '}';
        }
    };
    std::visit(Writer{out}, value_);
}

namespace {

const Json& nullJson() {
    static const Json null;
    return null;
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    std::optional<Json> document() {
        auto value = parseValue(0);
        skipSpace();
        if (!value || i_ != s_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void skipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) {
            ++i_;
        }
    }
    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) {
            return false;
        }
        i_ += word.size();
        return true;
    }
    std::optional<Json> parseValue(int depth) {
        if (depth > 200) {
            return std::nullopt;
        }
        skipSpace();
        if (i_ >= s_.size()) {
            return std::nullopt;
        }
        const char c = s_[i_];
        if (c == '{') {
            return parseObject(depth);
        }
        if (c == '[') {
            return parseArray(depth);
        }
        if (c == '"') {
            std::string str;
            if (!parseString(str)) {
                return std::nullopt;
            }
            return Json(std::move(str));
        }
        if (literal("true")) {
            return Json(true);
        }
        if (literal("false")) {
            return Json(false);
        }
        if (literal("null")) {
            return Json();
        }
        return parseNumberValue();
    }
    std::optional<Json> parseNumberValue() {
        const std::size_t start = i_;
        bool integral = true;
        if (i_ < s_.size() && s_[i_] == '-') {
            ++i_;
        }
        while (i_ < s_.size() &&
               ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.' || s_[i_] == 'e' ||
                s_[i_] == 'E' || s_[i_] == '+' || s_[i_] == '-')) {
            integral = integral && s_[i_] >= '0' && s_[i_] <= '9';
            ++i_;
        }
        const std::string text(s_.substr(start, i_ - start));
        if (text.empty() || text == "-") {
            return std::nullopt;
        }
        char* end = nullptr;
        if (integral) {
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (end == text.c_str() + text.size()) {
                return Json(v);
            }
        }
        const double d = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size()) {
            return std::nullopt;
        }
        return Json(d);
    }
    bool parseHex(std::uint32_t& out) {
        if (i_ + 4 > s_.size()) {
            return false;
        }
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[i_++];
            out <<= 4;
            if (h >= '0' && h <= '9') {
                out |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                out |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                out |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    bool parseString(std::string& out) {
        ++i_; // the opening quote
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) {
                return false;
            }
            switch (s_[i_++]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!parseHex(cp)) {
                    return false;
                }
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (!literal("\\u") || !parseHex(low) || low < 0xDC00 || low > 0xDFFF) {
                        return false;
                    }
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
    std::optional<Json> parseArray(int depth) {
        ++i_;
        Json::Array items;
        skipSpace();
        if (i_ < s_.size() && s_[i_] == ']') {
            ++i_;
            return Json(std::move(items));
        }
        while (true) {
            auto item = parseValue(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
            skipSpace();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') {
                ++i_;
                return Json(std::move(items));
            }
            return std::nullopt;
        }
    }
    std::optional<Json> parseObject(int depth) {
        ++i_;
        Json::Object fields;
        skipSpace();
        if (i_ < s_.size() && s_[i_] == '}') {
            ++i_;
            return Json(std::move(fields));
        }
        while (true) {
            skipSpace();
            std::string key;
            if (i_ >= s_.size() || s_[i_] != '"' || !parseString(key)) {
                return std::nullopt;
            }
            skipSpace();
            if (i_ >= s_.size() || s_[i_] != ':') {
                return std::nullopt;
            }
            ++i_;
            auto value = parseValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            fields.emplace_back(std::move(key), std::move(*value));
            skipSpace();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') {
                ++i_;
                return Json(std::move(fields));
            }
            return std::nullopt;
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

} // namespace

std::optional<Json> Json::parse(std::string_view text) {
    return Parser(text).document();
}

bool Json::asBool() const {
    const bool* b = std::get_if<bool>(&value_);
    return b != nullptr && *b;
}

double Json::asNumber() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&value_)) {
        return *d;
    }
    return 0;
}

std::int64_t Json::asInt() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) {
        return *i;
    }
    return static_cast<std::int64_t>(asNumber());
}

const std::string& Json::asString() const {
    static const std::string empty;
    const auto* s = std::get_if<std::string>(&value_);
    return s != nullptr ? *s : empty;
}

const Json::Array& Json::items() const {
    static const Array empty;
    const auto* a = std::get_if<Array>(&value_);
    return a != nullptr ? *a : empty;
}

const Json::Object& Json::fields() const {
    static const Object empty;
    const auto* o = std::get_if<Object>(&value_);
    return o != nullptr ? *o : empty;
}

const Json& Json::operator[](std::string_view key) const {
    for (const auto& [k, v] : fields()) {
        if (k == key) {
            return v;
        }
    }
    return nullJson();
}

const Json& Json::operator[](std::size_t index) const {
    const Array& a = items();
    return index < a.size() ? a[index] : nullJson();
}

bool Json::has(std::string_view key) const {
    for (const auto& [k, v] : fields()) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

std::size_t Json::size() const {
    return isArray() ? items().size() : fields().size();
}

std::string Json::dump() const {
    std::string out;
    write(out);
    return out;
}

} // namespace eng::headless
