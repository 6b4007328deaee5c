#include "engine/services/OggInfo.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string kFixtures = PB_SERVICES_FIXTURES;

TEST(OggInfo, LengthOfARealFile) {
    LogCapture log;
    EXPECT_NEAR(eng::oggDurationSeconds(kFixtures + "/half-second.ogg"), 0.5, 1e-6);
    EXPECT_TRUE(log.errors.empty());
}

TEST(OggInfo, BrokenOrMissingFilesAreZeroWithOneError) {
    const auto broken = std::filesystem::temp_directory_path() /
                        ("pb-broken-" + std::to_string(::getpid()) + ".ogg");
    std::ofstream(broken, std::ios::binary) << "OggS but not really a vorbis stream";
    // damaged-chain.ogg: a Vorbis stream whose only sound page is damaged, chained to a
    // stream cut off in its headers (libvorbisfile lost memory on it; found by fuzzing).
    for (const std::string& path :
         {broken.string(), kFixtures + "/missing.ogg", kFixtures + "/tiny-3x2.png",
          kFixtures + "/damaged-chain.ogg"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(eng::oggDurationSeconds(path), 0.0);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    std::filesystem::remove(broken);
}

} // namespace
