#pragma once

#include <string>

// The addresses the desktop host opens for rating, the maker's catalogue and mail, the
// sticker set's page in the sticker shop that the parents' page links to, and the host
// of the maker's app catalogue that the more-apps page shows.
// Read from a small "key = value" file; what the file lacks keeps its default.
struct HostSettings {
    std::string rate = "https://kavroworks.example/apps/adam-dan-hawa/review";
    std::string more = "https://kavroworks.example/apps";
    std::string mail = "mailto:support@kavroworks.example?subject=Adam%20dan%20Hawa";
    std::string sticker = "https://kavroworks.example/stickers/lulo";
    // Scheme and host only ("https://apps.example"); the page adds its own path.
    std::string catalogue = "https://apps.kavroworks.example";

    // "#" at a line's start or after a space begins a comment, to the line's end.
    // A missing file gives the defaults; a bad line or an address with a scheme other
    // than http, https or mailto is logged and skipped. The catalogue host must be an
    // https address of a host alone ("https://apps.example", a port may follow), or
    // plain http on the loopback address ("http://127.0.0.1:8765", "http://localhost:8765")
    // for a catalogue served on this machine.
    [[nodiscard]] static HostSettings load(const std::string& path);
    // "host.ini" in the asset folder.
    static std::string defaultPath();
    static bool isAllowedAddress(const std::string& url);
    static bool isAllowedCatalogueHost(const std::string& url);
};
