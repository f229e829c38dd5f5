#include "src/flights/ui/ViewControllers/Views/F2FlightLegDetailCell.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/ui/Label.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"
#include "src/foundation/kxlib/NSDateF2Utils.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

std::shared_ptr<Label> legLabel(const std::optional<Font>& font, const Color& color, const std::string& text = {}) {
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setTextColor(color);
    label->setBackgroundColor(Color::clear());
    label->setText(text);
    return label;
}

std::string legTimeText(const std::optional<F2FlightTime>& time) { return time ? time->formatForDisplay() : std::string(); }

}  // namespace

std::shared_ptr<F2FlightLegDetailCell> F2FlightLegDetailCell::createCell() {
    auto cell = make<F2FlightLegDetailCell>(TableViewCellStyle::Default, kReuseIdentifier);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

void F2FlightLegDetailCell::initialize() {
    F2TableViewCell::initialize();
    const auto caption = UIFontF2Theme::F2avenirBlack(13);
    const auto value = UIFontF2Theme::F2avenirHeavyStd(13);
    const auto italic = UIFontF2Theme::F2kestrolanUnicodeI(13);
    const Color grey = UIColorF2Theme::F2gray5();
    const Color white = UIColorF2Theme::F2white();
    m_airlineLabel = legLabel(caption, grey, "Airline");
    m_flightNumberLabel = legLabel(caption, grey, "Flight");
    m_departLabel = legLabel(caption, grey, "Depart");
    m_arriveLabel = legLabel(caption, grey, "Arrive");
    m_durationLabel = legLabel(caption, grey, "Duration");
    m_aircraftLabel = legLabel(caption, grey, "Aircraft");
    m_departTime = legLabel(value, white);
    m_arriveTime = legLabel(value, white);
    m_duration = legLabel(value, white);
    m_departDate = legLabel(value, UIColorF2Theme::F2amber());
    m_arriveDate = legLabel(value, UIColorF2Theme::F2amber());
    m_flightNumber = legLabel(italic, white);
    m_airline = legLabel(italic, white);
    m_departAirport1 = legLabel(italic, white);
    m_departAirport2 = legLabel(italic, grey);
    m_arriveAirport1 = legLabel(italic, white);
    m_arriveAirport2 = legLabel(italic, grey);
    m_aircraft = legLabel(italic, white);
    for (const auto& label : {m_airlineLabel, m_flightNumberLabel, m_departLabel, m_arriveLabel, m_durationLabel, m_aircraftLabel, m_departTime,
                              m_arriveTime, m_duration, m_departDate, m_arriveDate, m_flightNumber, m_airline, m_departAirport1,
                              m_departAirport2, m_arriveAirport1, m_arriveAirport2, m_aircraft})
        contentView()->addSubview(label);
}

F2FlightLegDetailCell& F2FlightLegDetailCell::showLeg(const F2FlightLeg& leg, platform::Date date, const F2FlightLegExtra* extra) {
    setup();
    if (!m_dateFormat) {
        m_dateFormat = platform::text::DateFormatter::create();
        m_dateFormat->setLocale(platform::text::Locale::posix());
        m_dateFormat->setDateFormat("MMM dd, yyyy");
    }
    m_departAirport1->setText(leg.from);
    m_departAirport2->setText(leg.fromLocation.value_or(""));
    m_arriveAirport1->setText(leg.to);
    m_arriveAirport2->setText(leg.toLocation.value_or(""));
    m_departTime->setText(legTimeText(leg.departTime));
    m_arriveTime->setText(legTimeText(leg.arriveTime));
    const auto offset = [](std::int64_t days) { return static_cast<int>(std::clamp<std::int64_t>(days, -366, 366)); };
    m_departDate->setText(m_dateFormat->string(extra ? F2Utils::changedByDays(date, offset(extra->departureDateOffset)) : date));
    m_arriveDate->setText(m_dateFormat->string(extra ? F2Utils::changedByDays(date, offset(extra->arrivalDateOffset)) : date));
    m_duration->setText(extra ? extra->legDuration : std::string());
    m_airline->setText(leg.airlineName);
    m_flightNumber->setText(leg.airlineCode + " " + std::to_string(leg.flightNumber));
    m_aircraft->setText(leg.planeDescription);
    setNeedsLayout();
    return *this;
}

void F2FlightLegDetailCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const auto table = f2TableView();
    const double left = (table ? table->cellLeftRightMargin() : 0) + 10;
    const double width = contentView()->bounds().width();
    const double valueLeft = left + 80;
    const double valueWidth = width - valueLeft - 10;
    const auto place = [&](const std::shared_ptr<Label>& caption, double y) { caption->setFrame({left, y, 76, 18}); };
    const auto value = [&](const std::shared_ptr<Label>& label, double y, double x = 0, double w = 0) {
        label->setFrame({valueLeft + x, y, w > 0 ? w : valueWidth - x, 18});
    };
    place(m_airlineLabel, 12);
    value(m_airline, 12);
    place(m_flightNumberLabel, 36);
    value(m_flightNumber, 36);
    place(m_departLabel, 66);
    value(m_departTime, 66, 0, 70);
    value(m_departDate, 66, 76);
    value(m_departAirport1, 86);
    value(m_departAirport2, 104);
    place(m_arriveLabel, 134);
    value(m_arriveTime, 134, 0, 70);
    value(m_arriveDate, 134, 76);
    value(m_arriveAirport1, 154);
    value(m_arriveAirport2, 172);
    place(m_durationLabel, 204);
    value(m_duration, 204);
    place(m_aircraftLabel, 232);
    value(m_aircraft, 232);
}
