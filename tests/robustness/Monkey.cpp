// The long random-input run: scripts of frantic input from every start screen, run in
// parallel against the built program, until the events reach the number asked for.
// Prints the events driven, the screens reached, and every crash, sanitizer report,
// hang, frozen screen and other fault (errors, hand-overs off the map) it saw.
//
//     robustness_monkey [--events N] [--jobs N] [--commands N] [--seed N] [--timeout S]
//
// Exit status 0 when nothing was found, 1 when anything was, 2 for a bad command line.
#include "RobustRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using robustness::Start;
using testing_support::ScenarioResult;

struct Settings {
    long long events = 1000000;
    // hardware_concurrency may return 0 when the count is unknown, and 1 / 2 is 0 as well, so the
    // floor of 1 keeps at least one worker.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
    int commands = 1000; // random commands per script
    unsigned seed = 1;
    double timeout = 300; // wall-clock seconds before a run counts as hung
};

// After the random part: back in the foreground, time for a transition to end, then a
// finger that keeps touching for longer than a screen may stay silent.
constexpr const char* kSettle = "foreground\nhost-resume\nwait 3\n";
constexpr double kTouchingTail = 35;

bool hasSanitizerReport(const std::string& errors) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "WARNING: AddressSanitizer"}) {
        if (errors.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Results shared by all workers. Each public method takes mutex_ itself, so none of them may call
// another: the mutex is not recursive and the thread would block on itself.
class Tally {
public:
    // Judges one run and adds it to the totals. The kinds overlap: a crash that also left a
    // sanitizer report counts once under each.
    void add(unsigned seed, const Start& start, const std::string& script,
             const ScenarioResult& run) {
        const long long events = robustness::eventsOf(script);
        std::vector<std::string> found;
        const bool report = hasSanitizerReport(run.errors);
        // A run killed at the time limit can carry a signal too, so it is left out here and counts
        // only as a hang. A positive exit code is not a crash.
        const bool crashed = !run.timedOut && (run.signal != 0 || run.exitCode < 0);
        if (run.timedOut) {
            found.push_back("hang: killed after the time limit");
        }
        if (crashed) {
            found.push_back("crash: signal " + std::to_string(run.signal));
        }
        if (report) {
            found.push_back("sanitizer report: " + run.errors.substr(0, 4000));
        }
        std::vector<std::string> frozen;
        std::vector<std::string> faults;
        // A hung or crashed run can stop short of its script, so checking its trace against the
        // script's full length would report the same trouble again.
        if (!run.timedOut && !crashed) {
            frozen = robustness::frozenScreens(run, script);
            faults = robustness::faultsOf(run, robustness::framesOf(script));
        }
        // Taken only after the trace has been examined, so workers do that part in parallel. It is
        // held through the printing below, which keeps the lines of two runs from mixing.
        std::lock_guard lock(mutex_);
        runs_ += 1;
        // Counts what the script holds, even if the run ended early, so failing runs also bring
        // the total nearer to the target.
        events_ += events;
        hangs_ += run.timedOut ? 1 : 0;
        crashes_ += crashed ? 1 : 0;
        reports_ += report ? 1 : 0;
        frozen_ += static_cast<long long>(frozen.size());
        faults_ += static_cast<long long>(faults.size());
        // Only screens that began running count as reached; a replace whose transition never
        // finished adds nothing.
        for (const auto& event : run.trace.events) {
            if (event["ev"].asString() == "running") {
                screens_.insert(event["scene"].asString());
            }
        }
        for (const auto& f : frozen) {
            found.push_back("frozen screen: " + f);
        }
        for (const auto& f : faults) {
            found.push_back("fault: " + f);
        }
        if (!found.empty()) {
            std::cout << "seed " << seed << " from " << start.name << ":\n";
            for (const auto& f : found) {
                std::cout << "  " << f << '\n';
            }
            // Counts runs with findings, not single findings. The first 20 get a script file in
            // the working directory; from the 21st on only the text is printed.
            if (++shown_ <= 20) {
                // The script that shows it, to reproduce with --headless --script.
                const std::string file = "monkey-seed-" + std::to_string(seed) + ".txt";
                if (FILE* out = std::fopen(file.c_str(), "w")) {
                    std::fputs(script.c_str(), out);
                    std::fclose(out);
                    std::cout << "  script: " << file << '\n';
                }
            }
            std::cout.flush();
        }
    }

    long long events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

    bool clean() const {
        std::lock_guard lock(mutex_);
        return hangs_ + crashes_ + reports_ + frozen_ + faults_ == 0;
    }

    void print(double seconds, int jobs) const {
        std::lock_guard lock(mutex_);
        std::cout << "events: " << events_ << " in " << runs_ << " runs (" << jobs << " at once, "
                  << static_cast<long long>(seconds) << " s)\n";
        std::cout << "screens reached: " << screens_.size();
        for (const auto& s : screens_) {
            std::cout << ' ' << s;
        }
        std::cout << "\ncrashes: " << crashes_ << "\nsanitizer reports: " << reports_
                  << "\nhangs: " << hangs_ << "\nfrozen screens: " << frozen_
                  << "\nother faults: " << faults_ << '\n';
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    long long runs_ = 0, events_ = 0, hangs_ = 0, crashes_ = 0, reports_ = 0, frozen_ = 0,
              faults_ = 0;
    int shown_ = 0;
    std::set<std::string> screens_;
};

// Reads strict pairs of option and value; a last option without a value is an error. On false, s
// may already hold the values of earlier pairs, so the caller must not go on with it.
bool parseArgs(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        const double number = std::strtod(value, &end);
        // strtod leaves end at the first character it could not use, so "10x" is rejected while
        // "1e6" is read as 1000000.
        if (*end != '\0' || number < 0) {
            return false;
        }
        // The range tests are part of the conditions, so "--jobs 0" matches no branch and ends in
        // the final else as an error. Fractions are cut off: "--jobs 2.9" gives 2.
        if (arg == "--events") {
            s.events = static_cast<long long>(number);
        } else if (arg == "--jobs" && number >= 1) {
            s.jobs = static_cast<int>(number);
        } else if (arg == "--commands" && number >= 1) {
            s.commands = static_cast<int>(number);
        } else if (arg == "--seed") {
            s.seed = static_cast<unsigned>(number);
        } else if (arg == "--timeout" && number > 0) {
            s.timeout = number;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parseArgs(argc, argv, settings)) {
        std::cerr << "usage: robustness_monkey [--events N] [--jobs N] [--commands N] "
                     "[--seed N] [--timeout S]\n";
        return 2;
    }
    const auto& starts = robustness::starts();
    Tally tally;
    std::atomic<unsigned> next{0};
    const auto began = std::chrono::steady_clock::now();
    auto work = [&] {
        // Checked only between runs, so runs under way when the target is reached still finish and
        // the total can exceed it. A target of 0 starts no run.
        while (tally.events() < settings.events) {
            // The atomic increment gives each run its own number, whichever worker takes it; the
            // modulo below then deals the start screens out in turn.
            const unsigned n = next++;
            const Start& start = starts[n % starts.size()];
            // Spaces the seeds of different --seed values apart: 1 gives 1000003, 1000004 and so
            // on, and 2 begins at 2000006. Unsigned arithmetic wraps, so large values are well
            // defined.
            const unsigned seed = settings.seed * 1000003u + n;
            const std::string script = robustness::routeOf(start, seed) +
                                       robustness::randomScript(seed, settings.commands) + kSettle +
                                       robustness::touchingScript(seed, kTouchingTail);
            testing_support::ScenarioOptions options;
            options.seed = seed;
            options.timeoutSeconds = settings.timeout;
            ScenarioResult run;
            try {
                // An exception leaving a thread's function would end the whole process, so it is
                // caught and the run still goes to the tally.
                run = testing_support::runScenario(script, options);
            } catch (const std::exception& e) {
                run.traceError = e.what(); // the program could not be started
            }
            tally.add(seed, start, script, run);
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < settings.jobs; ++j) {
        workers.emplace_back(work);
    }
    // The workers use main's locals by reference, and the totals are complete only once all have
    // ended, so every join must come before the printing and the return.
    for (auto& w : workers) {
        w.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    tally.print(seconds, settings.jobs);
    return tally.clean() ? 0 : 1;
}
