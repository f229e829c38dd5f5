// The analyst list: what it asks the server for ("as_of_date" and "in_house" only), the as-of bar
// and its picker, the change event, the links of its rows and the look of its rating columns.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerTableViewController.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/Coverage/F2AnrCoverageViewController.h"
#include "src/analysts/ui/Landing/F2ANRDatePickerDelegate.h"
#include "src/analysts/ui/Landing/F2ANRLandingMarketViewData.h"
#include "src/analysts/ui/Landing/F2ANRLandingViewController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "tests/analysts/ANRGridTestSupport.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;
using testing_support::ViewQuery;

// Keeps each date it is told, in order and with repeats, so a test can check both how often the
// list spoke to its delegate and what it said last.
class DateHeard : public F2ANRDatePickerDelegate {
public:
    void onDateChanged(platform::Date date) override { dates.push_back(date); }
    std::vector<platform::Date> dates;
};

// The options of a grid request by id: their first value as JSON text.
std::map<std::string, std::string> requestOptions(const std::string& body) {
    std::map<std::string, std::string> out;
    // Held in a std::function because the lambda calls itself by name. It captures itself by
    // reference, so it is valid only inside this call.
    std::function<void(const platform::Value&)> walk = [&](const platform::Value& v) {
        if (const auto* dict = v.dictionaryPtr()) {
            // An object with a string "optionId" counts as one option and is not searched further,
            // so nothing nested in its value can be mistaken for another option.
            auto id = dict->find("optionId");
            if (id != dict->end() && id->second.string()) {
                auto value = dict->find("value");
                // The value goes in as JSON text, whatever its shape, so callers search it for
                // "true" or "false" instead of comparing it whole. An option without a value is
                // kept with empty text, and an id met twice keeps the later one.
                out[*id->second.string()] = value != dict->end() ? platform::JsonSerialization::write(value->second) : "";
                return;
            }
            // Any other object is only a container. Searching all its members finds options at any
            // depth without knowing the layout of the request.
            for (const auto& [key, child] : *dict) walk(child);
        } else if (const auto* array = v.arrayPtr()) {
            for (const auto& child : *array) walk(child);
        }
    };
    walk(platform::JsonSerialization::parse(body));
    return out;
}

class ANRLandingScreenTest : public AnalystsScreenScenario {
protected:
    // Shows a new list and returns it once both its data and its grid view exist. The delegate and
    // the initial date are set before the list is put on screen, because the first request already
    // has to carry that date. Each call replaces all three fields, so heard_ starts empty again. A
    // wait that runs out is an EXPECT failure and does not stop the test.
    std::shared_ptr<F2ANRLandingViewController> open(std::optional<platform::Date> initial = std::nullopt) {
        landing_ = F2ANRLandingViewController::initWithUserContext(context_, "ABC US Equity");
        heard_ = std::make_shared<DateHeard>();
        landing_->setDatePickerDelegate(heard_);
        landing_->setInitialAsOfDateOption(initial);
        navigation_ = platform::ui::NavigationController::create(landing_);
        harness_->show(navigation_);
        EXPECT_TRUE(waitUntil([&] { return landing_->sortedData() && landing_->dataGrid()->gridView(); }));
        harness_->pump();
        return landing_;
    }
    // Reads the newest grid request. With none sent it gives an empty map, so the caller fails on
    // the size check and back() is never called on an empty vector.
    std::map<std::string, std::string> lastGridOptions() {
        const auto requests = monitor_->requestsOfKind("gridDetails");
        return requests.empty() ? std::map<std::string, std::string>{} : requestOptions(requests.back());
    }
    std::shared_ptr<F2ANRLandingViewController> landing_;
    std::shared_ptr<DateHeard> heard_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(ANRLandingScreenTest, TheListAsksForItsAsOfDateAndWhetherItIsTheLatest) {
    // The start of the day is the base for the cases, so adding a few hours below stays within
    // today.
    const auto today = platform::text::Calendar::startOfDay(platform::Date::now());
    struct Case {
        const char* name;
        std::optional<platform::Date> initial;
        bool inHouse;
    };
    // The second case lies 3 * 3600 + 17 = 10817 seconds after the start of today: another instant
    // on the same day, so "in_house" must still be true. This fails if the list compares instants
    // instead of days. Forty days back is a different day and gives false.
    const std::vector<Case> cases = {
        {"the layout's own date", std::nullopt, true},
        {"the latest day at another hour", platform::Date{today.secondsSince1970 + 3 * 3600 + 17}, true},
        {"another day", platform::text::Calendar::adding(today, platform::text::Calendar::Unit::Day, -40), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.initial);
        // Earlier rounds have left their requests in the monitor, so only the newest one belongs
        // to this case.
        const auto options = lastGridOptions();
        // Only the as-of date of the layout's options goes, and "in_house" after it.
        ASSERT_EQ(options.size(), 2u);
        ASSERT_TRUE(options.count("as_of_date"));
        EXPECT_NE(options.at("in_house").find(c.inHouse ? "true" : "false"), std::string::npos) << options.at("in_house");
        if (c.initial) {
            // Exact equality on purpose: the odd hour of the second case must reach the bar
            // unrounded, even though only the day decides "in_house".
            EXPECT_EQ(*landing_->summaryBar()->asOfDate(), *c.initial);
        }
    }
    // A missing date matches no day, whichever side it is on.
    EXPECT_FALSE(F2ANRLandingViewController::isSameDay(std::nullopt, today));
    EXPECT_FALSE(F2ANRLandingViewController::isSameDay(today, std::nullopt));
}

TEST_F(ANRLandingScreenTest, TheBarShowsTheListsDateAndStaysWhileTheGridScrolls) {
    open();
    const auto& bar = landing_->summaryBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->tickerString(), "ABC US Equity");
    EXPECT_EQ(landing_->title(), "Analyst Recommendations");
    EXPECT_DOUBLE_EQ(bar->frame().height(), 32);
    EXPECT_FALSE(landing_->hidesAccessoryViewOnScroll());
    // A date picked during the overlay's fade carries on from where the fade is.
    EXPECT_EQ(static_cast<unsigned>(landing_->modalLoadingView()->animationOptions()), 0x30004u);
    // Measured before the scroll and compared afterwards, so the test does not depend on where the
    // bar happens to sit.
    const double barTop = landing_->accessoryContainer()->frame().minY();
    // 120 points is well over the bar's height of 32, so a bar that moved with the rows would
    // clearly show it.
    harness_->scroll(std::static_pointer_cast<platform::ui::View>(landing_->dataGrid()->gridView()), {0, 120});
    EXPECT_DOUBLE_EQ(landing_->accessoryContainer()->frame().minY(), barTop);
}

TEST_F(ANRLandingScreenTest, APickedDateIsAskedForToldAndCountedWhenItChanges) {
    open();
    // Counting back from now keeps the time of day, which is why the checks below compare by day
    // and not by instant.
    const auto first = platform::text::Calendar::adding(platform::Date::now(), platform::text::Calendar::Unit::Day, -30);
    const std::size_t asked = monitor_->requestsOfKind("gridDetails").size();
    // Holding the old data keeps it alive, so new data cannot be given the same address and the
    // pointer comparison further down is reliable.
    const auto shown = landing_->sortedData();

    // This first change goes the user's way, through button, picker and "Done". The later ones
    // call the controller directly.
    harness_->tap(landing_->summaryBar()->calendarButton());
    ASSERT_TRUE(landing_->datePopover());
    auto picker = harness_->require<F2DatePicker>(ViewQuery::kindOf("F2DatePicker"));
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-landing-picker-phone.png");
    picker->pickDate(first);
    harness_->tap("Done");
    harness_->pump();
    EXPECT_FALSE(landing_->datePopover());
    ASSERT_EQ(heard_->dates.size(), 1u);
    EXPECT_TRUE(platform::text::Calendar::isSameDay(heard_->dates.back(), first));
    // The request may go out after the picker has closed, so the test waits for the count to grow
    // instead of reading it once.
    ASSERT_TRUE(waitUntil([&] { return monitor_->requestsOfKind("gridDetails").size() > asked; }));
    EXPECT_EQ(events(F2ANRLandingViewController::kChangeDateMetric), 1u);
    EXPECT_TRUE(platform::text::Calendar::isSameDay(*landing_->summaryBar()->asOfDate(), first));
    // Its answer in first: the same request while it is on its way would share it, not be sent.
    ASSERT_TRUE(waitUntil([&] { return landing_->sortedData() && landing_->sortedData() != shown; }));

    // The same date again: asked for and told, not counted.
    const std::size_t before = monitor_->requestsOfKind("gridDetails").size();
    // Setting the date again without the picker separates the three effects: a request and a
    // delegate call follow every set date (the delegate now has two), while the event is counted
    // only when the day differs, so it stays at one.
    landing_->setAsOfDateOption(heard_->dates.back());
    ASSERT_TRUE(waitUntil([&] { return monitor_->requestsOfKind("gridDetails").size() > before; }));
    EXPECT_EQ(heard_->dates.size(), 2u);
    EXPECT_EQ(events(F2ANRLandingViewController::kChangeDateMetric), 1u);

    // A confirmed "no date" changes nothing but closes the picker.
    landing_->showDatePicker(landing_->summaryBar()->calendarButton());
    // Without a popover on screen, the check that the empty date closes it would prove nothing.
    ASSERT_TRUE(landing_->datePopover());
    landing_->onDateChanged(std::nullopt);
    harness_->pump();
    EXPECT_EQ(heard_->dates.size(), 2u);
    // Asks the popover class and not the list, so a popover that the list has let go of but left
    // on screen is caught too.
    EXPECT_FALSE(F2PopoverController::visiblePopover());
}

TEST_F(ANRLandingScreenTest, RotatingThePhoneClosesThePickerWithoutAChange) {
    open();
    landing_->showDatePicker(landing_->summaryBar()->calendarButton());
    ASSERT_TRUE(landing_->datePopover());
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    EXPECT_FALSE(landing_->datePopover());
    // Closing by rotation is a cancel: the delegate must not hear even the date already shown.
    EXPECT_TRUE(heard_->dates.empty());
    harness_->rotate(platform::DeviceOrientation::Portrait);
}

TEST_F(ANRLandingScreenTest, RowsOpenTheAnalystsCoverageAndHistoryLinksNothing) {
    open();
    // Later checks are relative to this count, so events from opening the list do not matter.
    const std::size_t counted = events(F2ANRLandingViewController::kCoverageMetric);
    // A HISTORY link yields no controller. Performing the same link as a command also leaves the
    // list on top, yet the two calls together add one coverage event: it counts the link being
    // followed, not a screen being opened.
    EXPECT_FALSE(landing_->gridLinkViewControllerWithLayout("ANALYST_RECOMMENDATIONS", "HISTORY|1108|ABC US Equity"));
    landing_->performControllerCommandArgs({"ANR", "ANALYST_RECOMMENDATIONS", "HISTORY|1108|ABC US Equity"});
    harness_->pump();
    EXPECT_EQ(navigation_->topViewController(), landing_);
    EXPECT_EQ(events(F2ANRLandingViewController::kCoverageMetric), counted + 1);

    // The first analyst's row, as a finger taps its name.
    auto cell = landing_->dataGrid()->gridView()->visibleCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(0, 0, 1));
    ASSERT_TRUE(cell);
    // Column 1 holds the analyst's name and column 0 the firm. Both are read from the sorted data
    // before the tap, so they describe the row as displayed.
    const std::string name = landing_->sortedData()->dataForDataCellAtRow(0, 1)->stringValue.value_or("");
    const std::string firm = landing_->sortedData()->dataForDataCellAtRow(0, 0)->stringValue.value_or("");
    harness_->tap(cell);
    ASSERT_TRUE(waitUntil([&] { return navigation_->topViewController() != landing_; }));
    auto coverage = std::dynamic_pointer_cast<F2AnrCoverageViewController>(navigation_->topViewController());
    ASSERT_TRUE(coverage);
    EXPECT_EQ(coverage->analystName(), name);
    EXPECT_EQ(coverage->analystFirm(), firm);
    // The fixed name backs up the comparison above, which would also pass if both sides were empty
    // because value_or("") hides a missing string.
    EXPECT_EQ(name, "Mara Ostrovsky");
    EXPECT_EQ(coverage->gridID(), std::optional<std::string>("COVERAGE|1101"));
    EXPECT_EQ(events(F2ANRLandingViewController::kCoverageMetric), counted + 2);
}

// On the pad the list sits in its app stack's own navigation controller (the quote's panel pushes
// it there), not in a platform one: a row's link is pushed there.
class ANRLandingScreenPadTest : public AnalystsScreenScenario {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(ANRLandingScreenPadTest, ARowOpensTheAnalystsCoverageInTheStacksNavigation) {
    // Kept in a local, as this fixture has no fields of its own for the list or its navigation.
    auto landing = F2ANRLandingViewController::initWithUserContext(context_, "ABC US Equity");
    auto navigation = F2NavigationController::create(landing);
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    ASSERT_TRUE(waitUntil([&] { return landing->sortedData() && landing->dataGrid()->gridView(); }));
    harness_->pump();
    auto cell = landing->dataGrid()->gridView()->visibleCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(0, 0, 1));
    ASSERT_TRUE(cell);
    harness_->tap(cell);
    // The new screen must appear in this same navigation object. A link pushed anywhere else would
    // leave the list on top and the wait would run out.
    ASSERT_TRUE(waitUntil([&] { return navigation->topViewController() != landing; }));
    auto coverage = std::dynamic_pointer_cast<F2AnrCoverageViewController>(navigation->topViewController());
    ASSERT_TRUE(coverage);
    EXPECT_EQ(coverage->analystName(), "Mara Ostrovsky");
}

TEST(ANRLandingMarketViewDataTest, TheRatingHeaderShowsTheInfoSignAndTheRecommendationPairIsBoxed) {
    using analysts_grid_test::Row;
    const std::vector<Row> rows = {{"Ann"}, {"Bo"}, {"Cy"}};
    auto landing = F2ANRLandingMarketViewData::create(analysts_grid_test::grid(rows, "RECOMMENDATION")->internal());
    // The later checks build on this index: columns 0 and 1 are the boxed pair and column 2 has
    // the info image in its header.
    ASSERT_EQ(landing->recommendationsColumnIndex(), 1);
    auto info = landing->dataForHeaderCellAtRow(0, 2);
    EXPECT_EQ(info->type, F2GridCellDataTypeHeaderImage);
    EXPECT_EQ(info->stringValue, std::optional<std::string>("anr_info"));
    // Both headers over the pair have border 1, while the header of column 3, outside the pair,
    // has none.
    for (const int column : {0, 1}) EXPECT_EQ(landing->dataForHeaderCellAtRow(0, column)->cellBorder, 1u) << column;
    EXPECT_EQ(landing->dataForHeaderCellAtRow(0, 3)->cellBorder, 0u);
    struct Case {
        int row, column;
        std::uint32_t border;
    };
    // Among these cells, 16 is on each cell of the pair, 8 only in row 0 and 2 only in column 0.
    // So cell (0, 0) has 16 | 8 | 2 = 26, cell (0, 1) has 24, cell (1, 0) has 18, and columns 2
    // and 3 have 0.
    const std::vector<Case> cases = {
        {0, 0, 16 | 8 | 2}, {0, 1, 16 | 8}, {1, 0, 16 | 2}, {2, 1, 16}, {1, 2, 0}, {1, 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(landing->dataForDataCellAtRow(c.row, c.column)->cellBorder, c.border) << c.row << "," << c.column;
    // The wrapped grid's own cells stay as they came.
    EXPECT_EQ(landing->internal()->dataForDataCellAtRow(0, 0)->cellBorder, 0u);

    // Without a recommendation column nothing changes.
    auto plain = F2ANRLandingMarketViewData::create(analysts_grid_test::grid(rows, "Score")->internal());
    // The same rows under another column name show that the image and borders depend on the
    // recommendation column, not on the position of a cell.
    EXPECT_NE(plain->dataForHeaderCellAtRow(0, 0)->type, F2GridCellDataTypeHeaderImage);
    EXPECT_EQ(plain->dataForHeaderCellAtRow(0, 0)->cellBorder, 0u);
    EXPECT_EQ(plain->dataForDataCellAtRow(0, 0)->cellBorder, 0u);
}

}  // namespace
