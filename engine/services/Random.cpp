/*
 * Two process-wide generators whose states are function-local statics, so they repeat the same
 * sequence each run until seeded.
 */
#include "engine/services/Random.h"

namespace eng {

std::mt19937& SharedRandom::generator() {
    static std::mt19937 g(1);
    return g;
}

void SharedRandom::seed(std::uint32_t value) {
    generator().seed(value);
}

std::uint64_t& Rand48::state() {
    static std::uint64_t s = (std::uint64_t{1} << 16) | 0x330E;
    return s;
}

std::uint64_t Rand48::step() {
    constexpr std::uint64_t mask = (std::uint64_t{1} << 48) - 1;
    // Unsigned overflow past 64 bits is harmless here, since the mask keeps only the low 48.
    state() = (0x5DEECE66DULL * state() + 0xBULL) & mask;
    return state();
}

void Rand48::seed(std::uint32_t value) {
    state() = (static_cast<std::uint64_t>(value) << 16) | 0x330E;
}

long Rand48::next() {
    return static_cast<long>(step() >> 17);
}

double Rand48::nextDouble() {
    return static_cast<double>(step()) / static_cast<double>(std::uint64_t{1} << 48);
}

} // namespace eng
