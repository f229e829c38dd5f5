#include "src/alerts/ui/Wrappers/F2ALRTAlertWrapper.h"

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/shell/Text/KXNSString.h"

namespace {

std::string escaped(const F2AlertWrapper::Text& text) { return text ? KXNSString::stringByEscapingHTMLEntities(*text) : std::string("(null)"); }

}  // namespace

void F2ALRTAlertWrapper::updateFields(const Alert* alert, const ACALRTMeta::AlrtMetadata* metaData) {
    if (!alert || !metaData || metaData->getSecurities().empty()) return;
    const auto& security = metaData->getSecurities().front();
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
        if (note->empty()) note.reset();
        if (!trigger.isNull() && !trigger.get().getAdditionalCriteria().empty()) {
            additionalCriteria = trigger.get().getAdditionalCriteria().front();
            if (additionalCriteria->empty()) additionalCriteria.reset();
        }
    }
    setText(alert->GetText());
}

std::string F2ALRTAlertWrapper::msgSubject() const {
    return escaped(briefTicker) + " " + escaped(securityName) + " " + escaped(text());
}

std::string F2ALRTAlertWrapper::msgBody() const {
    std::string body = escaped(briefTicker) + "<br/>" + escaped(securityName) + "<br/>" + escaped(text());
    if (note) body += "<br/>" + escaped(note);
    return body;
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
