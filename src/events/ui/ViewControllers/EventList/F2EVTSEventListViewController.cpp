/*
 * Loads the events of one query and shows them in a table whose rows, headers and heights are all
 * read from one sorted model. A reply is trimmed by the day filter, turned into a new model, and
 * put on screen by a reload; then the list scrolls to the relevant event and the subclass hook
 * runs. The no-events text or the truncation alert waits until the loading view has gone. Applying
 * a filter writes into the shared parameters and starts the same path again. The phone and pad
 * classes supply the root view and the way the filter screen is presented, and both need the base
 * loadView() to run first.
 */
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListViewController.h"

#include "platform/ui/ImageView.h"
#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/events/App/F2EVTSConstants.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventFilter.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListDayFilter.h"
#include "src/events/Model/F2EVTSEventListModelDateSorted.h"
#include "src/events/Model/F2EVTSProvider.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventCell.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListView.h"
#include "src/events/ui/ViewControllers/EventList/Filter/F2EVTSEventListFilterFactory.h"
#include "src/events/ui/ViewControllers/EventList/Filter/F2EVTSEventTypeButton.h"
#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"

using namespace platform::ui;

namespace {

constexpr const char* kDefaultTicker = "AAPL US Equity";
constexpr unsigned kArrowUp = 1u << 0;

// The model counts in int and the table in size_t. A negative index would turn into a huge one, so
// only paths to existing events may come in here.
IndexPath toIndexPath(F2EVTSIndexPath path) {
    return IndexPath{static_cast<std::size_t>(path.section), static_cast<std::size_t>(path.row)};
}

F2EVTSIndexPath fromIndexPath(const IndexPath& path) {
    return {.row = static_cast<int>(path.row()), .section = static_cast<int>(path.section())};
}

}  // namespace

// Callers get the form that fits the device and need not know the two subclasses.
std::shared_ptr<F2EVTSEventListViewController> F2EVTSEventListViewController::controllerWithEventListParameters(
    std::shared_ptr<F2EVTSEventListParameters> parameters, const std::string& title, std::shared_ptr<F2EVTSProvider> provider,
    const std::shared_ptr<F2UserContext>& userContext) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2EVTSEventListViewControllerPad>(std::move(parameters), title, std::move(provider), userContext);
    return std::make_shared<F2EVTSEventListViewControllerPhone>(std::move(parameters), title, std::move(provider), userContext);
}

F2EVTSEventListViewController::F2EVTSEventListViewController(std::shared_ptr<F2EVTSEventListParameters> parameters,
                                                             const std::string& title, std::shared_ptr<F2EVTSProvider> provider,
                                                             const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), provider_(std::move(provider)), parameters_(std::move(parameters)) {
    // The other methods dereference the parameters without a check, so null is replaced by a
    // default set here. A null provider is kept, and requests then do nothing.
    if (!parameters_) parameters_ = std::make_shared<F2EVTSEventListParameters>();
    setTitle(title);
}

F2EVTSEventListViewController::~F2EVTSEventListViewController() = default;

// Null until the view is loaded, which is why callers test the result before they touch a label or
// the table.
std::shared_ptr<F2EVTSEventListView> F2EVTSEventListViewController::eventListView() {
    return isViewLoaded() ? std::dynamic_pointer_cast<F2EVTSEventListView>(view()) : nullptr;
}

void F2EVTSEventListViewController::loadView() {
    F2ViewController::loadView();
    modalLoadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
    auto root = makeRootView();
    // init() is virtual, so the pad adds its filter button here. It must run before
    // setUpFilterLabels(), which writes into the labels it makes.
    root->init();
    setView(root);
    setUpFilterLabels();
}

void F2EVTSEventListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    if (const auto list = eventListView()) {
        // shared_from_this() needs an owning shared_ptr, so this wiring can't move into the
        // constructor. It comes before the first request, so that the reload after a reply finds
        // its data source.
        auto self = std::static_pointer_cast<F2EVTSEventListViewController>(shared_from_this());
        list->tableView()->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
        list->tableView()->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    }
    // Not a refresh, so the first reply scrolls to the relevant event.
    requestEventsForce(false, false);
}

void F2EVTSEventListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    // Only a refresh by the user forces the request; any refresh leaves the scroll position alone.
    requestEventsForce(byUser, true);
}

void F2EVTSEventListViewController::requestEventsForce(bool force, bool isRefresh) {
    if (refreshTask_ && refreshTask_->isPending()) return;
    if (!provider_) return;
    if (const auto list = eventListView()) list->hideNoEventsInformation();
    // Shown before the request is made, so that even a reply given during the call finds a loading
    // view to hide.
    if (modalLoadingView_ && isViewLoaded()) modalLoadingView_->showLoadingInView(view(), kLoadingText, 0.65, true, {});
    std::weak_ptr<F2EVTSEventListViewController> weak = std::static_pointer_cast<F2EVTSEventListViewController>(shared_from_this());
    refreshTask_ = provider_->getEventListForParameters(
        *parameters_, force,
        [weak, isRefresh](const std::shared_ptr<F2EVTSEventList>& list, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            // The days are trimmed by the parameters as they are when the reply comes. A reply
            // without a list counts as an empty one and leads to the no-events text, not to the
            // error.
            self->updateEventList(list ? F2EVTSEventListDayFilter::postProcessEventList(*list, *self->parameters_)
                                       : F2EVTSEventList::create({}),
                                  isRefresh);
            if (!self->modalLoadingView_) return;
            // The check runs when the hiding is done, so the text or alert doesn't compete with
            // the loading view. The screen may go away during the animation, hence the second weak
            // lock.
            self->modalLoadingView_->hideLoadingAnimated(true, [weak] {
                if (auto screen = weak.lock()) screen->showEventWarningInfoIfNecessary();
            });
        },
        [weak](const platform::Error&) {
            auto self = weak.lock();
            // A failure leaves the model alone, so rows of an earlier reply stay in the table.
            if (self && self->modalLoadingView_) self->modalLoadingView_->hideLoadingAndShowError(kFailedText);
        });
}

void F2EVTSEventListViewController::updateEventList(const std::shared_ptr<F2EVTSEventList>& list, bool isRefresh) {
    // The model is replaced before the reload, because the table's callbacks read it. The hook
    // comes last, so that the pad can select a row that the table already knows.
    eventListModel_ = F2EVTSEventListModelDateSorted::initWithEventList(list);
    if (const auto view = eventListView()) view->tableView()->reloadData();
    if (!isRefresh) scrollToRelevantEvent();
    didUpdateEventList();
}

void F2EVTSEventListViewController::scrollToRelevantEvent() {
    const auto view = eventListView();
    if (!view || !eventListModel_ || eventListModel_->numberOfEvents() == 0) return;
    const auto path = eventListModel_->relevantEventToScrollTo();
    if (!path) return;
    // The row goes to the top under its year's floating header, not behind it; measured on the
    // table's laid-out frame (a quick reply can come before the first layout pass).
    view->layoutIfNeeded();
    const auto& table = view->tableView();
    // A row at y 1000 with a top inset of 64 gives 1000 - 20 - 64 = 916: the header then covers
    // 980 to 1000 and the row starts right below. The clamp on the next line keeps a row near
    // either end from scrolling the table past its content.
    const double top = table->rectForRow(toIndexPath(*path)).minY() - kSectionHeaderHeight - table->contentInset().top;
    table->setContentOffset({table->contentOffset().x, std::clamp(top, table->minimumContentOffset().y, table->maximumContentOffset().y)}, false);
}

void F2EVTSEventListViewController::setUpFilterLabels() {
    const auto view = eventListView();
    if (!view) return;
    view->eventTypeLabel()->setText(
        F2EVTSEventFilter::filterToString(F2EVTSEventFilter::filterTypeForFilters(parameters_->eventTypes.value_or(std::vector<int>{}))));
    view->eventDateRangeLabel()->setText(F2EVTSDateFilter::stringFromFilterTemplate(parameters_->dateRangeType));
    // The labels' widths, and through them the table's top, depend on these texts.
    view->setNeedsLayout();
}

void F2EVTSEventListViewController::showEventWarningInfoIfNecessary() {
    const auto view = eventListView();
    if (!view) return;
    // An empty list returns early, so the no-events text and the truncation alert are not shown
    // for the same reply.
    if (!eventListModel_ || eventListModel_->numberOfEvents() == 0) {
        view->showNoEventsInformation();
        return;
    }
    view->hideNoEventsInformation();
    if (eventListModel_->eventList() && eventListModel_->eventList()->eventsTruncated()) displayEventsTruncatedInfo();
}

void F2EVTSEventListViewController::displayEventsTruncatedInfo() {
    // A reply may come while the screen is loaded but not in a window; the alert is then left out
    // rather than shown over another screen.
    if (!isViewLoaded() || !view()->window()) return;
    AlertView::create(kTruncatedTitle, kTruncatedMessage, {}, platform::Bundle::main().localizedString("OK"))->show();
}

// In a list for a single security the name would be the same in each row.
bool F2EVTSEventListViewController::shouldShowCompanyNameInCells() const { return !parameters_->singleTicker(); }

void F2EVTSEventListViewController::eventFilterTapped() {
    // The filter table edits this copy through the shared pointer, so the choices are in
    // tempParameters_ when Apply is tapped. The button blocks hold the screen weakly, so an open
    // filter screen doesn't keep the list alive.
    tempParameters_ = std::make_shared<F2EVTSEventListParameters>(*parameters_);
    auto content = F2TableViewController::create(userContext(), F2EVTSEventListFilterFactory::tableForEVTSWithParameters(tempParameters_));
    std::weak_ptr<F2EVTSEventListViewController> weak = std::static_pointer_cast<F2EVTSEventListViewController>(shared_from_this());
    content->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Apply", [weak](BarButtonItem&) {
        if (auto screen = weak.lock()) screen->didApplyFilter();
    }));
    // Cancel leaves parameters_ as they were; the next tap on the filter button replaces the
    // edited copy with a fresh one.
    content->navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weak](BarButtonItem&) {
        if (auto screen = weak.lock()) screen->dismissFilterViewController();
    }));
    presentFilterViewController(NavigationController::create(content));
}

void F2EVTSEventListViewController::didApplyFilter() {
    dismissFilterViewController();
    // The values are assigned into the existing object instead of swapping the pointer, so whoever
    // shares the parameters sees the new filter too.
    if (tempParameters_) *parameters_ = *tempParameters_;
    tempParameters_.reset();
    setUpFilterLabels();
    // A new query is not a refresh, so its reply scrolls to the relevant event again.
    requestEventsForce(false, false);
}

// The base shows and dismisses nothing; the phone uses a modal screen and the pad a popover.
void F2EVTSEventListViewController::presentFilterViewController(const std::shared_ptr<ViewController>&) {}
void F2EVTSEventListViewController::dismissFilterViewController() {}

std::size_t F2EVTSEventListViewController::numberOfSections(TableView&) {
    // Before the first reply there is no model, and the table is empty.
    return eventListModel_ ? static_cast<std::size_t>(eventListModel_->numberOfSections()) : 0;
}

std::size_t F2EVTSEventListViewController::numberOfRows(TableView&, std::size_t section) {
    return eventListModel_ ? static_cast<std::size_t>(eventListModel_->numberOfRowsInSection(static_cast<int>(section))) : 0;
}

std::optional<std::string> F2EVTSEventListViewController::titleForHeader(TableView&, std::size_t section) {
    const auto* found = eventListModel_ ? eventListModel_->sectionAtIndex(static_cast<int>(section)) : nullptr;
    if (!found) return std::nullopt;
    return found->title();
}

// scrollToRelevantEvent() subtracts the same constant; a different height here would leave the row
// behind its header or below a gap.
std::optional<double> F2EVTSEventListViewController::heightForHeader(TableView&, std::size_t) { return kSectionHeaderHeight; }

// Sets each part for every event, with empty text for what is absent, because a reused cell would
// otherwise keep the last event's values. Drawing and measuring both go through here, so a part
// set in only one of them would make the heights wrong.
void F2EVTSEventListViewController::configureCell(F2EVTSEventCell& cell, const F2EVTSEvent& event) const {
    cell.companyNameLabel()->setText(shouldShowCompanyNameInCells() ? event.companyName.value_or("") : std::string());
    cell.subjectLabel()->setText(event.eventDescription.desc.value_or(""));
    cell.setDate(event.dateTime, event.marketTimeSpecified, shouldShowYearInCells());
    cell.setConfirmationStatus(event.confirmationStatus);
    cell.setEarningsRelease(event.eventDescription.earningsRelease);
    cell.setTranscriptStatus(event.transcriptStatus);
    cell.setPressReleaseIsAvailable(event.hasPressRelease);
}

std::shared_ptr<TableViewCell> F2EVTSEventListViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2EVTSEventCell>(tableView.dequeueReusableCell(F2EVTSEventCell::kReuseIdentifier));
    if (!cell) cell = F2EVTSEventCell::create();
    // A path without an event still gets a cell, since the table needs one for each row it asks
    // about.
    if (const auto event = eventListModel_ ? eventListModel_->itemAtIndexPath(fromIndexPath(indexPath)) : nullptr)
        configureCell(*cell, *event);
    return cell;
}

std::optional<double> F2EVTSEventListViewController::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    const auto event = eventListModel_ ? eventListModel_->itemAtIndexPath(fromIndexPath(indexPath)) : nullptr;
    if (!event) return F2EVTSEventCell::kMinimumHeight;
    // One cell that is never put in the table serves all measurements, which saves making a cell
    // per row.
    if (!measurementCell_) measurementCell_ = F2EVTSEventCell::create();
    // Measured at the table's width, so that subjects wrap as they will on screen.
    measurementCell_->setFrame({0, 0, tableView.bounds().width(), F2EVTSEventCell::kMinimumHeight});
    configureCell(*measurementCell_, *event);
    return measurementCell_->desiredHeight();
}

void F2EVTSEventListViewController::didSelect(TableView&, const IndexPath& indexPath) {
    const auto event = eventListModel_ ? eventListModel_->itemAtIndexPath(fromIndexPath(indexPath)) : nullptr;
    if (!event) return;
    // Metrics are optional and don't hold up the opening. The pad's automatic opening calls
    // openEvent() directly, so it is not logged as a tap.
    if (const auto context = userContext(); context && context->metrics()) {
        context->metrics()->logEvent(F2EVTSConstants::metricsDidOpenEvent());
        context->metrics()->logUsageEventWithType(F2EVTSConstants::kUsageEventType, std::string(F2EVTSConstants::metricsDidOpenEvent()),
                                                  std::nullopt);
    }
    openEvent(event);
}

void F2EVTSEventListViewController::openEvent(const std::shared_ptr<const F2EVTSEvent>& event) {
    if (!eventSegueMaker_) return;
    // The maker may return no segue for an event; the tap then has no effect.
    if (auto segue = eventSegueMaker_(event)) F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(shared_from_this()), segue, true);
}

// --- Phone.

std::shared_ptr<F2EVTSEventListView> F2EVTSEventListViewControllerPhone::makeRootView() {
    return std::make_shared<F2EVTSEventListViewPhone>();
}

void F2EVTSEventListViewControllerPhone::loadView() {
    F2EVTSEventListViewController::loadView();
    // The screen owns the bar button, so a strong pointer in its block would keep the screen alive
    // for good.
    std::weak_ptr<F2EVTSEventListViewController> weak = std::static_pointer_cast<F2EVTSEventListViewController>(shared_from_this());
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Filter", [weak](BarButtonItem&) {
        if (auto screen = weak.lock()) screen->eventFilterTapped();
    }));
}

void F2EVTSEventListViewControllerPhone::viewWillAppear(bool animated) {
    F2EVTSEventListViewController::viewWillAppear(animated);
    // Clears the mark of the row that was opened when the user comes back from its details. The
    // pad keeps its selection.
    if (const auto view = eventListView())
        if (auto selected = view->tableView()->indexPathForSelectedRow()) view->tableView()->deselectRow(*selected, animated);
}

void F2EVTSEventListViewControllerPhone::presentFilterViewController(const std::shared_ptr<ViewController>& navigation) {
    if (auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(shared_from_this())))
        stack->presentModalViewControllerAnimated(navigation, true);
}

void F2EVTSEventListViewControllerPhone::dismissFilterViewController() {
    if (auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(shared_from_this())))
        stack->dismissModalViewController();
}

// --- Pad.

std::shared_ptr<F2EVTSEventListView> F2EVTSEventListViewControllerPad::makeRootView() {
    return std::make_shared<F2EVTSEventListViewPad>();
}

std::shared_ptr<F2EVTSEventListViewPad> F2EVTSEventListViewControllerPad::eventListViewPad() {
    // Null before the view is loaded, as with eventListView().
    return std::dynamic_pointer_cast<F2EVTSEventListViewPad>(eventListView());
}

void F2EVTSEventListViewControllerPad::loadView() {
    F2EVTSEventListViewController::loadView();
    std::weak_ptr<F2EVTSEventListViewControllerPad> weak = std::static_pointer_cast<F2EVTSEventListViewControllerPad>(shared_from_this());
    if (const auto view = eventListViewPad())
        view->eventFilterButton()->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            if (auto screen = weak.lock()) screen->eventFilterTapped();
        });
    navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Back", [weak](BarButtonItem&) {
        auto screen = weak.lock();
        if (!screen) return;
        // The target is worked out at the tap, not when the button is made, so it follows the
        // security viewed last by then.
        if (auto segue = screen->backSegue()) F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(screen), segue, true);
    }));
}

void F2EVTSEventListViewControllerPad::viewWillAppear(bool animated) {
    F2EVTSEventListViewController::viewWillAppear(animated);
    const auto view = eventListView();
    // With no row selected, the next reply may choose an event by itself. A selection from an
    // earlier visit is respected.
    isFirstRun_ = !view || !view->tableView()->indexPathForSelectedRow();
}

void F2EVTSEventListViewControllerPad::didUpdateEventList() {
    if (!isFirstRun_) return;
    // Cleared before the checks below, so an empty first reply uses up the chance too: a later
    // refresh or filter change won't open an event unasked.
    isFirstRun_ = false;
    const auto& model = eventListModel();
    const auto view = eventListView();
    if (!view || !model || model->numberOfEvents() == 0) return;
    const auto path = model->relevantEventToScrollTo();
    if (!path) return;
    // No scrolling here, because updateEventList() has already placed the list or, on a refresh,
    // means to leave it where it is.
    view->tableView()->selectRow(toIndexPath(*path), true, TableViewScrollPosition::None);
    openEvent(model->itemAtIndexPath(*path));
}

std::shared_ptr<F2Segue> F2EVTSEventListViewControllerPad::backSegue() const {
    if (backSegueMaker())
        if (auto segue = backSegueMaker()()) return segue;
    const auto context = userContext();
    switch (parameters()->backGoesTo) {
        case F2EVTSEventListParameters::kBackToMonitors:
            return F2MonitorsListViewController::monitorsListSegue();
        case F2EVTSEventListParameters::kBackToPortfolios: {
            const auto portfolios = context ? context->appWithName(kF2AppNamePRT) : nullptr;
            // Without the portfolios app the result is null and "Back" does nothing; it doesn't go
            // on to a quote.
            return portfolios ? portfolios->launchSegue() : nullptr;
        }
        default:
            break;
    }
    // Each source is tried only while the ticker is empty. A list for one security goes back to
    // that one, a list for several to the last one viewed, and with neither the default is used,
    // so the quote always gets a ticker.
    std::string ticker = parameters()->singleTicker().value_or("");
    if (ticker.empty() && context && context->lastViewedSecurity()) ticker = context->lastViewedSecurity()->ticker();
    if (ticker.empty()) ticker = kDefaultTicker;
    return F2QuoteViewController::hardLandingSegueWithTicker(ticker);
}

void F2EVTSEventListViewControllerPad::presentFilterViewController(const std::shared_ptr<ViewController>& navigation) {
    const auto view = eventListViewPad();
    if (!view) return;
    // The popover points at the button's icon rather than at the whole button, whose frame also
    // includes its insets.
    auto popover = F2PopoverController::presentViewController(navigation, view->eventFilterButton()->iconImage(), kArrowUp, true);
    if (popover) popover->setPopoverContentSize({320, 400}, false);
}

void F2EVTSEventListViewControllerPad::dismissFilterViewController() {
    // No popover is stored here: this closes whichever one is visible, and does nothing if there
    // is none.
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}
