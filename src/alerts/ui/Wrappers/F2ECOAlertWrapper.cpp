/*
 * Copies an economic release's figures out of its metadata and lays them out as mail text.
 * updateFields fills the fields in one pass, and msgSubject and msgBody format them anew on each
 * call, so a later update shows in the next mail. The body starts with the subject and adds the
 * period, prior, survey and revised figures, with the surprise only when there is one.
 */
#include "src/alerts/ui/Wrappers/F2ECOAlertWrapper.h"

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"
#include "src/shell/Text/KXNSString.h"

namespace {

// A missing figure stays visible in the mail as "(null)", so the fixed layout keeps its places.
std::string ecoPlain(const F2AlertWrapper::Text& text) { return text ? *text : std::string("(null)"); }
std::string ecoEscaped(const F2AlertWrapper::Text& text) { return KXNSString::stringByEscapingHTMLEntities(ecoPlain(text)); }

}  // namespace

void F2ECOAlertWrapper::updateFields(const Alert* alert, const ACECOMeta::EcoTarvontfyMetadata* metaData) {
    if (!alert || !metaData) return;
    // A null clears the field, so an actual or surprise from a previous update cannot linger.
    actual = metaData->getActual().isNull() ? Text() : Text(metaData->getActual().get());
    surprise = metaData->getSurprise().isNull() ? Text() : Text(metaData->getSurprise().get());
    countryCalendarCode = metaData->getCountryCalendarCode();
    country = metaData->getCountry();
    observationPeriod = metaData->getObservationPeriod();
    prior = metaData->getPrior();
    releaseDateTime = platform::Date{static_cast<double>(metaData->getReleaseDatetime())};
    revised = metaData->getRevised();
    securityName = metaData->getSecurityName();
    survey = metaData->getSurvey();
    surveyMean = metaData->getSurveyMean();
    surveyHigh = metaData->getSurveyHigh();
    surveyLow = metaData->getSurveyLow();
    surveyStdDeviation = metaData->getSurveyStdDeviation();
    subscriptionType = static_cast<std::int32_t>(metaData->getAlertType());
    setText(alert->GetText());
    // The first listed security gives the ticker; an empty list leaves the field as it was.
    if (!alert->GetSecuritiesList().empty()) ticker = alert->GetSecuritiesList().front();
}

std::string F2ECOAlertWrapper::msgSubject() const { return KXNSString::stringByEscapingHTMLEntities(ecoPlain(country) + ": " + ecoPlain(text())); }

std::string F2ECOAlertWrapper::msgBody() const {
    // With a mean of 2.1, a high of 2.4 and a low of 1.9 this reads " (M:2.1, H:2.4, L:1.9)".
    const std::string summary = KXNSString::stringByEscapingHTMLEntities(" (M:" + ecoPlain(surveyMean) + ", H:" + ecoPlain(surveyHigh) + ", L:" + ecoPlain(surveyLow) + ")");
    // msgSubject is already escaped; escaping it again would make its entities show as literal
    // text.
    std::string body = msgSubject() + "<br />Period: " + ecoEscaped(observationPeriod) + "<br />Prior: " + ecoEscaped(prior) +
                       "<br />Survey: " + ecoEscaped(survey) + summary + "<br />Revised: " + ecoEscaped(revised);
    if (surprise) body += " Surprise: " + ecoEscaped(surprise) + " (" + ecoEscaped(surveyStdDeviation) + ")";
    return body + "<br />";
}

void F2ECOAlertWrapper::showMessageComposeFor(const std::shared_ptr<platform::Object>&,
                                              const std::shared_ptr<platform::ui::ViewController>& viewController,
                                              const std::shared_ptr<F2UserContext>& userContext) {
    composeMail(viewController, userContext, msgSubject(), msgBody(), nullptr);
}

void F2ECOAlertWrapper::showZQComposeFor(const std::shared_ptr<platform::Object>&,
                                         const std::shared_ptr<platform::ui::ViewController>& viewController,
                                         const std::shared_ptr<F2UserContext>& userContext) {
    composeChat(viewController, userContext, zqText());
}
