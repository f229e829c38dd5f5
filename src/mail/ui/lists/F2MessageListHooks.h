#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageListProtocols.h"

class F2UserContext;
class F2VirtualList;
class KXAMessageContent;
class KXAMessageHeader;
class KXAMessageManager;
namespace MSG {
struct cAttachment;
struct cPersonage;
}  // namespace MSG
namespace platform::ui {
class ViewController;
}

// What the list screens reach of the reader, compose, the mail app's segues and the notification
// settings, which come later. The composition root fills the slots; an empty slot makes the
// screens say "Not available in this build" where a person taps, and hides the bells.
struct F2MessageListHooks {
    static constexpr const char* kNotAvailableText = "Not available in this build";
    using Screen = std::shared_ptr<platform::ui::ViewController>;

    // The reader for a header of a list, from the screen showing the list.
    std::function<void(const Screen& from, const F2MessageHeader::Ptr& header, const std::shared_ptr<F2VirtualList>& list)> readerSegue;
    // Compose: a draft or unsent message again; a new message (optionally to a person).
    std::function<void(const Screen& from, const F2MessageHeader::Ptr& draft, std::weak_ptr<F2DraftMessageDelegate> delegate)> draftSegue;
    std::function<void(const Screen& from, const std::optional<F2TarvoMsgPersonage>& to)> newMailSegue;
    // Another list (a folder, a person's messages, a thread), opened at a target; one opened at a
    // target comes without animation.
    std::function<void(const Screen& from, const F2MessageFilter::Ptr& filter, const std::shared_ptr<F2MessageSegueTarget>& target)> listSegue;
    // The detail side's empty content (pad) with a text ("" for none): when the reader's message
    // left the list, or while a folder list waits for a message it was asked to open.
    std::function<void(const Screen& from, const std::string& text)> emptyContentSegue;
    // The engine's facade of a mailbox owner (reply copies, rich-text settings): the user's own or
    // a shared mailbox's; null for an owner the user context does not know.
    std::function<std::shared_ptr<KXAMessageManager>(const F2UserContext& userContext, std::int32_t uuid)> messageManagerForUuid;
    // What the home widget shows of a list's filter.
    std::function<std::optional<std::string>(const F2MessageFilter& filter)> widgetDataForFilter;

    // The compose screen the reader opens for a reply, reply all, forward or resend, pre-filled
    // from the message; the reader presents what it returns.
    struct ReaderComposeRequest {
        std::shared_ptr<KXAMessageManager> messageManager;
        std::shared_ptr<KXAMessageContent> originalContent;  // null: the message is not quoted
        std::shared_ptr<KXAMessageHeader> originalHeader;
        std::string subject;
        bool omitSenderDetails = false;
        std::optional<std::vector<MSG::cPersonage>> recipients;
        std::optional<std::vector<MSG::cAttachment>> attachments;
    };
    std::function<Screen(const Screen& from, const ReaderComposeRequest& request)> readerComposeController;
    // The user's own greeting as the mail settings synchroniser holds it (none until it has one).
    std::function<std::optional<std::string>()> ownMsg9Greeting;

    // The notification settings' model: which folders and categories notify, and whether the
    // server sends mail notifications at all.
    struct NotificationSettings {
        std::function<std::vector<std::string>()> selectedMSGFolders;
        std::function<std::vector<std::string>()> selectedMSGCategories;
        std::function<bool()> serverMSGNotificationsEnabled;
        std::function<void(const std::vector<int>& appTypes)> saveChangesForAppTypes;
        // Change the sets before saving (the folder screen's bells).
        std::function<void(const std::vector<std::string>&)> setSelectedMSGFolders;
        std::function<void(const std::vector<std::string>&)> setSelectedMSGCategories;
        bool available() const { return selectedMSGFolders && selectedMSGCategories && serverMSGNotificationsEnabled; }
    };
    NotificationSettings notificationSettings;

    // The bells of the folder screen show only with the settings' model.
    bool showsBells() const { return notificationSettings.available(); }

    // The process's hooks (filled by the composition root; empty until then). Main thread.
    static F2MessageListHooks& shared();
    // Shows "Not available in this build" for a slot that is not filled.
    static void showNotAvailable();
    // Pushes `to` on the app stack of `from` (its navigation controller outside one), animated or
    // not, in the stack's context (0 the master side, 1 the detail side of the pad's split view).
    static void push(const Screen& from, const Screen& to, bool animated, int context = 0);
};
