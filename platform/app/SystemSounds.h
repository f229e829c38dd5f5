#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// System sounds and vibration. This device has no speaker or motor: every sound asked for is
// recorded, in order, so that tests can see it. Thread-safe.
class SystemSounds {
public:
    // The sound id that makes the device vibrate.
    static constexpr std::uint32_t kVibrate = 4095;

    static void play(std::uint32_t soundId);
    static std::vector<std::uint32_t> playedSounds();
    static void resetForTesting();
};

}  // namespace platform
