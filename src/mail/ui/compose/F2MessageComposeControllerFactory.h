#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2DraftMessage;
class F2DraftMessageDelegate;
class F2MessageComposeController;
class F2UserContext;
class KXAMessageContent;
class KXAMessageHeader;
class KXAMessageManager;
namespace MSG {
struct cPersonage;
}
namespace platform::ui {
class ViewController;
}

// The one place compose screens are made: the plain screen or the rich-text one, by the original
// (or the draft) and the rich-text preference. Holds no state.
class F2MessageComposeControllerFactory {
public:
    F2MessageComposeControllerFactory() = delete;

    // A new message always gets the rich editor; a reply or forward gets the plain one only when
    // rich text is enabled and the original has no HTML body.
    static bool useRichTextEditor(const std::shared_ptr<KXAMessageContent>& content,
                                  const std::shared_ptr<F2UserContext>& userContext);

    static std::shared_ptr<F2MessageComposeController> composeControllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails);
    static std::shared_ptr<F2MessageComposeController> composeControllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails, const std::vector<MSG::cPersonage>& recipients);
    static std::shared_ptr<F2MessageComposeController> composeControllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails, const std::string& recipientSearchString);
    // A stored draft reopens in the rich screen exactly when it has an HTML body.
    static std::shared_ptr<F2MessageComposeController> composeControllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
        const F2DraftMessage& draftMessage, std::weak_ptr<F2DraftMessageDelegate> delegate);

    // Shows a compose screen modally, in a navigation controller, over the screen in front.
    static void presentCompose(const std::shared_ptr<platform::ui::ViewController>& from,
                               const std::shared_ptr<F2MessageComposeController>& compose);
    // Fills the mail app's compose slots with these screens.
    static void installComposeHooks();
    // Fills the message lists' compose slots (a new message, a draft again) that are still empty.
    static void installListHooks();
};
