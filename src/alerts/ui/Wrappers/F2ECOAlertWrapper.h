/*
 * Declares the figures of one economic release as public texts, kept as strings and not as
 * numbers. updateFields fills them from the parsed metadata and the mail methods read them back,
 * so it has to run before a mail is composed.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Date.h"
#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"

namespace ACECOMeta {
class EcoTarvontfyMetadata;
}

// An economic release alert's figures, as the server formatted them.
class F2ECOAlertWrapper : public F2AlertWrapper {
public:
    static std::shared_ptr<F2ECOAlertWrapper> create() { return std::make_shared<F2ECOAlertWrapper>(); }

    // A null alert or null metadata changes nothing, not even the text.
    void updateFields(const Alert* alert, const ACECOMeta::EcoTarvontfyMetadata* metaData);

    std::string msgSubject() const override;
    std::string msgBody() const override;
    void showMessageComposeFor(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
                               const std::shared_ptr<F2UserContext>& userContext) override;
    void showZQComposeFor(const std::shared_ptr<platform::Object>& sender, const std::shared_ptr<platform::ui::ViewController>& viewController,
                          const std::shared_ptr<F2UserContext>& userContext) override;

    Text actual;
    Text countryCalendarCode;
    Text country;
    Text ecoHighContrib;
    Text ecoLowContrib;
    Text observationPeriod;
    Text prior;
    Text relevance;
    Text revised;
    Text securityName;
    // None drops the surprise and its deviation from the mail body.
    Text surprise;
    Text survey;
    Text surveyMean;
    Text surveyHigh;
    Text surveyLow;
    Text surveyStdDeviation;
    Text ticker;
    Text worldPercentileRelevance;
    // None until updateFields has run with both arguments present.
    std::optional<platform::Date> releaseDateTime;
    std::int32_t subscriptionType = 0;
};
