#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/mail/MSGManager/cAttachment.h"
#include "src/mail/MSGManager/cPersonage.h"

class F2DraftMessage;
class F2DraftMessageDelegate;
class F2MessageSettingsSynchronizer;
class F2SettingsStore;
class F2UserContext;
class KXAMessageContent;
class KXAMessageHeader;
class KXAMessageManager;
namespace MSG {
class MSGSettings;
}
namespace platform::ui {
class ViewController;
}

// What the mail app's segues need of the compose screens, which live in their own library: the
// compose screen factory fills these slots when it is linked in. The segues present what a slot
// returns (a new navigation controller around it, presented over whatever is in front); an empty
// slot, or one that returns no screen, makes the segue say "Not available in this build".
// Main thread only.
struct F2MessageComposeHooks {
    using Screen = std::shared_ptr<platform::ui::ViewController>;

    // Everything a new compose screen may start with. A reply, reply-all, forward or resend of a
    // message sets `originalContent` and `originalHeader` (the quote and the original's details);
    // a plain new message leaves them empty.
    struct NewMessage {
        std::shared_ptr<KXAMessageManager> messageManager;
        std::shared_ptr<KXAMessageContent> originalContent;
        std::shared_ptr<KXAMessageHeader> originalHeader;
        std::optional<std::string> subject;
        // Leave the original's From/To/Cc/At out of the quote.
        bool omitSenderDetails = false;
        // The recipient field's tokens, in order.
        std::vector<MSG::cPersonage> recipients;
        // When set, the text is put in the recipient field as a search instead of `recipients`.
        std::optional<std::string> recipientSearchString;
        // Set on the screen after it was made, also when empty (`setBody`).
        std::optional<std::string> body;
        std::vector<MSG::cAttachment> attachments;
        // A local file to upload and attach; without a display name the clean-up flag is not passed.
        struct Upload {
            std::string fileUrl;
            bool shouldCleanup = true;
            std::optional<std::string> displayableName;
        };
        std::optional<Upload> upload;
        // Documents of the user's server files, as draft records (`F2MessageFileAttachment`).
        std::vector<Json::Value> fileAttachments;
    };

    // A compose screen for a new message, a reply or a forward (plain or rich text, as the factory
    // decides), or null when it cannot be made.
    std::function<Screen(const std::shared_ptr<F2UserContext>& userContext, const NewMessage& message)> composeController;
    // A stored draft or unsent message reopened; the delegate hears when the screen goes away.
    std::function<Screen(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& manager,
                         const std::shared_ptr<const F2DraftMessage>& draft, std::weak_ptr<F2DraftMessageDelegate> delegate)>
        draftController;

    // The copy-when-out (`whenOut`) or always-copy screen of the mail settings, over the account
    // settings, the mail settings store and the synchroniser that sends the change (its
    // `F2WhenOutCopyViewControllerDelegate` and `F2AlwaysCopyViewControllerDelegate`; held weakly).
    std::function<Screen(const std::shared_ptr<F2UserContext>& userContext, bool whenOut,
                         const std::shared_ptr<MSG::MSGSettings>& msgSettings, const std::shared_ptr<F2SettingsStore>& store,
                         std::weak_ptr<F2MessageSettingsSynchronizer> delegate)>
        copySettingsController;

    bool canCompose() const { return static_cast<bool>(composeController); }

    // The process's slots (filled by the compose library's registration; empty until then).
    static F2MessageComposeHooks& shared();
};
