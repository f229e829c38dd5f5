// The as-of bar and the two as-of pickers: where the bar's date text ends, what "Done" reports,
// the limits the wheels keep to, the table picker's "As of" row, the popover sizes asked for.

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickViewController.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerDelegates.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerPopover.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerTableViewController.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBarDelegate.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/theme/Components/F2DatePicker.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;
using platform::ui::Rect;
using testing_support::ViewQuery;

// Lays out the as-of bar and the two as-of pickers, checks their frames, texts and wheels, and
// then drives them with taps, wheel picks and onDone(). Confirmed implements the delegate
// interfaces of both pickers with a single override, so one recorder serves whichever picker is
// made. The table picker is built directly, while the older one comes out of makePicker on a
// device that reports version 6.1. The system version is therefore shared state, which the fixture
// resets around each test.
class Confirmed : public F2ANRDatePickerTableViewControllerDelegate, public F2ANRDatePickViewControllerDelegate {
public:
    void onDateChanged(std::optional<platform::Date> date) override { dates.push_back(date); }
    // Kept as optionals, so a report without a date would show up as an empty entry and not be
    // lost.
    std::vector<std::optional<platform::Date>> dates;
};

// Keeps the senders, not just a count, so a test can check which object was reported.
class CalendarTaps : public F2ANRSummaryBarDelegate {
public:
    void onDateButtonSelected(const std::shared_ptr<platform::Object>& sender) override { senders.push_back(sender); }
    std::vector<std::shared_ptr<platform::Object>> senders;
};

class ANRAsOfPickersTest : public AnalystsScreenScenario {
protected:
    void SetUp() override {
        // Reset before the screen is set up and again after it is torn down, so that a version
        // belonging to one test's device, such as the 6.1 of ANROlderPickerTest, does not carry
        // over into another test.
        F2DeviceSystemVersionResetForTesting();
        AnalystsScreenScenario::SetUp();
    }
    void TearDown() override {
        AnalystsScreenScenario::TearDown();
        F2DeviceSystemVersionResetForTesting();
    }
};

TEST_F(ANRAsOfPickersTest, TheDateTextEndsBeforeTheCalendarButtonOrTheEdge) {
    for (const bool withButton : {false, true}) {
        SCOPED_TRACE(withButton);
        auto bar = F2ANRSummaryBar::initWithFrame(Rect{0, 0, 320, 32}, withButton);
        bar->setTickerString("ABC US Equity");
        bar->setAsOfDate(day(2025, 3, 15));
        bar->layoutIfNeeded();
        EXPECT_EQ(bar->tickerString(), "ABC US Equity");
        EXPECT_EQ(bar->dateLabel()->text(), "Mar 15, 2025");
        EXPECT_EQ(static_cast<bool>(bar->calendarButton()), withButton);
        // The button is a square as high as the bar, at its right end: 320 - 32 = 288 is its left
        // edge. Without a button its width counts as 0.
        const double buttonSide = withButton ? 32 : 0;
        if (withButton) {
            EXPECT_EQ(bar->calendarButton()->frame(), (Rect{288, 0, 32, 32}));
        }
        // The texts are placed from the right: the date ends at 320 - 32 - 5 = 283 with the button
        // and at 315 without it, and "As of" ends 5 points before the date begins. A longer date
        // therefore pushes "As of" to the left.
        EXPECT_DOUBLE_EQ(bar->dateLabel()->frame().maxX(), 320 - buttonSide - 5);
        EXPECT_DOUBLE_EQ(bar->asOfLabel()->frame().maxX(), bar->dateLabel()->frame().minX() - 5);
        EXPECT_EQ(bar->asOfLabel()->text(), "As of");
        // The ticker is centred vertically and as far from the left as from the top.
        EXPECT_DOUBLE_EQ(bar->tickerLabel()->frame().minY(), (32 - 11) / 2.0);
        EXPECT_DOUBLE_EQ(bar->tickerLabel()->frame().minX(), bar->tickerLabel()->frame().minY());
        // A resized bar keeps the same rule.
        bar->setFrame(Rect{0, 0, 480, 32});
        bar->layoutIfNeeded();
        // At a width of 480 the date ends at 443 with the button and at 475 without it.
        EXPECT_DOUBLE_EQ(bar->dateLabel()->frame().maxX(), 480 - buttonSide - 5);
    }
}

TEST_F(ANRAsOfPickersTest, TheCalendarButtonTellsTheDelegate) {
    auto bar = F2ANRSummaryBar::initWithFrame(Rect{0, 0, 320, 32}, true);
    auto taps = std::make_shared<CalendarTaps>();
    bar->setDelegate(taps);
    harness_->show(bar);
    harness_->tap(bar->calendarButton());
    ASSERT_EQ(taps->senders.size(), 1u);
    // The sender is the button itself, not the bar that has the delegate.
    EXPECT_EQ(taps->senders.front(), bar->calendarButton());
}

TEST_F(ANRAsOfPickersTest, TheTablePickerShowsAndReportsTheChosenDay) {
    const auto initial = day(2014, 3, 15), latest = day(2014, 6, 30), earliest = day(2012, 7, 1);
    auto confirmed = std::make_shared<Confirmed>();
    // The latest day comes before the earliest in this call. Both have the same type, so swapping
    // them would still compile.
    auto picker = F2ANRDatePickerTableViewController::initWithUserContext(context_, initial, latest, earliest);
    picker->setDelegate(confirmed);
    EXPECT_EQ(picker->contentSizeForViewInPopover(), (platform::ui::Size{330, 236}));
    auto navigation = platform::ui::NavigationController::create(picker);
    harness_->show(navigation);
    harness_->pump();
    EXPECT_EQ(picker->title(), "");
    // The row writes the day as 03/15/2014, unlike the "Mar 15, 2025" style of the bar and the
    // older picker.
    auto asOf = harness_->require(ViewQuery::text("03/15/2014"));
    ASSERT_TRUE(picker->pickerCell());
    const auto& wheels = picker->pickerCell()->datePicker();
    EXPECT_EQ(wheels->datePickerMode(), platform::ui::DatePickerMode::Date);
    EXPECT_EQ(wheels->minimumDate(), earliest);
    EXPECT_EQ(wheels->maximumDate(), latest);
    EXPECT_EQ(wheels->date(), initial);
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-picker-table.png");

    // An untouched "Done" reports the initial day; the picker stays open.
    picker->onDone();
    ASSERT_EQ(confirmed->dates.size(), 1u);
    EXPECT_EQ(confirmed->dates.back(), initial);

    // The wheels keep to the limits and the "As of" row follows at once.
    wheels->pickDate(day(2015, 1, 1));
    EXPECT_EQ(picker->selectedDate(), latest);
    // No pump comes between the pick and this lookup, so the row has to change as part of the
    // pick.
    EXPECT_TRUE(harness_->find(ViewQuery::text("06/30/2014")));
    wheels->pickDate(day(2013, 2, 3));
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("02/03/2013")));
    picker->onDone();
    // The second report carries the last pick, neither the initial day nor the limit reached in
    // between.
    EXPECT_EQ(confirmed->dates.back(), day(2013, 2, 3));
    (void)asOf;
}

class ANROlderPickerTest : public ANRAsOfPickersTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        auto options = testing_support::ScreenHarness::Options::phone();
        // 6.1 is below seven, so makePicker chooses the older picker.
        options.systemVersion = "6.1";
        return options;
    }
};

TEST_F(ANROlderPickerTest, TheOlderPickerIsMadeBelowVersionSevenAndReportsTheDay) {
    const auto initial = day(2025, 3, 15), latest = day(2025, 12, 31), earliest = day(2024, 1, 1);
    auto confirmed = std::make_shared<Confirmed>();
    // The same recorder is given for both delegates, as each picker class has its own delegate
    // interface and makePicker decides which class is made.
    auto made = F2ANRDatePickerPopover::makePicker({.userContext = context_,
                                                    .initialDate = initial,
                                                    .maxDate = latest,
                                                    .minDate = earliest,
                                                    .tableDelegate = confirmed,
                                                    .pickDelegate = confirmed,
                                                    .title = std::nullopt});
    // The cast is the check on that choice: any other class gives null and the assertion below
    // ends the test.
    auto picker = std::dynamic_pointer_cast<F2ANRDatePickViewController>(made);
    ASSERT_TRUE(picker);
    auto navigation = platform::ui::NavigationController::create(picker);
    harness_->show(navigation);
    harness_->pump();
    const auto& wheels = picker->datePicker();
    ASSERT_TRUE(wheels);
    // Days only, within the given limits, in place of the "Delay" screen's minute and year ahead.
    EXPECT_EQ(wheels->datePickerMode(), platform::ui::DatePickerMode::Date);
    EXPECT_EQ(wheels->minimumDate(), earliest);
    EXPECT_EQ(wheels->maximumDate(), latest);
    // The size asked for follows the wheels: their width, and their height plus 21 points.
    EXPECT_EQ(picker->contentSizeForViewInPopover(), (platform::ui::Size{wheels->frame().width(), wheels->frame().height() + 21}));
    EXPECT_EQ(picker->asOfLabel()->text(), "As of");
    EXPECT_EQ(picker->dateValueLabel()->text(), "Mar 15, 2025");
    // Before any change the date text ends 15 points short of the right edge.
    EXPECT_DOUBLE_EQ(picker->dateValueLabel()->frame().maxX(), picker->view()->bounds().width() - 15);
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-picker-older.png");

    picker->onDone();
    ASSERT_EQ(confirmed->dates.size(), 1u);
    EXPECT_EQ(confirmed->dates.back(), initial);

    // 5 May 2023 is before the earliest day, so the picker moves to 1 January 2024, and its date,
    // its text and the next report all agree on that day.
    wheels->pickDate(day(2023, 5, 5));
    EXPECT_EQ(picker->date(), earliest);
    EXPECT_EQ(picker->dateValueLabel()->text(), "Jan 1, 2024");
    // After a change the date text runs to the edge.
    EXPECT_DOUBLE_EQ(picker->dateValueLabel()->frame().maxX(), picker->view()->bounds().width());
    picker->onDone();
    EXPECT_EQ(confirmed->dates.back(), earliest);
}

}  // namespace
