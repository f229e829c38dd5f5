#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/ui/compose/F2MessageComposeController.h"

// The compose screen with a rich-text (HTML) body: the editing page instead of the text view. A
// reply or forward hands the page the original-message object (the page shows the original below
// the writer's block) instead of quoting it as text; the body is saved as HTML, its command texts
// made links. Everything else is the plain screen's.
class F2MessageRteComposeController : public F2MessageComposeController {
public:
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails);
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails, const std::vector<MSG::cPersonage>& recipients);
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails, const std::string& recipientSearchString);
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage, std::weak_ptr<F2DraftMessageDelegate> delegate);

    using F2MessageComposeController::F2MessageComposeController;

    std::shared_ptr<F2MessageComposeBody> newMessageBodyAdapter(const std::shared_ptr<F2UserContext>& userContext) override;
    void setMessageBody(const std::shared_ptr<KXAMessageContent>& content, const std::shared_ptr<KXAMessageHeader>& header,
                        bool omitSenderDetails) override;
    void setMessageBodyFromDraft() override;
    void saveMessageBody(const std::shared_ptr<MSG::cUnsentMessage>& message) override;

    // The original-message object handed to the page.
    Json::Value dictionaryWithComposeData(const std::shared_ptr<KXAMessageContent>& content,
                                          const std::shared_ptr<KXAMessageHeader>& header, bool omitSenderDetails) const;
};
