#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/notificationsettings/F2ServiceNotificationsSound.h"

// Reading the bundle's sound catalogue ("Features": catalogue key -> entries with "Priorities",
// "Theme" or "DisplayName"; "ThemeNames": theme tag -> name) and looking sounds up in it.
class F2SoundCatalogue {
public:
    using Catalogue = std::map<std::string, std::vector<F2ServiceNotificationsSound::Ptr>>;
    F2SoundCatalogue() = delete;

    // Empty without "Features" or "ThemeNames"; an entry whose sound cannot be made (a forbidden
    // character in a file name) is left out of its list.
    static Catalogue catalogueFromPropertyList(const platform::Value& plist);
    // "High" 8, "Medium" 4, "Normal" 2, any other name 1.
    static std::int32_t priorityForName(const std::string& name);
    // The first entry (keys in order, entries in list order) whose map holds the file, its
    // selected priority set to the file's: the shared entry itself.
    static F2ServiceNotificationsSound::Ptr findSoundWithFileName(const Catalogue& catalogue, const std::string& fileName);
};
