/*
 * Connects the markets screens to the quote, security and debug code by filling the hooks these
 * expose, and adds three apps to the module registry. The hooks are lambdas that capture nothing:
 * the user context reaches them as an argument or through the owning screen, so registering
 * creates no screen and ties nothing to one user. Where several features share a set of slots,
 * each fill function reads the current set, replaces its own entries and stores the set back, so
 * one can follow another without undoing it.
 */
#include "src/markets/ui/KXAMarketsModule.h"

#include "src/diagnostics/screens/Debug/F2DebugScreens.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/ui/IBCM/F2IBCMDevelopmentWidget.h"
#include "src/markets/ui/IBCM/F2IBCMGridViewController.h"
#include "src/markets/ui/IBCM/F2IBCMKit.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewController.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/markets/ui/IMAP/F2IMAP2ViewControllerPadSummary.h"
#include "src/markets/ui/Markets/F2MarketsApp.h"
#include "src/markets/ui/Monitors/F2MonitorsApp.h"
#include "src/markets/ui/WCDS/F2WCDSApp.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2IMOVWidget.h"
#include "src/markets/ui/Widgets/F2MarketGridWidget.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/quote/app/F2QuoteCommandParsers.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

// The quote screens reach the index market map through their slots; only our entries are set.
void fillIndexMapSlots() {
    // This supplies only the segue; the parser that asks for it is registered in
    // F2MarketsApp::setup(). The soft landing flag selects between the two ways of opening the map
    // for the same ticker.
    F2IMAPCommandParser::setSegueMaker([](const std::string& ticker, bool softLanding) {
        return softLanding ? F2IMAP2ViewController::softLandSegueWithTicker(ticker) : F2IMAP2ViewController::segueWithTicker(ticker);
    });
    // The copy starts from the slots already set, so entries filled elsewhere survive when it is
    // stored back. Starting from a fresh struct would clear them.
    auto sections = F2QuoteNewsSectionController::slots();
    sections.marketMap = [](const std::shared_ptr<F2ViewController>& owner, const std::shared_ptr<QuoteSecurityModel>& model) {
        // Without an owner, a security or an app stack around the owner there is nowhere to push
        // the map, so the call does nothing. The owner is also where the user context comes from,
        // so it must be tested before it is used below.
        if (!owner || !model) return;
        auto stack = F2ViewControllerAppStack::appStack(owner);
        if (!stack) return;
        stack->pushViewController(F2IMAP2ViewController::controllerWithSecurity(model, owner->userContext()), 1, true);
    };
    F2QuoteNewsSectionController::setSlots(std::move(sections));
    auto panels = F2QuoteViewControllerPad::panelSlots();
    panels.marketMap = [](const std::shared_ptr<F2UserContext>& context,
                          const std::shared_ptr<QuoteSecurityModel>& model) -> std::shared_ptr<platform::ui::ViewController> {
        // No security means no panel: the caller gets a null controller and has to allow for it.
        if (!model) return nullptr;
        return F2IMAP2ViewControllerPadSummary::controllerWithSecurity(model, context);
    };
    F2QuoteViewControllerPad::setPanelSlots(std::move(panels));
}

// The security app makes the movers widget, and the movers screen its widget data, through ours.
void fillMoversWidgetSlots() {
    // Uses the same grid widget factory as F2MarketsApp::createWidgetController(), with the movers
    // widget as its type.
    F2SecurityApp::setIMOVWidgetMaker([](const std::shared_ptr<F2WidgetData>& data,
                                         const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<platform::Object> {
        return F2MarketGridWidget::create<F2IMOVWidget>(data, context);
    });
    F2QuoteIMOVViewController::setWidgetDataMaker([](const std::string& viewKey, const std::string& subtitle, std::int32_t appId,
                                                     const std::string& ticker, std::uint32_t rows, std::uint32_t sections) {
        // The row and section counts arrive unsigned and are passed on as signed 32-bit numbers,
        // so they keep their value up to 2147483647.
        return F2IMOVWidget::widgetDataWithViewKey(viewKey, subtitle, appId, ticker, static_cast<std::int32_t>(rows),
                                                   static_cast<std::int32_t>(sections));
    });
}

// The pad quote's developments panel for a covered company, over the screen's own coverage core.
void fillDevelopmentsSlots() {
    // These are the same panel slots that fillIndexMapSlots() writes. Reading them again here
    // keeps its marketMap entry in the set stored below.
    auto panels = F2QuoteViewControllerPad::panelSlots();
    panels.coverageCore = [](const std::shared_ptr<F2UserContext>& context) { return F2IBCMKit::coreWithUserContext(context); };
    // The coverage core handed in as the last argument is left unnamed and unused: the widget is
    // built from the ticker, the company id and the user context.
    panels.developments = [](const std::shared_ptr<F2UserContext>& context, const QuoteSecurityModel& model,
                             const std::shared_ptr<F2IBCMCore>&) -> std::shared_ptr<F2WidgetController> {
        // A security without this id gets no panel. The test has to come first because the id is
        // dereferenced on the next line.
        if (!model.kestrolanUniqueId()) return nullptr;
        return F2IBCMDevelopmentWidget::create(model.securityTickerString(), *model.kestrolanUniqueId(), context);
    };
    F2QuoteViewControllerPad::setPanelSlots(std::move(panels));
}

}  // namespace

void registerMarketsModule(KXAModuleRegistry& modules) {
    fillIndexMapSlots();
    fillMoversWidgetSlots();
    fillDevelopmentsSlots();
    // The debug screen is registered under the class's own name constant, and its controller is
    // created only when the screen is asked for.
    F2DebugScreens::registerScreen(F2IBCMGridViewController::kClassName,
                                   [](const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<platform::ui::ViewController> {
                                       return F2IBCMGridViewController::create(context);
                                   });
    // The registry receives a factory, not an app, so each call makes a new app for the given
    // context. make_shared matters here: F2MarketsApp::createAppStack() calls shared_from_this(),
    // which needs a shared owner. The two apps below are registered in the same way.
    modules.addAppClass(F2MarketsApp::kClassName, {.shouldRegister = nullptr, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                       return std::make_shared<F2MarketsApp>(context.sharedContext());
                                                   }});
    modules.addAppClass(F2MonitorsApp::kClassName, {.shouldRegister = nullptr, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                        return std::make_shared<F2MonitorsApp>(context.sharedContext());
                                                    }});
    modules.addAppClass(F2WCDSApp::kClassName, {.shouldRegister = nullptr, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2WCDSApp>(context.sharedContext());
                                                }});
}
