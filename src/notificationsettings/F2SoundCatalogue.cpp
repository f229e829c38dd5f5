/*
 * Turns the bundle's property list into lists of shared sound objects and finds a sound again by
 * its file name. Entries of the wrong shape are skipped one by one, so a bad entry does not cost
 * the rest of the catalogue. The look-up writes to the entry it returns, which makes the catalogue
 * shared, changeable state: a caller that keeps a sound has to copy it.
 */
#include "src/notificationsettings/F2SoundCatalogue.h"

#include "src/notificationsettings/F2ServiceNotificationsTypes.h"

std::int32_t F2SoundCatalogue::priorityForName(const std::string& name) {
    if (name == "High") return F2ServiceNotificationsSoundPriorityHigh;
    if (name == "Medium") return F2ServiceNotificationsSoundPriorityMedium;
    if (name == "Normal") return F2ServiceNotificationsSoundPriorityNormal;
    return F2ServiceNotificationsSoundPriorityNone;
}

F2SoundCatalogue::Catalogue F2SoundCatalogue::catalogueFromPropertyList(const platform::Value& plist) {
    Catalogue catalogue;
    const auto* features = plist.isDictionary() ? plist["Features"].dictionaryPtr() : nullptr;
    const auto* themes = plist.isDictionary() ? plist["ThemeNames"].arrayPtr() : nullptr;
    if (!features || !themes) return catalogue;
    for (const auto& [key, entries] : *features) {
        // The list is created before the type check, so a key whose value is not an array still
        // appears in the catalogue, with no sounds.
        auto& list = catalogue[key];
        const auto* array = entries.arrayPtr();
        if (!array) continue;
        for (const auto& entry : *array) {
            if (!entry.isDictionary()) continue;
            F2ServiceNotificationsSound::PriorityFileNameMap map;
            if (const auto* priorities = entry["Priorities"].dictionaryPtr()) {
                for (const auto& [name, file] : *priorities) {
                    // Unknown names all map to priority 1, so two of them in one entry share a
                    // slot and the one read last stays.
                    if (file.isString()) map[priorityForName(name)] = *file.string();
                }
            }
            std::optional<std::string> displayName;
            std::int32_t tag = 0;
            // A numeric theme takes precedence over "DisplayName": if no theme name matches the
            // number, the tag is kept, the name stays empty and "DisplayName" is not tried.
            if (const auto* theme = entry.find("Theme"); theme && theme->isNumber()) {
                tag = static_cast<std::int32_t>(theme->intValue());
                for (const auto& themeName : *themes) {
                    if (themeName["Theme"].isNumber() && themeName["Theme"].doubleValue() == theme->doubleValue()) {
                        if (themeName["ThemeName"].isString()) displayName = *themeName["ThemeName"].string();
                        break;
                    }
                }
            } else if (entry["DisplayName"].isString()) {
                displayName = *entry["DisplayName"].string();
            }
            // Null sounds stay out of the list; code that walks the catalogue dereferences its
            // entries without a check.
            if (auto sound = F2ServiceNotificationsSound::kestrolanSoundWithPriorityFileNameMap(std::move(map), displayName, tag))
                list.push_back(std::move(sound));
        }
    }
    return catalogue;
}

F2ServiceNotificationsSound::Ptr F2SoundCatalogue::findSoundWithFileName(const Catalogue& catalogue, const std::string& fileName) {
    for (const auto& [key, sounds] : catalogue) {
        for (const auto& sound : sounds) {
            if (!sound->containsFileName(fileName)) continue;
            sound->setSelectedPriority(sound->priorityForFileName(fileName));
            return sound;
        }
    }
    return nullptr;
}
