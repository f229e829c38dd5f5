/*
 * Fills a news alert's story, wire and text fields and shares the alert by mail as a trimmed
 * subject with an attachment made from the story id. The mail is given no body text, so the story
 * reaches the reader through that attachment.
 */
#include "src/alerts/ui/Wrappers/F2NLRTAlertWrapper.h"

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/shell/Text/KXNSString.h"

void F2NLRTAlertWrapper::updateFields(const Alert* alert, const ACNLRTMeta::MetaDataJson* metaData) {
    if (!alert || !metaData) return;
    suid = metaData->getSuid();
    clusterId = metaData->getClusterId();
    wireName = metaData->getWireName();
    wireMnemonic = metaData->getWireMnemonic();
    classNumber = static_cast<std::int32_t>(metaData->getClassNum());
    wireNumber = static_cast<std::int32_t>(metaData->getWireNum());
    setText(alert->GetText());
}

std::string F2NLRTAlertWrapper::msgSubject() const {
    // The conditional yields a temporary copy, which the const reference keeps alive to the end of
    // the method.
    const std::string& shown = text() ? *text() : std::string();
    const auto begin = shown.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    const auto end = shown.find_last_not_of(" \t");
    // For a blank, "Oil up" and a tab, begin is 1 and end is 6, so six characters remain: "Oil
    // up".
    return KXNSString::stringByEscapingHTMLEntities(shown.substr(begin, end - begin + 1));
}

void F2NLRTAlertWrapper::showMessageComposeFor(const std::shared_ptr<platform::Object>&,
                                               const std::shared_ptr<platform::ui::ViewController>& viewController,
                                               const std::shared_ptr<F2UserContext>& userContext) {
    // Without a story id the mail is composed with no attachment.
    composeMail(viewController, userContext, msgSubject(), {}, suid ? KXAMessageAttachment::attachmentWithStoryId(*suid) : nullptr);
}

void F2NLRTAlertWrapper::showZQComposeFor(const std::shared_ptr<platform::Object>&,
                                          const std::shared_ptr<platform::ui::ViewController>& viewController,
                                          const std::shared_ptr<F2UserContext>& userContext) {
    composeChat(viewController, userContext, zqText());
}
