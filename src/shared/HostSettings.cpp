/*
 * Reads the host's addresses from a small text file over built-in defaults. load strips the
 * comment and outer spaces from a line, splits it at the first "=", finds the field for the key
 * and stores the value only if its address check passes. A line that fails is logged with its file
 * and line number, and reading goes on, so one bad line costs only its own setting. The catalogue
 * has a stricter check than the other addresses, because a page adds its own path to it.
 */
#include "shared/HostSettings.h"

#include "engine/services/Log.h"
#include "engine/services/Platform.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

std::string trimmed(const std::string& s) {
    // The character functions are undefined for negative values, so a plain char is taken as
    // unsigned first, here and below.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto begin = std::find_if(s.begin(), s.end(), notSpace);
    const auto end = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    // For a string of spaces alone the two searches cross, begin at the end and end at the start,
    // and the guard returns an empty string instead of building from a reversed range.
    return begin < end ? std::string(begin, end) : std::string();
}

// The line without a comment: "#" at its start or after a space begins one (an address
// holds no space, so a "#" inside one is kept).
std::string withoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool startsWith(const std::string& s, std::string_view prefix) {
    // The size is compared first because std::equal walks the whole prefix and would read past the
    // end of a shorter string.
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "127.0.0.1" or "localhost", with a port or without.
bool isLoopbackAuthority(std::string_view authority) {
    const auto colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (!equalsNoCase(host, "127.0.0.1") && !equalsNoCase(host, "localhost")) {
        return false;
    }
    if (colon == std::string_view::npos) {
        return true;
    }
    const std::string_view port = authority.substr(colon + 1);
    // At most five digits reach std::stoi, so it can neither throw nor overflow. "localhost:"
    // fails for its empty port, and 70000 passes here but fails the range check below.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return false;
    }
    const int number = std::stoi(std::string(port));
    return number > 0 && number <= 65535;
}

} // namespace

bool HostSettings::isAllowedAddress(const std::string& url) {
    const bool schemeOk =
        startsWith(url, "https://") || startsWith(url, "http://") || startsWith(url, "mailto:");
    // Refuses spaces and control characters anywhere in the address; bytes above 0x7F pass.
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7F;
    });
    return schemeOk && printable;
}

bool HostSettings::isAllowedCatalogueHost(const std::string& url) {
    constexpr std::string_view secure = "https://";
    constexpr std::string_view plain = "http://";
    const bool isSecure = startsWith(url, secure);
    if ((!isSecure && !startsWith(url, plain)) || !isAllowedAddress(url)) {
        return false;
    }
    const std::string_view authority =
        std::string_view(url).substr(isSecure ? secure.size() : plain.size());
    // Only the authority: the page's path and query are the screen's own.
    if (authority.empty() || authority.find_first_of("/?#@\\") != std::string_view::npos) {
        return false;
    }
    // Plain http only for a server on this machine (a catalogue served for trying out).
    return isSecure || isLoopbackAuthority(authority);
}

std::string HostSettings::defaultPath() {
    const std::string& root = eng::platform().assetRoot;
    // With no asset root the name is relative, so the file is looked for in the working directory.
    return root.empty() ? "host.ini" : root + "/host.ini";
}

HostSettings HostSettings::load(const std::string& path) {
    HostSettings settings;
    std::ifstream in(path);
    if (!in) {
        return settings;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a log message matches the file as an
        // editor shows it.
        ++number;
        line = trimmed(withoutComment(line));
        if (line.empty()) {
            continue;
        }
        // Only the first "=" splits the line, so a value may hold more of them, as the query of a
        // mail address does.
        const auto eq = line.find('=');
        const std::string where = path + ":" + std::to_string(number);
        if (eq == std::string::npos) {
            eng::log::error("host settings: no '=' in " + where);
            continue;
        }
        const std::string key = trimmed(line.substr(0, eq));
        const std::string value = trimmed(line.substr(eq + 1));
        // Keys must match exactly, in lower case. When a key is repeated, the last accepted value
        // wins.
        std::string* target = key == "rate"        ? &settings.rate
                              : key == "more"      ? &settings.more
                              : key == "mail"      ? &settings.mail
                              : key == "sticker"   ? &settings.sticker
                              : key == "catalogue" ? &settings.catalogue
                                                   : nullptr;
        // An empty value has no scheme and is refused, so it cannot clear a default. For an
        // unknown key the result goes unused, as the missing target is tested first.
        const bool allowed =
            target == &settings.catalogue ? isAllowedCatalogueHost(value) : isAllowedAddress(value);
        if (!target) {
            eng::log::error("host settings: unknown key " + eng::log::quoted(key) + " in " + where);
        } else if (!allowed) {
            eng::log::error("host settings: refused address for " + eng::log::quoted(key) + " in " +
                            where);
        } else {
            *target = value;
        }
    }
    return settings;
}
