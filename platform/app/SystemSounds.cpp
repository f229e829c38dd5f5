/*
 * Records sound requests in memory. Creating an id files the sound's name under a number from a
 * counter, playing appends to the history, and disposing drops the name but leaves the history
 * alone. One mutex guards the lists, the map and the counter.
 */
#include "platform/app/SystemSounds.h"

#include <fstream>
#include <map>
#include <mutex>

namespace platform {

namespace {
std::mutex playedSoundsMutex;
std::vector<std::uint32_t>& playedSoundsStore() {
    static std::vector<std::uint32_t> sounds;
    return sounds;
}
std::vector<std::string>& playedNamesStore() {
    static std::vector<std::string> names;
    return names;
}
std::map<std::uint32_t, std::string>& createdSounds() {
    static std::map<std::uint32_t, std::string> sounds;
    return sounds;
}
std::uint32_t nextSoundId = 1000;
}  // namespace

std::uint32_t SystemSounds::createSystemSoundID(const std::filesystem::path& file, std::int32_t& error) {
    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed, so the file type is checked as well. Both
    // checks run before the lock is taken.
    if (!in || !std::filesystem::is_regular_file(file)) {
        error = kFileNotFoundError;
        return 0;
    }
    error = 0;
    std::lock_guard lock(playedSoundsMutex);
    // The counter is not turned back by disposal or resetForTesting, so a sound created after a
    // reset does not take up an old id again.
    const std::uint32_t id = nextSoundId++;
    createdSounds()[id] = file.filename().string();
    return id;
}

void SystemSounds::disposeSystemSoundID(std::uint32_t soundId) {
    std::lock_guard lock(playedSoundsMutex);
    createdSounds().erase(soundId);
}

void SystemSounds::play(std::uint32_t soundId) {
    std::lock_guard lock(playedSoundsMutex);
    playedSoundsStore().push_back(soundId);
    // Ids with no created sound, such as kVibrate, enter only the id list. Playing 1000 (created)
    // and then 4095 gives two ids but one name, so the two lists cannot be matched by index.
    if (const auto it = createdSounds().find(soundId); it != createdSounds().end()) playedNamesStore().push_back(it->second);
}

std::vector<std::string> SystemSounds::playedSoundNames() {
    std::lock_guard lock(playedSoundsMutex);
    return playedNamesStore();
}

std::size_t SystemSounds::liveSoundIds() {
    std::lock_guard lock(playedSoundsMutex);
    return createdSounds().size();
}

std::vector<std::uint32_t> SystemSounds::playedSounds() {
    std::lock_guard lock(playedSoundsMutex);
    return playedSoundsStore();
}

void SystemSounds::resetForTesting() {
    std::lock_guard lock(playedSoundsMutex);
    playedSoundsStore().clear();
    playedNamesStore().clear();
    createdSounds().clear();
}

}  // namespace platform
