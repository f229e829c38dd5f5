// Fuzz target for the stored sound texts: the input is a sound value as the server stores it. A
// sound that reads writes back as an object, and reading that again gives an equal sound.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Model = F2SettingsServiceNotificationSettingsModel;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto sound = Model::soundFromJSON(text);
    if (!sound) return 0;
    const auto json = Model::JSONFromSound(sound);
    if (!json || json->empty() || json->front() != '{') std::abort();
    const auto again = Model::soundFromJSON(*json);
    if (!again || again->type() != sound->type()) std::abort();
    if (sound->type() == F2ServiceNotificationsSoundTypeKestrolan && (!again->isEqual(*sound) || again->fileName() != sound->fileName()))
        std::abort();
    return 0;
}
