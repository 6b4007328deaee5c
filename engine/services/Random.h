#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The engine's shared 32-bit Mersenne Twister.
class SharedRandom {
public:
    static std::mt19937& generator();
    static void seed(std::uint32_t value);
};

// The platform's 48-bit linear congruential generator (the lrand48 family):
// x' = (0x5DEECE66D * x + 0xB) mod 2^48; lrand48 returns the top 31 bits.
class Rand48 {
public:
    static void seed(std::uint32_t value); // srand48: high 32 bits = value, low 16 = 0x330E
    static long next();                    // lrand48: in [0, 2^31)
    static double nextDouble();            // drand48: in [0, 1)

private:
    static std::uint64_t& state();
    static std::uint64_t step();
};

} // namespace eng
