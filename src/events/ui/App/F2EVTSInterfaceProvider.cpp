/*
 * Turns a security list handed over by another feature into the calendar's own query and wraps it
 * in a segue. Both segue methods go through eventListParameters and give none when it does, so
 * callers must check the result before performing it. The object holds no state; the segue finds
 * the user's data provider when it is performed.
 */
#include "src/events/ui/App/F2EVTSInterfaceProvider.h"

#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/ui/App/F2EVTSSegue.h"
#include "src/shell/F2Segue/F2Segue.h"

std::shared_ptr<F2EVTSEventListParameters> F2EVTSInterfaceProvider::eventListParameters(const F2EVTSSecurityListParameters& parameters) {
    // A missing and an empty list are refused alike, so no query goes out without a security list.
    if (!parameters.prambleList || parameters.prambleList->empty()) return nullptr;
    auto list = std::make_shared<F2EVTSEventListParameters>();
    list->setPrambleList(*parameters.prambleList);
    // The two enums are separate and matched by name, not by number: the opener becomes the
    // monitors, and a value not listed here leads back to the quote.
    switch (parameters.backGoesTo) {
        case F2EVTSSecurityListParameters::kBackGoesToOpener: list->backGoesTo = F2EVTSEventListParameters::kBackToMonitors; break;
        case F2EVTSSecurityListParameters::kBackGoesToPortfolios: list->backGoesTo = F2EVTSEventListParameters::kBackToPortfolios; break;
        default: list->backGoesTo = F2EVTSEventListParameters::kBackToQuote; break;
    }
    return list;
}

std::shared_ptr<F2Segue> F2EVTSInterfaceProvider::eventListWithParameters(const F2EVTSSecurityListParameters& parameters,
                                                                          const std::string& title) {
    const auto list = eventListParameters(parameters);
    // The segue takes the query by reference, so the null test has to come before it is
    // dereferenced.
    return list ? F2EVTSSegue::eventListWithParameters(*list, title, parameters.backSegue) : nullptr;
}

std::shared_ptr<F2Segue> F2EVTSInterfaceProvider::masterDetailWithParameters(const F2EVTSSecurityListParameters& parameters,
                                                                             const std::string& title) {
    const auto list = eventListParameters(parameters);
    return list ? F2EVTSSegue::masterDetailWithParameters(*list, title, parameters.backSegue) : nullptr;
}
