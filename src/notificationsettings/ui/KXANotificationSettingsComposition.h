#pragma once

#include <memory>

#include "src/mail/ui/lists/F2MessageListHooks.h"

class F2SettingsServiceNotificationSettingsModel;
struct F2UserContextHooks;

// The notification settings in the user's context: the model over the context's preferences,
// mail engine, message store and chat tracker (the tracker set as chat comes and goes), its sounds
// for the chat's audio channel, and the "Notifications" item of the settings app. Installed after
// the chat's composition, whose set-up and tear-down it follows.
void installNotificationSettingsComposition(F2UserContextHooks& hooks);

// What the mail lists read of the model (folders and categories that notify, the server's switch).
F2MessageListHooks::NotificationSettings messageListNotificationSettings(
    const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model);
