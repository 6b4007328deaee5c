/*
 * Runs a script through the headless driver inside the test process and hands back its exit status
 * and trace. The constructor sets up a temporary folder with a copy of the assets, and options
 * points the driver at that copy. run then writes the script there, calls runDriver and parses the
 * trace line by line into events, which of, last and findNode search. The destructor removes the
 * folder.
 */
#include "DriverFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::headless::Json;

DriverFixture::DriverFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run side by side in separate folders.
    dir = fs::temp_directory_path() /
          ("pb-driver-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x"));
    fs::remove_all(dir);
    assets = dir / "assets";
    fs::create_directories(assets / "fonts");
    fs::copy(PB_DRIVER_ASSETS, assets, fs::copy_options::recursive);
    // The null renderer only asks whether the font exists.
    std::ofstream(assets / "fonts" / "Arial.ttf") << "font";
}

DriverFixture::~DriverFixture() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

eng::headless::DriverOptions DriverFixture::options() const {
    eng::headless::DriverOptions o;
    o.assetDir = assets.string();
    return o;
}

DriverFixture::Result DriverFixture::run(const std::string& script, eng::Application& app,
                                         eng::headless::DriverOptions opts,
                                         const eng::headless::HostEntryPoints& host) {
    // opts is a copy, and any script or trace path the caller set in it is replaced.
    opts.scriptPath = (dir / "script.txt").string();
    opts.tracePath = (dir / "trace.jsonl").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the driver opens it.
    std::ofstream(opts.scriptPath) << script;
    Result result;
    result.status = eng::headless::runDriver(opts, app, eng::platform(), host);
    std::ifstream in(opts.tracePath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    result.text = text.str();
    std::istringstream lines(result.text);
    for (std::string line; std::getline(lines, line);) {
        auto event = Json::parse(line);
        EXPECT_TRUE(event.has_value()) << "not JSON: " << line;
        if (event) {
            result.events.push_back(std::move(*event));
        }
    }
    return result;
}

std::vector<Json> DriverFixture::Result::of(const std::string& ev) const {
    std::vector<Json> found;
    for (const Json& e : events) {
        if (e["ev"].asString() == ev) {
            found.push_back(e);
        }
    }
    return found;
}

const Json* DriverFixture::Result::last(const std::string& ev) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if ((*it)["ev"].asString() == ev) {
            // The pointer leads into events, so it must not be used after the Result is gone.
            return &*it;
        }
    }
    return nullptr;
}

const Json* findNode(const Json& dump, const std::string& key, const std::string& value) {
    for (const Json& node : dump["nodes"].items()) {
        if (node[key].asString() == value) {
            return &node;
        }
    }
    return nullptr;
}
