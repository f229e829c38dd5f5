#pragma once

#include <cstdint>

// The random numbers behind how long a cell's flash holds, so that neighbouring cells do not all
// fade back at once. Like the C library's rand (0 to 2147483647) but from a source of its own,
// which tests seed to know every hold. Main thread only, like the cells.
class F2FlashRandom {
public:
    F2FlashRandom() = delete;
    static constexpr std::int32_t kMax = 2147483647;

    // The next number, 0 to kMax.
    static std::int32_t next();
    // Starts the sequence again from `seed`.
    static void seed(std::uint32_t seed);
};
