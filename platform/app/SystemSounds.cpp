#include "platform/app/SystemSounds.h"

#include <mutex>

namespace platform {

namespace {
std::mutex playedSoundsMutex;
std::vector<std::uint32_t>& playedSoundsStore() {
    static std::vector<std::uint32_t> sounds;
    return sounds;
}
}  // namespace

void SystemSounds::play(std::uint32_t soundId) {
    std::lock_guard lock(playedSoundsMutex);
    playedSoundsStore().push_back(soundId);
}

std::vector<std::uint32_t> SystemSounds::playedSounds() {
    std::lock_guard lock(playedSoundsMutex);
    return playedSoundsStore();
}

void SystemSounds::resetForTesting() {
    std::lock_guard lock(playedSoundsMutex);
    playedSoundsStore().clear();
}

}  // namespace platform
