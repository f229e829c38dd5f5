#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// System sounds and vibration. This device has no speaker or motor: every sound asked for is
// recorded, in order, so that tests can see it. Thread-safe.
class SystemSounds {
public:
    // The sound id that makes the device vibrate.
    static constexpr std::uint32_t kVibrate = 4095;

    // Not a readable file: no id.
    static constexpr std::int32_t kFileNotFoundError = -43;

    // A sound id for a sound file (ids from 1,000 up), or 0 with `error` set.
    static std::uint32_t createSystemSoundID(const std::filesystem::path& file, std::int32_t& error);
    static void disposeSystemSoundID(std::uint32_t soundId);
    static void play(std::uint32_t soundId);
    static std::vector<std::uint32_t> playedSounds();
    // The file names of the created sounds played, in order.
    static std::vector<std::string> playedSoundNames();
    // Ids created and not yet disposed of.
    static std::size_t liveSoundIds();
    static void resetForTesting();
};

}  // namespace platform
