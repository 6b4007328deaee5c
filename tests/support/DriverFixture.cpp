/*
 * Gives each test a private scratch folder of demo assets, runs a script against it in this
 * process and turns the printed trace into searchable events. The constructor fills the folder,
 * options() points the driver at it, and run() parses the output line by line into a Result.
 * Lookups then work on that Result or on a single dump event taken from it.
 */
#include "DriverFixture.h"

#include "Scenario.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::headless::Json;

DriverFixture::DriverFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side apart; outside a running test there
    // is no test info, so the name ends in "x".
    dir = fs::temp_directory_path() /
          ("pb-driver-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "x"));
    fs::remove_all(dir);
    assets = dir / "assets";
    fs::create_directories(assets / "fonts");
    // The copy has no overwrite option and would throw on a file already there, so the font is
    // written after it.
    fs::copy(PB_DRIVER_ASSETS, assets, fs::copy_options::recursive);
    // The null renderer only asks whether the font exists.
    std::ofstream(assets / "fonts" / "Arial.ttf") << "font";
}

DriverFixture::~DriverFixture() {
    // With an error code, a failed cleanup is ignored instead of throwing out of the destructor.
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
    const testing_support::DriverRun run = testing_support::runInProcess(script, app, opts, host);
    Result result;
    result.status = run.status;
    result.text = run.text;
    // Read with the driver's own JSON type, whose objects keep their order.
    std::istringstream lines(result.text);
    for (std::string line; std::getline(lines, line);) {
        auto event = Json::parse(line);
        // A line that doesn't parse fails the test but doesn't stop the reading; it is left out,
        // so events can be shorter than the text.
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

// Searches from the end and returns a pointer into events, so the Result must outlive it; of()
// hands out copies instead.
const Json* DriverFixture::Result::last(const std::string& ev) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if ((*it)["ev"].asString() == ev) {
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
