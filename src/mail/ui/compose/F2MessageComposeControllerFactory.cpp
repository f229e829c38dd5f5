#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"

#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/ui/compose/F2MessageComposeController.h"
#include "src/shell/User/F2UserContext.h"

bool F2MessageComposeControllerFactory::richTextScreenAvailable() { return false; }

bool F2MessageComposeControllerFactory::useRichTextEditor(const std::shared_ptr<KXAMessageContent>& content,
                                                          const std::shared_ptr<F2UserContext>& userContext) {
    if (!content) return true;
    if (KXARteSettings::isRichTextEnabled(userContext ? userContext->tarvoPrefManager() : nullptr)) return content->isHtml();
    return true;
}

// Until the rich-text screen is in the build every screen is the plain one; the choice above is
// already made where it will be used.
std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails) {
    return F2MessageComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader, subject,
                                                       omitSenderDetails);
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::vector<MSG::cPersonage>& recipients) {
    return F2MessageComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader, subject,
                                                       omitSenderDetails, recipients);
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::string& recipientSearchString) {
    return F2MessageComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader, subject,
                                                       omitSenderDetails, recipientSearchString);
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const F2DraftMessage& draftMessage, std::weak_ptr<F2DraftMessageDelegate> delegate) {
    const auto message = F2MessageConverter::unsentMessageFromF2DraftMessage(draftMessage);
    if (!message) return nullptr;
    return F2MessageComposeController::initWithManager(messageManager, userContext, message, std::move(delegate));
}
