#pragma once

#include <memory>
#include <string>

#include "src/chat/app/F2ChatListModel.h"

class F2SettingsStore;

// The chat list's orders as the user chose them in the chat settings ("TransientChatSortOrder",
// "PersistentChatSortOrder" in "ZQLocalUserPrefsContext"), read again on every call. Nothing
// stored (or no store): open chats by newest activity, persistent chats by name.
class F2SettingsBasedChatSortOrderProvider : public F2ChatSortOrderProvider {
public:
    static constexpr const char* kContext = "ZQLocalUserPrefsContext";
    static constexpr const char* kTransientKey = "TransientChatSortOrder";
    static constexpr const char* kPersistentKey = "PersistentChatSortOrder";

    explicit F2SettingsBasedChatSortOrderProvider(std::shared_ptr<F2SettingsStore> settingsStore)
        : m_settingsStore(std::move(settingsStore)) {}

    std::int32_t transientChatSortOrder() const override;
    std::int32_t persistentChatSortOrder() const override;
    // One of the six stored texts (exact letter case); any other text gives ByNameAlphabetically.
    static std::int32_t sortOrderFromString(const std::string& text);
    static const char* stringFromSortOrder(std::int32_t order);

private:
    std::int32_t read(const char* key, std::int32_t fallback) const;

    std::shared_ptr<F2SettingsStore> m_settingsStore;
};
