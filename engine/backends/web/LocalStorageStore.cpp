/*
 * The settings live in the inherited values_ map, and the browser holds them as one serialized
 * string under key_. The constructor loads that string once, and each save writes the whole map
 * again. Damaged text takes a longer way through keepWhatCanBeKept, which tries to copy it aside
 * before anything overwrites it. lastSaveFailed_ keeps a storage failure that has already been
 * reported from being logged again by save.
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
    // A failed parse still leaves the settings it could read in values_, which is why they are
    // counted and written back below.
    if (!FileKeyValueStore::parse(text, values_, &damage)) {
        // As the store file: every setting that can be read is kept.
        const std::size_t kept = values_.size();
        keepWhatCanBeKept(
            text, "line " + std::to_string(damage.line) + " is damaged (" + damage.what + "); " +
                      (kept == 0 ? std::string("no setting could be read, using the defaults")
                       : kept == 1
                           ? std::string("kept the one setting that could be read")
                           : "kept the " + std::to_string(kept) + " settings that could be read"));
    }
}

// Tries 1 to 999, so with "-1" taken the copy goes to "-2". A failed write ends the search, since
// another name gives no more room. The caller may remove the original only when this returns true.
bool LocalStorageStore::copyAside(const std::string& text, std::string& message) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = key_ + ".corrupt-" + std::to_string(n);
        if (pb_storage_has(aside.c_str()) != 0) {
            continue;
        }
        if (pb_storage_set(aside.c_str(), text.c_str()) == 0) {
            message += "could not keep a copy of it (the storage is full)";
            return false;
        }
        message += "moved to \"" + aside + "\"";
        return true;
    }
    message += "could not keep a copy of it (no free name)";
    return false;
}

// The copy must come first, because writing the kept settings replaces the damaged text.
void LocalStorageStore::keepWhatCanBeKept(const std::string& text, const std::string& reason) {
    std::string message = "store: local storage \"" + key_ + "\" is corrupt: " + reason + " (";
    const bool copied = copyAside(text, message);
    const std::string keptText = FileKeyValueStore::serialize(values_);
    // The kept settings replace the damaged text at once, so that the next visit has them.
    bool written = !values_.empty() && pb_storage_set(key_.c_str(), keptText.c_str()) != 0;
    // Removing the original is allowed only once a copy exists. With no setting to keep, this
    // leaves the key empty, so the next load finds nothing stored and does not report the damage
    // again.
    if (copied && !written) {
        pb_storage_remove(key_.c_str()); // the copy keeps it; its room may let them in
        written = !values_.empty() && pb_storage_set(key_.c_str(), keptText.c_str()) != 0;
    }
    if (written) {
        message += copied ? "; the kept settings are written back"
                          : "; the kept settings are written back in its place";
    } else if (!values_.empty()) {
        message += copied ? "; the kept settings could not be written back: they last for "
                            "this visit"
                          : "; nor could the kept settings be written: it is left as it is, "
                            "and they last for this visit";
        lastSaveFailed_ = true; // said here, once
    } else if (!copied) {
        message += "; it is left as it is until a setting is written";
    }
    log::error(message + ")");
}

// The flag is only read here; load and keepWhatCanBeKept set it when they have logged the failure
// themselves.
bool LocalStorageStore::save() {
    const std::string text = FileKeyValueStore::serialize(values_);
    if (pb_storage_set(key_.c_str(), text.c_str()) != 0) {
        return true;
    }
    if (!lastSaveFailed_) {
        log::error("store: cannot write local storage \"" + key_ +
                   "\" (full or switched off); the settings last for this visit only");
    }
    return false;
}

} // namespace eng::web
