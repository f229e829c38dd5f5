#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class Label;
class LayoutFile;
class View;
}
class F2FlightLeg;
class F2FlightLegExtra;

// The schedule of one leg: carrier and number, departure and arrival (time, day, airport and
// place), the leg's duration (once the details are known) and the aircraft.
class F2FlightLegDetailCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Flight Cell Detail Reuse Id";
    static constexpr double kCellHeight = 270;
    static constexpr const char* kLayoutName = "F2FlightLegDetailCell";

    // The first object of the layout "F2FlightLegDetailCell" of the app's bundle.
    static std::shared_ptr<F2FlightLegDetailCell> createCell();
    static double cellHeight() { return kCellHeight; }
    using F2TableViewCell::F2TableViewCell;

    // `date`: the searched day; the extra's day offsets move it (none: both days are `date`).
    F2FlightLegDetailCell& showLeg(const F2FlightLeg& leg, platform::Date date, const F2FlightLegExtra* extra);

    const std::shared_ptr<platform::ui::Label>& flightNumber() const { return m_flightNumber; }
    const std::shared_ptr<platform::ui::Label>& airline() const { return m_airline; }
    const std::shared_ptr<platform::ui::Label>& departTime() const { return m_departTime; }
    const std::shared_ptr<platform::ui::Label>& departDate() const { return m_departDate; }
    const std::shared_ptr<platform::ui::Label>& departAirport1() const { return m_departAirport1; }
    const std::shared_ptr<platform::ui::Label>& departAirport2() const { return m_departAirport2; }
    const std::shared_ptr<platform::ui::Label>& arriveTime() const { return m_arriveTime; }
    const std::shared_ptr<platform::ui::Label>& arriveDate() const { return m_arriveDate; }
    const std::shared_ptr<platform::ui::Label>& arriveAirport1() const { return m_arriveAirport1; }
    const std::shared_ptr<platform::ui::Label>& arriveAirport2() const { return m_arriveAirport2; }
    const std::shared_ptr<platform::ui::Label>& duration() const { return m_duration; }
    const std::shared_ptr<platform::ui::Label>& aircraft() const { return m_aircraft; }

    // The layout's content view, inside the standard one; every label lies in it.
    const std::shared_ptr<platform::ui::View>& layoutContentView() const { return m_contentView; }
    // The six captions: "Airline", "Flight", "Depart", "Arrive", "Duration", "Aircraft".
    const std::shared_ptr<platform::ui::Label>& airlineLabel() const { return m_airlineLabel; }
    const std::shared_ptr<platform::ui::Label>& flightNumberLabel() const { return m_flightNumberLabel; }
    const std::shared_ptr<platform::ui::Label>& departLabel() const { return m_departLabel; }
    const std::shared_ptr<platform::ui::Label>& arriveLabel() const { return m_arriveLabel; }
    const std::shared_ptr<platform::ui::Label>& durationLabel() const { return m_durationLabel; }
    const std::shared_ptr<platform::ui::Label>& aircraftLabel() const { return m_aircraftLabel; }

    // The captions start 10 points inside the table's cell margin, as the section headers do.
    void layoutSubviews() override;

private:
    void takeOutlets(const platform::ui::LayoutFile& layout);

    std::shared_ptr<platform::text::DateFormatter> m_dateFormat;
    std::shared_ptr<platform::ui::Label> m_flightNumber, m_airline, m_departTime, m_departDate, m_departAirport1, m_departAirport2,
        m_arriveTime, m_arriveDate, m_arriveAirport1, m_arriveAirport2, m_duration;
    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::Label> m_aircraft;
    std::shared_ptr<platform::ui::Label> m_airlineLabel, m_flightNumberLabel, m_departLabel, m_arriveLabel, m_durationLabel, m_aircraftLabel;
};
