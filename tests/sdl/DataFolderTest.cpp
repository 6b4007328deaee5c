// Where the desktop keeps the book's settings.
#include "engine/backends/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or clears) an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // that follows.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    // If the variable did not exist before, old_ is empty and this removes it again.
    ~EnvVar() { set(old_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, FollowsAnAbsoluteXdgDataHomeElseTheHomeFolder) {
    struct Case {
        const char* name;
        // nullopt removes the variable, which is a different case from setting it to an empty
        // text.
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", "/srv/data", "/srv/data/picturebook"},
        {"relative XDG_DATA_HOME is ignored", "data", "/home/reader/.local/share/picturebook"},
        {"empty XDG_DATA_HOME is ignored", "", "/home/reader/.local/share/picturebook"},
        {"no XDG_DATA_HOME", std::nullopt, "/home/reader/.local/share/picturebook"},
    };
    EnvVar home("HOME", "/home/reader");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored at the end of each pass, so no case sees the value of the one before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(eng::sdl::dataFolder().string(), c.expected);
    }
}

} // namespace
