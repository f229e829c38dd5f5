/*
 * Declares a screen controller that is at once the data source and delegate of a table view and
 * the receiver of flight details. It is built from a flight, a searched day and a user context;
 * the platform then drives it through the view overrides, and the table asks it for sections,
 * rows, cells and heights and reports taps to it. Details can arrive through didFindFlightDetails
 * after the first display, so the table methods have to cope with legs that have none yet. The
 * flight and the searched day are the state these steps share.
 */
#pragma once

#include <memory>

#include "platform/foundation/Date.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class Label;
}
class F2DuzDataService;
class F2Flight;
class F2FlightLeg;
class F2FlightLegExtra;
class F2TableView;

// "Flight Detail": one flight leg by leg, each leg's schedule and, once the leg details have
// arrived, its service classes, a call to the carrier and the carrier's site. Main thread only.
class F2FlightDetailViewController : public F2ViewController,
                                     public F2DuzDataServiceDelegate,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kLayoutName = "F2FlightDetailViewController";
    // Far below the 270 of F2FlightLegDetailCell::kCellHeight, so a table that holds both kinds of
    // row needs an answer per row from heightForRow, not one fixed height.
    static constexpr double kActionRowHeight = 44;

    // Asks for the leg details at once when the flight has none.
    static std::shared_ptr<F2FlightDetailViewController> create(std::shared_ptr<F2Flight> flight, platform::Date date,
                                                                const std::shared_ptr<F2UserContext>& userContext);
    F2FlightDetailViewController(std::shared_ptr<F2Flight> flight, platform::Date date, const std::shared_ptr<F2UserContext>& userContext);
    ~F2FlightDetailViewController() override;

    // This and the pointer accessors below return references to the members, not copies, so a
    // caller that may outlive the controller has to copy the shared_ptr.
    const std::shared_ptr<F2Flight>& flight() const { return m_flight; }
    const std::shared_ptr<F2TableView>& table() const { return m_table; }
    const std::shared_ptr<platform::ui::Label>& fromLabel() const { return m_fromLabel; }
    const std::shared_ptr<platform::ui::Label>& toLabel() const { return m_toLabel; }
    const std::shared_ptr<F2DuzDataService>& service() const { return m_service; }
    // Always hidden.
    const std::shared_ptr<platform::ui::Label>& isNextDay() const { return m_isNextDay; }
    // The searched departure day.
    platform::Date flightDate() const { return m_flightDate; }
    const std::shared_ptr<platform::ui::Label>& totalTripDurationLabel() const { return m_totalTripDurationLabel; }
    const std::shared_ptr<platform::ui::Label>& totalTripDuration() const { return m_totalTripDuration; }
    // "http://" before a site that does not begin with "http".
    static std::string websiteUrlText(const std::string& site);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void didFindFlightDetails(const std::shared_ptr<F2Flight>& flight, const std::shared_ptr<F2Flight>& forFlight) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // The raw pointer carries no ownership: use it at once and do not keep it past the object it
    // points into. Null is the form in which F2FlightLegDetailCell::showLeg takes missing details.
    const F2FlightLegExtra* extraAt(std::size_t leg) const;
    // Takes the extra by reference, as the next method does, so a pointer from extraAt has to be
    // tested for null before it is dereferenced for either call.
    void doCallAirline(const F2FlightLeg& leg, const F2FlightLegExtra& extra);
    void doGoToAirlineWebsite(const F2FlightLegExtra& extra);

    // The pointee types are only forward-declared above. shared_ptr allows that, as its deleter is
    // fixed where the object is created.
    std::shared_ptr<F2TableView> m_table;
    std::shared_ptr<F2Flight> m_flight;
    std::shared_ptr<F2DuzDataService> m_service;
    std::shared_ptr<platform::ui::Label> m_fromLabel;
    std::shared_ptr<platform::ui::Label> m_toLabel;
    std::shared_ptr<platform::ui::Label> m_isNextDay;
    platform::Date m_flightDate;
    std::shared_ptr<platform::ui::Label> m_totalTripDurationLabel;
    std::shared_ptr<platform::ui::Label> m_totalTripDuration;
};
