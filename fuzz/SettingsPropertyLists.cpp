// Fuzz target for the settings property lists: the input is read as a property list and used as a
// settings description (every setting's type, title and validity) and as an invoker dictionary
// (its command line and class names). Nothing may crash whatever the shapes of the values.
#include <cstdint>
#include <string_view>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Invokers/F2SettingsCommandInvokerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Value value;
    try {
        value = platform::PropertyList::read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (...) {
        return 0;
    }
    auto store = F2SettingsStore::create(value, nullptr);
    if (const auto* settings = value.dictionaryPtr()) {
        for (const auto& [key, description] : *settings) {
            (void)store->typeOfSettingForKey(key);
            (void)store->titleOfSettingForKey(key);
            (void)store->validOSForSettingKey(key);
            (void)F2SettingsCommandInvokerData::settingsCommandInvokerDataWithDictionary(description, {"/SETTINGS"});
        }
    }
    (void)F2SettingsCommandInvokerData::settingsCommandInvokerDataWithDictionary(value, {});
    return 0;
}
