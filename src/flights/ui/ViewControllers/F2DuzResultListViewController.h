/*
 * Declares a result screen that is at once the table's data source and delegate and the receiver
 * for the data service, the filter, the stepper and the calendar's modal control. User input from
 * the last three ends in a change to m_query and a restart; service answers end in a change to
 * m_results and a reload. The table's rows follow from m_results, m_hasMoreResults and
 * m_stoppingFlightsOnly together, so the table must be reloaded whenever one of them changes. Most
 * views are null until viewDidLoad has run.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/flights/Model/F2Airline.h"
#include "src/flights/ui/ViewControllers/F2DuzFilterDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/ModalControl/F2ModalControlDelegate.h"
#include "src/theme/F2Stepper/F2StepperDelegate.h"

namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class ImageView;
class Label;
class TableView;
class View;
}  // namespace platform::ui
class F2ActionItem;
class F2CalendarView;
class F2DuzDataService;
class F2Flight;
class F2FlightSearchQuery;
class F2LoadingCell;
class F2Stepper;
class F2TableView;

// The flights of one search, page by page in the service's order, under a header with both ends
// and a date stepper (a day back, a day on, a calendar). The filter item opens the filter; a
// flight opens its details. Main thread only.
//
// A restart (date, swap or filter) empties the list and asks for page 0 at once; a page still on
// its way for the superseded search carries the query as it was sent, so it never equals the new
// one and is dropped.
class F2DuzResultListViewController : public F2ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public F2DuzDataServiceDelegate,
                                      public F2DuzFilterDelegate,
                                      public F2StepperDelegate,
                                      public F2ModalControlDelegate {
public:
    static constexpr const char* kLayoutName = "F2DuzResultListViewController";
    // Reuse identifier of the notice row, kept apart from the flight cells' own so the two kinds
    // are never mixed up on reuse.
    static constexpr const char* kNoticeCellIdentifier = "kF2DuzNoNonStopCellReuseIdentifier";
    static constexpr double kNoticeHeight = 40;
    // Serves twice: as the stepper's y position inside the header and as the scroll offset beyond
    // which it is pinned to the top.
    static constexpr double kStepperTop = 25;

    // Neither argument is copied deeply; the query stays shared with the caller and must not be
    // null.
    static std::shared_ptr<F2DuzResultListViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::shared_ptr<F2FlightSearchQuery> query);
    F2DuzResultListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2FlightSearchQuery> query);
    ~F2DuzResultListViewController() override;

    // These accessors return references to the members, so they show later changes and are valid
    // only as long as the screen. After a filter change this may be a different object from the
    // one passed to create.
    const std::shared_ptr<F2FlightSearchQuery>& query() const { return m_query; }
    const std::vector<std::shared_ptr<F2Flight>>& results() const { return m_results; }
    // Null before the view loads, as are the stepper, the labels, the loading cell, the filter
    // button and the calendar.
    const std::shared_ptr<F2TableView>& table() const { return m_table; }
    const std::shared_ptr<F2Stepper>& stepper() const { return m_stepper; }
    const std::shared_ptr<platform::ui::Label>& fromLabel() const { return m_fromLabel; }
    const std::shared_ptr<platform::ui::Label>& toLabel() const { return m_toLabel; }
    const std::shared_ptr<platform::ui::Label>& noFlightsFoundLabel() const { return m_noFlightsFoundLabel; }
    const std::shared_ptr<F2LoadingCell>& loadingCell() const { return m_loadingCell; }
    const std::shared_ptr<F2ActionItem>& filterButton() const { return m_filterButton; }
    const std::vector<F2Airline>& seenAirlines() const { return m_seenAirlines; }
    const std::shared_ptr<F2CalendarView>& calendarView() const { return m_calendarView; }
    // Turns false only when an empty page arrives; a failed request leaves it true.
    bool hasMoreResults() const { return m_hasMoreResults; }
    // True when a search with maxStop 0 came back with a first flight of more than one leg.
    bool stoppingFlightsOnly() const { return m_stoppingFlightsOnly; }
    // Made when the view loads, with the screen as its delegate.
    const std::shared_ptr<F2DuzDataService>& dataService() const { return m_dataService; }
    const std::shared_ptr<platform::ui::ImageView>& fromToSeparator() const { return m_fromToSeparator; }
    const std::shared_ptr<platform::ui::View>& fromToLayout() const { return m_fromToLayout; }
    // "EEE, MMM dd, yyyy", the stepper's day.
    const std::shared_ptr<platform::text::DateFormatter>& dateFormat() const { return m_dateFormatter; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Rewrites and lays out the two end labels from the query; it does not touch the list or the
    // stepper.
    void updateUI();
    // Does nothing while a page is on its way or before the view has loaded.
    void loadMoreResults();
    // Refuses a result earlier than today and leaves the query unchanged then.
    void changeScheduledDateBy(int days);
    void changeDateViaPicker();
    void switchDirection();
    // The filter item.
    void updateQuery();

    // The offset has to equal the number of flights already held, or the page is not added.
    void didFindFlights(const Flights& flights, const std::vector<F2Airline>& airlines, const std::shared_ptr<F2FlightSearchQuery>& query,
                        std::uint32_t offset) override;
    void failedToFindFlights(const std::shared_ptr<F2FlightSearchQuery>& query, std::uint32_t offset,
                             const std::optional<platform::Error>& error) override;
    void updatedQuery(const std::shared_ptr<F2FlightSearchQuery>& query) override;
    void didTapLeft(F2Stepper& stepper) override;
    void didTapRight(F2Stepper& stepper) override;
    void didTapCenter(F2Stepper& stepper) override;
    void modalControlWillAppear(F2ModalControl& control, bool animated) override;
    void modalControlWillDismiss(F2ModalControl& control, bool animated) override;

    // The section is ignored, as all rows form one list.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    // Has a side effect: handing out the loading row requests the next page.
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didScroll(platform::ui::ScrollView& scrollView) override;

private:
    std::shared_ptr<platform::ui::Label> stepperLabelForDate() const;
    bool isDateAllowed(platform::Date date) const;
    void updateLeftDateStepperButton();
    // For a day picked in the calendar; the caller updates the stepper's label.
    void changeScheduledDate(platform::Date date);
    // Has to follow every change to the query's values, since pages of two different searches must
    // not end up in one list.
    void restart();
    void handleNoFlightsFound();

    // Decides whether the loading row follows the flights. It starts true so that an empty list
    // has a row to trigger the first page.
    bool m_hasMoreResults = true;
    // Its mode is the lock that lets only one page be requested at a time.
    std::shared_ptr<F2LoadingCell> m_loadingCell;
    std::shared_ptr<F2ActionItem> m_filterButton;
    // Adds the notice as row 0 and so shifts each flight down by one row.
    bool m_stoppingFlightsOnly = false;
    // Also used to recognise the modal control: callbacks for a control with another view are
    // ignored.
    std::shared_ptr<F2CalendarView> m_calendarView;
    // The list's scroll position from before the calendar opened; used only on phones that are not
    // tall.
    platform::ui::Point m_saveContentOffset;
    std::shared_ptr<F2DuzDataService> m_dataService;
    std::shared_ptr<F2TableView> m_table;
    // Its size is also the offset of the next page, so nothing but flights from the service may be
    // added.
    std::vector<std::shared_ptr<F2Flight>> m_results;
    std::shared_ptr<F2FlightSearchQuery> m_query;
    std::shared_ptr<F2Stepper> m_stepper;
    std::shared_ptr<platform::text::DateFormatter> m_dateFormatter;
    std::shared_ptr<platform::ui::Label> m_fromLabel;
    std::shared_ptr<platform::ui::Label> m_toLabel;
    std::shared_ptr<platform::ui::ImageView> m_fromToSeparator;
    std::shared_ptr<platform::ui::View> m_fromToLayout;
    // Survives a restart, unlike m_results, and is passed to the filter screen.
    std::vector<F2Airline> m_seenAirlines;
    std::shared_ptr<platform::ui::Label> m_noFlightsFoundLabel;
    // The stepper's parent while the list is near the top; didScroll moves the stepper out of it
    // and back.
    std::shared_ptr<platform::ui::View> m_headerView;
    // The query copy of the page asked for and not yet answered.
    std::shared_ptr<F2FlightSearchQuery> m_pendingQuery;
};
