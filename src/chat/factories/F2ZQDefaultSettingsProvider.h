/*
 * Answers yes/no questions about chat settings from a shared settings store. Each getter but one
 * passes its key to read(), which asks the store anew on every call, so no value is cached here.
 * The getter for the total unread count is fixed and needs no store.
 */
#pragma once

#include <memory>
#include <string>

#include "src/chat/core/session/IZQSettingsProvider.h"

class F2SettingsStore;

// The chat settings over the chat app's settings store; the defaults of the keys are in the
// settings description "F2ZQSettingsDescription" (see docs/chat.md).
class F2ZQDefaultSettingsProvider : public IZQSettingsProvider {
public:
    // The text of a key is what the store is asked for, so editing it makes the getter read a
    // different setting.
    static constexpr const char* kMobileTag = "DisplayMobileLabelToZQRecipients";
    static constexpr const char* kMessageToast = "NewZQMessageToast";
    static constexpr const char* kMessageAudio = "NewZQMessageAudio";
    static constexpr const char* kMessageVibrate = "NewZQMessageVibrate";
    static constexpr const char* kPersistentMessageToast = "NewZQPersistentMessageToast";
    static constexpr const char* kPersistentMessageAudio = "NewZQPersistentMessageAudio";
    static constexpr const char* kPersistentMessageVibrate = "NewZQPersistentMessageVibrate";
    // New rooms have keys of their own, so their toast can be on while both message toasts are
    // off.
    static constexpr const char* kNewChatToast = "NewChatRoomToast";
    static constexpr const char* kNewChatAudio = "NewChatRoomAudio";
    static constexpr const char* kNewChatVibrate = "NewChatRoomVibrate";

    static std::shared_ptr<F2ZQDefaultSettingsProvider> create(std::shared_ptr<F2SettingsStore> store);
    // Public because std::make_shared in create() has to reach it. A null store is accepted, and
    // read() then answers false.
    explicit F2ZQDefaultSettingsProvider(std::shared_ptr<F2SettingsStore> store) : store_(std::move(store)) {}

    bool isMobileTagEnabled() const override { return read(kMobileTag); }
    bool toastOnNewChatMessageNotification() const override { return read(kMessageToast); }
    bool audioOnNewChatMessageNotification() const override { return read(kMessageAudio); }
    bool vibrateOnNewChatMessageNotification() const override { return read(kMessageVibrate); }
    bool toastOnNewPersistentChatMessageNotification() const override { return read(kPersistentMessageToast); }
    bool audioOnNewPersistentChatMessageNotification() const override { return read(kPersistentMessageAudio); }
    bool vibrateOnNewPersistentChatMessageNotification() const override { return read(kPersistentMessageVibrate); }
    bool toastOnNewChatNotification() const override { return read(kNewChatToast); }
    bool audioOnNewChatNotification() const override { return read(kNewChatAudio); }
    bool vibrateOnNewChatNotification() const override { return read(kNewChatVibrate); }
    // No key stands behind this one: it stays true even with a null store, when the other getters
    // all give false.
    bool isTotalUnreadMessageCountEnabled() const override { return true; }

private:
    bool read(const char* key) const;
    std::shared_ptr<F2SettingsStore> store_;
};
