/*
 * Shows one security in a widget: the price line across the top, a year of closing prices below it
 * on the left and headlines on the right. setTickerString() is the pivot: it replaces the security
 * model and the headline loader together, then asks for a refresh if the transport is ready.
 * refreshWidget() starts separate chart, model and headline requests, and each answer updates its
 * own part of the view. The callbacks hold the controller weakly, so answers that outlive it are
 * dropped. Views can be absent while the controller keeps its data, which is why view access is
 * checked for null. The last viewed variant reuses all of this and changes ticker when the
 * observed security does.
 */
#include "src/quote/app/Widgets/F2QuoteWidgetController.h"

#include <cmath>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/chart/fetch/F2ChartFetchOperation.h"
#include "src/chart/fetch/OHLC.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/ui/F2ChartWidgetView.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/Widgets/F2QuoteWidgetHeadlines.h"
#include "src/quote/ui/PriceLine/F2QuotePriceLineViewControllerPad.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"

using platform::ui::Rect;

namespace {

// One maker serves all quote widgets. setTickerString() reads it when the ticker changes, so a
// maker installed later reaches an existing widget only with its next ticker.
F2QuoteWidgetHeadlineLoaderMaker& headlineSlot() {
    static F2QuoteWidgetHeadlineLoaderMaker maker;
    return maker;
}

}  // namespace

void setQuoteWidgetHeadlineLoaderMaker(F2QuoteWidgetHeadlineLoaderMaker maker) { headlineSlot() = std::move(maker); }
const F2QuoteWidgetHeadlineLoaderMaker& quoteWidgetHeadlineLoaderMaker() { return headlineSlot(); }

// --- The view.

std::shared_ptr<F2QuoteWidgetView> F2QuoteWidgetView::create(std::string reuseIdentifier) {
    // build() runs after make_shared, not in the constructor, so a shared_ptr already owns the
    // view when its subviews are attached.
    auto view = std::make_shared<F2QuoteWidgetView>(std::move(reuseIdentifier));
    view->build();
    return view;
}

F2QuoteWidgetView::F2QuoteWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}

// The subviews get no useful frames here; layoutSubviews() places them. The price line is missing
// because it belongs to the controller and arrives through setPriceLine().
void F2QuoteWidgetView::build() {
    setBackgroundColor(UIColorF2Theme::F2gray4());
    separator_ = platform::ui::View::create({0, 0, bounds().size.width, 1});
    separator_->setBackgroundColor(UIColorF2Theme::F2gray4());
    addSubview(separator_);
    m_chartBackgroundView = platform::ui::View::create();
    m_chartBackgroundView->setBackgroundColor(UIColorF2Theme::F2gray1());
    addSubview(m_chartBackgroundView);
    chartView_ = F2ChartWidgetView::create({});
    chartView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    addSubview(chartView_);
    newsHeadlinesTableView_ = F2TableView::create({}, platform::ui::TableViewStyle::Plain);
    newsHeadlinesTableView_->setScrollEnabled(false);
    newsHeadlinesTableView_->setSeparatorColor(UIColorF2Theme::F2gray4());
    newsHeadlinesTableView_->setBackgroundView(nullptr);
    newsHeadlinesTableView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    newsHeadlinesTableView_->cellEtchedColor.reset();
    newsHeadlinesTableView_->layer()->setBorderWidth(1);
    newsHeadlinesTableView_->layer()->setBorderColor(UIColorF2Theme::F2gray4());
    addSubview(newsHeadlinesTableView_);
    // The table overlaps the price line by a point, so it has to lie behind its siblings for its
    // top border to stay hidden.
    sendSubviewToBack(newsHeadlinesTableView_.get());
}

// Passing null detaches the current price line, and passing the one already in place does nothing.
void F2QuoteWidgetView::setPriceLine(const std::shared_ptr<platform::ui::View>& priceLine) {
    if (priceLine == priceLine_) return;
    // The incoming view may still sit in another widget view, so it is detached there before being
    // added here.
    if (priceLine) priceLine->removeFromSuperview();
    if (priceLine_) priceLine_->removeFromSuperview();
    priceLine_ = priceLine;
    if (priceLine_) {
        priceLine_->setBackgroundColor(UIColorF2Theme::F2gray1());
        addSubview(priceLine_);
    }
    setNeedsLayout();
}

// The price line keeps its own height and the rest splits into two halves. For a 600 by 300 view
// with a 60 point price line, the chart gets {10, 70, 280, 220}, its background {0, 61, 300, 240}
// and the table {300, 59, 301, 242}. Without a price line the same sums run with a height of 0.
void F2QuoteWidgetView::layoutSubviews() {
    const double h = bounds().size.height;
    const double w = bounds().size.width;
    const double p = priceLine_ ? priceLine_->frame().size.height : 0;
    const double half = w * 0.5;
    if (priceLine_) priceLine_->setFrame({0, 0, w, p});
    separator_->setFrame({0, p, w, 1});
    chartView_->setFrame({10, p + 10, w - half - 20, h - p - 20});
    m_chartBackgroundView->setFrame({0, p + 1, half, h - p});
    // The table reaches one point past the top, right and bottom of its area. The price line
    // covers its top border and clipping cuts the right and bottom ones, which leaves the left
    // border as the divider beside the chart.
    newsHeadlinesTableView_->setFrame({half, p - 1, half + 1, h - p + 2});
    F2WidgetView::layoutSubviews();
}

// --- The quote widget.

std::shared_ptr<F2WidgetData> F2QuoteWidgetController::widgetDataWithTickerString(const std::string& ticker) {
    return F2WidgetData::dataWithApp(kF2AppNameSecurity, kWidgetKey, kVersion, platform::Value::dictionary({{kTickerProperty, ticker}}));
}

namespace {

// Null data, properties that aren't a dictionary and a ticker that isn't a string all come back as
// an empty string, which callers take as no ticker.
std::string tickerOfData(const std::shared_ptr<F2WidgetData>& data) {
    if (!data || !data->properties() || !data->properties()->isDictionary()) return {};
    const auto* ticker = data->properties()->find(F2QuoteWidgetController::kTickerProperty);
    return ticker && ticker->isString() ? ticker->stringValue() : std::string();
}

}  // namespace

std::shared_ptr<F2WidgetPrototype> F2QuoteWidgetController::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    const std::string ticker = tickerOfData(data);
    return F2WidgetPrototype::prototypeWithData(data, platform::Bundle::main().localizedString("Security"),
                                                ticker.empty() ? std::nullopt : std::optional<std::string>(ticker));
}

std::shared_ptr<F2QuoteWidgetController> F2QuoteWidgetController::create(const std::shared_ptr<F2WidgetData>& data,
                                                                         const std::shared_ptr<F2UserContext>& userContext) {
    // Initialisation is a second step because setTickerString() needs a shared pointer to this
    // object, which isn't available until make_shared has returned.
    auto widget = std::make_shared<F2QuoteWidgetController>(data, userContext);
    widget->initialise();
    return widget;
}

F2QuoteWidgetController::F2QuoteWidgetController(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext)
    : F2WidgetController(std::move(data), userContext) {}

// Shared pointers to this object can no longer be obtained here, so the observer is removed by raw
// pointer. The headline list may be held elsewhere and outlive the widget, so its handler is
// cleared too.
F2QuoteWidgetController::~F2QuoteWidgetController() {
    if (m_securityModel) m_securityModel->removeObserver(static_cast<const platform::Object*>(this));
    if (fetchOperation_) fetchOperation_->cancel();
    if (observedHeadlines_) observedHeadlines_->setArticleChangeHandler({});
    if (m_priceLineController) m_priceLineController->removeFromParentViewController();
}

void F2QuoteWidgetController::initialise() {
    const auto data = widgetData();
    if (auto prototype = widgetPrototypeFromData(data)) setupWithPrototype(*prototype);
    setReuseIdentifier(kReuseIdentifier);
    setPreferredHeight(kPreferredHeight);
    const auto context = userContext();
    std::string ticker;
    // Last viewed data carries no ticker, so for that key the ticker comes from the user context
    // instead of the widget's properties.
    if (data && data->key() == F2LastViewedSecurityWidget::kWidgetKey) {
        if (context && context->lastViewedSecurity()) ticker = context->lastViewedSecurity()->ticker();
    } else {
        ticker = tickerOfData(data);
    }
    if (!ticker.empty()) setTickerString(ticker);
    // Has to follow setTickerString(), which makes the model that the price line is created with.
    // Without a ticker the model passed is null.
    m_priceLineController = F2QuotePriceLineViewControllerPad::create(m_securityModel, context, F2QuotePriceLineViewControllerPad::kWidgetForm);
    addChildViewController(m_priceLineController);
}

std::shared_ptr<F2QuoteWidgetView> F2QuoteWidgetController::quoteWidgetView() const {
    return std::dynamic_pointer_cast<F2QuoteWidgetView>(widgetView());
}

void F2QuoteWidgetController::setTickerString(const std::string& ticker) {
    // hasTicker_ keeps the first call from being mistaken for a repeat. Repeats are normal: the
    // last viewed widget sets its ticker once in the base initialise() and again in its own.
    if (hasTicker_ && ticker == m_tickerString) return;
    hasTicker_ = true;
    m_tickerString = ticker;
    auto self = sharedAs<F2QuoteWidgetController>();
    // Leaving the old model before it is replaced keeps late updates for the previous security
    // from reaching this widget's price line.
    if (m_securityModel) m_securityModel->removeObserver(self);
    const auto context = userContext();
    QuoteSecurityModel::Services services;
    if (context) services = QuoteSecurityModel::servicesFor(context->transport(), context->tarvoManager());
    m_securityModel = QuoteSecurityModel::create(ticker, std::move(services));
    m_securityModel->addObserver(self);
    // The company news of "<ticker> CN", from the news feature when it is there.
    const auto& maker = quoteWidgetHeadlineLoaderMaker();
    newsHeadlineListLoader_ = maker ? maker(context, m_securityModel->securityTickerString()) : nullptr;
    // The replaced loader's callbacks are ignored, so they would never clear this flag. Left set,
    // it would make refreshHeadlines() return early for the new loader every time.
    newsRefreshPending_ = false;
    updateChartContextTicker();
    // If the transport isn't ready, no request is made now; transportRunningStateDidStart() forces
    // a refresh once it runs.
    if (const auto& t = transport(); t && t->isReadyForRequests()) refresh(false);
}

std::shared_ptr<F2WidgetView> F2QuoteWidgetController::createWidgetView() {
    auto view = F2QuoteWidgetView::create(reuseIdentifier());
    auto self = sharedAs<F2QuoteWidgetController>();
    view->newsHeadlinesTableView()->setDataSource(self);
    view->newsHeadlinesTableView()->setDelegate(self);
    // Clipping cuts off the table borders that layoutSubviews() places just outside the view.
    view->setClipsToBounds(true);
    return view;
}

void F2QuoteWidgetController::widgetViewWillBeAdded() {
    F2WidgetController::widgetViewWillBeAdded();
    auto view = quoteWidgetView();
    if (!view) return;
    // The price line has to be in place before widgetViewWasAdded(), which attaches its tap
    // handling.
    view->setPriceLine(m_priceLineController ? m_priceLineController->view() : nullptr);
    auto self = sharedAs<F2QuoteWidgetController>();
    // Set again although createWidgetView() does the same, so that a view last tied to another
    // controller takes its rows from this one.
    view->newsHeadlinesTableView()->setDataSource(self);
    view->newsHeadlinesTableView()->setDelegate(self);
}

// All recognizers on the view are removed first, whoever added them. Otherwise a view added twice
// would open the quote twice for one tap.
void F2QuoteWidgetController::tapOpensQuote(platform::ui::View& view) {
    while (!view.gestureRecognizers().empty()) view.removeGestureRecognizer(view.gestureRecognizers().back().get());
    // The recognizer's closure lives as long as the view does. A strong pointer here would let
    // controller, view and closure keep one another alive.
    std::weak_ptr<F2QuoteWidgetController> weak = sharedAs<F2QuoteWidgetController>();
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer& g) {
        if (g.state() != platform::ui::GestureState::Ended) return;
        auto self = weak.lock();
        if (!self) return;
        self->seeMore(nullptr);
        self->logSeeMoreMetric();
    }));
}

void F2QuoteWidgetController::widgetViewWasAdded() {
    F2WidgetController::widgetViewWasAdded();
    auto view = quoteWidgetView();
    if (!view) return;
    if (view->priceLine()) tapOpensQuote(*view->priceLine());
    tapOpensQuote(*view->chartView());
    refresh(false);
    // widgetViewWillRemove() ends the subscription but keeps newsModel_, so a returning view
    // resubscribes and shows the earlier headlines without waiting for the refresh.
    subscribeToArticleChangesInHeadlineList(newsModel_);
    reloadNewsData();
}

// Undoes what adding the view set up. The chart belongs to the view, so its tap recognizers are
// removed; the price line is the controller's own and is detached whole, and tapOpensQuote()
// replaces its recognizer next time.
void F2QuoteWidgetController::widgetViewWillRemove() {
    F2WidgetController::widgetViewWillRemove();
    if (auto view = quoteWidgetView()) {
        auto& chart = *view->chartView();
        while (!chart.gestureRecognizers().empty()) chart.removeGestureRecognizer(chart.gestureRecognizers().back().get());
        view->setPriceLine(nullptr);
    }
    unsubscribeToArticleChangesInHeadlineList();
}

void F2QuoteWidgetController::refreshWidget(bool force) {
    F2WidgetController::refreshWidget(force);
    // No ticker: nothing to ask for.
    if (!m_securityModel) return;
    // The chart request takes no force flag: while a fetch is under way even a forced refresh
    // doesn't start another. Headlines are likewise skipped while an answer is pending.
    fetchChartData();
    m_securityModel->requestData(force);
    refreshHeadlines(force);
}

void F2QuoteWidgetController::didAddToWidgetConfiguration(F2WidgetConfiguration& configuration) {
    F2WidgetController::didAddToWidgetConfiguration(configuration);
    updateChartContextTicker();
    fetchChartData();
}

void F2QuoteWidgetController::transportRunningStateDidStart() { refresh(true); }

void F2QuoteWidgetController::seeMore(const std::shared_ptr<platform::Object>&) {
    if (m_tickerString.empty()) return;
    F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), F2QuoteViewController::hardLandingSegueWithTicker(m_tickerString), true);
}

void F2QuoteWidgetController::done() {
    if (auto stack = presentingAppStack()) stack->dismissModalViewController();
}

void F2QuoteWidgetController::observedObjectDidChange(QuoteSecurityModel& model) {
    if (m_priceLineController) m_priceLineController->updateFromModel(model);
}

// Only a complete load counts as a finished refresh and updates the price line here; a partial one
// is reported as coming from the cache. Changes in the model reach the price line separately,
// through observedObjectDidChange().
void F2QuoteWidgetController::modelDataLoadCompleted(bool complete, double timestamp) {
    if (complete) {
        refreshCompleted(platform::Date{timestamp});
        if (m_priceLineController && m_securityModel) m_priceLineController->updateFromModel(*m_securityModel);
    } else {
        refreshedFromCache(platform::Date{timestamp});
    }
}

// --- Sparkline.

void F2QuoteWidgetController::fetchChartData() {
    // isFetching_ allows one chart request at a time. Both callbacks below must clear it, or the
    // widget would never ask for a chart again.
    if (m_tickerString.empty() || isFetching_.load()) return;
    isFetching_ = true;
    ++sparklineFetchCount_;
    // The range runs from one year before today up to the present moment.
    auto range = F2ChartFetcherRange::rangeWithFromDate(F2ChartFetcherRange::dateFromTodayByAddingYears(-1, 0, 0),
                                                       platform::Date::now(), 3);
    const auto security = m_securityModel ? m_securityModel->security() : nullptr;
    // Prefers the ticker of the security the model holds and falls back to the widget's own ticker
    // string while there is none.
    const std::string ticker = security ? security->kxTicker() : m_tickerString;
    const auto context = userContext();
    std::shared_ptr<Tarvo::Tick::Manager> manager;
    if (context && context->tarvoTickManager()) manager = context->tarvoTickManager()->manager();
    std::weak_ptr<F2QuoteWidgetController> weak = sharedAs<F2QuoteWidgetController>();
    if (fetchOperation_) fetchOperation_->cancel();
    fetchOperation_ = F2ChartFetchOperation::fetchWithManager(
        manager, range, false, ticker, {},
        [weak](const std::string&, const Kestrolan::Mobile::Util::OHLC& bars, bool) {
            auto self = weak.lock();
            if (!self) return;
            // Empty or missing bars leave the chart as it is, and bars that arrive while there is
            // no view are not kept. The flag is cleared in either case.
            if (bars.closes && bars.times && !bars.closes->IsEmpty()) {
                if (auto view = self->quoteWidgetView()) view->chartView()->showWithCloses(bars.closes, bars.times);
            }
            self->isFetching_ = false;
        },
        {},
        [weak](const std::string&, std::int32_t) {
            if (auto self = weak.lock()) self->isFetching_ = false;
        });
}

// --- Headlines.

void F2QuoteWidgetController::refreshHeadlines(bool force) {
    if (newsRefreshPending_ || !newsHeadlineListLoader_) return;
    // Set before the load starts, because a loader that answered at once would clear the flag
    // first and then have it set again with nothing pending.
    newsRefreshPending_ = true;
    std::weak_ptr<F2QuoteWidgetController> weak = sharedAs<F2QuoteWidgetController>();
    // Only the current loader's answer counts (a ticker change replaces the loader). The loader keeps
    // the callbacks, so they must not hold it.
    const F2QuoteWidgetHeadlineLoader* loader = newsHeadlineListLoader_.get();
    newsHeadlineListLoader_->loadHeadlineListForce(
        force,
        [weak, loader](std::shared_ptr<F2QuoteWidgetHeadlineList> list) {
            auto self = weak.lock();
            // The raw loader pointer is compared, never dereferenced. If the ticker goes from A to
            // B while A is loading, A's answer finds a different loader and leaves B's list and
            // pending flag alone.
            if (!self || self->newsHeadlineListLoader_.get() != loader) return;
            self->newsRefreshPending_ = false;
            self->updateHeadlineListModel(list);
        },
        [weak, loader](const std::string& error) {
            auto self = weak.lock();
            if (!self || self->newsHeadlineListLoader_.get() != loader) return;
            self->newsRefreshPending_ = false;
            // A failure drops the headlines shown so far: with a null list the table reloads with
            // no rows.
            self->updateHeadlineListModel(nullptr);
            self->didFailRefreshingListWithError(error);
        });
}

// The list is stored before the reload, since the table's row count and cells are read from
// newsModel_.
void F2QuoteWidgetController::updateHeadlineListModel(const std::shared_ptr<F2QuoteWidgetHeadlineList>& model) {
    newsModel_ = model;
    subscribeToArticleChangesInHeadlineList(model);
    reloadNewsData();
}

void F2QuoteWidgetController::didFailRefreshingListWithError(const std::string& errorMessage) {
    KXLOG_WARN(KXConsoleCategory::NEWS, "Failed to load headlines in Quote widget for Security: '%s' with Error: %s",
               m_securityModel ? m_securityModel->securityTickerString().c_str() : "", errorMessage.c_str());
}

void F2QuoteWidgetController::subscribeToArticleChangesInHeadlineList(const std::shared_ptr<F2QuoteWidgetHeadlineList>& model) {
    // The previous list's handler is cleared before the new one is set, so at most one list can
    // trigger reloads. Passing null just ends the subscription, and passing the same list again
    // leaves it subscribed.
    unsubscribeToArticleChangesInHeadlineList();
    observedHeadlines_ = model;
    if (!model) return;
    std::weak_ptr<F2QuoteWidgetController> weak = sharedAs<F2QuoteWidgetController>();
    model->setArticleChangeHandler([weak] {
        if (auto self = weak.lock()) self->reloadNewsData();
    });
}

void F2QuoteWidgetController::unsubscribeToArticleChangesInHeadlineList() {
    if (observedHeadlines_) observedHeadlines_->setArticleChangeHandler({});
    observedHeadlines_.reset();
}

void F2QuoteWidgetController::reloadNewsData() {
    if (auto view = quoteWidgetView()) view->newsHeadlinesTableView()->reloadData();
}

std::size_t F2QuoteWidgetController::numberOfRows(platform::ui::TableView&, std::size_t section) {
    // No list means no rows, and a longer list is cut to its first kMaxHeadlines rows.
    return newsModel_ ? std::min(newsModel_->numberOfRows(section), kMaxHeadlines) : 0;
}

std::shared_ptr<platform::ui::TableViewCell> F2QuoteWidgetController::cellForRow(platform::ui::TableView& tableView,
                                                                                 const platform::ui::IndexPath& indexPath) {
    if (newsModel_) {
        if (auto cell = newsModel_->cellForRow(tableView, indexPath.row())) return cell;
    }
    // The table needs a cell for every row it asks about, so a blank one stands in when the list
    // is gone or gives none.
    return platform::ui::TableViewCell::create();
}

std::optional<double> F2QuoteWidgetController::heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath&) {
    const std::size_t rows = numberOfRows(tableView, 0);
    // Returning the full height here also avoids dividing by zero rows below.
    if (rows == 0) return tableView.bounds().size.height;
    // The rows fill the table, each a whole number of device pixels high.
    const double scale = platform::ui::Screen::main().scale();
    // With a 200 point table, 3 rows and a scale of 2, 66.67 points are 133.33 pixels, rounded to
    // 133, so each row is 66.5 points high. The rows then total 199.5, so the sum can miss the
    // table's height by a fraction.
    return std::round(tableView.bounds().size.height / static_cast<double>(rows) * scale) / scale;
}

void F2QuoteWidgetController::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    if (newsModel_) newsModel_->openRow(indexPath.row(), sharedAs<platform::ui::ViewController>());
}

// --- The last viewed security's widget.

std::shared_ptr<F2WidgetData> F2LastViewedSecurityWidget::lastViewedWidgetData() {
    // The properties stay empty on purpose of the key: initialise() recognises it and looks the
    // ticker up in the user context, so the data stays valid whichever security was viewed last.
    return F2WidgetData::dataWithApp(kF2AppNameSecurity, kWidgetKey, kVersion, platform::Value::dictionary({}));
}

std::shared_ptr<F2WidgetPrototype> F2LastViewedSecurityWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    return F2WidgetPrototype::prototypeWithData(data, std::string(kPrototypeTitle), std::nullopt);
}

std::shared_ptr<F2LastViewedSecurityWidget> F2LastViewedSecurityWidget::create(const std::shared_ptr<F2WidgetData>& data,
                                                                               const std::shared_ptr<F2UserContext>& userContext) {
    // Building the derived type here makes initialise() below run this class's version, which the
    // base class's create() would not do.
    auto widget = std::make_shared<F2LastViewedSecurityWidget>(data, userContext);
    widget->initialise();
    return widget;
}

void F2LastViewedSecurityWidget::initialise() {
    // The base version goes first because it sets the quote widget's reuse identifier, which the
    // next line replaces with this widget's own.
    F2QuoteWidgetController::initialise();
    setReuseIdentifier(kReuseIdentifier);
    setTitle(platform::Bundle::main().localizedString("Securities"));
    setSubtitle(platform::Bundle::main().localizedString(kPrototypeTitle));
    const auto context = userContext();
    if (context && context->lastViewedSecurity()) {
        setTickerString(context->lastViewedSecurity()->ticker());
        // Read back after setTickerString(), so the info text matches the ticker now in use.
        setInfo(tickerString());
        context->lastViewedSecurity()->addObserver(shared_from_this());
    }
}

// An unchanged ticker makes setTickerString() return early, yet a refresh is still requested.
// After a real change it may already have asked for one; the chart and headline guards then keep
// the second from duplicating requests still under way.
void F2LastViewedSecurityWidget::lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) {
    setTickerString(lastViewedSecurity.ticker());
    setInfo(tickerString());
    refresh(false);
}
