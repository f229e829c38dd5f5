/*
 * Checks the calendar's month pages, its date bounds, its layout and its moves between months.
 * Most dates are built as New York wall-clock times, and the view gets the same zone, so the
 * results do not depend on the zone of the machine. The tests set a date or a month, read the
 * page's cells and labels, and tap through the harness where a person would. Selections records
 * what the delegate is told, which separates a move to another month from a selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Calendar.h"
#include "platform/ui/Label.h"
#include "src/theme/F2CalendarView/F2CalendarPageCell.h"
#include "src/theme/F2CalendarView/F2CalendarPageView.h"
#include "src/theme/F2CalendarView/F2CalendarView.h"
#include "src/theme/F2CalendarView/F2CalendarViewDelegate.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::text::Calendar;

namespace {

// Made once and kept for the whole run, so that the reference handed out stays valid and can serve
// as a default argument.
const platform::text::TimeZone& newYork() {
    static const platform::text::TimeZone zone = *platform::text::TimeZone::named("America/New_York");
    return zone;
}

// Gives the moment a wall clock in the zone shows these parts; with hour and minute left out it is
// midnight, the form in which the calendar reports a day.
platform::Date day(int year, int month, int dayOfMonth, int hour = 0, int minute = 0,
                   const platform::text::TimeZone& zone = newYork()) {
    platform::text::DateComponents parts;
    parts.year = year, parts.month = month, parts.day = dayOfMonth, parts.hour = hour, parts.minute = minute;
    return Calendar::date(parts, zone);
}

class Selections : public F2CalendarViewDelegate {
public:
    // Will and did are recorded apart, so a test can tell that a repeated date did not even start
    // a selection.
    void calendarViewWillSelectDate(F2CalendarView&, platform::Date) override { ++will; }
    void calendarViewDidSelectDate(F2CalendarView&, platform::Date date) override { did.push_back(date); }
    int will = 0;
    std::vector<platform::Date> did;
};

std::string dayText(const std::shared_ptr<F2CalendarPageCell>& cell) { return cell->titleLabel()->text(); }

}  // namespace

// Rows are whole weeks filled with days of the months around. May 2014 begins on a Thursday, so 4
// days of April come first and 4 + 31 = 35 cells make 5 rows. August 2015 begins on a Saturday: 6
// + 31 = 37 cells need 6 rows, which leaves 5 for September. February 2015 fills 4 rows exactly.
TEST(CalendarViewTest, MonthRowsStartOnSunday) {
    ThemeScope scope(themeOptions(false));
    auto calendar = F2CalendarView::create({0, 0, 320, 330}, newYork());
    struct Case {
        int year, month;
        std::size_t rows;
        const char* first;
        const char* last;
        bool firstActive;
    } cases[] = {{2014, 5, 5, "27", "31", false}, {2015, 2, 4, "1", "28", true}, {2015, 8, 6, "26", "5", false}};
    for (const auto& c : cases) {
        calendar->setMonth(c.year, c.month, false);
        auto page = calendar->pageView();
        EXPECT_EQ(page->rows().size(), c.rows) << c.year << "-" << c.month;
        EXPECT_EQ(dayText(page->cells().front()), c.first);
        EXPECT_EQ(dayText(page->cells().back()), c.last);
        // A first cell that belongs to the month before is inactive; only February 2015 opens with
        // a day of its own.
        EXPECT_EQ(page->cells().front()->isActive(), c.firstActive);
    }
}

TEST(CalendarViewTest, BoundsValidityArrowsAndTaps) {
    ThemeScope scope(themeOptions(false));
    auto calendar = F2CalendarView::create({0, 0, 320, 330}, newYork());
    auto delegate = std::make_shared<Selections>();
    calendar->setDelegate(delegate);
    calendar->setSelectedDate(day(2015, 8, 12, 15));
    calendar->setMinimumDate(day(2015, 8, 10, 10));
    // A day is judged by its start: the 20th begins before this maximum and is valid, the 21st
    // begins after it and is not.
    calendar->setMaximumDate(day(2015, 8, 20, 23, 59));
    calendar->setMonth(2015, 8, false);
    auto root = platform::ui::View::create({0, 0, 320, 568});
    root->addSubview(calendar);
    scope.harness().show(root);

    const auto& cells = calendar->pageView()->cells();
    // Looks among active cells only, since the page for August 2015 also shows 26 to 31 July and 1
    // to 5 September, and those numbers appear twice. A day that is not found gives null.
    auto cellOf = [&](int dayOfMonth) {
        for (const auto& cell : cells) {
            if (cell->isActive() && dayText(cell) == std::to_string(dayOfMonth)) return cell;
        }
        return std::shared_ptr<F2CalendarPageCell>();
    };
    EXPECT_FALSE(cellOf(10)->isValid());  // the minimum lies after that day's start
    EXPECT_TRUE(cellOf(11)->isValid());
    EXPECT_TRUE(cellOf(20)->isValid());
    EXPECT_FALSE(cellOf(21)->isValid());
    EXPECT_TRUE(cellOf(12)->isSelected());
    // Both bounds lie in August, so there is no month to move to on either side and both arrows
    // are hidden.
    EXPECT_TRUE(calendar->backLabel()->isHidden());
    EXPECT_TRUE(calendar->forwardLabel()->isHidden());
    EXPECT_EQ(cellOf(12)->titleLabel()->backgroundColor(), UIColorF2Theme::F2blue4());
    scope.harness().savePng("calendar-phone");

    calendar->setSelectedDate(day(2015, 8, 12, 8));  // the same day: nothing
    // The count of 1 comes from the first setSelectedDate above; a different hour on the same day
    // adds nothing.
    EXPECT_EQ(delegate->will, 1);
    scope.harness().tap(cellOf(14));
    ASSERT_EQ(delegate->did.size(), 2u);
    // The tapped cell reports midnight of its day in the view's zone. It is the second entry,
    // after the date set by code.
    EXPECT_EQ(delegate->did.back().secondsSince1970, day(2015, 8, 14).secondsSince1970);

    // Without the maximum September is in reach, so a tap on one of its days can turn the page.
    calendar->setMaximumDate(std::nullopt);
    calendar->setMonth(2015, 8, false);
    auto greyed = calendar->pageView()->cells().back();  // 5 September
    scope.harness().tap(greyed);
    EXPECT_EQ(calendar->pageView()->month().month, 9);
    // The tap on the greyed day moved to its month without selecting it: the list still holds two
    // dates.
    EXPECT_EQ(delegate->did.size(), 2u);
}

TEST(CalendarViewTest, SizesAndTheMonthShownWithoutASelection) {
    auto options = themeOptions(false);
    // Kiritimati is 14 hours ahead of UTC, so the clock there reads 02:00 on 1 April. With no date
    // selected, the view must take its month from the current time in its own zone.
    options.start = platform::Date{1554033600};  // 2019-03-31 12:00 UTC: already April in Kiritimati
    ThemeScope scope(options);
    auto kiritimati = *platform::text::TimeZone::named("Pacific/Kiritimati");
    auto calendar = F2CalendarView::create({0, 0, 330, 240}, kiritimati);
    calendar->layoutIfNeeded();
    EXPECT_EQ(calendar->pageView()->month().month, 4);
    EXPECT_EQ(calendar->titleLabel()->font().size, 16);
    EXPECT_EQ(calendar->dayLabels().front()->font().size, 13);
    // 330 points do not divide evenly by 7: seven columns of 47 make 329, and the point left over
    // goes to the first, 48 + 6 x 47 = 330.
    EXPECT_EQ(calendar->dayLabels()[0]->frame().width(), 48);
    EXPECT_EQ(calendar->dayLabels()[1]->frame().width(), 47);
    calendar->pageView()->layoutIfNeeded();
    // The page's cells use the same widths as the day labels, so the numbers stand under their
    // weekdays.
    EXPECT_EQ(calendar->pageView()->cells()[0]->frame().width(), 48);
    EXPECT_EQ(calendar->pageView()->cells()[6]->frame().width(), 47);
}

// Moves from the shown month, and the arrows a person taps, which move by one month.
TEST(CalendarViewTest, MovesFromTheShownMonthAndTheArrows) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ThemeScope scope(themeOptions(pad));
        auto calendar = F2CalendarView::create({0, 0, 320, 330}, newYork());
        auto delegate = std::make_shared<Selections>();
        calendar->setDelegate(delegate);
        EXPECT_EQ(calendar->delegate(), delegate);
        calendar->setSelectedDate(day(2015, 12, 24, 18));
        calendar->setMonth(2015, 12, false);

        // Offsets count from the first of the shown month and not from the selected 24th: 1
        // December less a day is 30 November, and plus 31 days is 1 January. Years and months
        // combine, so a year back and 2 months on gives February 2015.
        const struct {
            F2CalendarView::DateComponentsOffset offset;
            int year, month, dayOfMonth;
        } cases[] = {
            {{.months = 1}, 2016, 1, 1},   {{.months = -12}, 2014, 12, 1}, {{.years = -1, .months = 2}, 2015, 2, 1},
            {{.days = -1}, 2015, 11, 30},  {{.days = 31}, 2016, 1, 1},     {{}, 2015, 12, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.offset.years) + "y " + std::to_string(c.offset.months) + "m " +
                         std::to_string(c.offset.days) + "d");
            EXPECT_EQ(calendar->dateByAddingComponentsToCurrent(c.offset).secondsSince1970,
                      day(c.year, c.month, c.dayOfMonth).secondsSince1970)
                << "the first of the shown month, moved, at midnight in the view's zone";
            // The month form drops the day: an offset of -1 day, which lands on 30 November, gives
            // November 2015.
            const auto month = calendar->monthByAddingComponentsToCurrent(c.offset);
            EXPECT_EQ(month.year, c.year);
            EXPECT_EQ(month.month, c.month);
        }

        auto root = platform::ui::View::create({0, 0, 320, 568});
        root->addSubview(calendar);
        scope.harness().show(root);
        ASSERT_FALSE(calendar->forwardLabel()->isHidden()) << "no maximum: the arrow shows";
        scope.harness().tap(calendar->forwardLabel());
        // January follows December, so the calculations above left the shown month where it was.
        EXPECT_EQ(calendar->titleLabel()->text(), "January 2016");
        scope.harness().tap(calendar->backLabel());
        // The first tap back returns to December and the second goes on to November.
        scope.harness().tap(calendar->backLabel());
        EXPECT_EQ(calendar->titleLabel()->text(), "November 2015");
        scope.harness().savePng(pad ? "calendar-moved-pad" : "calendar-moved-phone");
        // The date was set at 18:00 and is read back as midnight of that day, so the time of day
        // is not kept.
        EXPECT_EQ(calendar->selectedDate()->secondsSince1970, day(2015, 12, 24).secondsSince1970) << "moving selects nothing";

        // This drops the test's own reference, and the calendar then gives null. Whoever sets a
        // delegate must therefore keep it alive.
        delegate.reset();
        EXPECT_EQ(calendar->delegate(), nullptr) << "held weakly";
    }
}
