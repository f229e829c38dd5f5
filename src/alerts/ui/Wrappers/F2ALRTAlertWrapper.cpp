/*
 * Turns a market alert and its metadata into the texts that screens show and mail carries.
 * updateFields copies what the metadata offers from the first security, the price trigger and the
 * note; msgSubject and msgBody then join those texts, and the compose methods hand the result to
 * the base class. Call updateFields first, since the compose methods work from the stored fields.
 */
#include "src/alerts/ui/Wrappers/F2ALRTAlertWrapper.h"

#include <initializer_list>

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/shell/Text/KXNSString.h"

namespace {

// The escaped texts that exist, joined: a security known without a ticker (or a name) leaves its
// part out rather than writing "(null)" into the mail.
std::string joined(std::initializer_list<const F2AlertWrapper::Text*> parts, const char* separator) {
    std::string out;
    for (const auto* part : parts) {
        if (!*part) continue;
        // Tested on the output, not the position: with no ticker, the name "X" and the text "Up"
        // the subject is "X Up", with no leading blank.
        if (!out.empty()) out += separator;
        // Escaped part by part, so that the line break tag between the parts of the body stays a
        // tag.
        out += KXNSString::stringByEscapingHTMLEntities(**part);
    }
    return out;
}

}  // namespace

void F2ALRTAlertWrapper::updateFields(const Alert* alert, const ACALRTMeta::AlrtMetadata* metaData) {
    if (!alert || !metaData || metaData->getSecurities().empty()) return;
    const auto& security = metaData->getSecurities().front();
    // The security's name wins and the display ticker stands in for it. With neither, the field
    // keeps what it held.
    if (!security.getSecurityName().isNull()) {
        securityName = security.getSecurityName().get();
    } else if (!security.getDisplayTicker().isNull()) {
        securityName = security.getDisplayTicker().get();
    }
    if (!security.getBriefTicker().isNull()) briefTicker = security.getBriefTicker().get();
    if (!security.getParsekeyTicker().isNull()) {
        parseKeyTicker = security.getParsekeyTicker().get();
    } else if (!security.getDisplayTicker().isNull()) {
        parseKeyTicker = security.getDisplayTicker().get();
    }
    const auto& trigger = metaData->getPriceTriggerInfo();
    if (!trigger.isNull()) sentiment = trigger.get().getSentiment();
    if (!metaData->getNote().isNull()) {
        note = metaData->getNote().get();
        // An empty note counts as none; otherwise joined would put a line break before nothing.
        if (note->empty()) note.reset();
        if (!trigger.isNull() && !trigger.get().getAdditionalCriteria().empty()) {
            additionalCriteria = trigger.get().getAdditionalCriteria().front();
            if (additionalCriteria->empty()) additionalCriteria.reset();
        }
    }
    setText(alert->GetText());
}

std::string F2ALRTAlertWrapper::msgSubject() const {
    return joined({&briefTicker, &securityName, &text()}, " ");
}

std::string F2ALRTAlertWrapper::msgBody() const {
    return joined({&briefTicker, &securityName, &text(), &note}, "<br/>");
}

void F2ALRTAlertWrapper::showMessageComposeFor(const std::shared_ptr<platform::Object>&,
                                               const std::shared_ptr<platform::ui::ViewController>& viewController,
                                               const std::shared_ptr<F2UserContext>& userContext) {
    composeMail(viewController, userContext, msgSubject(), msgBody(), nullptr);
}

void F2ALRTAlertWrapper::showZQComposeFor(const std::shared_ptr<platform::Object>&,
                                          const std::shared_ptr<platform::ui::ViewController>& viewController,
                                          const std::shared_ptr<F2UserContext>& userContext) {
    composeChat(viewController, userContext, zqText());
}
