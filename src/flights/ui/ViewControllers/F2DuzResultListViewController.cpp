/*
 * Runs one flight search as a paged table and keeps the list, the header and the date stepper in
 * step with m_query. The table drives the paging: asking for the loading row calls
 * loadMoreResults, the service answers through didFindFlights or failedToFindFlights, and the
 * reload after a new page may ask for that row again. A change of date, direction or filter is put
 * into m_query first and then goes through restart, because the request is built from m_query as
 * it stands. The loading cell's mode doubles as the paging state, and m_pendingQuery decides which
 * answer still counts.
 */
#include "src/flights/ui/ViewControllers/F2DuzResultListViewController.h"

#include <algorithm>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "src/flights/API/F2DuzDataService.h"
#include "src/flights/API/F2DuzRequest.h"
#include "src/flights/API/Requests/F2FlightSearchRequest.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightSearchQuery.h"
#include "src/flights/ui/App/F2DuzMetrics.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/ui/ViewControllers/F2DuzFilterViewController.h"
#include "src/flights/ui/ViewControllers/F2FlightDetailViewController.h"
#include "src/flights/ui/ViewControllers/Views/F2FlightTableCell.h"
#include "src/foundation/kxlib/NSDateF2Utils.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/Components/F2Separator.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "src/theme/F2Stepper/F2Stepper.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Widest either end label may become in updateUI; a longer text keeps this width.
constexpr double kMaxEndWidth = 130;
// Added to kStepperTop it gives the fallback header its height: 25 + 40 = 65.
constexpr double kStepperHeight = 40;

// The pointer is borrowed from the context and is null when there is no context.
F2Metrics* listMetrics(const std::shared_ptr<F2UserContext>& context) { return context ? context->metrics().get() : nullptr; }

// "New York (JFK)" for an airport, "New York (All)" for a whole city, else the typed text.
std::string endText(const std::optional<std::string>& city, bool airportSpecific, const std::optional<std::string>& code,
                    const std::optional<std::string>& text) {
    // The typed text is used only when no city is known. An airport without a code leaves the
    // brackets empty.
    if (city) return *city + " (" + (airportSpecific ? code.value_or("") : std::string("All")) + ")";
    return text.value_or("");
}

}  // namespace

// The screen must be owned by a shared_ptr, because viewDidLoad and the presenting methods call
// shared_from_this.
std::shared_ptr<F2DuzResultListViewController> F2DuzResultListViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                     std::shared_ptr<F2FlightSearchQuery> query) {
    return std::make_shared<F2DuzResultListViewController>(userContext, std::move(query));
}

// The query is shared with the caller, not copied, so a new date or a swapped direction shows up
// for everyone who holds it. It must not be null: the methods below dereference it unchecked.
F2DuzResultListViewController::F2DuzResultListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<F2FlightSearchQuery> query)
    : F2ViewController(userContext), m_query(std::move(query)), m_dateFormatter(platform::text::DateFormatter::create()) {
    setTitle("Results");
    // A fixed pattern needs a fixed locale; with the user's own, the day and month names would
    // follow the device settings.
    m_dateFormatter->setLocale(platform::text::Locale::posix());
    m_dateFormatter->setDateFormat("EEE, MMM dd, yyyy");
}

// The table and the stepper may be held elsewhere and outlive the screen, so they are detached
// from it here. Both are null if the view never loaded.
F2DuzResultListViewController::~F2DuzResultListViewController() {
    if (m_table) {
        m_table->setDataSource({});
        m_table->setDelegate({});
    }
    if (m_stepper) m_stepper->setDelegate({});
}

void F2DuzResultListViewController::loadView() { loadFromLayout(kLayoutName, F2DuzUI::layoutBundle()); }

void F2DuzResultListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The delegates and button actions below take weak references, so the views owned by the
    // screen do not keep it alive in turn.
    auto me = std::static_pointer_cast<F2DuzResultListViewController>(shared_from_this());
    std::weak_ptr<F2DuzResultListViewController> weak = me;
    const auto context = userContext();
    m_dataService = F2DuzDataService::initWithDelegate(std::weak_ptr<F2DuzDataServiceDelegate>(me), context ? context->transport() : nullptr);
    m_results.clear();
    // With no results and this flag set the table has exactly one row, the loading row. No page is
    // requested here; cellForRow does that when the table asks for the row.
    m_hasMoreResults = true;
    m_calendarView = F2CalendarView::create();
    // One cell serves the screen for its whole life, because its mode records whether a page may
    // be requested (kModeLoadMore) or is already on its way (kModeLoading).
    m_loadingCell = F2LoadingCell::loadingCell();

    m_noFlightsFoundLabel = outletAs<Label>("noFlightsFoundLabel");
    m_headerView = outlet("headerView");
    m_fromToLayout = outlet("fromToLayout");
    m_fromLabel = outletAs<Label>("fromLabel");
    m_toLabel = outletAs<Label>("toLabel");
    m_fromToSeparator = outletAs<ImageView>("fromToSeparator");
    if (m_fromToSeparator && F2DuzUI::bundle()) m_fromToSeparator->setImage(F2DuzUI::bundle()->imageNamed("duz_ic_fromto.png"));
    if (const auto swap = outletAs<Button>("switchDirectionButton")) {
        swap->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            if (auto s = weak.lock()) s->switchDirection();
        });
    }

    // A layout without a tableContainer outlet puts the table straight into the root view.
    const auto host = outlet("tableContainer") ? outlet("tableContainer") : view();
    m_table = F2TableView::create(host->bounds(), TableViewStyle::Plain);
    m_table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    m_table->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    m_table->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    host->addSubview(m_table);

    const double width = host->bounds().width();
    // Without a header outlet a plain view takes its place, just tall enough for the stepper at
    // its usual position.
    if (!m_headerView) m_headerView = View::create({0, 0, width, kStepperTop + kStepperHeight});
    m_stepper = F2Stepper::create({0, kStepperTop, width, kStepperHeight});
    m_stepper->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_stepper->setBackgroundColor(UIColorF2Theme::F2gray7());
    m_stepper->setDelegate(std::weak_ptr<F2StepperDelegate>(me));
    auto separator = F2Separator::create({0, 0, 3, 34});
    separator->setHighLightColor(UIColorF2Theme::F2gray6());
    separator->setSeparatorColor(UIColorF2Theme::F2graySeparatorShadow());
    m_stepper->setLeftSeparatorView(separator);
    // A view has one superview at a time, so the right side needs a separator of its own.
    m_stepper->setRightSeparatorView(separator->copy());
    m_stepper->setCurrentView(stepperLabelForDate());
    m_headerView->addSubview(m_stepper);
    // Set after the stepper has been added, so the header is complete when the table takes it.
    m_table->setTableHeaderView(m_headerView);
    updateLeftDateStepperButton();

    m_filterButton = F2ActionItemF2Toolbar::filterItemTarget(weak, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->updateQuery();
    });
    m_filterButton->setSelected(m_query->isFilterActive);
    if (const auto item = stackItem()) item->setToolbarItems(F2AppStackItem::BarItems{BarButtonItem::createWithCustomView(m_filterButton)});

    // Fonts come before updateUI, which measures the texts to size the labels. Either outlet may
    // be missing from the layout.
    for (const auto& label : {m_fromLabel, m_toLabel}) {
        if (!label) continue;
        if (auto font = UIFontF2Theme::F2avenirHeavyStd(12)) label->setFont(*font);
        label->setTextColor(UIColorF2Theme::F2gray5());
    }
    updateUI();
    if (m_noFlightsFoundLabel) {
        if (auto font = UIFontF2Theme::F2avenirBlack(15)) m_noFlightsFoundLabel->setFont(*font);
        m_noFlightsFoundLabel->setHidden(true);
    }
}

void F2DuzResultListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    F2DuzMetrics::logDuzSearchShow(listMetrics(userContext()));
}

void F2DuzResultListViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    // Only a control showing this screen's own calendar is dismissed; one put up by somebody else
    // stays.
    if (const auto control = F2ModalControl::visibleControl(); control && control->controlView() == m_calendarView) control->dismissAnimated(true);
}

// Writes both ends into the header and lays the row out again from left to right. It returns early
// while either label is missing, so it may be called before the view has loaded.
void F2DuzResultListViewController::updateUI() {
    if (!m_fromLabel || !m_toLabel) return;
    const auto& from = m_query->fromEnd();
    const auto& to = m_query->toEnd();
    m_fromLabel->setText(endText(m_query->fromCity(), from.airportSpecific, from.code, from.text));
    m_toLabel->setText(endText(m_query->toCity(), to.airportSpecific, to.code, to.text));
    const double height = m_toLabel->frame().height();
    for (const auto& label : {m_fromLabel, m_toLabel}) {
        // The width offered is practically unlimited, so the result is the text's natural width,
        // which is then capped: 95 stays 95, 180 becomes 130. Both labels take the destination
        // label's height.
        const Size fitted = label->sizeThatFits({1e6, height});
        Rect frame = label->frame();
        frame.size = {std::min(fitted.width, kMaxEndWidth), height};
        label->setFrame(frame);
    }
    // The row reads "from → to": the arrow and the destination follow the origin.
    if (m_fromToSeparator) {
        Rect frame = m_fromToSeparator->frame();
        // Each position depends on the frame set just before it. An origin label ending at x = 140
        // puts the arrow at 146; if the arrow is 12 wide, the destination starts at 146 + 12 + 6 =
        // 164.
        frame.origin.x = m_fromLabel->frame().maxX() + 6;
        m_fromToSeparator->setFrame(frame);
        Rect toFrame = m_toLabel->frame();
        toFrame.origin.x = frame.maxX() + 6;
        m_toLabel->setFrame(toFrame);
    }
}

// Builds a new label on each call, because the stepper's animations take a view to bring in. The
// text comes from m_query, so the date has to be stored before this is called; without a date it
// is empty.
std::shared_ptr<Label> F2DuzResultListViewController::stepperLabelForDate() const {
    auto label = Label::create(Rect{0, 0, 200, 40});
    label->setText(m_query->departureDate ? m_dateFormatter->string(*m_query->departureDate) : std::string());
    label->setBackgroundColor(UIColorF2Theme::F2gray7());
    label->setTextAlignment(TextAlignment::Center);
    if (auto font = UIFontF2Theme::F2avenirBlack(15)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2loginMiscButtonText());
    return label;
}

// The limit is the start of today, not the present moment: at 15:00 a date of 09:00 today still
// passes, while 23:59 yesterday does not.
bool F2DuzResultListViewController::isDateAllowed(platform::Date date) const { return !(date < F2Utils::startOfDay(platform::Date::now())); }

// The back button is enabled only if the day before the current one would be accepted, so it goes
// off when the search is for today. Without a departure date the button keeps its state.
void F2DuzResultListViewController::updateLeftDateStepperButton() {
    if (!m_stepper || !m_query->departureDate) return;
    m_stepper->setLeftButtonEnabled(isDateAllowed(F2Utils::changedByDays(*m_query->departureDate, -1)));
}

// Moves the date by whole days, negative for earlier, and does nothing when the query has no date.
void F2DuzResultListViewController::changeScheduledDateBy(int days) {
    if (!m_query->departureDate) return;
    const platform::Date date = F2Utils::changedByDays(*m_query->departureDate, days);
    if (isDateAllowed(date)) {
        F2DuzMetrics::logDuzSearchUpdateDate(listMetrics(userContext()));
        // Stored before the label is built and the search restarted, since both read it from
        // m_query.
        m_query->departureDate = date;
        if (m_stepper) {
            if (days < 0) m_stepper->animateCurrentViewFromRight(stepperLabelForDate());
            else m_stepper->animateCurrentViewFromLeft(stepperLabelForDate());
        }
        restart();
    }
    // Runs for a refused date too. If midnight has passed while the screen was open, the back
    // button may still be enabled from the day before, and this turns it off.
    updateLeftDateStepperButton();
}

// Takes an absolute date under the same limit as the day steps, but leaves the stepper's label to
// the caller, which uses a different animation.
void F2DuzResultListViewController::changeScheduledDate(platform::Date date) {
    if (isDateAllowed(date)) {
        F2DuzMetrics::logDuzSearchUpdateDate(listMetrics(userContext()));
        m_query->departureDate = date;
        restart();
    }
    updateLeftDateStepperButton();
}

void F2DuzResultListViewController::didTapLeft(F2Stepper&) { changeScheduledDateBy(-1); }
void F2DuzResultListViewController::didTapRight(F2Stepper&) { changeScheduledDateBy(1); }
void F2DuzResultListViewController::didTapCenter(F2Stepper&) { changeDateViaPicker(); }

void F2DuzResultListViewController::changeDateViaPicker() {
    // A calendar that already has a window is on screen and must not be presented a second time.
    if (!m_calendarView || m_calendarView->window()) return;
    m_calendarView->setMinimumDate(F2Utils::startOfDay(platform::Date::now()));
    if (m_query->departureDate) m_calendarView->setSelectedDate(*m_query->departureDate);
    // Comes after the selection, since the month to show is taken from it.
    m_calendarView->displaySelectedMonthAnimated(false);
    // The stepper and the table ignore touches while the calendar is up, so the date cannot be
    // changed from two places. modalControlWillDismiss turns both on again.
    if (m_stepper) m_stepper->setUserInteractionEnabled(false);
    if (m_table) m_table->setUserInteractionEnabled(false);
    F2ModalControl::presentControl(m_calendarView, true,
                                   std::weak_ptr<F2ModalControlDelegate>(std::static_pointer_cast<F2DuzResultListViewController>(shared_from_this())));
}

void F2DuzResultListViewController::modalControlWillAppear(F2ModalControl& control, bool) {
    // Tall phones are left out here and in modalControlWillDismiss alike; the two conditions must
    // agree, or an offset that was not saved this time would be restored.
    if (control.controlView() != m_calendarView || F2DuzUI::isTallPhone() || !m_table) return;
    m_saveContentOffset = m_table->contentOffset();
    // The offset is saved first, as this overwrites it. 20 lies below kStepperTop (25), so
    // didScroll puts a pinned stepper back into the header on the way.
    m_table->setContentOffset({0, 20}, true);
}

// Undoes what opening the calendar did to the scroll position and to touch handling, then takes
// over the chosen day.
void F2DuzResultListViewController::modalControlWillDismiss(F2ModalControl& control, bool) {
    if (control.controlView() != m_calendarView) return;
    if (!F2DuzUI::isTallPhone() && m_table) m_table->setContentOffset(m_saveContentOffset, true);
    if (m_stepper) m_stepper->setUserInteractionEnabled(true);
    if (m_table) m_table->setUserInteractionEnabled(true);
    const auto selected = m_calendarView->selectedDate();
    // Days are compared, not times, so closing the calendar on the day already searched keeps the
    // loaded list instead of fetching it again.
    if (selected && m_query->departureDate && !NSDateKXAdditions::isSameDay(*selected, *m_query->departureDate)) {
        changeScheduledDate(*selected);
        // The label is built from m_query, so it shows the old day if changeScheduledDate refused
        // the new one.
        if (m_stepper) m_stepper->animateCurrentViewFade(stepperLabelForDate());
    }
}

// The labels are rewritten as well, because their widths and positions depend on which text comes
// first.
void F2DuzResultListViewController::switchDirection() {
    m_query->swapDirection();
    updateUI();
    restart();
}

// Changes nothing itself: it presents the filter screen with the current query and the airlines
// met so far. The outcome comes back through updatedQuery.
void F2DuzResultListViewController::updateQuery() {
    auto filter = F2DuzFilterViewController::create(
        m_query, m_seenAirlines, std::weak_ptr<F2DuzFilterDelegate>(std::static_pointer_cast<F2DuzResultListViewController>(shared_from_this())),
        userContext());
    auto navigation = NavigationController::create(filter);
    navigation->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    presentViewController(navigation, true);
}

// Adopts the query handed back by the filter and searches again, even if its values are the same.
// A null query leaves the current search as it is.
void F2DuzResultListViewController::updatedQuery(const std::shared_ptr<F2FlightSearchQuery>& query) {
    if (!query) return;
    m_query = query;
    if (m_filterButton) m_filterButton->setSelected(m_query->isFilterActive);
    updateUI();
    restart();
}

// Drops all loaded pages and starts over with the present values of m_query. m_seenAirlines is
// kept, so the filter can still offer airlines from earlier searches.
void F2DuzResultListViewController::restart() {
    m_results.clear();
    m_hasMoreResults = true;
    m_stoppingFlightsOnly = false;
    // A page still on its way belongs to the superseded search: it is no longer waited for, and
    // page 0 of this one is asked for at once.
    m_pendingQuery.reset();
    // If the old search was still loading, the mode would be kModeLoading and loadMoreResults
    // would refuse to send the new request.
    if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
    if (m_table) m_table->reloadData();
    // The reload may already have asked for the loading row and so sent the request, which changes
    // the mode. The check keeps this call for the case where it has not.
    if (m_loadingCell && m_loadingCell->mode() == F2LoadingCell::kModeLoadMore) loadMoreResults();
}

// Requests the next page, if none is on its way. It is called for every appearance of the loading
// row, for a tap on it and from restart, so repeated calls must cost nothing.
void F2DuzResultListViewController::loadMoreResults() {
    if (m_noFlightsFoundLabel) {
        // Alpha 0 is the starting point for the fade in handleNoFlightsFound.
        m_noFlightsFoundLabel->setAlpha(0);
        m_noFlightsFoundLabel->setHidden(true);
    }
    if (!m_loadingCell || m_loadingCell->mode() != F2LoadingCell::kModeLoadMore || !m_dataService) return;
    // Set before the request goes out, so that any further call stops at the check above.
    m_loadingCell->setMode(F2LoadingCell::kModeLoading);
    const auto request = std::static_pointer_cast<F2FlightSearchRequest>(
        m_dataService->findFlightsForQuery(*m_query, static_cast<std::uint32_t>(m_results.size())));
    // Answers are recognised by this very object, so one is accepted only after it has been stored
    // here.
    m_pendingQuery = request->query();
}

// Takes in one page: checks that it is the one awaited, collects its airlines, appends its flights
// and reloads the table.
void F2DuzResultListViewController::didFindFlights(const Flights& flights, const std::vector<F2Airline>& airlines,
                                                   const std::shared_ptr<F2FlightSearchQuery>& query, std::uint32_t offset) {
    // Identity ties the answer to the latest request and isEqual to the query's present values. An
    // answer that fails either test changes nothing.
    if (!query || query != m_pendingQuery || !query->isEqual(*m_query)) return;
    // Cleared at once, so a second answer to the same request is ignored.
    m_pendingQuery.reset();
    // Must precede the reload: if the loading row is visible, the table asks for it then, and the
    // next page can be requested only in this mode.
    if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
    // Airlines gather across pages and searches, each kept once in the order first met.
    for (const auto& airline : airlines)
        if (std::find(m_seenAirlines.begin(), m_seenAirlines.end(), airline) == m_seenAirlines.end()) m_seenAirlines.push_back(airline);
    if (offset == 0 && flights.empty()) {
        handleNoFlightsFound();
        return;
    }
    // A page must begin where the list ends, or flights would be repeated or left out. With 20
    // held, offset 20 is appended and offset 40 is ignored.
    if (offset != m_results.size()) return;
    if (m_noFlightsFoundLabel) m_noFlightsFoundLabel->setHidden(true);
    m_results.insert(m_results.end(), flights.begin(), flights.end());
    // Only an empty page marks the end. After 20 + 5 flights the loading row stays, and the empty
    // page at offset 25 removes it.
    m_hasMoreResults = !flights.empty();
    // A non-stop search whose first flight has two or more legs gets the notice row. Only page 0
    // decides this; front() is valid because an empty page 0 has returned above.
    if (offset == 0 && m_query->maxStop == 0) m_stoppingFlightsOnly = flights.front()->legs().size() > 1;
    if (m_table) m_table->reloadData();
}

// Handles an empty first page. With no flights and no loading row the table is left without rows,
// and the label fades in.
void F2DuzResultListViewController::handleNoFlightsFound() {
    if (m_noFlightsFoundLabel) {
        m_noFlightsFoundLabel->setHidden(false);
        const auto label = m_noFlightsFoundLabel;
        // The animation holds the label itself rather than the screen, so it does not depend on
        // the screen's lifetime.
        View::animate(0.25, [label] { label->setAlpha(1); });
    }
    m_hasMoreResults = false;
    if (m_table) m_table->reloadData();
}

// A failed page leaves the loaded flights and m_hasMoreResults alone, so the loading row remains.
void F2DuzResultListViewController::failedToFindFlights(const std::shared_ptr<F2FlightSearchQuery>& query, std::uint32_t,
                                                        const std::optional<platform::Error>&) {
    if (!query || query != m_pendingQuery || !query->isEqual(*m_query)) return;
    m_pendingQuery.reset();
    // Back in this mode, a tap on the loading row or its next appearance tries the same offset
    // again.
    if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
    if (!m_table) return;
    const auto visible = m_table->visibleCells();
    // The user is told only when the loading row is on screen; a failure out of sight stays
    // silent.
    if (std::find(visible.begin(), visible.end(), m_loadingCell) == visible.end()) return;
    auto alert = F2AlertView::alertViewWithTitle("Loading Error", "Unable to retrieve flight information");
    alert->addButtonWithTitle("OK", nullptr);
    alert->show();
}

std::size_t F2DuzResultListViewController::numberOfRows(TableView&, std::size_t) {
    // For example 20 flights, more to come and the notice give 20 + 1 + 1 = 22 rows.
    return m_results.size() + (m_hasMoreResults ? 1 : 0) + (m_stoppingFlightsOnly ? 1 : 0);
}

// Rows run notice, flights, loading row. heightForRow and didSelect repeat this mapping, so a
// change to the order has to be made in all three.
std::shared_ptr<TableViewCell> F2DuzResultListViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    std::size_t row = indexPath.row();
    if (m_stoppingFlightsOnly) {
        if (row == 0) {
            auto cell = table.dequeueReusableCell(kNoticeCellIdentifier);
            if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, kNoticeCellIdentifier);
            cell->setSelectionStyle(TableViewCellSelectionStyle::None);
            cell->textLabel()->setText("No non-stop flights available.");
            if (auto font = UIFontF2Theme::F2avenirHeavy(13)) cell->textLabel()->setFont(*font);
            cell->textLabel()->setTextColor(UIColorF2Theme::F2amber());
            cell->setBackgroundColor(UIColorF2Theme::F2gray4());
            return cell;
        }
        // With the notice at row 0, table row 1 is m_results[0].
        --row;
    }
    if (row < m_results.size()) {
        auto cell = std::dynamic_pointer_cast<F2FlightTableCell>(table.dequeueReusableCell(F2FlightTableCell::kReuseIdentifier));
        if (!cell) cell = F2FlightTableCell::cell();
        cell->showFlight(*m_results[row]);
        return cell;
    }
    // Showing the loading row is what fetches the next page; while one is on its way the call
    // sends nothing.
    loadMoreResults();
    return m_loadingCell;
}

std::optional<double> F2DuzResultListViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    std::size_t row = indexPath.row();
    if (m_stoppingFlightsOnly) {
        if (row == 0) return kNoticeHeight;
        --row;
    }
    if (row < m_results.size()) return F2FlightTableCell::kHeight;
    // 44 stands in until the loading cell has been created.
    return m_loadingCell ? m_loadingCell->frame().height() : 44;
}

void F2DuzResultListViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    std::size_t row = indexPath.row();
    if (m_stoppingFlightsOnly) {
        if (row == 0) return;
        --row;
    }
    if (row < m_results.size()) {
        // Without a departure date the details open for the current moment.
        auto detail = F2FlightDetailViewController::create(m_results[row], m_query->departureDate.value_or(platform::Date::now()), userContext());
        // The app stack is preferred; the navigation controller is used only when the screen is in
        // no stack.
        if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>())) stack->pushViewController(detail, true);
        else if (navigationController()) navigationController()->pushViewController(detail, true);
    } else {
        // Past the flights there is only the loading row, and tapping it retries after a failure.
        loadMoreResults();
    }
    table.deselectRow(indexPath, true);
}

void F2DuzResultListViewController::didScroll(ScrollView& scrollView) {
    if (!m_stepper || !m_headerView) return;
    // The date stepper stays at the top once the list scrolls past it.
    const double y = scrollView.contentOffset().y;
    const Rect frame = m_stepper->frame();
    // The superview tells which state the stepper is in, so it moves only when the threshold is
    // crossed, not on each scroll event. At y = 26 it is pinned to the root view, at 24 it returns
    // to the header, and at exactly 25 it stays where it is.
    if (y > kStepperTop && m_stepper->superview() != view()) {
        m_stepper->removeFromSuperview();
        m_stepper->setFrame({0, 0, frame.width(), frame.height()});
        view()->addSubview(m_stepper);
    } else if (y < kStepperTop && m_stepper->superview() == view()) {
        m_stepper->removeFromSuperview();
        m_stepper->setFrame({0, kStepperTop, frame.width(), frame.height()});
        m_headerView->addSubview(m_stepper);
    }
}
