/*
 * Feeds the rich-text body of the compose screen and saves it again. The four initWithManager
 * forms differ only in the starting material they pass to makeNew or makeDraft, beside a lambda
 * that builds this class. Content then reaches the body view either as a JSON object
 * (setMessageBody) or as a draft's stored HTML (setMessageBodyFromDraft). It comes back through
 * saveMessageBody, which writes it to the unsent message.
 */
#include "src/mail/ui/compose/F2MessageRteComposeController.h"

#include <json/json.h>

#include "platform/foundation/JsonSerialization.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/compose/F2MessageComposeText.h"
#include "src/mail/ui/compose/F2MessageComposeBody.h"
#include "src/mail/ui/compose/F2MessageComposeBodyWebViewAdapter.h"
#include "src/mail/ui/compose/F2MessageComposeSettings.h"

std::shared_ptr<F2MessageComposeController> F2MessageRteComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails) {
    // The lambda holds userContext and manager by reference, so it is good only while this call
    // runs and must not be kept for later.
    return makeNew([&] { return std::make_shared<F2MessageRteComposeController>(userContext, manager); }, originalContent,
                   originalHeader, subject, omitSenderDetails, {});
}

std::shared_ptr<F2MessageComposeController> F2MessageRteComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::vector<MSG::cPersonage>& recipients) {
    // The last argument is a pair of pointers, recipients first and search text second; the one
    // not in use is null. The vector stays the caller's.
    return makeNew([&] { return std::make_shared<F2MessageRteComposeController>(userContext, manager); }, originalContent,
                   originalHeader, subject, omitSenderDetails, {&recipients, nullptr});
}

std::shared_ptr<F2MessageComposeController> F2MessageRteComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::string& recipientSearchString) {
    return makeNew([&] { return std::make_shared<F2MessageRteComposeController>(userContext, manager); }, originalContent,
                   originalHeader, subject, omitSenderDetails, {nullptr, &recipientSearchString});
}

std::shared_ptr<F2MessageComposeController> F2MessageRteComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage, std::weak_ptr<F2DraftMessageDelegate> delegate) {
    // A draft brings its own content, so no original, subject or recipients are passed here.
    return makeDraft([&] { return std::make_shared<F2MessageRteComposeController>(userContext, manager); }, unsentMessage,
                     std::move(delegate));
}

std::shared_ptr<F2MessageComposeBody> F2MessageRteComposeController::newMessageBodyAdapter(const std::shared_ptr<F2UserContext>&) {
    // shared_from_this() needs a controller already held by a shared_ptr, so this cannot run from
    // the constructor.
    return F2MessageComposeBodyWebViewAdapter::initWithFrame(view()->frame(), settings().bodyFontSize(),
                                                             std::static_pointer_cast<F2MessageComposeController>(shared_from_this()));
}

Json::Value F2MessageRteComposeController::dictionaryWithComposeData(const std::shared_ptr<KXAMessageContent>& content,
                                                                     const std::shared_ptr<KXAMessageHeader>& header,
                                                                     bool omitSenderDetails) const {
    // The quote context and the signature choice come from the controller, so the same content and
    // header can give another object once those change.
    return F2MessageComposeText::originalMessageObject(content.get(), header.get(), omitSenderDetails, quoteContext(),
                                                       includeSignatureOnCompose());
}

void F2MessageRteComposeController::setMessageBody(const std::shared_ptr<KXAMessageContent>& content,
                                                   const std::shared_ptr<KXAMessageHeader>& header, bool omitSenderDetails) {
    bodyView()->setHtmlMessageCompose(platform::JsonSerialization::fromJsonCpp(dictionaryWithComposeData(content, header, omitSenderDetails)));
}

void F2MessageRteComposeController::setMessageBodyFromDraft() {
    // Without a draft the body view is left as it is.
    const auto& message = unsentMessage();
    if (!message) return;
    // Held to the end of the method, so the format check and the body read see the same state of
    // the message.
    cLockableGuard lock(*message);
    // A draft that is not HTML puts nothing into the page.
    if (message->IsHtml()) bodyView()->setText(message->GetBodyHtml());
}

void F2MessageRteComposeController::saveMessageBody(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    // A page not ready yet gives no body: the message keeps the one it has.
    const auto html = bodyView()->text();
    // Only a missing body stops here. One that is present but empty passes and replaces the stored
    // one.
    if (!html || !message) return;
    // The links are made in the saved copy only; the page keeps the text as the writer sees it.
    message->SetBodyHtml(F2MessageComposeText::replaceCommandWithKXATypeLink(*html));
}
