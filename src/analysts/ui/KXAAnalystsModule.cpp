#include "src/analysts/ui/KXAAnalystsModule.h"

#include "src/analysts/F2ANRIsAvailableHelper.h"
#include "src/analysts/ui/F2ANRApp.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPad.h"
#include "src/analysts/ui/Overview/F2ANRQuoteSectionPreview.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

// The quote screens show the recommendations overview for the securities the app accepts.
void fillQuoteSlots() {
    auto sections = F2QuoteNewsSectionController::slots();
    sections.recommendations = [](const std::shared_ptr<F2ViewController>& owner) -> std::shared_ptr<F2QuoteSectionPreview> {
        return owner ? std::make_shared<F2ANRQuoteSectionPreview>(owner) : nullptr;
    };
    F2QuoteNewsSectionController::setSlots(std::move(sections));

    // The pad asks as the phone does, with force, so that each panel set-up sends the components
    // request again; only the question asked again because an answer was heard does not force, or
    // each reply would send the next request for as long as the answer stays NO. Main thread only.
    static bool rereadingAfterAnswer = false;
    auto panels = F2QuoteViewControllerPad::panelSlots();
    panels.recommendationsAvailable = [](const std::shared_ptr<F2UserContext>& context, const QuoteSecurityModel& model) {
        const auto app = context ? std::dynamic_pointer_cast<F2ANRApp>(context->appWithName(kF2AppNameANR)) : nullptr;
        const auto& line = model.quoteLineDataModel();
        const auto type = static_cast<std::int32_t>(line ? line->quotelineSecurityType() : 0);
        const std::string& ticker = model.securityTickerString();
        return app && !ticker.empty() && app->isAvailable(!rereadingAfterAnswer, ticker, type);
    };
    panels.recommendationsAvailabilityChanged = [](const std::shared_ptr<F2UserContext>& context,
                                                   std::function<void()> changed) -> std::shared_ptr<void> {
        const auto app = context ? std::dynamic_pointer_cast<F2ANRApp>(context->appWithName(kF2AppNameANR)) : nullptr;
        if (!app) return nullptr;
        return app->availability()->addAnswerObserver([changed = std::move(changed)] {
            const bool outer = rereadingAfterAnswer;
            rereadingAfterAnswer = true;
            changed();
            rereadingAfterAnswer = outer;
        });
    };
    panels.recommendations = [](const std::shared_ptr<F2UserContext>& context,
                                const std::shared_ptr<QuoteSecurityModel>& model) -> std::shared_ptr<platform::ui::ViewController> {
        if (!context || !model) return nullptr;
        return F2ANROverviewViewControllerPad::initWithTicker(model->tickerWithoutYellowKey(), context, model->securityTickerString());
    };
    F2QuoteViewControllerPad::setPanelSlots(std::move(panels));

    // Every quote that appears asks the coverage list again.
    F2QuoteViewController::setRecommendationsRefreshSlot([](const std::shared_ptr<F2UserContext>& context, const std::string& ticker) {
        if (const auto app = context ? std::dynamic_pointer_cast<F2ANRApp>(context->appWithName(kF2AppNameANR)) : nullptr)
            app->isAvailable(true, ticker);
    });
}

}  // namespace

void registerAnalystsModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2ANRApp::kClassName, {.shouldRegister = {},
                                               .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                   return std::make_shared<F2ANRApp>(context.sharedContext());
                                               }});
    fillQuoteSlots();
}
