/*
 * Declares the filter screen, which serves as data source and delegate of its own table. Its
 * editing state is split in two: the copied query holds the band and the active flag, and a
 * separate optional list holds the airlines until Done joins them. The accessors expose that state
 * directly, so query() does not show airline changes before Done. The table, headers and clear
 * button are null until the view has loaded.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/flights/Model/F2Airline.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui
class F2DuzFilterDelegate;
class F2FlightSearchQuery;
class F2TableView;
class F2TableViewSectionHeader;

// "Filter by": the departure-time band and the airlines of a search, edited on a copy of the
// query; Done hands the copy to the delegate (held weakly) once the screen has gone, Cancel drops
// it. Main thread only.
class F2DuzFilterViewController : public F2ViewController, public platform::ui::TableViewDataSource, public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kLayoutName = "F2DuzFilterViewController";
    static constexpr const char* kCellIdentifier = "Airline table cell";
    // The band titles in row order; a title's index is the query's departTime value.
    static const std::vector<std::string>& departureTimes();

    // The airline options become the rows of the second section, sorted by name. The query must
    // not be null.
    static std::shared_ptr<F2DuzFilterViewController> create(const std::shared_ptr<F2FlightSearchQuery>& query,
                                                             const std::vector<F2Airline>& airlineOptions,
                                                             std::weak_ptr<F2DuzFilterDelegate> delegate,
                                                             const std::shared_ptr<F2UserContext>& userContext);
    F2DuzFilterViewController(const std::shared_ptr<F2FlightSearchQuery>& query, const std::vector<F2Airline>& airlineOptions,
                              std::weak_ptr<F2DuzFilterDelegate> delegate, const std::shared_ptr<F2UserContext>& userContext);
    ~F2DuzFilterViewController() override;

    // The edited copy, not the object passed to create.
    const std::shared_ptr<F2FlightSearchQuery>& query() const { return m_query; }
    const std::vector<F2Airline>& airlines() const { return m_airlines; }
    // None: every airline.
    const std::optional<std::vector<F2Airline>>& selectedAirlines() const { return m_selectedAirlines; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::Button>& clearAirlineButton() const { return m_clearAirlineButton; }
    std::shared_ptr<F2DuzFilterDelegate> delegate() const { return m_delegate.lock(); }
    // The two section headers, made when the view loads: "AIRLINES" (with the clear button) and
    // "DEPARTURE TIME".
    const std::shared_ptr<F2TableViewSectionHeader>& airlineTableSectionHeader() const { return m_airlineTableSectionHeader; }
    const std::shared_ptr<F2TableViewSectionHeader>& departureTimeTableSectionHeader() const {
        return m_departureTimeTableSectionHeader;
    }

    void loadView() override;
    void viewDidLoad() override;

    // Selects none if all are selected, and otherwise selects all.
    void clearAllAirlines();
    void updateAirlineClearButtonText();
    // Does not close the screen while airlines are on offer and none is selected; it shows an
    // alert instead.
    void done();
    void cancel();
    // Drops both filters, marks the filter inactive and finishes as Done does.
    void didTapClearFilters();

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // Also true for every airline while there is no explicit selection.
    bool isSelected(const F2Airline& airline) const;
    // Runs the callback once the screen is dismissed, or at once if it was not presented.
    void dismissThen(std::function<void()> then);

    // Absent and empty differ: absent means every airline, empty means none, which done refuses
    // when there are airlines to choose from.
    std::optional<std::vector<F2Airline>> m_selectedAirlines;
    // Row order of the airline section; it does not change after construction, so a row number
    // always refers to the same airline.
    std::vector<F2Airline> m_airlines;
    std::weak_ptr<F2DuzFilterDelegate> m_delegate;
    // Created by the constructor and shared with the delegate at the end.
    std::shared_ptr<F2FlightSearchQuery> m_query;
    std::shared_ptr<F2TableViewSectionHeader> m_airlineTableSectionHeader;
    std::shared_ptr<F2TableViewSectionHeader> m_departureTimeTableSectionHeader;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::Button> m_clearAirlineButton;
};
