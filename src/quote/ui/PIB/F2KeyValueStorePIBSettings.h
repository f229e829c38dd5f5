#pragma once

#include <memory>
#include <string>

#include "src/quote/ui/PIB/F2PIBSettings.h"

class F2KeyValueStore;

// The chosen topic ids of one security in the user's key-value store: context
// "kF2KeyValueStorePIBSettingsContext", key "kF2KeyValueStorePIBSettingsSelectedTopicIDsKey"
// followed directly by the parse key, value an array of ids.
class F2KeyValueStorePIBSettings : public F2PIBSettings {
public:
    static constexpr const char* kContext = "kF2KeyValueStorePIBSettingsContext";
    static constexpr const char* kKeyPrefix = "kF2KeyValueStorePIBSettingsSelectedTopicIDsKey";

    static std::shared_ptr<F2KeyValueStorePIBSettings> initWithKeyValueStore(std::shared_ptr<F2KeyValueStore> store,
                                                                            std::string parseKey);
    F2KeyValueStorePIBSettings(std::shared_ptr<F2KeyValueStore> store, std::string parseKey);

    std::string key() const { return std::string(kKeyPrefix) + parseKey_; }
    std::set<std::string> selectedTopicIDs() const override;
    void setSelectedTopicIDs(const std::set<std::string>& ids) override;

private:
    std::shared_ptr<F2KeyValueStore> store_;
    std::string parseKey_;
};
