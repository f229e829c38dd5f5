#pragma once

#include <memory>
#include <string>

class F2SettingsStore;
class F2UserContext;

// The mail settings the compose screens read and write, by key of the user's mail settings store.
// Before the mail app brings its store (or for a key its description lacks) each key reads as its
// default below, and writes are dropped.
class F2MessageComposeSettings {
public:
    static constexpr const char* kSignature = "iPhoneSignature";
    static constexpr const char* kIncludeOnCompose = "includeOnCompose";
    static constexpr const char* kIncludeOnReply = "includeOnReply";
    static constexpr const char* kBodyFontSize = "BodyFontSize";
    static constexpr const char* kSettingsReceived = "SettingsReceived";
    static constexpr const char* kExpnTortureEnabled = "ExpnTortureEnabled";
    static constexpr const char* kEmailModeEnabled = "EmailModeEnabled";
    static constexpr const char* kDefaultsToBcc = "DefaultsToBcc";
    static constexpr const char* kEmailModeEnabledLastCompose = "EmailModeEnabledLastCompose";
    static constexpr const char* kDefaultsToBccLastCompose = "DefaultsToBccLastCompose";
    static constexpr const char* kIncludeDeviceContactsPromptShown = "IncludeDeviceContactsPromptShown";
    static constexpr const char* kIncludeDeviceContacts = "IncludeDeviceContacts";
    static constexpr const char* kOmitForwardingDetails = "OmitForwardingDetails";

    explicit F2MessageComposeSettings(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2MessageComposeSettings(std::shared_ptr<F2SettingsStore> store) : store_(std::move(store)) {}

    bool boolForKey(const std::string& key) const;
    std::string stringForKey(const std::string& key) const;
    // Kept to the reader's bounds (F2MessageReaderSettings).
    float bodyFontSize() const;
    bool hasValueForKey(const std::string& key) const;
    bool validOSForKey(const std::string& key) const;
    void setBoolForKey(bool value, const std::string& key);
    const std::shared_ptr<F2SettingsStore>& store() const { return store_; }

private:
    bool described(const std::string& key) const;
    std::shared_ptr<F2SettingsStore> store_;
};
