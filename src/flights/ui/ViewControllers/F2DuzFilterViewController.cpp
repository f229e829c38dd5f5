/*
 * Lets the user narrow a search by departure band and airline, in a table with one section for
 * each. Taps change the copied query's band directly, while the airline choice is kept apart in
 * m_selectedAirlines and written into the query only by done. An absent selection stands for every
 * airline and becomes an explicit list at the first airline tap. Done, cancel and the
 * clear-filters footer all finish through dismissThen, which runs the delegate call after the
 * dismissal.
 */
#include "src/flights/ui/ViewControllers/F2DuzFilterViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "src/flights/Model/F2FlightSearchQuery.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/ui/ViewControllers/F2DuzFilterDelegate.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "src/theme/Components/F2CommonViewsClearFiltersButton.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

// The position in this list is the value stored in the query's departTime: row 0, "All", means no
// limit, and "5:00a to 8:00a" is stored as 2. Reordering the entries would change the meaning of
// stored queries. The list is never deleted, so the returned reference stays valid.
const std::vector<std::string>& F2DuzFilterViewController::departureTimes() {
    static const auto* const bands = new std::vector<std::string>{"All", "12:00a to 5:00a", "5:00a to 8:00a", "8:00a to 12:00p",
                                                                  "12:00p to 5:00p", "5:00p to 9:00p", "9:00p to 12:00a"};
    return *bands;
}

std::shared_ptr<F2DuzFilterViewController> F2DuzFilterViewController::create(const std::shared_ptr<F2FlightSearchQuery>& query,
                                                                             const std::vector<F2Airline>& airlineOptions,
                                                                             std::weak_ptr<F2DuzFilterDelegate> delegate,
                                                                             const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2DuzFilterViewController>(query, airlineOptions, std::move(delegate), userContext);
}

// The query must not be null: it is copied straight away, and the caller's object is not changed
// by later taps.
F2DuzFilterViewController::F2DuzFilterViewController(const std::shared_ptr<F2FlightSearchQuery>& query,
                                                     const std::vector<F2Airline>& airlineOptions, std::weak_ptr<F2DuzFilterDelegate> delegate,
                                                     const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_airlines(airlineOptions), m_delegate(std::move(delegate)), m_query(query->copy()) {
    m_query->isFilterActive = query->isFilterActive;
    // A missing and an empty airline list both mean no restriction, so both leave the selection
    // absent, and every row starts checked.
    if (query->airlines && !query->airlines->empty()) m_selectedAirlines = *query->airlines;
    // Stable, so airlines with equal names keep the caller's order. The selection holds airlines
    // and not row numbers, so sorting does not disturb it.
    std::stable_sort(m_airlines.begin(), m_airlines.end(), [](const F2Airline& a, const F2Airline& b) { return a.name() < b.name(); });
    setTitle("Filter by");
}

// The table may be held elsewhere and outlive this screen, so it is detached first.
F2DuzFilterViewController::~F2DuzFilterViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

void F2DuzFilterViewController::loadView() { loadFromLayout(kLayoutName, F2DuzUI::layoutBundle()); }

void F2DuzFilterViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<F2DuzFilterViewController>(shared_from_this());
    std::weak_ptr<F2DuzFilterViewController> weak = me;
    // The handlers hold the screen weakly. The screen keeps its buttons alive, so a strong capture
    // would form a cycle and neither would be freed.
    navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->cancel();
    }));
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->done();
    }));
    const auto host = outlet("tableContainer") ? outlet("tableContainer") : view();
    m_tableView = F2TableView::create(host->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setBackgroundView(nullptr);
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    host->addSubview(m_tableView);

    // Both headers are built once and kept, because viewForHeader returns these same objects on
    // every request and the airline header carries the clear button.
    m_departureTimeTableSectionHeader = F2TableViewSectionHeader::header();
    m_departureTimeTableSectionHeader->titleLabel()->setText("DEPARTURE TIME");
    m_airlineTableSectionHeader = F2TableViewSectionHeader::header();
    m_airlineTableSectionHeader->titleLabel()->setText("AIRLINES");

    m_clearAirlineButton = Button::create(ButtonType::Custom, Rect{0, 0, 72, 21});
    m_clearAirlineButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto s = weak.lock()) s->clearAllAirlines();
    });
    if (auto font = UIFontF2Theme::F2avenirHeavyStd(11)) m_clearAirlineButton->titleLabel()->setFont(*font);
    m_clearAirlineButton->setTitleColor(UIColorF2Theme::F2grayButtonText());
    m_clearAirlineButton->setTitle(std::string("CLEAR ALL"));
    m_clearAirlineButton->setBackgroundColor(Color(21 / 255.0, 21 / 255.0, 21 / 255.0, 1));
    m_clearAirlineButton->layer()->setCornerRadius(10);
    m_clearAirlineButton->layer()->setBorderWidth(2);
    m_clearAirlineButton->layer()->setBorderColor(Color(64 / 255.0, 64 / 255.0, 64 / 255.0, 1));
    m_clearAirlineButton->setTitleEdgeInsets({F2DeviceSystemMajorVersion() < 7 ? 6.0 : 4.0, 0, 0, 0});
    const Rect header = m_airlineTableSectionHeader->bounds();
    const double scale = Screen::main().scale();
    Rect frame = m_clearAirlineButton->frame();
    // Sets the button 10 points from the right edge, centred vertically and rounded to a whole
    // pixel so its border stays sharp. In a 320 by 24 header x is 320 - 10 - 72 = 238, and y is
    // 1.5 at scale 2 but 2 at scale 1.
    frame.origin = {header.width() - 10 - frame.width(), std::round((header.height() - frame.height()) * 0.5 * scale) / scale};
    m_clearAirlineButton->setFrame(frame);
    // The left margin is flexible, so the button keeps its distance from the right edge when the
    // header is widened.
    m_clearAirlineButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                                              AutoresizingMask::FlexibleBottomMargin);
    m_airlineTableSectionHeader->addSubview(m_clearAirlineButton);
    // Replaces the title set above if the query arrived with only some of the airlines selected.
    updateAirlineClearButtonText();

    m_tableView->setTableFooterView(F2CommonViewsClearFiltersButton::darkRedRoundedButtonContainerWithSize(
        {view()->bounds().width(), F2CommonViewsClearFiltersButton::defaultHeight()}, [weak] {
            if (auto s = weak.lock()) s->didTapClearFilters();
        }));
}

// With no explicit selection every airline counts as selected, and the list is not searched.
bool F2DuzFilterViewController::isSelected(const F2Airline& airline) const {
    return !m_selectedAirlines || std::find(m_selectedAirlines->begin(), m_selectedAirlines->end(), airline) != m_selectedAirlines->end();
}

std::size_t F2DuzFilterViewController::numberOfSections(TableView&) { return 2; }

std::size_t F2DuzFilterViewController::numberOfRows(TableView&, std::size_t section) {
    return section == 0 ? departureTimes().size() : m_airlines.size();
}

// Sets the checkmark both ways each time, since a reused cell still carries the mark of its former
// row.
std::shared_ptr<TableViewCell> F2DuzFilterViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, kCellIdentifier);
    bool checked = false;
    if (indexPath.section() == 0) {
        cell->textLabel()->setText(departureTimes()[indexPath.row()]);
        checked = indexPath.row() == m_query->departTime;
    } else if (indexPath.row() < m_airlines.size()) {
        const F2Airline& airline = m_airlines[indexPath.row()];
        // An airline without a name is shown by its code.
        cell->textLabel()->setText(airline.name().empty() ? airline.code() : airline.name());
        checked = isSelected(airline);
    }
    cell->setAccessoryType(checked ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    return cell;
}

std::shared_ptr<View> F2DuzFilterViewController::viewForHeader(TableView&, std::size_t section) {
    // The cast gives both branches a common type; the two members share the header type, while the
    // method returns a View.
    return section == 0 ? std::static_pointer_cast<View>(m_departureTimeTableSectionHeader) : m_airlineTableSectionHeader;
}

// Takes the height from the header view itself, so the table's spacing follows the header's own
// frame.
std::optional<double> F2DuzFilterViewController::heightForHeader(TableView& table, std::size_t section) {
    const auto header = viewForHeader(table, section);
    return header ? std::optional<double>(header->frame().height()) : std::nullopt;
}

void F2DuzFilterViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    if (indexPath.section() == 0) {
        const std::size_t band = indexPath.row();
        if (band != m_query->departTime) {
            // The table may have no cell for a row that is scrolled out of view, hence the null
            // checks; cellForRow sets the right mark when that row comes back. The old mark has to
            // go before departTime is overwritten, because that value is what locates the old row.
            if (const auto old = table.cellForRow(IndexPath::forRow(m_query->departTime, 0))) old->setAccessoryType(TableViewCellAccessoryType::None);
            if (const auto now = table.cellForRow(indexPath)) now->setAccessoryType(TableViewCellAccessoryType::Checkmark);
            m_query->departTime = static_cast<std::uint32_t>(band);
        }
    } else if (indexPath.row() < m_airlines.size()) {
        // The first airline tap turns "every airline" into a full list, so that one can be taken
        // out: with five airlines, tapping one leaves four selected.
        if (!m_selectedAirlines) m_selectedAirlines = m_airlines;
        const F2Airline& airline = m_airlines[indexPath.row()];
        const auto found = std::find(m_selectedAirlines->begin(), m_selectedAirlines->end(), airline);
        const auto cell = table.cellForRow(indexPath);
        if (found != m_selectedAirlines->end()) {
            m_selectedAirlines->erase(found);
            if (cell) cell->setAccessoryType(TableViewCellAccessoryType::None);
        } else {
            m_selectedAirlines->push_back(airline);
            if (cell) cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        }
    }
    m_query->isFilterActive = true;
    updateAirlineClearButtonText();
    table.deselectRow(indexPath, true);
}

// Switches between all and none. With five airlines, an absent selection is expanded to five and
// then emptied; the next tap finds 0 instead of 5 and selects all again. A partial selection of
// three also goes to all five first.
void F2DuzFilterViewController::clearAllAirlines() {
    if (!m_selectedAirlines) m_selectedAirlines = m_airlines;
    m_query->isFilterActive = true;
    if (m_selectedAirlines->size() == m_airlines.size()) m_selectedAirlines->clear();
    else m_selectedAirlines = m_airlines;
    // Any number of rows may have changed, so the whole table is reloaded instead of single cells.
    if (m_tableView) m_tableView->reloadData();
    updateAirlineClearButtonText();
}

// The title names what the next tap on the button will do, so this has to run after each change of
// the selection. Before the view has loaded there is no button and nothing happens.
void F2DuzFilterViewController::updateAirlineClearButtonText() {
    if (!m_clearAirlineButton) return;
    const bool all = !m_selectedAirlines || m_selectedAirlines->size() == m_airlines.size();
    m_clearAirlineButton->setTitle(std::string(all ? "CLEAR ALL" : "SELECT ALL"));
}

// Looks for a presenter on this screen, then on the navigation controller around it. If neither
// has one, the callback runs straight away, so the delegate is told in either case.
void F2DuzFilterViewController::dismissThen(std::function<void()> then) {
    std::shared_ptr<ViewController> presenter = presentingViewController();
    if (!presenter && navigationController()) presenter = navigationController()->presentingViewController();
    if (presenter) presenter->dismissViewController(true, std::move(then));
    else then();
}

void F2DuzFilterViewController::done() {
    // An explicitly empty selection is refused and the screen stays open, with the query's
    // airlines untouched. If the search offered no airlines at all, there is nothing to choose and
    // the check lets it pass.
    if (m_selectedAirlines && m_selectedAirlines->empty() && !m_airlines.empty()) {
        auto alert = F2AlertView::create("No airline selected", "At least one airline must be selected");
        alert->addButtonWithTitle("OK", nullptr);
        alert->show();
        return;
    }
    // An absent selection removes the airline limit from the query; an explicit list is written as
    // it stands.
    if (m_selectedAirlines) m_query->airlines = *m_selectedAirlines;
    else m_query->airlines.reset();
    const std::weak_ptr<F2DuzFilterDelegate> delegate = m_delegate;
    // The closure shares ownership of the edited query, so the query survives this screen until
    // the delegate has received it.
    const auto query = m_query;
    dismissThen([delegate, query] {
        if (const auto d = delegate.lock()) d->updatedQuery(query);
    });
}

void F2DuzFilterViewController::cancel() {
    const std::weak_ptr<F2DuzFilterDelegate> delegate = m_delegate;
    dismissThen([delegate] {
        if (const auto d = delegate.lock()) d->canceledFilterUpdate();
    });
}

// Resets the selection to absent, not empty, so the check in done cannot stop it. The resets come
// before done, which hands the query over.
void F2DuzFilterViewController::didTapClearFilters() {
    m_selectedAirlines.reset();
    m_query->departTime = 0;
    m_query->isFilterActive = false;
    done();
    updateAirlineClearButtonText();
}
