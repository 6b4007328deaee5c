#include "Json.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

namespace {
const Json& nullValue() {
    static const Json value;
    return value;
}
} // namespace

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : s_(text) {}

    Json document() {
        Json v = value();
        skipSpace();
        if (i_ != s_.size()) {
            fail("trailing characters");
        }
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("json: " + what + " at " + std::to_string(i_));
    }
    void skipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) {
            ++i_;
        }
    }
    char peek() {
        skipSpace();
        if (i_ >= s_.size()) {
            fail("unexpected end");
        }
        return s_[i_];
    }
    void expect(char c) {
        if (peek() != c) {
            fail(std::string("expected '") + c + "'");
        }
        ++i_;
    }
    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) == word) {
            i_ += word.size();
            return true;
        }
        return false;
    }

    Json value() {
        Json v;
        const char c = peek();
        if (c == '{') {
            Json::Object o;
            ++i_;
            if (peek() == '}') {
                ++i_;
            } else {
                for (;;) {
                    std::string key = string();
                    expect(':');
                    o.emplace(std::move(key), value());
                    if (peek() == ',') {
                        ++i_;
                        continue;
                    }
                    expect('}');
                    break;
                }
            }
            v.value_ = std::move(o);
        } else if (c == '[') {
            Json::Array a;
            ++i_;
            if (peek() == ']') {
                ++i_;
            } else {
                for (;;) {
                    a.push_back(value());
                    if (peek() == ',') {
                        ++i_;
                        continue;
                    }
                    expect(']');
                    break;
                }
            }
            v.value_ = std::move(a);
        } else if (c == '"') {
            v.value_ = string();
        } else if (literal("true")) {
            v.value_ = true;
        } else if (literal("false")) {
            v.value_ = false;
        } else if (literal("null")) {
        } else {
            const std::string rest(s_.substr(i_, 64));
            char* end = nullptr;
            const double d = std::strtod(rest.c_str(), &end);
            if (end == rest.c_str()) {
                fail("bad value");
            }
            i_ += static_cast<std::size_t>(end - rest.c_str());
            v.value_ = d;
        }
        return v;
    }

    static void appendUtf8(std::string& out, unsigned c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    unsigned hex4() {
        if (i_ + 4 > s_.size()) {
            fail("short escape");
        }
        const std::string digits(s_.substr(i_, 4));
        i_ += 4;
        return static_cast<unsigned>(std::strtoul(digits.c_str(), nullptr, 16));
    }

    std::string string() {
        expect('"');
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) {
                fail("bad escape");
            }
            c = s_[i_++];
            switch (c) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF && s_.substr(i_, 2) == "\\u") {
                    i_ += 2;
                    const unsigned low = hex4();
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                out += c;
                break;
            }
        }
        if (i_ >= s_.size()) {
            fail("unterminated string");
        }
        ++i_;
        return out;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

Json Json::parse(std::string_view text) {
    return JsonParser(text).document();
}

bool Json::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(value_) : fallback;
}
double Json::asNumber(double fallback) const {
    return isNumber() ? std::get<double>(value_) : fallback;
}
std::string Json::asString(const std::string& fallback) const {
    return isString() ? std::get<std::string>(value_) : fallback;
}
const Json::Array& Json::asArray() const {
    static const Array empty;
    return isArray() ? std::get<Array>(value_) : empty;
}
const Json::Object& Json::asObject() const {
    static const Object empty;
    return isObject() ? std::get<Object>(value_) : empty;
}
bool Json::has(const std::string& key) const {
    return asObject().count(key) != 0;
}
const Json& Json::operator[](const std::string& key) const {
    const auto& o = asObject();
    const auto it = o.find(key);
    return it == o.end() ? nullValue() : it->second;
}
const Json& Json::operator[](std::size_t index) const {
    const auto& a = asArray();
    return index < a.size() ? a[index] : nullValue();
}

} // namespace testing_support
