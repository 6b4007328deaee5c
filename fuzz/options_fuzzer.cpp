// The command lines (engine/backends/headless/DriverOptions for a headless run, and
// engine/services/CommandLine, which reads the window's options too): the input is the
// arguments after the program's name, separated by NUL bytes. What must hold: a command
// line is either taken with no error or refused with one; each option reaches its taker
// once, in order, with the argument after it as its value; what it gives is in range; and
// the driver's options written back as a command line parse to the same options.
#include "FuzzSupport.h"

#include "engine/backends/headless/DriverOptions.h"
#include "engine/backends/headless/Script.h"
#include "engine/services/CommandLine.h"

#include <string>
#include <vector>

using eng::headless::DriverOptions;

namespace {

std::vector<std::string> split(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"picturebook"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size > 0) {
        args.push_back(current);
    }
    return args;
}

eng::headless::DriverArgs parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    return eng::headless::parseDriverArgs(static_cast<int>(args.size()), argv.data());
}

bool isHeadless(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    return eng::headless::isHeadlessCommandLine(static_cast<int>(args.size()), argv.data());
}

std::string textOf(const eng::StoreValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b ? "true" : "false";
    }
    if (const int* i = std::get_if<int>(&value)) {
        return std::to_string(*i);
    }
    return std::get<std::string>(value);
}

// The command line that asks for these options.
std::vector<std::string> commandLine(const DriverOptions& o) {
    std::vector<std::string> args{"picturebook", "--headless", "--script",
                                  o.scriptPath,  "--trace",    o.tracePath};
    for (const auto& [key, value] : o.sets) {
        args.insert(args.end(), {"--set", key + "=" + textOf(value)});
    }
    args.insert(args.end(), {"--seed", std::to_string(o.seed), "--size",
                             std::to_string(o.width) + "x" + std::to_string(o.height)});
    if (o.storePath) {
        args.insert(args.end(), {"--store", *o.storePath});
    }
    if (o.assetDir) {
        args.insert(args.end(), {"--assets", *o.assetDir});
    }
    return args;
}

bool same(const DriverOptions& a, const DriverOptions& b) {
    return a.scriptPath == b.scriptPath && a.tracePath == b.tracePath && a.sets == b.sets &&
           a.seed == b.seed && a.storePath == b.storePath && a.assetDir == b.assetDir &&
           a.width == b.width && a.height == b.height;
}

} // namespace

// The reader of every command line, against a table of switches and valued options.
void checkReader(const std::vector<std::string>& args) {
    static constexpr eng::CommandOption kTable[] = {
        {"--assets", true}, {"--size", true}, {"--fullscreen", false}, {"-", false}, {"", true},
    };
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    std::size_t next = 1; // where the next option should stand
    bool inOrder = true;
    bool refused = false;
    const std::string error = eng::readCommandLine(
        static_cast<int>(args.size()), argv.data(), kTable,
        [&](std::string_view flag, const std::string& value) -> std::string {
            inOrder = inOrder && next < args.size() && args[next] == flag;
            bool valued = false;
            for (const auto& option : kTable) {
                valued = valued || (option.flag == flag && option.takesValue);
            }
            if (valued) {
                inOrder = inOrder && next + 1 < args.size() && args[next + 1] == value;
                next += 2;
            } else {
                inOrder = inOrder && value.empty();
                next += 1;
            }
            if (flag == "--size") {
                int w = 0;
                int h = 0;
                if (!eng::parseSize(value, w, h)) {
                    refused = true;
                    return "bad size";
                }
                FUZZ_CHECK(w >= 1 && w <= 16384 && h >= 1 && h <= 16384);
                int w2 = 0;
                int h2 = 0;
                FUZZ_CHECK(eng::parseSize(std::to_string(w) + "x" + std::to_string(h), w2, h2));
                FUZZ_CHECK(w2 == w && h2 == h);
            }
            return {};
        });
    FUZZ_CHECK(inOrder);
    // Taken whole, stopped where the taker refused, or stopped with a reason at the option
    // after the last one taken.
    if (refused) {
        FUZZ_CHECK(error == "bad size");
    } else {
        FUZZ_CHECK(error.empty() ? next == args.size() : next < args.size());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = split(data, size);
    checkReader(args);

    fuzz::HeapMeter::start();
    const auto result = parse(args);
    const std::size_t heap = fuzz::HeapMeter::peak();
    FUZZ_CHECK(heap <= 16 * size + 16 * 1024);

    if (!result.options) {
        FUZZ_CHECK(!result.error.empty());
        return 0;
    }
    FUZZ_CHECK(result.error.empty());
    const DriverOptions& o = *result.options;
    FUZZ_CHECK(isHeadless(args));
    FUZZ_CHECK(!o.scriptPath.empty() && !o.tracePath.empty());
    FUZZ_CHECK(o.width >= 1 && o.width <= 16384 && o.height >= 1 && o.height <= 16384);
    FUZZ_CHECK(!o.storePath || !o.storePath->empty());
    FUZZ_CHECK(!o.assetDir || !o.assetDir->empty());
    FUZZ_CHECK(o.sets.size() <= args.size());
    for (const auto& [key, value] : o.sets) {
        FUZZ_CHECK(!key.empty() && key.find('=') == std::string::npos);
        FUZZ_CHECK(eng::headless::typedStoreValue(textOf(value)) == value);
    }

    const auto again = parse(commandLine(o));
    FUZZ_CHECK(again.options && again.error.empty());
    FUZZ_CHECK(same(*again.options, o));
    return 0;
}
