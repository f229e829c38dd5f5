/*
 * Builds and fills the result-list row of one flight. cell() loads the layout and hands it to
 * takeOutlets, which styles the labels and moves them into the content view. initialize supplies
 * the rounded background, which has to be in place before the labels are added and before the
 * first layoutSubviews. showFlight can be called repeatedly on one cell, as it rewrites each label
 * and the accessibility text every time.
 */
#include "src/flights/ui/ViewControllers/Views/F2FlightTableCell.h"

#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/ui/ViewControllers/Views/F2CellBackgroundView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

std::string timeText(const std::optional<F2FlightTime>& time) { return time ? time->formatForDisplay() : std::string(); }

}  // namespace

std::shared_ptr<F2FlightTableCell> F2FlightTableCell::cell() {
    // Registration has to come before the load below, so that the layout's root can be made as
    // this class; the local static limits it to one run.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2FlightTableCell", [](const Rect& frame) {
            auto made = make<F2FlightTableCell>(TableViewCellStyle::Default, kReuseIdentifier);
            made->setFrame(frame);
            return std::static_pointer_cast<View>(made);
        });
        return true;
    }();
    (void)registered;
    const auto layout = LayoutFile::load(kLayoutName, F2DuzUI::layoutBundle());
    auto cell = std::dynamic_pointer_cast<F2FlightTableCell>(layout.rootView());
    // Catches a null root as well as one of another class, since the cast yields null for both.
    if (!cell) throw LayoutError(std::string(kLayoutName) + ": the layout's root is no flight cell");
    cell->takeOutlets(layout);
    return cell;
}

void F2FlightTableCell::initialize() {
    F2TableViewCell::initialize();
    // The frame is empty because the cell's final size is not known here; layoutSubviews sets it.
    m_background = F2CellBackgroundView::create({});
    // Touches pass by the background, so it does not get between the user and the row.
    m_background->setUserInteractionEnabled(false);
    contentView()->addSubview(m_background);
}

void F2FlightTableCell::takeOutlets(const LayoutFile& layout) {
    // Positions and alignment come from the layout; the theme's faces and colours from here.
    const struct {
        std::shared_ptr<Label>* field;
        const char* outlet;
        std::optional<Font> font;
        Color colour;
    } labels[] = {
        {&m_fromAirport, "fromAirport", UIFontF2Theme::F2avenirHeavyStd(12), UIColorF2Theme::F2gray5()},
        {&m_toAirport, "toAirport", UIFontF2Theme::F2avenirHeavyStd(12), UIColorF2Theme::F2gray5()},
        {&m_departureTime, "departureTime", UIFontF2Theme::F2avenirBlack(12), UIColorF2Theme::F2white()},
        {&m_arrivalTime, "arrivalTime", UIFontF2Theme::F2avenirBlack(12), UIColorF2Theme::F2white()},
        {&m_flightNumber, "flightNumber", UIFontF2Theme::F2avenirHeavy(11), UIColorF2Theme::F2amber()},
        {&m_stops, "stops", UIFontF2Theme::F2avenirHeavyStd(11), UIColorF2Theme::F2gray5()},
        {&m_airline, "airline", UIFontF2Theme::F2avenirBlack(15), UIColorF2Theme::F2white()},
        {&m_duration, "duration", UIFontF2Theme::F2avenirHeavyStd(12), UIColorF2Theme::F2gray5()},
    };
    for (const auto& l : labels) {
        auto label = std::dynamic_pointer_cast<Label>(layout.outlet(l.outlet));
        if (!label) throw LayoutError(std::string(kLayoutName) + ": no label \"" + l.outlet + "\"");
        if (l.font) label->setFont(*l.font);
        label->setTextColor(l.colour);
        // Gives the text a dark colour for the highlighted state, in place of the light theme
        // colours used otherwise.
        label->setHighlightedTextColor(Color::black());
        label->setBackgroundColor(Color::clear());
        // Subviews added later are drawn over earlier ones, so the labels lie on top of the
        // background that initialize added.
        contentView()->addSubview(label);
        *l.field = std::move(label);
    }
}

std::string F2FlightTableCell::stopsText(std::size_t legs) {
    // A flight has one stop fewer than it has legs: 1 leg gives "0 stops", 2 give "1 stop", 3 give
    // "2 stops". Zero legs are handled apart, as the subtraction would give -1.
    const long stops = legs == 0 ? 0 : static_cast<long>(legs) - 1;
    // Large enough for any 64-bit long: at most 20 characters, then " stops" and the terminator,
    // 27 in all.
    char text[32];
    std::snprintf(text, sizeof text, legs == 2 ? "%ld stop" : "%ld stops", stops);
    return text;
}

F2FlightTableCell& F2FlightTableCell::showFlight(const F2Flight& flight) {
    const auto first = flight.firstLeg();
    const auto last = flight.lastLeg();
    if (!first || !last) {
        // Nothing of a reused row's earlier flight may stay on a flight without legs.
        for (const auto& label : {m_airline, m_departureTime, m_arrivalTime, m_duration, m_fromAirport, m_toAirport, m_flightNumber})
            label->setText("");
        // Passing 0 gives "0 stops", so this label is not blank like the others.
        m_stops->setText(stopsText(0));
        setAccessibilityLabel("");
        setNeedsLayout();
        return *this;
    }
    m_airline->setText(first->airlineName);
    m_departureTime->setText(timeText(first->departTime));
    m_arrivalTime->setText(timeText(last->arriveTime));
    // A negative duration becomes 0 before the cast; converted directly to unsigned 32 bits, -5
    // would turn into 4294967291.
    m_duration->setText(F2FlightTime::formatDurationForDisplay(static_cast<std::uint32_t>(std::max<std::int64_t>(0, first->duration))));
    m_fromAirport->setText(first->fromCode);
    m_toAirport->setText(last->toCode);
    m_flightNumber->setText(first->airlineCode + " " + std::to_string(first->flightNumber));
    m_stops->setText(stopsText(flight.legs().size()));
    // Reads the number back from its label, so this has to follow the setText for m_flightNumber
    // above. The spoken text runs from departure code and time to arrival code and time, then
    // airline and number.
    setAccessibilityLabel(first->fromCode + " " + timeText(first->departTime) + " to " + last->toCode + " " + timeText(last->arriveTime) +
                          ", " + first->airlineName + " " + m_flightNumber->text());
    setNeedsLayout();
    return *this;
}

void F2FlightTableCell::layoutSubviews() {
    // The base class lays out first, so that the content view's bounds read below are those of
    // this pass.
    F2TableViewCell::layoutSubviews();
    const Rect area = contentView()->bounds();
    // Leaves 4 points free at each side and 2 above and below: an area of 320 by 54 gives a
    // background of 312 by 50, and neighbouring rows show a gap of 4.
    m_background->setFrame({4, 2, area.width() - 8, area.height() - 4});
}
