/*
 * Read-only view of the chat settings, made of const yes-or-no getters with no way to change or
 * observe a value.
 */
#pragma once

#include "src/transport/commands/queue/Interface.h"

// The chat settings the chat core and the notifiers read.
class IZQSettingsProvider : public Interface<IZQSettingsProvider> {
public:
    ~IZQSettingsProvider() override = default;
    virtual bool isMobileTagEnabled() const = 0;
    // The nine notification switches are three signals (toast, audio, vibration) for three events
    // (message, persistent-room message, new chat), so a new event needs three getters of its own.
    virtual bool toastOnNewChatMessageNotification() const = 0;
    virtual bool audioOnNewChatMessageNotification() const = 0;
    virtual bool vibrateOnNewChatMessageNotification() const = 0;
    virtual bool toastOnNewPersistentChatMessageNotification() const = 0;
    virtual bool audioOnNewPersistentChatMessageNotification() const = 0;
    virtual bool vibrateOnNewPersistentChatMessageNotification() const = 0;
    virtual bool toastOnNewChatNotification() const = 0;
    virtual bool audioOnNewChatNotification() const = 0;
    virtual bool vibrateOnNewChatNotification() const = 0;
    virtual bool isTotalUnreadMessageCountEnabled() const = 0;
};
