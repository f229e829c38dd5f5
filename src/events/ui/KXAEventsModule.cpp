/*
 * Connects the events calendar to the rest of the app: it fills the events entries of the quote
 * screens and adds the events app class to the module registry. The slot closures hold no app or
 * provider. On each call they look both up from the user context at hand, so a missing context,
 * app or provider yields null instead of a section or panel.
 */
#include "src/events/ui/KXAEventsModule.h"

#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/App/F2EVTSQuoteSectionPreview.h"
#include "src/events/ui/Widgets/F2EVTSEventListWidget.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

// A model without a security counts as unsupported, and testing for it first keeps type() from
// being called on null. Which types qualify is decided by the events app, not here.
bool isEquity(const QuoteSecurityModel& model) {
    return model.security() && F2EVTSApp::isSecurityTypeSupported(model.security()->type());
}

// The quote screens show the security's events through their slots; only our entries are set.
void fillQuoteSlots() {
    // The current set is copied, one entry replaced and the whole set written back. Starting from
    // a fresh set would erase entries filled elsewhere.
    auto sections = F2QuoteNewsSectionController::slots();
    sections.events = [](const std::shared_ptr<F2ViewController>& owner) -> std::shared_ptr<F2QuoteSectionPreview> {
        const auto context = owner ? owner->userContext() : nullptr;
        const auto app = context ? F2EVTSApp::evtsAppFromUserContext(*context) : nullptr;
        if (!app || !app->provider()) return nullptr;
        return std::make_shared<F2EVTSQuoteSectionPreview>(context, app->provider());
    };
    F2QuoteNewsSectionController::setSlots(std::move(sections));
    auto panels = F2QuoteViewControllerPad::panelSlots();
    panels.events = [](const std::shared_ptr<F2UserContext>& context, const QuoteSecurityModel& model) -> std::shared_ptr<F2WidgetController> {
        const auto app = context ? F2EVTSApp::evtsAppFromUserContext(*context) : nullptr;
        const std::string ticker = model.normalisedTicker();
        // The list below is built for exactly one ticker, so an unsupported type or an empty
        // ticker gives no panel.
        if (!app || !app->provider() || !isEquity(model) || ticker.empty()) return nullptr;
        F2EVTSEventListParameters parameters;
        parameters.setSingleTicker(ticker);
        parameters.backGoesTo = F2EVTSEventListParameters::kBackToQuote;
        return F2EVTSEventListWidget::initWithData(F2EVTSEventListWidget::widgetDataWithEventListParameters(parameters), context,
                                                   app->provider());
    };
    F2QuoteViewControllerPad::setPanelSlots(std::move(panels));
}

}  // namespace

void registerEventsModule(KXAModuleRegistry& modules) {
    fillQuoteSlots();
    // shouldRegister is left empty, so no condition on the user is set here.
    modules.addAppClass(F2EVTSApp::kClassName, {.shouldRegister = {},
                                                .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2EVTSApp>(context.sharedContext());
                                                }});
}
