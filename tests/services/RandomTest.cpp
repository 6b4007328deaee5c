#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SharedRandom, MersenneTwisterKnownValues) {
    // The published first output and the 10000th output for the default seed 5489.
    eng::SharedRandom::seed(5489);
    EXPECT_EQ(eng::SharedRandom::generator()(), 3499211612u);
    eng::SharedRandom::generator().discard(9998);
    EXPECT_EQ(eng::SharedRandom::generator()(), 4123659995u);
}

TEST(Rand48, MatchesTheCLibraryFamily) {
    // The C library's srand48/lrand48/drand48 share one state; ours must follow it exactly,
    // also when integer and floating draws are interleaved.
    for (const std::uint32_t seed : {0u, 1u, 12345u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        eng::Rand48::seed(seed);
        ::srand48(static_cast<long>(seed));
        for (int i = 0; i < 500; ++i) {
            if (i % 3 == 2) {
                ASSERT_EQ(eng::Rand48::nextDouble(), ::drand48()) << "draw " << i;
            } else {
                ASSERT_EQ(eng::Rand48::next(), ::lrand48()) << "draw " << i;
            }
        }
    }
}

TEST(Rand48, FirstValuesAfterSeedOne) {
    // x0 = 0x1330E; the first three steps of x' = 0x5DEECE66D x + 0xB mod 2^48, top 31 bits.
    eng::Rand48::seed(1);
    EXPECT_EQ(eng::Rand48::next(), 89400484);
    EXPECT_EQ(eng::Rand48::next(), 976015093);
    EXPECT_EQ(eng::Rand48::next(), 1792756325);
}

} // namespace
