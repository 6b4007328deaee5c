// Where the desktop keeps the book's settings.
#include "engine/backends/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets (or clears) an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied into a string before set() runs, because the pointer from getenv may
    // stop being valid once the environment changes. A variable that was not set leaves old_
    // without a value, and the destructor then unsets it again instead of leaving it empty.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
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

    // The pointer is kept, not the text, so the name must outlive this object; the callers here
    // pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, FollowsAnAbsoluteXdgDataHomeElseTheHomeFolder) {
    struct Case {
        const char* name;
        // No value means the variable is unset, while "" means it is set but empty; the table has
        // a row for both.
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", "/srv/data", "/srv/data/picturebook"},
        {"relative XDG_DATA_HOME is ignored", "data", "/home/reader/.local/share/picturebook"},
        {"empty XDG_DATA_HOME is ignored", "", "/home/reader/.local/share/picturebook"},
        {"no XDG_DATA_HOME", std::nullopt, "/home/reader/.local/share/picturebook"},
    };
    // HOME stays fixed for the whole loop, while XDG_DATA_HOME is set anew in each pass and put
    // back at the end of it, so no row sees the value of the row before.
    EnvVar home("HOME", "/home/reader");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(eng::sdl::dataFolder("picturebook"), std::filesystem::path(c.expected));
    }
}

// With no home, never a shared and predictable place: a folder of this user's alone, or
// nothing (the settings then stay in memory).
TEST(DataFolder, WithoutAHomeOnlyAPrivateFolderIsUsed) {
    // The process id keeps test runs going on at the same time out of each other's folders, and
    // the removal below clears what an earlier process with the same id may have left.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("pb-datafolder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // This is the target of the link case. It lies beside run and tmp, so the clearing before each
    // case does not remove it.
    std::filesystem::create_directories(root / "elsewhere");
    // The fallback folder carries the effective user id: user 1000 gets "picturebook-1000".
    const std::string own = "picturebook-" + std::to_string(::geteuid());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& runtime, const std::filesystem::path& temp)>
            make;
        std::optional<std::string> expected; // under root
    };
    // The mode is set with a separate chmod because the umask limits what create_directories
    // gives. It applies to the last folder of the path, so for temp / own the temporary folder
    // itself keeps its default mode.
    const auto folder = [](const std::filesystem::path& p, mode_t mode) {
        std::filesystem::create_directories(p);
        ::chmod(p.c_str(), mode);
    };
    const Case cases[] = {
        {"the user's runtime folder",
         [&](const auto& runtime, const auto& temp) { folder(runtime, 0700), folder(temp, 0777); },
         "run/picturebook"},
        {"a runtime folder others may enter: a private folder made in the temporary one",
         [&](const auto& runtime, const auto& temp) { folder(runtime, 0755), folder(temp, 0777); },
         "tmp/" + own},
        {"no runtime folder", [&](const auto&, const auto& temp) { folder(temp, 0777); },
         "tmp/" + own},
        {"a private folder made before is used again",
         [&](const auto&, const auto& temp) { folder(temp / own, 0700); }, "tmp/" + own},
        {"the folder's name taken by a folder others may enter",
         [&](const auto&, const auto& temp) { folder(temp / own, 0777); }, std::nullopt},
        {"the folder's name taken by a link",
         [&](const auto&, const auto& temp) {
             folder(temp, 0777);
             // The link leads to a real folder, so a check that follows links would find a
             // directory here; the expected refusal has to come from looking at the link itself.
             std::filesystem::create_directory_symlink(temp.parent_path() / "elsewhere",
                                                       temp / own);
         },
         std::nullopt},
        {"the folder's name taken by a file",
         [&](const auto&, const auto& temp) {
             folder(temp, 0777);
             // The stream is a temporary, closed at the end of the statement, so the file is
             // complete before dataFolder looks at it.
             std::ofstream(temp / own) << "x";
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "run");
        std::filesystem::remove_all(root / "tmp");
        // Both folders are absent at this point, so a case that does not make the runtime folder
        // tests a path that does not exist.
        c.make(root / "run", root / "tmp");
        eng::sdl::DataFolderPlaces places;
        places.runtimeDir = (root / "run").string();
        places.temp = root / "tmp";
        const auto found = eng::sdl::dataFolder("picturebook", places);
        EXPECT_EQ(found, c.expected ? std::optional(root / *c.expected) : std::nullopt);
        if (found && c.expected->starts_with("tmp/")) {
            // The mask covers the set-id and sticky bits too, so the folder must have mode 0700
            // exactly.
            EXPECT_EQ(std::filesystem::status(*found).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_all);
        }
    }
    std::filesystem::remove_all(root);
}

// The folder is named by the program; a name that is not one plain folder gives none.
TEST(DataFolder, IsNamedByTheProgram) {
    struct Case {
        std::string name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"picturebook", "/srv/data/picturebook"},
        {"another-book", "/srv/data/another-book"},
        {"", std::nullopt},
        {"..", std::nullopt},
        {"../elsewhere", std::nullopt},
        {"a/b", std::nullopt},
    };
    // The data folder is the same for every row, so a row without a result is refused for its name
    // alone.
    eng::sdl::DataFolderPlaces places;
    places.xdgDataHome = "/srv/data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::sdl::dataFolder(c.name, places),
                  c.expected ? std::optional<std::filesystem::path>(*c.expected) : std::nullopt);
    }
}

} // namespace
