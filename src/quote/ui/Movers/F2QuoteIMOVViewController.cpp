/*
 * Creates movers screens for an index and the segues that open them. Every way in ends at
 * initWithSecurityModel, which turns the model into a title and a view key, picks the full or the
 * short data source and attaches the widget data. The segues build their screen when they are
 * performed, because the stack and the user context are known at that point. Two process-wide
 * maker functions, each behind its own mutex, let other layers supply widget data and quote
 * screens without this code depending on them.
 */
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"

#include <mutex>
#include <utility>

#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"

namespace {

std::mutex& widgetMakerMutex() {
    static std::mutex mutex;
    return mutex;
}
F2QuoteIMOVViewController::WidgetDataMaker& widgetMakerSlot() {
    static F2QuoteIMOVViewController::WidgetDataMaker maker;  // guarded by widgetMakerMutex
    return maker;
}

// The detail stack of an app stack.
constexpr int kDetailContext = 1;

}  // namespace

void F2QuoteIMOVViewController::setWidgetDataMaker(WidgetDataMaker maker) {
    std::lock_guard lock(widgetMakerMutex());
    widgetMakerSlot() = std::move(maker);
}

std::string F2QuoteIMOVViewController::viewKeyForModel(const QuoteSecurityModel& model) {
    // A ticker of "ABC" without its yellow key gives "IMOV TICKERLIST:EQUITYINDEX:ABC".
    return "IMOV TICKERLIST:EQUITYINDEX:" + model.tickerWithoutYellowKey();
}

F2QuoteIMOVViewController::F2QuoteIMOVViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewLibViewController(userContext) {}

std::shared_ptr<F2QuoteIMOVViewController> F2QuoteIMOVViewController::initWithSecurityModel(
    std::shared_ptr<QuoteSecurityModel> model, const std::shared_ptr<F2UserContext>& userContext, int viewStyle) {
    // A null model, or one without a security, gives an empty title; a null model gives an empty
    // view key as well.
    const std::string title = model && model->security() ? model->security()->parsekeyable() : std::string();
    const std::string viewKey = model ? viewKeyForModel(*model) : std::string();
    std::shared_ptr<F2QuoteIMOVViewController> screen = std::make_shared<F2QuoteIMOVViewController>(userContext);
    screen->commonInit(title, viewKey, kMarketsApplicationId);
    // Any style other than kFullStyle passes the limits 5 and 2, which allows at most 10 rows; the
    // full style passes no limit at all.
    screen->makeDataSource(screen->populateInitialParameters({}, viewKey),
                           viewStyle == kFullStyle ? std::nullopt
                                                   : std::optional(std::make_pair(kShortRows, kShortSections)));
    // The cast yields null for any other kind of data source, which is then left as it is.
    if (auto shortSource = std::dynamic_pointer_cast<F2ShortMarketDataSource>(screen->dataSource()))
        shortSource->setConcatenateSections(false);
    // Must come before createWidgetData, which returns null as long as no model is set.
    screen->m_securityModel = std::move(model);
    screen->stackItem()->setWidgetData(screen->createWidgetData());
    screen->setSortingEnabled(false);
    return screen;
}

std::shared_ptr<F2QuoteIMOVViewController> F2QuoteIMOVViewController::controllerWithSecurity(
    std::shared_ptr<QuoteSecurityModel> model, const std::shared_ptr<F2UserContext>& userContext) {
    return initWithSecurityModel(std::move(model), userContext, kFullStyle);
}

std::shared_ptr<F2Segue> F2QuoteIMOVViewController::segueWithSecurity(std::shared_ptr<QuoteSecurityModel> model) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSecurity);
    segue->setRequiresAppStack(true);
    // The closure holds the model strongly, so it lives as long as the segue's perform function
    // does.
    segue->setPerform([model](F2Segue& performed) {
        auto stack = performed.appStack();
        if (!stack) return;
        stack->pushViewController(controllerWithSecurity(model, performed.userContext()), kDetailContext, performed.animated());
    });
    return segue;
}

namespace {

std::mutex& quoteMakerMutex() {
    static std::mutex mutex;
    return mutex;
}
// Guarded by quoteMakerMutex; callers take the lock before using the reference.
F2QuoteIMOVViewController::QuoteScreenMaker& quoteMakerSlot() {
    static F2QuoteIMOVViewController::QuoteScreenMaker maker;
    return maker;
}

}  // namespace

void F2QuoteIMOVViewController::setQuoteScreenMaker(QuoteScreenMaker maker) {
    std::lock_guard lock(quoteMakerMutex());
    quoteMakerSlot() = std::move(maker);
}

std::shared_ptr<F2QuoteIMOVViewController> F2QuoteIMOVViewController::controllerWithTicker(
    const std::string& ticker, const std::shared_ptr<F2UserContext>& userContext) {
    QuoteSecurityModel::Services services;
    // Without a user context the model is created with default-constructed services.
    if (userContext) services = QuoteSecurityModel::servicesFor(userContext->transport(), userContext->tarvoManager());
    return controllerWithSecurity(QuoteSecurityModel::create(ticker, std::move(services)), userContext);
}

std::shared_ptr<F2Segue> F2QuoteIMOVViewController::segueWithTicker(const std::string& ticker) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSecurity);
    segue->setRequiresAppStack(true);
    segue->setPerform([ticker](F2Segue& performed) {
        auto stack = performed.appStack();
        if (!stack) return;
        const auto context = performed.userContext();
        // The quote screen replaces the detail stack without animation and the movers are pushed
        // on top, so going back from them leads to the quote. With no maker set, or when it
        // returns null, the stack keeps its contents and the movers are still pushed.
        if (performed.requiresDefaultApp()) {
            QuoteScreenMaker maker;
            {
                // The maker is copied under the lock and called after its release. The mutex is
                // not recursive, so a maker that called setQuoteScreenMaker while the lock was
                // held would deadlock.
                std::lock_guard lock(quoteMakerMutex());
                maker = quoteMakerSlot();
            }
            if (auto quote = maker ? maker(context, ticker) : nullptr) stack->setViewControllers({quote}, kDetailContext, false);
        }
        stack->pushViewController(controllerWithTicker(ticker, context), kDetailContext, performed.animated());
    });
    return segue;
}

// Null without a model or while no maker is registered. The same copy-then-call pattern applies
// here as for the quote maker.
std::shared_ptr<F2WidgetData> F2QuoteIMOVViewController::createWidgetData() {
    if (!m_securityModel) return nullptr;
    WidgetDataMaker maker;
    {
        std::lock_guard lock(widgetMakerMutex());
        maker = widgetMakerSlot();
    }
    if (!maker) return nullptr;
    // The widget gets the short limits whichever style the screen itself has.
    return maker(viewKey(), title(), appId(), m_securityModel->securityTickerString(), kShortRows, kShortSections);
}
