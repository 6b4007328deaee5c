/*
 * Writes random command scripts for the headless driver, one command a line, from a seed.
 * randomScript draws from the whole range of commands through ScriptMaker, whose single generator
 * feeds each choice, so adding or moving one draw changes the rest of the script. touchingScript
 * is plainer: a tap or a back key, then half a second of waiting, until the asked time is filled.
 */
#include "RobustRun.h"

#include <random>
#include <sstream>

namespace robustness {

namespace {

// Places where the screens have buttons, so that random taps hit them often.
const int kHotSpots[][2] = {
    {400, 310}, {628, 310}, {292, 80},  {732, 80},  {512, 385}, {792, 225}, {970, 714},
    {765, 715}, {915, 715}, {100, 110}, {128, 384}, {384, 384}, {640, 384}, {896, 384},
    {958, 710}, {50, 718},  {65, 80},   {960, 80},  {885, 425}, {232, 260}, {372, 260},
    {901, 206}, {512, 440}, {512, 250}, {50, 100},  {10, 10},
};

// Each string ends a host-copied line, so an entry must not hold a newline: the rest of it would
// be read as another command.
const char* const kOddStrings[] = {
    "",
    " ",
    "/sdcard/Download/gambar.png",
    "/data/\xc3\xa9t\xc3\xa9/\xe6\x95\x85\xe4\xba\x8b.ogg",
    "\xf0\x9f\x98\x80\xf0\x9f\x93\x96",
    "\xff\xfe\x80 broken utf-8",
    "../../../../etc/passwd",
    "%s%s%n %d",
    "C:\\Users\\x\\a b\\c.png",
    "\t\x01\x7f control",
};

// Values a damaged or foreign store may hold for the program's own keys.
const char* const kOddStores[] = {
    "LANGUAGE 99", "LANGUAGE -1", "LANGUAGE x", "LANGUAGE 2147483647", "MUSIC 7",
    "MUSIC yes",   "EFFECT -3",   "EFFECT off", "MUSIC false",         "LANGUAGE 1",
};

class ScriptMaker {
public:
    explicit ScriptMaker(unsigned seed) : rng_(seed) {}

    std::string make(int commands) {
        std::ostringstream out;
        for (int i = 0; i < commands; ++i) {
            command(out);
        }
        return out.str();
    }

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void point(std::ostringstream& out) {
        // Two points in three fall within 8 units of a hot spot. The others range from -20 to 1044
        // and -20 to 788, so some lie outside the screen on purpose.
        if (between(0, 2) > 0) {
            const auto& spot = kHotSpots[between(0, std::size(kHotSpots) - 1)];
            // Since C++17, which std::size needs anyway, the operands of << are evaluated left to
            // right, so x is drawn before y and a seed keeps its meaning.
            out << spot[0] + between(-8, 8) << ' ' << spot[1] + between(-8, 8);
        } else {
            out << between(-20, 1044) << ' ' << between(-20, 788);
        }
    }

    void wait(std::ostringstream& out) {
        // Mostly short, sometimes up to two seconds, sometimes none at all.
        const int kind = between(0, 9);
        // Kinds 0 and 1 give no wait, 2 to 7 give 1/60 to 0.5 s, and 8 and 9 give 0.5 to 2 s. A
        // draw of 15 in the middle range is 0.25 s.
        const double s = kind < 2 ? 0 : kind < 8 ? between(1, 30) / 60.0 : between(30, 120) / 60.0;
        out << "wait " << s << '\n';
    }

    // The same button hit again and again, in one frame or a frame apart, with a back key.
    void burst(std::ostringstream& out) {
        const auto& spot = kHotSpots[between(0, std::size(kHotSpots) - 1)];
        const bool sameFrame = between(0, 1) == 0;
        for (int n = between(2, 5); n > 0; --n) {
            out << "tap " << spot[0] << ' ' << spot[1] << '\n';
            // The back key follows about one tap in four, so a burst can go on tapping after a
            // leave was asked for.
            if (between(0, 3) == 0) {
                out << "key back\n";
            }
            if (!sameFrame) {
                out << "wait " << between(1, 3) / 60.0 << '\n';
            }
        }
    }

    void command(std::ostringstream& out) {
        // The bounds below are cumulative: a kind's share is the gap to the bound before it. Taps
        // take 0 to 39 (40 percent), bursts 74 to 79 (6 percent), and waits the 16 left from 84
        // up. Moving one bound changes two shares.
        const int kind = between(0, 99);
        if (kind < 40) {
            out << "tap ";
            point(out);
            out << '\n';
        } else if (kind < 50) {
            out << "down ";
            point(out);
            // The three points are drawn independently, so the finger may lift far from where it
            // went down.
            out << "\nmove ";
            point(out);
            out << "\nup ";
            point(out);
            out << '\n';
        } else if (kind < 56) {
            out << "drag ";
            point(out);
            out << ' ';
            point(out);
            out << ' ' << between(0, 30) / 60.0 << '\n';
        } else if (kind < 62) {
            out << "key back\n";
        } else if (kind < 64) {
            out << "background\n";
        } else if (kind < 67) {
            out << "foreground\n";
        } else if (kind < 69) {
            out << "host-pause\n";
        } else if (kind < 72) {
            out << "host-resume\n";
        } else if (kind < 74) {
            out << "host-copied " << kOddStrings[between(0, std::size(kOddStrings) - 1)] << '\n';
        } else if (kind < 80) {
            burst(out);
        } else if (kind < 82) {
            out << "store " << kOddStores[between(0, std::size(kOddStores) - 1)] << '\n';
        } else if (kind < 84) {
            out << "key " << between(0, 300) << '\n';
        } else {
            wait(out);
        }
    }

    std::mt19937 rng_;
};

} // namespace

// The same seed and count repeat a script with one standard library. The C++ standard leaves the
// distribution's algorithm open, so another library may give a different script.
std::string randomScript(unsigned seed, int commands) {
    return ScriptMaker(seed).make(commands);
}

std::string touchingScript(unsigned seed, double seconds) {
    std::mt19937 rng(seed);
    auto between = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    std::ostringstream out;
    // t adds up the waits written: 2 seconds give passes at 0, 0.5, 1 and 1.5. Zero or a negative
    // time gives an empty script.
    for (double t = 0; t < seconds; t += 0.5) {
        if (between(0, 7) == 0) {
            out << "key back\n";
        } else {
            const auto& spot = kHotSpots[between(0, std::size(kHotSpots) - 1)];
            out << "tap " << spot[0] << ' ' << spot[1] << '\n';
        }
        out << "wait 0.5\n";
    }
    return out.str();
}

} // namespace robustness
