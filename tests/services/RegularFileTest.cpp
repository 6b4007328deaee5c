// Assets are read only from regular files: a FIFO, device or folder in a picture's, a
// font's or a sound's place is refused at once, never waited on.
#include "engine/services/RegularFile.h"
#include "engine/services/ImageInfo.h"

#include "FifoFeeder.h"
#include "tests/support/PictureBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pb-regular-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "picture.png", std::ios::binary) << testpics::pngHeader(3, 2);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(RegularFileTest, OnlyARegularFileOrALinkToOneIsOpened) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why; // nothing: it is read
    };
    const Case cases[] = {
        {"a regular file",
         [](const fs::path& p) { fs::copy_file(p.parent_path() / "picture.png", p); }, nullptr},
        {"a link to a regular file",
         [](const fs::path& p) { fs::create_symlink("picture.png", p); }, nullptr},
        {"nothing", [](const fs::path&) {}, "missing"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device"},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }, "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / "asset";
        fs::remove_all(path);
        c.make(path);
        std::string why;
        const auto bytes = eng::readRegularFile(path.string(), 1 << 20, why);
        const auto whyNot = eng::whyNotARegularFile(path.string());
        EXPECT_EQ(bytes.has_value(), c.why == nullptr) << why;
        EXPECT_EQ(whyNot.has_value(), c.why != nullptr);
        if (c.why != nullptr) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            EXPECT_EQ(why, *whyNot);
        } else {
            EXPECT_EQ(bytes->size(), testpics::pngHeader(3, 2).size());
        }
    }
}

TEST_F(RegularFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    // The feeder writes a real picture header to whoever opens the FIFO, so a reader that
    // waited on it would go on, and find a size.
    FifoFeeder fifo(dir / "fifo.png", testpics::pngHeader(3, 2));
    ASSERT_TRUE(fifo.made());
    fs::create_symlink("fifo.png", dir / "link-to-fifo.png");
    for (const char* name : {"fifo.png", "link-to-fifo.png"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        std::string why;
        EXPECT_FALSE(eng::decodablePictureSize(path, why).has_value());
        EXPECT_EQ(why, "a FIFO, not a regular file");
        EXPECT_FALSE(eng::imageSizeOfFile(path).has_value());
        EXPECT_FALSE(eng::readRegularFile(path, 1 << 20, why).has_value());
        EXPECT_EQ(eng::whyNotARegularFile(path), "a FIFO, not a regular file");
    }
}

} // namespace
