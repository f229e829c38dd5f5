/*
 * Builds the analyst list for a panel, prepares it and pushes it on the panel's app stack. A panel
 * that is null or has no user context ends the call before anything is counted.
 */
#include "src/analysts/ui/Overview/F2ANRLandingOpener.h"

#include "src/analysts/ui/Landing/F2ANRLandingViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/diagnostics/metrics/F2Metrics.h"

void F2ANRLandingOpener::open(const std::shared_ptr<F2ViewController>& panel, const std::string& security,
                              std::optional<platform::Date> asOfDate,
                              std::weak_ptr<F2ANRDatePickerDelegate> datePickerDelegate) {
    const auto context = panel ? panel->userContext() : nullptr;
    if (!context) return;
    if (const auto& metrics = context->metrics()) metrics->logEvent(kMetric);
    auto landing = F2ANRLandingViewController::initWithUserContext(context, security);
    // Delegate and date go in before the push, because the list's first request already uses the
    // date.
    landing->setDatePickerDelegate(std::move(datePickerDelegate));
    landing->setInitialAsOfDateOption(asOfDate);
    if (auto stack = F2ViewControllerAppStack::appStack(panel)) stack->pushViewController(landing, F2AppStackContextDetail, true);
}
