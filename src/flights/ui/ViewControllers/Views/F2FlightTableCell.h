#pragma once

#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
class LayoutFile;
}
class F2Flight;

// The row of one flight in the result list: the first leg's departure and the last leg's arrival
// (codes and times), carrier and number, stops and duration.
class F2FlightTableCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2FlightCell";
    static constexpr double kHeight = 54;
    static constexpr const char* kLayoutName = "F2FlightTableCell";

    // A cell of the layout "F2FlightTableCell" of the app's bundle.
    static std::shared_ptr<F2FlightTableCell> cell();
    using F2TableViewCell::F2TableViewCell;

    F2FlightTableCell& showFlight(const F2Flight& flight);
    // "%d stop" for one stop, else "%d stops".
    static std::string stopsText(std::size_t legs);

    const std::shared_ptr<platform::ui::Label>& fromAirport() const { return m_fromAirport; }
    const std::shared_ptr<platform::ui::Label>& toAirport() const { return m_toAirport; }
    const std::shared_ptr<platform::ui::Label>& departureTime() const { return m_departureTime; }
    const std::shared_ptr<platform::ui::Label>& arrivalTime() const { return m_arrivalTime; }
    const std::shared_ptr<platform::ui::Label>& flightNumber() const { return m_flightNumber; }
    const std::shared_ptr<platform::ui::Label>& stops() const { return m_stops; }
    const std::shared_ptr<platform::ui::Label>& airline() const { return m_airline; }
    const std::shared_ptr<platform::ui::Label>& duration() const { return m_duration; }

    void initialize() override;
    void layoutSubviews() override;

private:
    void takeOutlets(const platform::ui::LayoutFile& layout);

    std::shared_ptr<platform::ui::Label> m_fromAirport;
    std::shared_ptr<platform::ui::Label> m_toAirport;
    std::shared_ptr<platform::ui::Label> m_departureTime;
    std::shared_ptr<platform::ui::Label> m_arrivalTime;
    std::shared_ptr<platform::ui::Label> m_flightNumber;
    std::shared_ptr<platform::ui::Label> m_stops;
    std::shared_ptr<platform::ui::Label> m_airline;
    std::shared_ptr<platform::ui::Label> m_duration;
    std::shared_ptr<platform::ui::View> m_background;
};
