#pragma once

#include "engine/services/AssetArrivals.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UrlOpener.h"

namespace eng::web {

// Opens web addresses in a new tab and mail addresses in the mail program; every other
// address is refused and logged. A tab the browser blocks (a pop-up blocker) is refused.
class TabUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

// A small dialog drawn by the page over the book (it does not stop the book, as the
// desktop's message box does not); also a `messagebox` event in the trace.
class PageMessageBox final : public MessageBox {
public:
    void show(const std::string& title, const std::string& text) override;
};

// Asks the page whether the packs that hold a screen's files have arrived.
class PageArrivals final : public AssetArrivals {
public:
    bool hasArrived(std::string_view screen) override;
};

} // namespace eng::web
