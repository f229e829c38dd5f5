#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/shell/Interfaces/F2Interface.h"

namespace platform::ui {
class ViewController;
}
class F2UserContext;

// An economic release as its detail screen shows it (texts as the server formatted them).
struct F2ECOEventDetailModel {
    using Text = std::optional<std::string>;
    Text ticker, eventName, countryName, countryCode, observationPeriod, survey, surveyMedian, surveyHigh, surveyLow, actual, prior,
        revised, relevance, surprise, surpriseOneStdDev;
    std::optional<platform::Date> time;
    std::int32_t subscriptionType = 0;
};

// Offered by the economic data feature: the release detail screen (with its history chart and
// related headlines when the release has a ticker), showing its own calendar item only when asked.
class F2ECOEventDetailInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2ECOEventDetailInterface";
    virtual std::shared_ptr<platform::ui::ViewController> ecoDetailContainerViewControllerWithEcoDetailModel(
        const std::shared_ptr<F2ECOEventDetailModel>& model, const std::shared_ptr<F2UserContext>& userContext, bool showCalendarInbar) = 0;
};
