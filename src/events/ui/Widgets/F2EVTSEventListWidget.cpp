/*
 * Shows a security's events in a home widget, from stored widget data to table rows. The data
 * yields the list parameters once, at construction; a refresh asks the provider for a list with
 * them, and the answer is flattened into a model that the table methods read by row. A message
 * view covers the empty and failed cases, and the header's progress indicator runs from request to
 * answer. At most one request is pending at a time, and its callbacks hold the widget weakly.
 */
#include "src/events/ui/Widgets/F2EVTSEventListWidget.h"

#include "platform/foundation/Error.h"
#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/events/App/F2EVTSConstants.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListFlatModel.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/Model/F2EVTSProvider.h"
#include "src/events/ui/App/F2EVTSSegue.h"
#include "src/events/ui/Widgets/F2EVTSEventWidgetCell.h"
#include "src/events/ui/Widgets/F2EVTSWidgetView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

// Only the ticker is saved, and only when the parameters name a single one. Other settings are not
// carried over, so reading the data back gives default parameters plus that ticker.
std::shared_ptr<F2WidgetData> F2EVTSEventListWidget::widgetDataWithEventListParameters(const F2EVTSEventListParameters& parameters) {
    platform::Value properties = platform::Value::dictionary();
    if (const auto ticker = parameters.singleTicker()) properties[kTickerProperty] = *ticker;
    return F2WidgetData::dataWithApp(std::string(kF2AppNameEvts), std::string(kWidgetKey), kWidgetVersion, properties);
}

std::optional<std::string> F2EVTSEventListWidget::singleSecurityTickerFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // Stored data may be absent or of another shape, so each level is checked before the lookup;
    // anything unexpected counts as no ticker.
    if (!data || !data->properties() || !data->properties()->isDictionary()) return std::nullopt;
    const auto* ticker = data->properties()->find(kTickerProperty);
    if (!ticker || !ticker->isString()) return std::nullopt;
    return ticker->stringValue();
}

// Starts from default parameters and overrides the ticker alone, which makes missing or unusable
// data yield an unrestricted default rather than a failure.
F2EVTSEventListParameters F2EVTSEventListWidget::eventListParametersFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    F2EVTSEventListParameters parameters;
    if (const auto ticker = singleSecurityTickerFromWidgetData(data)) parameters.setSingleTicker(*ticker);
    return parameters;
}

// App, key and version must all match exactly, so data saved under a different version is not
// claimed. Null data gives false.
bool F2EVTSEventListWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return data && data->app() == kF2AppNameEvts && data->key() == kWidgetKey && data->version() == kWidgetVersion;
}

std::shared_ptr<F2EVTSEventListWidget> F2EVTSEventListWidget::initWithData(const std::shared_ptr<F2WidgetData>& data,
                                                                          const std::shared_ptr<F2UserContext>& userContext,
                                                                          std::shared_ptr<F2EVTSProvider> provider) {
    return std::make_shared<F2EVTSEventListWidget>(data, userContext, std::move(provider));
}

// The data is copied into the base class, not moved, because the parameters are read from the same
// argument in the next initializer.
F2EVTSEventListWidget::F2EVTSEventListWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                             std::shared_ptr<F2EVTSProvider> provider)
    : F2TableWidgetController(data, userContext),
      parameters_(std::make_shared<F2EVTSEventListParameters>(eventListParametersFromWidgetData(data))),
      provider_(std::move(provider)) {
    setTitle(kTitle);
    if (const auto ticker = parameters_->singleTicker()) setSubtitle(*ticker);
    setPreferredHeight(kPreferredHeight);
    setReuseIdentifier(kReuseIdentifier);
}

F2EVTSEventListWidget::~F2EVTSEventListWidget() = default;

// Null when there is no view yet or it is of another type; callers check for that.
std::shared_ptr<F2EVTSWidgetView> F2EVTSEventListWidget::eventsWidgetView() const {
    return std::dynamic_pointer_cast<F2EVTSWidgetView>(widgetView());
}

std::shared_ptr<F2WidgetView> F2EVTSEventListWidget::createWidgetView() {
    auto view = F2EVTSWidgetView::create(reuseIdentifier());
    if (const auto& table = view->tableView()) {
        table->setBackgroundColor(UIColorF2Theme::F2gray1());
        table->cellBackgroundColor = UIColorF2Theme::F2gray1();
        table->cellEtchedColor = UIColorF2Theme::F2gray1();
        table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLineEtched);
    }
    return view;
}

// An unforced refresh on appearing; the pending check in refreshWidget() keeps it from doubling a
// request already under way.
void F2EVTSEventListWidget::widgetDidAppear() {
    F2TableWidgetController::widgetDidAppear();
    refresh(false);
}

void F2EVTSEventListWidget::transportRunningStateDidStart() { refresh(false); }

// Drops the events by rebuilding the model from a null list; the parameters and provider stay, so
// a later refresh can load them again.
void F2EVTSEventListWidget::widgetViewWillRemove() {
    F2TableWidgetController::widgetViewWillRemove();
    updateEventList(nullptr);
}

void F2EVTSEventListWidget::refreshWidget(bool force) {
    F2TableWidgetController::refreshWidget(force);
    // A refresh during a pending request is dropped, even a forced one. Checking before the
    // progress indicator starts means each start belongs to a request whose callback will stop it.
    if (refreshTask_ && refreshTask_->isPending()) return;
    if (!provider_) return;
    if (const auto& bar = header()) bar->showProgressIndicator(true, true);
    // The provider keeps the callbacks until it answers, and a weak reference lets the widget be
    // destroyed in the meantime; the answer is then ignored. shared_from_this() requires the
    // widget to be owned by a shared_ptr, as initWithData() arranges.
    std::weak_ptr<F2EVTSEventListWidget> weak = std::static_pointer_cast<F2EVTSEventListWidget>(shared_from_this());
    refreshTask_ = provider_->getEventListForParameters(
        *parameters_, force,
        [weak](const std::shared_ptr<F2EVTSEventList>& list, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            // The model has to be replaced before the success step, which counts its events to
            // choose between clearing the message and showing one.
            self->updateEventList(list);
            self->didSucceedRefreshingList();
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

void F2EVTSEventListWidget::logMetric(const char* name) const {
    const auto context = userContext();
    // Without a user context or its metrics nothing is logged, and the action that triggered the
    // call carries on.
    if (!context || !context->metrics()) return;
    context->metrics()->logEvent(name);
    context->metrics()->logUsageEventWithType(F2EVTSConstants::kUsageEventType, std::string(name), std::nullopt);
}

void F2EVTSEventListWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    logMetric(F2EVTSConstants::metricsSeeMoreFromQuote());
    // Opens the full list with the widget's own parameters. The title falls back to an empty
    // string when they hold no single ticker.
    F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(shared_from_this()),
                                        F2EVTSSegue::masterDetailWithParameters(*parameters_, parameters_->singleTicker().value_or("")), true);
}

void F2EVTSEventListWidget::updateEventList(const std::shared_ptr<F2EVTSEventList>& list) {
    // Model and table change together: the reload follows at once, so row counts and cells come
    // from the new model.
    eventListModel_ = F2EVTSEventListFlatModel::initWithEventList(list);
    if (const auto table = tableView()) table->reloadData();
}

// Does nothing while the widget has no view of its own kind; the message is not kept for later.
void F2EVTSEventListWidget::displayError(const std::string& text) {
    const auto view = eventsWidgetView();
    if (!view) return;
    view->modalView()->setText(text);
    view->modalView()->setHidden(false);
}

void F2EVTSEventListWidget::clearError() {
    const auto view = eventsWidgetView();
    if (!view) return;
    view->modalView()->setText("");
    view->modalView()->setHidden(true);
}

void F2EVTSEventListWidget::didSucceedRefreshingList() {
    // A successful answer without events still gets a message, and one with events removes a
    // message left by an earlier attempt.
    if (eventListModel_ && eventListModel_->numberOfEvents() > 0) clearError();
    else displayError(kNoEventsText);
    if (const auto& bar = header()) bar->showProgressIndicator(false, true);
}

void F2EVTSEventListWidget::didFailRefreshingListWithError(const platform::Error& error) {
    // A failure must not hide events already loaded: with five rows from an earlier refresh they
    // stay and the error is only logged. The message appears when there is nothing else to show.
    if (!eventListModel_ || eventListModel_->numberOfEvents() == 0) displayError(kFailedText);
    KXLOG_WARN(KXConsoleCategory::EVTS, "Error:%s", error.localizedDescription().c_str());
    if (const auto& bar = header()) bar->showProgressIndicator(false, true);
}

std::size_t F2EVTSEventListWidget::numberOfSections(TableView&) { return 1; }

std::size_t F2EVTSEventListWidget::numberOfRows(TableView&, std::size_t) {
    // No rows until a first list has arrived.
    return eventListModel_ ? static_cast<std::size_t>(eventListModel_->numberOfEvents()) : 0;
}

std::optional<double> F2EVTSEventListWidget::heightForRow(TableView&, const IndexPath&) { return kRowHeight; }

std::shared_ptr<TableViewCell> F2EVTSEventListWidget::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    // Reuses a cell of the right type when the table has one and creates one otherwise.
    auto cell = std::dynamic_pointer_cast<F2EVTSEventWidgetCell>(tableView.dequeueReusableCell(F2EVTSEventWidgetCell::kReuseIdentifier));
    if (!cell) cell = F2EVTSEventWidgetCell::create();
    // The flat model has a single section, so the table row is the event's index.
    const auto event = eventListModel_ ? eventListModel_->itemAtIndexPath({.row = static_cast<int>(indexPath.row()), .section = 0}) : nullptr;
    if (!event) return cell;
    cell->subjectLabel()->setText(event->eventDescription.desc.value_or(""));
    // From here all event-dependent parts are set, whatever their value, because a reused cell
    // still carries those of its previous event.
    cell->setDate(event->dateTime, event->marketTimeSpecified, false);
    cell->setConfirmationStatus(event->confirmationStatus);
    cell->setEarningsRelease(event->eventDescription.earningsRelease);
    cell->setTranscriptStatus(event->transcriptStatus);
    cell->setPressReleaseIsAvailable(event->hasPressRelease);
    return cell;
}

void F2EVTSEventListWidget::didSelect(TableView& tableView, const IndexPath& indexPath) {
    const auto event = eventListModel_ ? eventListModel_->itemAtIndexPath({.row = static_cast<int>(indexPath.row()), .section = 0}) : nullptr;
    logMetric(F2EVTSConstants::metricsDidOpenEvent());
    // Deselecting comes before the null check, so the row does not stay highlighted when there is
    // no event to open.
    tableView.deselectRow(indexPath, true);
    if (!event) return;
    F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(shared_from_this()), F2EVTSSegue::segueForEvent(event, true),
                                        true);
}
