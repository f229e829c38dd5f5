/*
 * Drives the chart's date range picker with taps and drags on a headless phone or pad and checks
 * the dates, period and calendar that result. The picker edits its own copy of the settings, so
 * the tests compare that copy, the cell texts and the caller's untouched object. Picking a date
 * passes through the calendar cell under the finger, after a tap on the From or To row has decided
 * which end it changes. The clock stands still and the zone is set away from UTC, so day
 * boundaries can be compared to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/F2ChartRangeDelegate.h"
#include "src/chart/ui/F2ChartRangeViewController.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2CalendarView/F2CalendarPageCell.h"
#include "src/theme/F2CalendarView/F2CalendarPageView.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "tests/chart/ui/ChartScreensTestSupport.h"

using namespace chart_screens_test;
using platform::Date;
using Current = F2ChartRangeViewController::Current;

namespace {

// 2019-03-01 00:00:00 UTC and whole days from it; the harness's clock stands at 2019-03-14 09:30 UTC.
constexpr double kMarch1 = 1551398400;
// Days count from 1 and seconds from midnight UTC: March(10) is the start of the 10th, and
// March(10, 86399) is its last second, the form in which a snapped end date is stored.
Date March(int day, double seconds = 0) { return Date{kMarch1 + (day - 1) * 86400.0 + seconds}; }

// Keeps the settings object handed over by Apply, not a copy, so a test can tell whether it is the
// caller's own.
struct Recorder : F2ChartRangeDelegate {
    void chartRangeControllerDidApply(F2ChartRangeViewController& picker) override { applied.push_back(picker.settings()); }
    void chartRangeControllerDidCancel(F2ChartRangeViewController&) override { ++cancelled; }
    std::vector<std::shared_ptr<F2ChartSettings>> applied;
    int cancelled = 0;
};

// Ten hours behind UTC: a day of the device's own zone would show and snap differently.
void UseZoneBehindUtc() { platform::text::TimeZone::setLocal(*platform::text::TimeZone::named("Pacific/Honolulu")); }

struct Range {
    explicit Range(bool pad = false, platform::DeviceOrientation orientation = platform::DeviceOrientation::Portrait)
        : scope(pad, orientation) {
        // Set before the picker is made, so its dates and labels arise under this zone. Midnight
        // UTC on 1 March is still 14:00 on 28 February there, so a mix-up of zones shows as a
        // wrong day.
        UseZoneBehindUtc();
        settings = F2ChartSettings::create("ABC US Equity");
        settings->range = 3;
        // The start is deliberately an hour into its day and the end at the very beginning of its
        // day, so snapping has something to change at both ends. The period 3 is Daily.
        settings->customRangeFrom = March(1, 3600);
        settings->customRangeTo = March(10);
        settings->customPeriod = 3;
        picker = F2ChartRangeViewController::create(scope.context(), settings);
        picker->setDelegate(recorder);
        scope.showInNavigation(picker);
    }
    std::string shown(const std::shared_ptr<F2TableViewCell>& cell) const { return cell->detailTextLabel()->text(); }
    // The shown month's cell of that day.
    std::shared_ptr<F2CalendarPageCell> dayCell(Date day) const {
        // Inactive cells are passed over, and the date must equal the day's midnight in UTC. The
        // result is null when the shown page has no such cell.
        for (const auto& cell : picker->calendarView()->pageView()->cells())
            if (cell->isActive() && cell->date() == day) return cell;
        return nullptr;
    }
    // A finger on that day of the calendar.
    void pick(Date day) {
        auto cell = dayCell(day);
        ASSERT_TRUE(cell) << day.secondsSince1970;
        scope.harness().tap(cell);
    }

    ScreensScope scope;
    std::shared_ptr<F2ChartSettings> settings;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<F2ChartRangeViewController> picker;
};

}  // namespace

TEST(RangePickerTest, PhoneOpensOnFromWithTheCalendarAndSnapsTheStart) {
    Range m;
    EXPECT_EQ(m.picker->title(), "Chart Range");
    EXPECT_EQ(m.picker->currentCell(), Current::From);
    auto calendar = m.picker->calendarView();
    ASSERT_TRUE(calendar->superview());
    EXPECT_EQ(calendar->frame().height(), F2ChartRangeViewController::kCalendarHeightPortrait);
    EXPECT_EQ(calendar->frame().maxY(), m.picker->view()->bounds().maxY());
    // The table is inset by the calendar's height, so its last rows can be scrolled clear of the
    // calendar lying over it.
    EXPECT_EQ(m.picker->tableView()->contentInset().bottom, F2ChartRangeViewController::kCalendarHeightPortrait);
    EXPECT_EQ(calendar->maximumDate(), Date{kMarch1 + 13 * 86400.0 + 86340});  // today 23:59 UTC: later days cannot be picked
    EXPECT_EQ(m.settings->customRangeFrom, March(1, 3600));                    // the caller's settings are not touched
    // Opening on From is enough to snap the start from 01:00 back to midnight. The end is snapped
    // further down, once its own row is tapped.
    EXPECT_EQ(m.picker->settings()->customRangeFrom, March(1));
    EXPECT_EQ(m.shown(m.picker->fromCell()), "1 March 2019");  // in UTC, whatever the device's zone
    EXPECT_EQ(m.shown(m.picker->toCell()), "10 March 2019");
    EXPECT_EQ(m.shown(m.picker->periodCell()), "Daily");
    EXPECT_TRUE(m.picker->navigationItem()->leftBarButtonItem());
    m.scope.harness().savePng("chart-range-phone");

    m.scope.harness().tap(m.picker->toCell());
    EXPECT_EQ(m.picker->currentCell(), Current::To);
    EXPECT_EQ(m.picker->settings()->customRangeTo, March(10, 86399));

    // Today can be picked, tomorrow cannot.
    m.scope.harness().tap(m.picker->fromCell());
    m.pick(March(15));
    // The tap on the 15th leaves the start where it was instead of moving it to the nearest
    // permitted day.
    EXPECT_EQ(m.picker->settings()->customRangeFrom, March(1));
    m.pick(March(14));
    EXPECT_EQ(m.picker->settings()->customRangeFrom, March(14));
}

TEST(RangePickerTest, PickedDatesKeepTheSpanInOrderAndThePeriodFitting) {
    struct Case {
        const char* name;
        bool pickTo;
        int day;
        Date from, to;
        std::string period;
    };
    // The cases start from 1 to 10 March with a daily period. A date that crosses the other end
    // drags it along to the same day, and a span of one day no longer suits Daily, which gives way
    // to 4 Hourly. With the end on the 13th there are enough days and Daily stays.
    const std::vector<Case> cases = {
        {"start after the end moves the end", false, 12, March(12), March(12, 86399), "4 Hourly"},
        {"start on the end's day keeps one day, daily goes", false, 10, March(10), March(10, 86399), "4 Hourly"},
        {"end before the start moves the start", true, 1, March(1), March(1, 86399), "4 Hourly"},
        {"a wider span keeps daily", true, 13, March(1), March(13, 86399), "Daily"},
    };
    for (const auto& c : cases) {
        Range m;
        if (c.pickTo) {
            m.scope.harness().tap(m.picker->toCell());
            // The start already stands on the 1st, so an end on the 1st would not lie before it.
            // Moving the start to the 5th first creates the crossing this case is about.
            if (c.day == 1) {
                m.scope.harness().tap(m.picker->fromCell());
                m.pick(March(5));
                m.scope.harness().tap(m.picker->toCell());
            }
        }
        m.pick(March(c.day));
        EXPECT_EQ(m.picker->settings()->customRangeFrom, c.from) << c.name;
        EXPECT_EQ(m.picker->settings()->customRangeTo, c.to) << c.name;
        // The cell's text and the stored period are checked separately, as one could change
        // without the other.
        EXPECT_EQ(m.shown(m.picker->periodCell()), c.period) << c.name;
        EXPECT_EQ(F2ChartSettings::periodStringFromPeriod(m.picker->settings()->customPeriod), c.period) << c.name;
    }
}

TEST(RangePickerTest, PeriodListOffersWhatSuitsTheSpanInNumericOrder) {
    Range m;
    m.pick(March(10));  // a one-day span
    m.scope.harness().tap(m.picker->periodCell());
    EXPECT_EQ(m.picker->currentCell(), Current::Period);
    EXPECT_FALSE(m.picker->calendarView()->superview());
    auto list = m.scope.topTableScreen();
    // Makes sure a second screen was really opened; otherwise the rows read below would be the
    // picker's own.
    ASSERT_NE(list, m.picker);
    EXPECT_EQ(list->dataTable()->title(), "Period");
    std::vector<std::string> rows;
    for (const auto& r : *list->dataTable()->sectionAtIndex(0)) rows.push_back(Label(r));
    // The rows follow the stored period numbers and not the length of the period, which is why
    // Hourly stands before 5 Minutes. Daily is missing because the span is one day.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Minute", "Hourly", "5 Minutes", "15 Minutes", "30 Minutes", "2 Hourly", "4 Hourly"}));
    // The checkmark is on the copy's period, and moves with the choice.
    auto checked = [&] {
        // Gathers the titles of the checked rows into a list, so a second checkmark left behind
        // would show up as well.
        std::vector<std::string> out;
        for (const auto& r : *list->dataTable()->sectionAtIndex(0))
            if (r->cell()->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark) out.push_back(Label(r));
        return out;
    };
    EXPECT_EQ(checked(), std::vector<std::string>{"4 Hourly"});
    m.scope.harness().tap(RowTitled(*list->dataTable(), "15 Minutes")->cell());
    EXPECT_EQ(m.scope.navigation()->topViewController(), m.picker);
    EXPECT_EQ(m.picker->settings()->customPeriod, 10);
    EXPECT_EQ(m.shown(m.picker->periodCell()), "15 Minutes");
    // The list has left the screen by now, but the pointer keeps it alive and its rows can still
    // be read.
    EXPECT_EQ(checked(), std::vector<std::string>{"15 Minutes"});
}

TEST(RangePickerTest, ApplyHandsTheCopyAndCancelLeavesEverything) {
    Range m;
    m.pick(March(5));
    // Both bring the status bar back.
    auto& screen = platform::ui::Screen::main();
    screen.setStatusBarHidden(true);
    m.scope.harness().tap("Cancel");
    EXPECT_EQ(m.recorder->cancelled, 1);
    EXPECT_FALSE(screen.isStatusBarHidden());
    EXPECT_EQ(m.settings->customRangeFrom, March(1, 3600));
    screen.setStatusBarHidden(true);
    // The same picker goes on after Cancel with its edits intact: the 5th chosen at the start is
    // what Apply hands over. Closing the picker is not part of either button's work here.
    m.scope.harness().tap("Apply");
    EXPECT_FALSE(screen.isStatusBarHidden());
    ASSERT_EQ(m.recorder->applied.size(), 1u);
    EXPECT_NE(m.recorder->applied[0], m.settings);
    EXPECT_EQ(m.recorder->applied[0]->customRangeFrom, March(5));
    EXPECT_EQ(m.recorder->applied[0]->range, 3);  // the delegate makes it custom
    EXPECT_EQ(m.settings->range, 3);
}

TEST(RangePickerTest, APresetEndingNowSnapsToTheEndOfToday) {
    ScreensScope scope;
    UseZoneBehindUtc();
    auto settings = F2ChartSettings::create("ABC US Equity");
    settings->range = 2;
    // Fills the custom dates from the preset, whose end is the present moment, 09:30 UTC on the
    // 14th. In the device's zone that is still 23:30 on the 13th, so snapping by the local day
    // would give the wrong date.
    settings->updateCustomDateRangeIfRequired();
    auto picker = F2ChartRangeViewController::create(scope.context(), settings);
    scope.showInNavigation(picker);
    scope.harness().tap(picker->toCell());
    EXPECT_EQ(picker->settings()->customRangeTo, March(14, 86399));
}

TEST(RangePickerTest, PhoneLandscapeStartsWithoutCalendarAndFromToggles) {
    Range m(false, platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(platform::ui::isLandscape(platform::ui::Screen::main().interfaceOrientation()));
    EXPECT_EQ(m.picker->currentCell(), Current::None);
    EXPECT_FALSE(m.picker->calendarView()->superview());
    m.scope.harness().tap(m.picker->fromCell());
    ASSERT_TRUE(m.picker->calendarView()->superview());
    EXPECT_EQ(m.picker->calendarView()->frame().x(), F2ChartRangeViewController::kCalendarInsetLandscape);
    EXPECT_EQ(m.picker->calendarView()->frame().height(), F2ChartRangeViewController::kCalendarHeightLandscape);
    // A second tap on the row that is already current takes the calendar away and leaves no row
    // current.
    m.scope.harness().tap(m.picker->fromCell());
    EXPECT_FALSE(m.picker->calendarView()->superview());
    EXPECT_EQ(m.picker->currentCell(), Current::None);

    // Dragging the table puts the calendar away too.
    m.scope.harness().tap(m.picker->toCell());
    ASSERT_TRUE(m.picker->calendarView()->superview());
    auto table = m.picker->tableView();
    // A scroll view's own coordinates start at its content offset, so the drag's points are
    // reckoned from there to fall on the visible part of the table.
    const double top = table->contentOffset().y;
    m.scope.harness().dragIn(table, {200, top + 10}, {200, top + 50});
    EXPECT_FALSE(m.picker->calendarView()->superview());
}

TEST(RangePickerTest, PadKeepsTheCalendarUnderTheTable) {
    Range m(true);
    EXPECT_FALSE(m.picker->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(m.picker->dataTable()->footerView, m.picker->calendarView());
    EXPECT_EQ(m.picker->dataTable()->sectionAtIndex(1)->footerHeight, 22);
    EXPECT_FALSE(m.picker->tableView()->isScrollEnabled());
    // In a popover it shows its rows and the whole calendar.
    EXPECT_EQ(m.picker->preferredContentSize().height, m.picker->calendarView()->frame().maxY());
    EXPECT_GT(m.picker->calendarView()->frame().y(), 0);
    m.scope.harness().savePng("chart-range-pad");
    m.scope.harness().tap(m.picker->periodCell());
    // On the pad the calendar keeps its place while the period is being chosen; it is dimmed and
    // made deaf to touches instead of being removed as on the phone.
    EXPECT_EQ(m.picker->calendarView()->alpha(), 0.5);
    EXPECT_FALSE(m.picker->calendarView()->isUserInteractionEnabled());
    // Back from the list, a date row brings the calendar to life again.
    m.scope.harness().tap(RowTitled(*m.scope.topTableScreen()->dataTable(), "Daily")->cell());
    ASSERT_EQ(m.scope.navigation()->topViewController(), m.picker);
    m.scope.harness().tap(m.picker->toCell());
    EXPECT_EQ(m.picker->calendarView()->alpha(), 1);
    EXPECT_TRUE(m.picker->calendarView()->isUserInteractionEnabled());
    m.pick(March(12));
    // The pick lands on the end date because the To row was tapped last, and it shows that the
    // calendar takes touches again and does not merely look awake.
    EXPECT_EQ(m.picker->settings()->customRangeTo, March(12, 86399));
}

TEST(RangePickerTest, PadSecondTapOnTheCurrentDateTogglesOnlyInLandscape) {
    struct Case {
        platform::DeviceOrientation orientation;
        bool stillLive;
    };
    for (const Case& c : {Case{platform::DeviceOrientation::Portrait, true}, Case{platform::DeviceOrientation::LandscapeLeft, false}}) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        Range m(true, c.orientation);
        ASSERT_EQ(m.picker->currentCell(), Current::From);
        // From is current from the start, so this first tap of the test already counts as the
        // second one on that row.
        m.scope.harness().tap(m.picker->fromCell());
        EXPECT_EQ(m.picker->calendarView()->isUserInteractionEnabled(), c.stillLive);
        EXPECT_EQ(m.picker->calendarView()->alpha(), c.stillLive ? 1 : 0.5);
        EXPECT_EQ(m.picker->currentCell(), c.stillLive ? Current::From : Current::None);
        m.scope.harness().savePng(c.stillLive ? "chart-range-pad-from-again" : "chart-range-pad-landscape-from-again");
    }
}

TEST(RangePickerTest, PhoneRotationMovesTheCalendarAndTheStatusBar) {
    Range m;
    // Opened in portrait, the picker brings its calendar along when turned, unlike one opened in
    // landscape, which starts without it.
    ASSERT_TRUE(m.picker->calendarView()->superview());
    m.scope.harness().rotate(platform::DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(platform::ui::isLandscape(platform::ui::Screen::main().interfaceOrientation()));
    EXPECT_TRUE(platform::ui::Screen::main().isStatusBarHidden());
    const auto frame = m.picker->calendarView()->frame();
    EXPECT_EQ(frame.x(), F2ChartRangeViewController::kCalendarInsetLandscape);
    EXPECT_EQ(frame.height(), F2ChartRangeViewController::kCalendarHeightLandscape);
    EXPECT_EQ(frame.maxY(), m.picker->view()->bounds().maxY());
    // The inset has to follow the calendar's new height, or the rows would keep room for the
    // portrait one.
    EXPECT_EQ(m.picker->tableView()->contentInset().bottom, F2ChartRangeViewController::kCalendarHeightLandscape);
    m.scope.harness().rotate(platform::DeviceOrientation::Portrait);
    EXPECT_FALSE(platform::ui::Screen::main().isStatusBarHidden());
    EXPECT_EQ(m.picker->calendarView()->frame().height(), F2ChartRangeViewController::kCalendarHeightPortrait);
}
