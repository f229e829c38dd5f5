// The event cells: dates and times by zone, the confirmation mark's place, heights, the order of
// the resource marks and the colours of past and coming events; pictures of a few cells.

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Label.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Utils/F2EVTSFinancialDataFormattingUtils.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventFinancialDataCell.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventCell.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourceView.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourcesView.h"
#include "src/events/ui/Widgets/F2EVTSEventWidgetCell.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::text::TimeZone;
using testing_support::ScreenHarness;
namespace U = F2Utils;

// 20:00 in New York on 3 March 2014 (01:00 UTC on 4 March).
constexpr double kNow = 1393894800.0;
// A date without a market time is stored as midnight UTC of its day. This moment is 19:00 on 2
// March in New York, so reading it in the device's zone would show the wrong day.
constexpr double kUtcMidnightMarch3 = 1393804800.0;

// Pins theme, zone and clock for each test. Zone and clock are process-wide, so TearDown hands
// both back and later tests don't inherit New York or the frozen moment.
class EventCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        KXTheme::setTheme(F2Theme::create());
        TimeZone::setLocal(*TimeZone::named("America/New_York"));
        // With the clock fixed at kNow the local day is 3 March while the UTC day is already 4
        // March. The "Today" checks depend on that gap.
        platform::Clock::useVirtual(platform::Date{kNow});
    }
    void TearDown() override {
        TimeZone::setLocal(std::nullopt);
        platform::Clock::useReal();
    }
    // Builds a list cell from an event the way a list would. The first frame supplies the width,
    // since desiredHeight() takes no argument. The height is asked for once all the contents are
    // in, and the last layout places the labels the tests measure. A text set on the returned cell
    // afterwards needs the height and layout done again, as Pictures does for the company name.
    template <class Cell>
    static std::shared_ptr<Cell> cellFor(const F2EVTSEvent& event, bool showYear = false, double width = 320) {
        auto cell = Cell::create();
        cell->setFrame({0, 0, width, 55});
        cell->subjectLabel()->setText(event.eventDescription.desc.value_or(""));
        cell->setDate(event.dateTime, event.marketTimeSpecified, showYear);
        cell->setConfirmationStatus(event.confirmationStatus);
        cell->setEarningsRelease(event.eventDescription.earningsRelease);
        cell->setTranscriptStatus(event.transcriptStatus);
        cell->setPressReleaseIsAvailable(event.hasPressRelease);
        cell->setFrame({0, 0, width, cell->desiredHeight()});
        cell->layoutIfNeeded();
        return cell;
    }
    // Makes an event with a moment, the flag that says whether its time of day counts, and a
    // subject. Confirmation, marks and figures stay at their defaults until a test sets them.
    static F2EVTSEvent event(double seconds, bool marketTime, const char* subject = "Investor Day") {
        F2EVTSEvent e;
        e.dateTime = platform::Date{seconds};
        e.marketTimeSpecified = marketTime;
        e.eventDescription.desc = subject;
        return e;
    }
};

TEST_F(EventCellTest, DatesAndTimesByZone) {
    const double localMidnight = 1393822800.0;  // 00:00 in New York on 3 March
    // The date column is the plain cell's text and moduleDate the module style's. They differ for
    // another year: 3 March 2013 reads "03/03" in the plain cell without showYear, but "03/03/13"
    // in the module style, which gets no showYear here either.
    struct Case {
        double at;
        bool marketTime;
        bool showYear;
        const char* date;
        const char* time;
        const char* moduleDate;
    };
    // With a market time the moment is read in New York: local midnight plus 15 h 45 min gives
    // "Today" and "03:45p", and midnight itself gives "12:00a", not "00:00a". Without one the date
    // is read in UTC and the time stays empty. In the fourth row, minus 86400 plus 9 h 5 min lands
    // on 2 March at "09:05a".
    const Case cases[] = {
        // A calendar date of today's UTC day seen in the evening west of UTC: no longer "Today".
        {kUtcMidnightMarch3, false, false, "03/03", "", "03/03"},
        {localMidnight + 15 * 3600 + 45 * 60, true, false, "Today", "03:45p", "Today"},
        {localMidnight, true, false, "Today", "12:00a", "Today"},
        {localMidnight - 86400 + 9 * 3600 + 5 * 60, true, false, "03/02", "09:05a", "03/02"},
        {localMidnight - 365 * 86400 + 13 * 3600 + 30 * 60, true, false, "03/03", "01:30p", "03/03/13"},
        {localMidnight - 365 * 86400 + 13 * 3600 + 30 * 60, true, true, "03/03/13", "01:30p", "03/03/13"},
    };
    for (const auto& c : cases) {
        const auto e = event(c.at, c.marketTime);
        const auto cell = cellFor<F2EVTSEventCell>(e, c.showYear);
        EXPECT_EQ(cell->dateLabel()->text(), c.date) << c.at;
        EXPECT_EQ(cell->timeLabel()->text(), c.time) << c.at;
        EXPECT_EQ(cellFor<F2EVTSEventCellModuleStyle>(e)->dateLabel()->text(), c.moduleDate) << c.at;
    }
}

TEST_F(EventCellTest, ConfirmationHeightsMarksAndColours) {
    // One hour ahead is 21:00 on 3 March in New York, so this is a coming event that still falls
    // today.
    auto timed = event(kNow + 3600, true);
    timed.confirmationStatus = 2;
    auto cell = cellFor<F2EVTSEventCell>(timed);
    EXPECT_EQ(cell->confirmationLabel()->text(), "C");
    // With a time shown, the confirmation mark follows it on the same line with a gap of 5.
    EXPECT_DOUBLE_EQ(U::left(cell->confirmationLabel().get()), U::right(cell->timeLabel().get()) + 5);
    EXPECT_DOUBLE_EQ(cell->desiredHeight(), 55) << "a one-line subject, no summary, no marks";
    EXPECT_EQ(cell->cellColour(), UIColorF2Theme::colorWithHex(0x292929));
    EXPECT_EQ(cell->dateBackgroundView()->backgroundColor(), UIColorF2Theme::colorWithHex(0x262626)) << "the lighter column of what is to come";

    // Three days before 3 March is 28 February, a past calendar date with no time. The mark then
    // has no time to follow, so it moves under the date at the left margin of 10.
    auto calendar = event(kUtcMidnightMarch3 - 3 * 86400, false);
    calendar.confirmationStatus = 1;
    cell = cellFor<F2EVTSEventCell>(calendar);
    EXPECT_EQ(cell->confirmationLabel()->text(), "E");
    EXPECT_DOUBLE_EQ(U::left(cell->confirmationLabel().get()), 10);
    EXPECT_DOUBLE_EQ(U::top(cell->confirmationLabel().get()), U::bottom(cell->dateLabel().get()) + 6);
    EXPECT_EQ(cell->cellColour(), UIColorF2Theme::F2tableViewCellBackgroundColor());
    EXPECT_EQ(cell->dateBackgroundView()->backgroundColor(), UIColorF2Theme::colorWithHex(0x171717));

    // Earlier today still counts as today.
    const auto earlierToday = cellFor<F2EVTSEventCell>(event(kNow - 3600, true));
    EXPECT_EQ(earlierToday->cellColour(), UIColorF2Theme::colorWithHex(0x292929));
    EXPECT_EQ(earlierToday->dateBackgroundView()->backgroundColor(), UIColorF2Theme::colorWithHex(0x262626));

    // A subject long enough to wrap at width 320, so the cell has to grow past its smallest
    // height.
    auto longSubject = event(kNow, true, "Annual General Meeting of Shareholders with the election of the board and a vote on the dividend");
    cell = cellFor<F2EVTSEventCell>(longSubject);
    // The smallest height is 55 and the space under the subject is 10, so growth starts once the
    // subject ends below 45. Without this guard a shorter text could leave the cell at 55 and the
    // next check would say nothing about growing.
    ASSERT_GT(U::bottom(cell->subjectLabel().get()), 45);
    EXPECT_DOUBLE_EQ(cell->desiredHeight(), U::bottom(cell->subjectLabel().get()) + 10);

    auto marks = event(kNow, true);
    // A pending transcript shows no mark and leaves no gap: the press release mark takes the first
    // place at 0.
    marks.transcriptStatus = F2EVTSEvent::kTranscriptPending;
    marks.hasPressRelease = true;
    cell = cellFor<F2EVTSEventCell>(marks);
    // This reference stays with the view of the cell built just above. It does not follow cell
    // when that is assigned again below, which is why the later checks go through
    // cell->resourcesView().
    const auto& resources = *cell->resourcesView();
    EXPECT_TRUE(resources.transcriptResourceView()->isHidden());
    EXPECT_DOUBLE_EQ(U::left(resources.pressReleaseResourceView().get()), 0);
    EXPECT_DOUBLE_EQ(cell->desiredHeight(), U::bottom(cell->resourcesView().get()) + 10);
    // Once the transcript is available its mark comes first and pushes the press release to its
    // width plus 7. At the least width of 68 that would be 75.
    marks.transcriptStatus = F2EVTSEvent::kTranscriptAvailable;
    cell = cellFor<F2EVTSEventCell>(marks);
    EXPECT_DOUBLE_EQ(U::left(cell->resourcesView()->transcriptResourceView().get()), 0);
    EXPECT_DOUBLE_EQ(U::left(cell->resourcesView()->pressReleaseResourceView().get()),
                     U::width(cell->resourcesView()->transcriptResourceView().get()) + 7);
    EXPECT_GE(U::width(cell->resourcesView()->transcriptResourceView().get()), 68);
}

// The widget writes a four-digit year on dates other than today, unlike the list cells. The same
// moment gives two dates: feb3 is "02/03/2014" read in UTC without a market time, and "02/02/2014"
// read in New York with one. Fifteen hours later it is 10:00 in New York, so the local date is the
// 3rd as well.
TEST_F(EventCellTest, WidgetCellDatesAndSubject) {
    const double feb3 = 1391385600;  // 2014-02-03T00:00:00Z, the evening of 2 February in New York
    struct Case {
        double at;
        bool marketTime;
        const char* date;
    };
    const Case cases[] = {
        {kNow - 3600, true, "Today"},
        {feb3, false, "02/03/2014"},
        {feb3, true, "02/02/2014"},
        {feb3 + 15 * 3600, true, "02/03/2014"},
    };
    for (const auto& c : cases) {
        auto cell = F2EVTSEventWidgetCell::create();
        cell->setFrame({0, 0, 208, 196});
        cell->setDate(platform::Date{c.at}, c.marketTime, false);
        EXPECT_EQ(cell->dateLabel()->text(), c.date) << c.at;
    }
    auto cell = F2EVTSEventWidgetCell::create();
    cell->setFrame({0, 0, 208, 196});
    cell->subjectLabel()->setText("Annual General Meeting of Shareholders with a vote on the dividend");
    cell->setDate(platform::Date{kNow + 86400}, true, false);
    cell->setEarningsRelease(std::nullopt);
    cell->layoutIfNeeded();
    const auto& subject = *cell->subjectLabel();
    // The subject fills the widget from its own left edge to 10 short of the right side. Its
    // height must be what the text needs at that width; 1e6 stands for no limit on height.
    const double width = 208 - U::left(&subject) - 10;
    EXPECT_DOUBLE_EQ(U::width(&subject), width);
    EXPECT_DOUBLE_EQ(U::height(&subject), subject.sizeThatFits({width, 1e6}).height);
    EXPECT_DOUBLE_EQ(U::left(cell->dateLabel().get()), 12);
    EXPECT_FALSE(cell->dateBackgroundView()->superview()) << "no date column in the widget";
}

TEST_F(EventCellTest, Pictures) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    // The harness sets its own clock and zone: back to the fixture's.
    TimeZone::setLocal(*TimeZone::named("America/New_York"));
    // This must come after the harness is made, or the harness's clock would decide what counts as
    // past, today and coming.
    platform::Clock::useVirtual(platform::Date{kNow});
    auto figures = event(kNow + 86400 * 2, true, "Q1 2014 Earnings Release");
    figures.confirmationStatus = 2;
    figures.transcriptStatus = F2EVTSEvent::kTranscriptAvailable;
    figures.hasPressRelease = true;
    // After the year come actual, estimate, surprise and guidance, in the order of the A, E, S and
    // G texts below. The last figure is shown as "- -" instead of a number.
    figures.eventDescription.earningsRelease = F2EVTSEventEarningsRelease{2014, 1.25, 1.2, 4.167, -999998.98};
    auto cell = cellFor<F2EVTSEventCell>(figures);
    cell->companyNameLabel()->setText("ABC Corp");
    // The company name was set after cellFor had sized the cell, so height and layout are worked
    // out again before the picture.
    cell->setFrame({0, 0, 320, cell->desiredHeight()});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->detailTextLabel()->text(), "A: 1.25  E: 1.2  S: 4.167  G: - -");
    // Green because the actual 1.25 is above the estimate 1.2.
    EXPECT_EQ(cell->detailLabelColour(), UIColorF2Theme::F2green());
    harness.savePng("events_cell_figures", *cell);
    // The cell is a temporary that lives until the end of this statement, long enough for the
    // picture to be written.
    harness.savePng("events_cell_past", *cellFor<F2EVTSEventCell>(event(kUtcMidnightMarch3 - 40 * 86400, false, "Cash dividend 0.24 USD")));
    const auto module = cellFor<F2EVTSEventCellModuleStyle>(figures);
    EXPECT_EQ(module->dateLabel()->text(), "03/05");
    harness.savePng("events_cell_module", *module);
    auto widget = F2EVTSEventWidgetCell::create();
    widget->setFrame({0, 0, 208, 196});
    widget->subjectLabel()->setText(figures.eventDescription.desc.value_or(""));
    widget->setDate(figures.dateTime, true, false);
    widget->setConfirmationStatus(figures.confirmationStatus);
    widget->setEarningsRelease(figures.eventDescription.earningsRelease);
    widget->setTranscriptStatus(figures.transcriptStatus);
    widget->setPressReleaseIsAvailable(figures.hasPressRelease);
    widget->layoutIfNeeded();
    harness.savePng("events_widget_cell", *widget);
    // Asking for the size with a width of 1e6 gives the length of the name on one line; a narrower
    // label would shorten it.
    const auto label = module->resourcesView()->transcriptResourceView()->label();
    EXPECT_GE(U::width(label.get()), label->sizeThatFits({1e6, 18}).width) << "the mark's name is not cut short";
}

}  // namespace

namespace {

// Checks the details' block of figures. It stands outside the fixture, so it sets the theme
// itself, and since no dates are shown it needs no zone or clock of its own.
TEST(EventFinancialDataCellTest, FiguresTheirColoursAndPlaces) {
    KXTheme::setTheme(F2Theme::create());
    ScreenHarness harness(ScreenHarness::Options::pad());
    constexpr double kNotSet = F2EVTSFinancialDataFormattingUtils::kNotSetMarker;
    struct Case {
        F2EVTSEventEarningsRelease figures;
        const char* texts;
        platform::ui::Color actual, surprise;
    };
    // The actual is coloured against the estimate: 1.25 over 1.2 is green, 1.1 under 1.2 is red,
    // and with no estimate it stays white. The surprise is coloured by its sign: -3.5 is red, 0.0
    // counts as green and an unset one is white. Figures have three decimals here, so 1.2 reads
    // "1.200", where the list cell writes "1.2".
    const Case cases[] = {
        {{2014, 1.25, kNotSet, -3.5, 2.0}, "1.250|- -|-3.500|2.000", UIColorF2Theme::F2white(), UIColorF2Theme::F2red()},
        {{2014, 1.25, 1.2, kNotSet, kNotSet}, "1.250|1.200|- -|- -", UIColorF2Theme::F2green(), UIColorF2Theme::F2white()},
        {{2014, 1.1, 1.2, 0.0, 0.0}, "1.100|1.200|0.000|0.000", UIColorF2Theme::F2red(), UIColorF2Theme::F2green()},
    };
    for (const auto& c : cases) {
        auto cell = F2EVTSEventFinancialDataCell::create();
        cell->setFrame({0, 0, 320, F2EVTSEventFinancialDataCell::cellHeight()});
        cell->setEarningsRelease(c.figures);
        cell->layoutIfNeeded();
        // Joining the four texts checks the values and which label each one went to in a single
        // comparison.
        EXPECT_EQ(cell->actualValueLabel()->text() + "|" + cell->estimateValueLabel()->text() + "|" + cell->surpriseValueLabel()->text() +
                      "|" + cell->guidanceValueLabel()->text(),
                  c.texts);
        EXPECT_EQ(cell->actualValueLabel()->textColor(), c.actual) << c.texts;
        EXPECT_EQ(cell->surpriseValueLabel()->textColor(), c.surprise) << c.texts;
        EXPECT_EQ(cell->estimateValueLabel()->textColor(), UIColorF2Theme::F2white());
        EXPECT_EQ(cell->guidanceValueLabel()->textColor(), UIColorF2Theme::F2white());
        // The value ends 10 short of the right side of a cell 320 wide.
        EXPECT_DOUBLE_EQ(U::right(cell->surpriseValueLabel().get()), 310);
        EXPECT_DOUBLE_EQ(U::bottom(cell->surpriseValueLabel().get()), U::bottom(cell->surpriseLabel().get()) + 4);
        EXPECT_DOUBLE_EQ(U::top(cell->guidanceLabel().get()), U::bottom(cell->surpriseValueLabel().get()) + 4);
        EXPECT_LE(U::bottom(cell->guidanceValueLabel().get()), F2EVTSEventFinancialDataCell::cellHeight()) << "the block fits its row";
    }
    auto cell = F2EVTSEventFinancialDataCell::create();
    cell->setFrame({0, 0, 320, F2EVTSEventFinancialDataCell::cellHeight()});
    cell->setEarningsRelease(cases[0].figures);
    cell->layoutIfNeeded();
    harness.savePng("events_financial_data_cell_pad", *cell);
}

}  // namespace
