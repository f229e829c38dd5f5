/*
 * Draws numbers from one generator, seeded from the system's random device at first use.
 */
#include "src/datagrid/cells/F2FlashRandom.h"

#include <random>

namespace {
std::minstd_rand& engine() {
    static std::minstd_rand source{std::random_device{}()};
    return source;
}
}  // namespace

// Unsigned, because 2147483647 + 1 overflows int32.
std::int32_t F2FlashRandom::next() { return static_cast<std::int32_t>(engine()() % (static_cast<std::uint32_t>(kMax) + 1)); }

void F2FlashRandom::seed(std::uint32_t seed) { engine().seed(seed); }
