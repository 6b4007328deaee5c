/*
 * Reads the whole store once, in the constructor, and from then on writes it back as a whole in
 * save(). load() tells three cases apart: storage that cannot be used, no value yet, and a text to
 * parse into values_. A damaged text goes to setAside(), while whatever was parsed from it stays
 * in values_.
 */
#include "engine/backends/web/LocalStorageStore.h"

#include "engine/backends/web/BrowserCalls.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/services/Log.h"

#include <cstdlib>

namespace eng::web {
LocalStorageStore::LocalStorageStore(std::string key) : key_(std::move(key)) {
    load();
}

void LocalStorageStore::load() {
    int status = 0;
    char* raw = pb_storage_get(key_.c_str(), &status);
    if (status < 0) {
        log::error("store: this browser does not let the page keep settings (local storage "
                   "cannot be used); using the defaults for this visit");
        lastSaveFailed_ = true; // one error, not one per write
        return;
    }
    if (raw == nullptr) {
        return; // a first visit: the defaults
    }
    const std::string text(raw);
    std::free(raw);
    FileKeyValueStore::Damage damage;
    if (!FileKeyValueStore::parse(text, values_, &damage)) {
        // As the store file: every setting that can be read is kept.
        const std::size_t kept = values_.size();
        setAside(text,
                 "line " + std::to_string(damage.line) + " is damaged (" + damage.what + "); " +
                     (kept == 0 ? std::string("no setting could be read, using the defaults")
                      : kept == 1
                          ? std::string("kept the one setting that could be read")
                          : "kept the " + std::to_string(kept) + " settings that could be read"));
    }
}

// With the key "store" and "store.corrupt-1" already taken, the copy goes to "store.corrupt-2".
// One write is tried, at the first free name; the damaged value is then removed whether or not the
// copy succeeded, so the key stays empty until the next save().
void LocalStorageStore::setAside(const std::string& text, const std::string& reason) {
    std::string message = "store: local storage \"" + key_ + "\" is corrupt: " + reason;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = key_ + ".corrupt-" + std::to_string(n);
        if (pb_storage_has(aside.c_str()) != 0) {
            continue;
        }
        if (pb_storage_set(aside.c_str(), text.c_str()) != 0) {
            message += " (moved to \"" + aside + "\")";
        } else {
            message += " (could not keep a copy of it)";
        }
        pb_storage_remove(key_.c_str());
        log::error(message);
        return;
    }
    pb_storage_remove(key_.c_str());
    log::error(message + " (no free name to move it aside)");
}

bool LocalStorageStore::save() {
    const std::string text = FileKeyValueStore::serialize(values_);
    if (pb_storage_set(key_.c_str(), text.c_str()) != 0) {
        return true;
    }
    // load() raises this flag when storage is unusable, so the first failed write after it adds no
    // second error.
    if (!lastSaveFailed_) {
        log::error("store: cannot write local storage \"" + key_ +
                   "\" (full or switched off); the settings last for this visit only");
    }
    return false;
}

} // namespace eng::web
