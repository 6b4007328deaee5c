#pragma once

#include "engine/backends/headless/Driver.h"
#include "engine/backends/headless/Json.h"

#include <filesystem>
#include <string>
#include <vector>

// Runs scripts through the driver in this process and reads the trace back.
class DriverFixture {
public:
    DriverFixture();
    ~DriverFixture();
    DriverFixture(const DriverFixture&) = delete;
    DriverFixture& operator=(const DriverFixture&) = delete;

    struct Result {
        int status = -1;
        std::string text;                        // the trace as written
        std::vector<eng::headless::Json> events; // one per line
        std::vector<eng::headless::Json> of(const std::string& ev) const;
        const eng::headless::Json* last(const std::string& ev) const;
    };

    // Options default to this fixture's demo asset folder.
    eng::headless::DriverOptions options() const;
    Result run(const std::string& script, eng::Application& app, eng::headless::DriverOptions opts,
               const eng::headless::HostEntryPoints& host = {});
    Result run(const std::string& script, eng::Application& app) {
        return run(script, app, options());
    }

    std::filesystem::path dir;    // scratch folder of this fixture
    std::filesystem::path assets; // the demo's pictures and sounds, and a font file
};

// The first node of a dump whose field `key` is `value` (null when none).
const eng::headless::Json* findNode(const eng::headless::Json& dump, const std::string& key,
                                    const std::string& value);
