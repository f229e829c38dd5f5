#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

class KXATarvoPrefManager;

// The mail settings the message store and the mail screens read, over the user's synced
// preferences: each setting's key, whether it is read for this device, for the user or both (this
// device first), how its text reads, and its default. Every getter reads afresh; without the
// preference manager the defaults hold. Numbers that size things are clamped where they are read,
// so a bad preference cannot stall or flood the lists. Setters write this device's value.
class F2MessageServiceSettingsModel {
public:
    static constexpr std::size_t kMaxRecentRecipients = 500;

    static std::shared_ptr<F2MessageServiceSettingsModel> initWithTarvoPrefManager(
        const std::shared_ptr<KXATarvoPrefManager>& prefManager);
    explicit F2MessageServiceSettingsModel(std::weak_ptr<KXATarvoPrefManager> prefManager)
        : prefManager_(std::move(prefManager)) {}

    std::shared_ptr<KXATarvoPrefManager> prefManager() const { return prefManager_.lock(); }
    void setPrefManager(std::weak_ptr<KXATarvoPrefManager> manager) { prefManager_ = std::move(manager); }

    // The three lookups: device then user (both), user only, device only; then the default.
    std::optional<std::string> prefValueForPrefKey(const std::string& key) const;
    std::optional<std::string> userPrefValueForPrefKey(const std::string& key) const;
    std::optional<std::string> devicePrefValueForPrefKey(const std::string& key) const;

    bool showMSGYSettings() const;
    bool useIndexForListing() const;
    void setUseIndexForListing(bool value);
    bool hasOldIndex() const;
    void setHasOldIndex(bool value);
    bool pullToSearch() const;
    bool pullToWait() const;
    bool enableModifyFolder() const;
    bool fetchHeaderWithContent() const;
    int throttleRefreshHeader() const;           // 1 to 3,600 s
    std::int64_t attachmentUploadMaxSize() const;  // at least 0
    bool disableAttachWhenForwarding() const;
    int deleteHoldTime() const;                  // 0 to 3,600 s
    int source() const;
    void setSource(int value);
    int slidingWindowSize() const;  // 300 when not above 0, at most 5,000
    void setSlidingWindowSize(int value);
    int slidingWindowPrefetchPercentage() const;  // 0 to 100
    void setSlidingWindowPrefetchPercentage(int value);
    bool showFilterBar() const;
    void setShowFilterBar(bool value);
    bool showHiddenTag() const;
    // Recipient records, the latest first; equal records once.
    std::vector<Json::Value> recentRecipients() const;
    void setRecentRecipients(const std::vector<Json::Value>& recipients);

    // How a preference text reads: a boolean is YES for "Y", "y", "T", "t" or a digit 1 to 9 after
    // blanks, a sign and zeros; an integer is the leading decimal number, else 0.
    static bool boolValue(const std::optional<std::string>& text);
    static std::int64_t integerValue(const std::optional<std::string>& text);

private:
    std::optional<std::string> lookUp(const std::string& key, bool device, bool user) const;
    void setDeviceValue(const std::string& key, const std::string& value);

    std::weak_ptr<KXATarvoPrefManager> prefManager_;
};
