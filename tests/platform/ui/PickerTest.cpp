/*
 * Drives date, time, count-down and plain row pickers with simulated fingers in a window, then
 * checks the value reached and how many changes were reported. Gestures are given as distances
 * from the middle of the band, mostly in rows, and perform turns them into touches at window
 * coordinates. The fixture holds the window and a counter that the date pickers it places add to,
 * so a loop over several cases has to reset that counter. Expected dates are built in New York
 * time, the zone the date pickers are set to. The last test writes pictures and checks that
 * writing succeeded, not what they show.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/text/Calendar.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "testing/support/TestOutput.h"

using namespace platform::ui;
using platform::text::Calendar;
using platform::text::DateComponents;
using screen_test::Finger;

namespace {

constexpr double kTop = 100;
constexpr double kBand = kTop + 108;  // the middle of the band, in the window
constexpr double kRow = PickerWheel::kRowHeight;

// A finger on one wheel: a drag of `dy` points (negative: up), or a tap `dy` points from the band.
struct Gesture {
    double x;
    double dy;
    bool tap = false;
};

// A drag starts on the band and reaches dy in two moves before the finger lifts. The signs of the
// two gestures are opposite: dragging up one row (-kRow) brings the next value, and so does a tap
// one row below the band (+kRow).
void perform(const std::shared_ptr<Window>& window, const Gesture& gesture) {
    if (gesture.tap) {
        screen_test::tapAt(window, {gesture.x, kBand + gesture.dy});
        return;
    }
    Finger finger(window, {gesture.x, kBand});
    finger.moveTo({gesture.x, kBand + gesture.dy / 3});
    finger.moveTo({gesture.x, kBand + gesture.dy});
    finger.lift();
}

// The same zone name goes to the date pickers, so a wheel reading 10:00 and at(..., 10, 0) mean
// the same moment.
platform::text::TimeZone newYork() { return *platform::text::TimeZone::named("America/New_York"); }

platform::Date at(int year, int month, int day, int hour, int minute) {
    return Calendar::date(DateComponents{year, month, day, hour, minute}, newYork());
}

class PickerTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
    }
    // Zone and locale are fixed here because the wheel positions below and the expected dates
    // depend on them. The frame is 216 points tall from kTop, which puts its middle at kBand; a
    // test that moves the picker can't use perform on it as it stands.
    std::shared_ptr<DatePicker> placeDatePicker(DatePickerMode mode) {
        auto picker = DatePicker::create();
        picker->setFrame({0, kTop, 320, 216});
        picker->setTimeZone("America/New_York");
        picker->setLocale("en_US");
        picker->setDatePickerMode(mode);
        picker->addAction(ControlEvents::ValueChanged, [this](Control&, const Event*) { ++changes; });
        window->addSubview(picker);
        return picker;
    }
    std::shared_ptr<Window> window;
    // Counts ValueChanged from every picker made by placeDatePicker, added together if a test
    // places several.
    int changes = 0;
};

// The wheels' middles across the 320-point picker, in the en_US order.
constexpr double kMonth = 80, kDay = 183, kYear = 262;            // Date
// Without an AM/PM wheel these positions don't apply: the 24-hour case and the count-down test aim
// at 85 and 235 instead.
constexpr double kHour = 60, kMinute = 160, kAmPm = 260;          // Time
constexpr double kWeekday = 80, kDtHour = 176, kDtMinute = 230, kDtAmPm = 283;  // DateAndTime

TEST_F(PickerTest, TurningTheWheelsPicksTheDateReached) {
    struct Case {
        const char* name;
        DatePickerMode mode;
        platform::Date start;
        std::vector<Gesture> gestures;
        platform::Date expected;
        int changes;
        // A case that needs no limits, interval or locale ends after its change count; one that
        // needs a later field has to spell out those before it.
        std::optional<platform::Date> minimum = std::nullopt;
        std::optional<platform::Date> maximum = std::nullopt;
        int minuteInterval = 1;
        const char* locale = "en_US";
    };
    // Each change count is for the whole list of gestures, and a gesture that leaves the date as
    // it was adds nothing. Held at the maximum: January 31 turned one month gives February 28,
    // which is pulled back to February 10 (one change); the next turn ends on February 10 again
    // (none). In the part-row case, 30 goes to 29, 0.6 of a row rounds to a full one and gives 28,
    // and 0.4 rounds to nothing, so two changes.
    const std::vector<Case> cases = {
        {"month up from the 31st lands on the month's last day", DatePickerMode::Date, at(2023, 1, 31, 10, 0),
         {{kMonth, -kRow}}, at(2023, 2, 28, 10, 0), 1},
        {"two days up go round within the month", DatePickerMode::Date, at(2023, 1, 30, 10, 0), {{kDay, -2 * kRow}},
         at(2023, 1, 1, 10, 0), 1},
        {"a day down from the first is the month's last", DatePickerMode::Date, at(2024, 2, 1, 10, 0), {{kDay, kRow}},
         at(2024, 2, 29, 10, 0), 1},
        {"a month up from December is January of the same year", DatePickerMode::Date, at(2023, 12, 15, 10, 0),
         {{kMonth, -kRow}}, at(2023, 1, 15, 10, 0), 1},
        {"a drag down goes back; a part row rounds", DatePickerMode::Date, at(2023, 1, 30, 10, 0),
         {{kDay, kRow}, {kDay, 0.6 * kRow}, {kDay, -0.4 * kRow}}, at(2023, 1, 28, 10, 0), 2},
        {"a tap below the band brings that year", DatePickerMode::Date, at(2023, 12, 15, 10, 0),
         {{kYear, kRow, true}}, at(2024, 12, 15, 10, 0), 1},
        {"a tap on the band changes nothing", DatePickerMode::Date, at(2023, 12, 15, 10, 0), {{kYear, 3, true}},
         at(2023, 12, 15, 10, 0), 0},
        {"held at the maximum", DatePickerMode::Date, at(2023, 1, 31, 10, 0), {{kMonth, -kRow}, {kMonth, -kRow}},
         at(2023, 2, 10, 10, 0), 1, std::nullopt, at(2023, 2, 10, 10, 0)},
        {"held at the minimum", DatePickerMode::Date, at(2023, 1, 21, 10, 0), {{kDay, 2 * kRow}, {kDay, kRow}},
         at(2023, 1, 20, 10, 0), 1, at(2023, 1, 20, 10, 0)},
        {"minutes by fifteen from a time between", DatePickerMode::Time, at(2023, 5, 2, 10, 7),
         {{kMinute, -kRow}, {kMinute, -kRow}}, at(2023, 5, 2, 10, 30), 2, std::nullopt, std::nullopt, 15},
        {"the row above a time between is the interval before", DatePickerMode::Time, at(2023, 5, 2, 10, 7),
         {{kMinute, -kRow, true}}, at(2023, 5, 2, 9, 45), 1, std::nullopt, std::nullopt, 15},
        {"hours up", DatePickerMode::Time, at(2023, 5, 2, 10, 7), {{kHour, -3 * kRow}}, at(2023, 5, 2, 13, 7), 1},
        {"AM to PM and no row past PM", DatePickerMode::Time, at(2023, 5, 2, 10, 7),
         {{kAmPm, kRow, true}, {kAmPm, kRow, true}, {kAmPm, -2 * kRow}}, at(2023, 5, 2, 22, 7), 1},
        {"day, hour, minute and period of one date", DatePickerMode::DateAndTime, at(2023, 12, 29, 9, 10),
         {{kWeekday, -kRow}, {kDtHour, kRow}, {kDtMinute, -5 * kRow}, {kDtAmPm, kRow, true}}, at(2023, 12, 30, 20, 15),
         4},
        {"a 24-hour locale turns hour and minute only", DatePickerMode::Time, at(2023, 5, 2, 10, 7),
         {{85, -3 * kRow}, {235, -kRow}}, at(2023, 5, 2, 13, 8), 2, std::nullopt, std::nullopt, 1, "de_DE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before the picker is set up, so the case expecting 0 also shows that setting the
        // date, limits and interval from code reports no change.
        changes = 0;
        auto picker = placeDatePicker(c.mode);
        // Replaces the en_US that placeDatePicker set.
        picker->setLocale(c.locale);
        picker->setMinuteInterval(c.minuteInterval);
        picker->setDate(c.start);
        picker->setMinimumDate(c.minimum);
        picker->setMaximumDate(c.maximum);
        for (const Gesture& gesture : c.gestures) perform(window, gesture);
        EXPECT_EQ(Calendar::components(picker->date(), newYork()), Calendar::components(c.expected, newYork()));
        EXPECT_EQ(changes, c.changes);
        // The next case puts its picker at the same frame in the same window, so this one has to
        // go first.
        picker->removeFromSuperview();
    }
}

// Had the first drag been lifted, the day would have gone from 30 round to 1; the second would
// have given 31. Neither may alter the date or report a change.
TEST_F(PickerTest, ACancelledOrDisabledTurnPicksNothing) {
    auto picker = placeDatePicker(DatePickerMode::Date);
    picker->setDate(at(2023, 1, 30, 10, 0));
    Finger finger(window, {kDay, kBand});
    finger.moveTo({kDay, kBand - 2 * kRow});
    finger.cancel();
    picker->setEnabled(false);
    perform(window, {kDay, -kRow});
    EXPECT_EQ(picker->date(), at(2023, 1, 30, 10, 0));
    EXPECT_EQ(changes, 0);
}

// The content is 2000 points tall in a 480-point list, so the list has room to scroll and an
// offset of 0 means that the wheels took both drags. The picker isn't made by placeDatePicker,
// which would add it to the window instead of the list.
TEST_F(PickerTest, AWheelInsideAScrollingListTurnsWhileTheListStays) {
    // A picker in a table cell or a scrolling form: the drag on the wheel is the wheel's.
    auto list = ScrollView::create({0, 0, 320, 480});
    list->setContentSize({320, 2000});
    window->addSubview(list);
    auto picker = DatePicker::create({0, kTop, 320, 216});
    picker->setLocale("en_US");
    picker->setTimeZone("America/New_York");
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setDate(at(2023, 1, 30, 10, 0));
    list->addSubview(picker);
    auto rows = PickerView::create({0, kTop + 250, 320, 216});
    struct Rows : PickerViewDataSource {
        long numberOfRows(PickerView&) override { return 5; }
        std::string titleForRow(PickerView&, long row) override { return std::to_string(row); }
    };
    auto source = std::make_shared<Rows>();
    rows->setDataSource(source);
    list->addSubview(rows);
    perform(window, {kDay, -2 * kRow});
    // The row picker sits 250 points below the date picker and is equally tall, so its band is at
    // kBand + 250. Three rows up from row 0 is row 3, short of the last row, 4, so the end of the
    // wheel plays no part.
    Finger finger(window, {160, kBand + 250});
    finger.moveTo({160, kBand + 250 - kRow});
    finger.moveTo({160, kBand + 250 - 3 * kRow});
    finger.lift();
    loop().pump();
    EXPECT_EQ(picker->date(), at(2023, 1, 1, 10, 0));
    EXPECT_EQ(rows->selectedRow(), 3);
    EXPECT_EQ(list->contentOffset().y, 0);
}

// The start is 1:07, between two five-minute rows, and turning from the 05 row gives 10. Hours
// don't go round as days do: 30 rows down from 3 stops at 0, leaving 0:10, or 600 seconds. That
// stopped turn still changed the value, hence three changes.
TEST_F(PickerTest, TheCountDownWheelsSetTheDuration) {
    auto picker = placeDatePicker(DatePickerMode::CountDownTimer);
    picker->setMinuteInterval(5);
    picker->setCountDownDuration(3600 + 7 * 60);
    perform(window, {235, -kRow});      // minutes: 05 → 10
    perform(window, {85, -2 * kRow});   // hours: 1 → 3
    perform(window, {85, 30 * kRow});   // past the first hour row: 0
    EXPECT_EQ(picker->countDownDuration(), 10 * 60);
    EXPECT_EQ(changes, 3);
}

// One object serves as data source and delegate. The delegate hears where a gesture ends, not the
// rows passed on the way, so the ten-row drag adds a single 4, and the tap on the band adds no
// second 3.
TEST_F(PickerTest, APickerViewRowIsPickedByDragAndTap) {
    struct Rows : PickerViewDataSource, PickerViewDelegate {
        long numberOfRows(PickerView&) override { return 5; }
        std::string titleForRow(PickerView&, long row) override { return "Row " + std::to_string(row); }
        void didSelectRow(PickerView&, long row) override { heard.push_back(row); }
        std::vector<long> heard;
    };
    auto rows = std::make_shared<Rows>();
    auto picker = PickerView::create({0, kTop, 320, 216});
    picker->setDataSource(rows);
    picker->setDelegate(rows);
    window->addSubview(picker);
    perform(window, {160, -2 * kRow});        // 0 → 2
    perform(window, {160, -10 * kRow});       // held at the last row
    perform(window, {160, -kRow, true});      // the row above
    perform(window, {160, 2, true});          // the band: nothing
    EXPECT_EQ(rows->heard, (std::vector<long>{2, 4, 3}));
    EXPECT_EQ(picker->selectedRow(), 3);
}

TEST_F(PickerTest, EachModeDrawsItsWheels) {
    // Pictures to look at: the chosen values in the band, out-of-range rows paler.
    window->setBackgroundColor(Color::white(0.9));
    auto dateOnly = placeDatePicker(DatePickerMode::Date);
    // The frames given here replace the shared one, so that two pickers fit one above the other in
    // a picture.
    dateOnly->setFrame({0, 0, 320, 216});
    dateOnly->setDate(at(2023, 1, 31, 10, 0));
    dateOnly->setMaximumDate(at(2023, 3, 1, 0, 0));
    auto time = placeDatePicker(DatePickerMode::Time);
    time->setLocale("de_DE");
    time->setFrame({0, 230, 320, 216});
    time->setMinuteInterval(15);
    time->setDate(at(2023, 1, 31, 22, 37));
    ASSERT_TRUE(ViewRenderer::renderToPng(*window, testing_support::testOutputFolder() / "platform-date-picker-date-time.png", 2));
    // Both leave the window so that the second picture holds just the next two pickers.
    dateOnly->removeFromSuperview();
    time->removeFromSuperview();
    auto both = placeDatePicker(DatePickerMode::DateAndTime);
    both->setFrame({0, 0, 320, 216});
    // Taken from the clock, so this picture differs from run to run.
    both->setDate(platform::Date::now());
    both->setMinimumDate(platform::Date::now().addingTimeInterval(-3600));
    auto countDown = placeDatePicker(DatePickerMode::CountDownTimer);
    countDown->setFrame({0, 230, 320, 216});
    countDown->setCountDownDuration(2 * 3600 + 30 * 60);
    ASSERT_TRUE(ViewRenderer::renderToPng(*window, testing_support::testOutputFolder() / "platform-date-picker-day-countdown.png", 2));
    // Everything was set from code, so none of the four pickers may have reported a change.
    EXPECT_EQ(changes, 0);
}

}  // namespace
