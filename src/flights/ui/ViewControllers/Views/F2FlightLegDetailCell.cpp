/*
 * Builds the cell for one leg's schedule from a layout and fills it with texts. createCell makes
 * the layout produce this class, and takeOutlets then stores the content view and labels in
 * members and styles them. showLeg writes one leg into those labels, and layoutSubviews keeps the
 * captions in line with the table's margin. A cell has to come from createCell before showLeg is
 * called, because showLeg uses the labels without testing them for null.
 */
#include "src/flights/ui/ViewControllers/Views/F2FlightLegDetailCell.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"
#include "src/foundation/kxlib/NSDateF2Utils.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// An absent time gives an empty text, so showing a new leg also wipes the time of the leg shown
// before.
std::string legTimeText(const std::optional<F2FlightTime>& time) { return time ? time->formatForDisplay() : std::string(); }

}  // namespace

std::shared_ptr<F2FlightLegDetailCell> F2FlightLegDetailCell::createCell() {
    // The class has to be registered before the layout is loaded, so that the loader can build the
    // root under this name. As a local static the lambda runs once, however many cells are made,
    // and concurrent first calls wait for it.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2FlightLegDetailCell", [](const Rect& frame) {
            auto made = make<F2FlightLegDetailCell>(TableViewCellStyle::Default, kReuseIdentifier);
            made->setFrame(frame);
            return std::static_pointer_cast<View>(made);
        });
        return true;
    }();
    (void)registered;
    const auto layout = LayoutFile::load(kLayoutName, F2DuzUI::layoutBundle());
    auto cell = std::dynamic_pointer_cast<F2FlightLegDetailCell>(layout.rootView());
    // The cast gives null both for a missing root and for a root of another class; either one ends
    // here instead of in a null dereference in takeOutlets.
    if (!cell) throw LayoutError(std::string(kLayoutName) + ": the layout's root is no leg cell");
    cell->takeOutlets(layout);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

// Throws on the first outlet that is missing or of the wrong kind, so a cell that createCell
// returns has its content view and all the labels in the table below.
void F2FlightLegDetailCell::takeOutlets(const LayoutFile& layout) {
    // The layout's own content view, filling the cell's; it holds every label.
    m_contentView = layout.outlet("contentView");
    if (!m_contentView) throw LayoutError(std::string(kLayoutName) + ": no \"contentView\"");
    // Uses the bounds, not the frame, because the layout's view becomes a child of the standard
    // content view and is placed in that view's own coordinates.
    m_contentView->setFrame(contentView()->bounds());
    // Keeps the layout's view filling its parent when the cell is resized later, for example to
    // the width of the table.
    m_contentView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView()->addSubview(m_contentView);
    const auto caption = UIFontF2Theme::F2avenirBlack(13);
    const auto value = UIFontF2Theme::F2avenirHeavyStd(13);
    const auto italic = UIFontF2Theme::F2kestrolanUnicodeI(13);
    const Color grey = UIColorF2Theme::F2gray5();
    const Color white = UIColorF2Theme::F2white();
    const Color amber = UIColorF2Theme::F2amber();
    // Each row ties a member to its outlet name, font and colour. The font is a reference to one
    // of the three locals above, which are shared by many rows.
    const struct {
        std::shared_ptr<Label>* field;
        const char* outlet;
        const std::optional<Font>& font;
        Color colour;
    } labels[] = {
        {&m_airlineLabel, "airlineLabel", caption, grey},   {&m_flightNumberLabel, "flightNumberLabel", caption, grey},
        {&m_departLabel, "departLabel", caption, grey},     {&m_arriveLabel, "arriveLabel", caption, grey},
        {&m_durationLabel, "durationLabel", caption, grey}, {&m_aircraftLabel, "aircraftLabel", caption, grey},
        {&m_departTime, "departTime", value, white},        {&m_arriveTime, "arriveTime", value, white},
        {&m_duration, "duration", value, white},            {&m_departDate, "departDate", value, amber},
        {&m_arriveDate, "arriveDate", value, amber},        {&m_flightNumber, "flightNumber", italic, white},
        {&m_airline, "airline", italic, white},             {&m_departAirport1, "departAirport1", italic, white},
        {&m_departAirport2, "departAirport2", italic, grey}, {&m_arriveAirport1, "arriveAirport1", italic, white},
        {&m_arriveAirport2, "arriveAirport2", italic, grey}, {&m_aircraft, "aircraft", italic, white},
    };
    for (const auto& l : labels) {
        auto label = std::dynamic_pointer_cast<Label>(layout.outlet(l.outlet));
        if (!label) throw LayoutError(std::string(kLayoutName) + ": no label \"" + l.outlet + "\"");
        // A theme font that is not available leaves the label with the font it has from the
        // layout.
        if (l.font) label->setFont(*l.font);
        label->setTextColor(l.colour);
        label->setBackgroundColor(Color::clear());
        *l.field = std::move(label);
    }
}

void F2FlightLegDetailCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    // A layout pass can reach a cell whose outlets have not been taken yet; the captions are null
    // then.
    if (!m_airlineLabel) return;
    const auto table = f2TableView();
    // With a cell margin of 8 the captions start at 18; outside a table they start at 10.
    const double left = (table ? table->cellLeftRightMargin() : 0) + 10;
    for (const auto& caption : {m_airlineLabel, m_flightNumberLabel, m_departLabel, m_arriveLabel, m_durationLabel, m_aircraftLabel}) {
        const Rect frame = caption->frame();
        // Only x changes; y and size stay as the layout set them. The new x is absolute, not added
        // to the old one, so repeated passes do not shift the captions further.
        caption->setFrame({left, frame.y(), frame.width(), frame.height()});
    }
}

F2FlightLegDetailCell& F2FlightLegDetailCell::showLeg(const F2FlightLeg& leg, platform::Date date, const F2FlightLegExtra* extra) {
    setup();
    // The formatter is made on the first call and kept for later legs. The POSIX locale keeps
    // month names and digits independent of the user's settings, and "dd" writes day 5 as 05.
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
    // Limits the offset before it is narrowed to int, so an extreme value cannot wrap: 2 stays 2,
    // while 400 becomes 366.
    const auto offset = [](std::int64_t days) { return static_cast<int>(std::clamp<std::int64_t>(days, -366, 366)); };
    m_departDate->setText(m_dateFormat->string(extra ? F2Utils::changedByDays(date, offset(extra->departureDateOffset)) : date));
    // Both offsets count from the searched day, not from each other: with offsets 1 and 2 the leg
    // departs one day after `date` and arrives two days after it.
    m_arriveDate->setText(m_dateFormat->string(extra ? F2Utils::changedByDays(date, offset(extra->arrivalDateOffset)) : date));
    // Without details the label is emptied rather than left alone, so that a duration from an
    // earlier leg cannot remain.
    m_duration->setText(extra ? extra->legDuration : std::string());
    m_airline->setText(leg.airlineName);
    m_flightNumber->setText(leg.airlineCode + " " + std::to_string(leg.flightNumber));
    m_aircraft->setText(leg.planeDescription);
    setNeedsLayout();
    return *this;
}

