#include "src/flights/ui/ViewControllers/Views/F2FlightTableCell.h"

#include <cstdio>

#include "platform/ui/Label.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/ui/ViewControllers/Views/F2CellBackgroundView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

std::shared_ptr<Label> flightLabel(const std::optional<Font>& font, const Color& color, TextAlignment alignment = TextAlignment::Left) {
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setTextColor(color);
    label->setHighlightedTextColor(Color::black());
    label->setBackgroundColor(Color::clear());
    label->setTextAlignment(alignment);
    return label;
}

std::string timeText(const std::optional<F2FlightTime>& time) { return time ? time->formatForDisplay() : std::string(); }

}  // namespace

std::shared_ptr<F2FlightTableCell> F2FlightTableCell::cell() { return make<F2FlightTableCell>(TableViewCellStyle::Default, kReuseIdentifier); }

void F2FlightTableCell::initialize() {
    F2TableViewCell::initialize();
    m_background = F2CellBackgroundView::create({});
    m_background->setUserInteractionEnabled(false);
    m_fromAirport = flightLabel(UIFontF2Theme::F2avenirHeavyStd(12), UIColorF2Theme::F2gray5());
    m_departureTime = flightLabel(UIFontF2Theme::F2avenirBlack(12), UIColorF2Theme::F2white());
    m_toAirport = flightLabel(UIFontF2Theme::F2avenirHeavyStd(12), UIColorF2Theme::F2gray5());
    m_arrivalTime = flightLabel(UIFontF2Theme::F2avenirBlack(12), UIColorF2Theme::F2white());
    m_duration = flightLabel(UIFontF2Theme::F2avenirHeavyStd(12), UIColorF2Theme::F2gray5());
    m_airline = flightLabel(UIFontF2Theme::F2avenirHeavyStd(11), UIColorF2Theme::F2white(), TextAlignment::Right);
    m_flightNumber = flightLabel(UIFontF2Theme::F2avenirHeavy(11), UIColorF2Theme::F2amber(), TextAlignment::Right);
    m_stops = flightLabel(UIFontF2Theme::F2avenirHeavyStd(11), UIColorF2Theme::F2gray5());
    contentView()->addSubview(m_background);
    for (const auto& label : {m_fromAirport, m_departureTime, m_toAirport, m_arrivalTime, m_duration, m_airline, m_flightNumber, m_stops})
        contentView()->addSubview(label);
}

std::string F2FlightTableCell::stopsText(std::size_t legs) {
    const long stops = legs == 0 ? 0 : static_cast<long>(legs) - 1;
    char text[32];
    std::snprintf(text, sizeof text, legs == 2 ? "%ld stop" : "%ld stops", stops);
    return text;
}

F2FlightTableCell& F2FlightTableCell::showFlight(const F2Flight& flight) {
    const auto first = flight.firstLeg();
    const auto last = flight.lastLeg();
    if (!first || !last) return *this;
    m_airline->setText(first->airlineName);
    m_departureTime->setText(timeText(first->departTime));
    m_arrivalTime->setText(timeText(last->arriveTime));
    m_duration->setText(F2FlightTime::formatDurationForDisplay(static_cast<std::uint32_t>(std::max<std::int64_t>(0, first->duration))));
    m_fromAirport->setText(first->fromCode);
    m_toAirport->setText(last->toCode);
    m_flightNumber->setText(first->airlineCode + " " + std::to_string(first->flightNumber));
    m_stops->setText(stopsText(flight.legs().size()));
    setAccessibilityLabel(first->fromCode + " " + timeText(first->departTime) + " to " + last->toCode + " " + timeText(last->arriveTime) +
                          ", " + first->airlineName + " " + m_flightNumber->text());
    setNeedsLayout();
    return *this;
}

void F2FlightTableCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const Rect area = contentView()->bounds();
    const double w = area.width();
    m_background->setFrame({4, 2, w - 8, area.height() - 4});
    m_departureTime->setFrame({12, 8, 56, 18});
    m_fromAirport->setFrame({12, 28, 56, 18});
    m_arrivalTime->setFrame({70, 8, 56, 18});
    m_toAirport->setFrame({70, 28, 56, 18});
    m_duration->setFrame({128, 8, 60, 18});
    m_stops->setFrame({128, 28, 60, 18});
    m_airline->setFrame({w - 126, 8, 114, 18});
    m_flightNumber->setFrame({w - 126, 28, 114, 18});
}
