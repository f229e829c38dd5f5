/*
 * Drives the filter tables for news and research searches, partly by calling row callbacks
 * directly and partly by tapping a table shown on a simulated screen. The factory builds a table
 * over a shared parameters object and an Apply button, so a test edits through a row and then
 * reads the same parameters and button back. The fixture owns the screen harness and the button,
 * which starts disabled; derived fixtures change just the device options. On-screen tests wrap the
 * table in ShownFilter, and a common routine serves phone and pad. Tables are mostly compared as
 * text, one line for a section, with sections and rows addressed by index.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/NewsSearch/F2NewsSearchFilterFactory.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::TableViewCellAccessoryType;

// Each section as "Title: row text [detail], ...".
std::vector<std::string> describe(const F2Table& table) {
    // A section without a title prints as "-", and each row ends in a semicolon. The detail comes
    // before the checkmark, so a chosen row without a detail label reads "Any (x);".
    std::vector<std::string> lines;
    for (const auto& section : table) {
        std::string line = section->title().value_or("-") + ":";
        for (const auto& row : *section) {
            line += " " + row->cell()->textLabel()->text();
            // A detail label that exists but is empty still prints "[]", which tells it apart from
            // a row that has no detail label.
            if (row->cell()->hasDetailTextLabel()) line += " [" + row->cell()->detailTextLabel()->text() + "]";
            if (row->cell()->accessoryType() == TableViewCellAccessoryType::Checkmark) line += " (x)";
            line += ";";
        }
        lines.push_back(line);
    }
    return lines;
}

class SearchFilterTablesTest : public ::testing::Test {
protected:
    // The default constructor delegates with phone options. Derived fixtures call the other
    // constructor, because the harness takes its options when it is built and SetUp would be too
    // late to choose them.
    SearchFilterTablesTest() : SearchFilterTablesTest(testing_support::ScreenHarness::Options::phone()) {}
    explicit SearchFilterTablesTest(const testing_support::ScreenHarness::Options& options) : harness_(options) {}
    testing_support::ScreenHarness harness_;
    // Declared after the harness, so it is created while the harness exists and destroyed before
    // it.
    std::shared_ptr<platform::ui::BarButtonItem> apply_ = platform::ui::BarButtonItem::create("Apply");
    // Starting disabled lets a test read an enabled button as proof that an edit reached it.
    void SetUp() override { apply_->setEnabled(false); }
};

TEST_F(SearchFilterTablesTest, TheNewsSearchFilterEditsTheWorkingCopyAndEnablesApply) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    auto table = F2NewsSearchFilterFactory::tableForNSEWithParameters(parameters, apply_);
    EXPECT_EQ(table->title(), "Filter");
    // "Today" is shown although the parameters hold no date yet, and relevance has an empty detail
    // until something is chosen.
    EXPECT_EQ(describe(*table),
              (std::vector<std::string>{"Date: End Date [Today];", "Source: Major Only;", "Other Filters: Relevance [];"}));
    auto major = std::dynamic_pointer_cast<F2TableViewCellSwitch>(table->sectionAtIndex(1)->rowAtIndex(0)->cell());
    ASSERT_TRUE(major);
    // Calls the cell's callback directly, since this table is never put on screen. The value must
    // land in the very parameters object the table was built from.
    major->onChange(true);
    EXPECT_TRUE(parameters->majorOnly());
    EXPECT_TRUE(apply_->isEnabled());

    // Two taps on the date row open and close the picker, which offers nothing after now.
    auto dateRow = table->sectionAtIndex(0)->rowAtIndex(0);
    dateRow->didSelect(*dateRow);
    // Fatal on purpose: the next line reads row 1, which exists only while the picker is open.
    ASSERT_EQ(table->sectionAtIndex(0)->rowCount(), 2u);
    auto picker = std::dynamic_pointer_cast<F2TableViewDatePickerCell>(table->sectionAtIndex(0)->rowAtIndex(1)->cell());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->datePicker()->maximumDate());
    // At most now, not equal to it: the limit was taken when the picker was made, and the clock
    // read here may be later.
    EXPECT_LE(picker->datePicker()->maximumDate()->secondsSince1970, platform::Clock::now().secondsSince1970);
    // Opening the picker alone chooses nothing, so the date stays unset until one is picked.
    EXPECT_FALSE(parameters->date());
    dateRow->didSelect(*dateRow);
    EXPECT_EQ(table->sectionAtIndex(0)->rowCount(), 1u);

    // A date whose text is today's reads "Today"; another date its long form.
    auto today = F2NewsSearchFilterFactory::dateRowWithTitle("End Date", platform::Clock::now(), {}, apply_);
    EXPECT_EQ(today->cell()->detailTextLabel()->text(), "Today");
    // Forty days are 40 * 86400 = 3456000 seconds. The fixed text expected below holds because the
    // harness's clock stands at 14 March 2019.
    const platform::Date past{platform::Clock::now().secondsSince1970 - 40 * 86400};
    auto earlier = F2NewsSearchFilterFactory::dateRowWithTitle("End Date", past, {}, apply_);
    EXPECT_EQ(earlier->cell()->detailTextLabel()->text(), "February 2, 2019") << "the long form, no time";
}

// The news filter on screen, in a navigation controller with Cancel and Apply.
struct ShownFilter {
    // Initialised before the constructor body runs, where the table is built over it. Tests read
    // this same object to see what the taps changed.
    std::shared_ptr<F2NewsSearchParameters> parameters = F2NewsSearchParameters::createWithDefaultParameters();
    std::shared_ptr<F2TableViewController> screen;
    std::shared_ptr<platform::ui::NavigationController> navigation;
    std::shared_ptr<platform::ui::BarButtonItem> cancel = platform::ui::BarButtonItem::create("Cancel");

    // Apply comes from the fixture and goes both to the table, which enables it, and to the
    // navigation bar, which shows it. Cancel belongs to this struct, and its enabled state is all
    // the tests look at.
    ShownFilter(testing_support::ScreenHarness& harness, const std::shared_ptr<platform::ui::BarButtonItem>& apply) {
        screen = F2TableViewController::create(nullptr, F2NewsSearchFilterFactory::tableForNSEWithParameters(parameters, apply));
        navigation = platform::ui::NavigationController::create(screen);
        screen->navigationItem()->setLeftBarButtonItem(cancel);
        screen->navigationItem()->setRightBarButtonItem(apply);
        harness.show(navigation);
    }
    // Looked up afresh on every call, so a row count taken after a tap includes an inserted picker
    // row.
    std::shared_ptr<F2TableSection> dateSection() const { return screen->dataTable()->sectionAtIndex(0); }
    // The date row stays at index 0 while the picker is open, because the picker goes in below it
    // at index 1.
    std::string dateDetail() const { return dateSection()->rowAtIndex(0)->cell()->detailTextLabel()->text(); }
};

// 2019-02-02, 40 days before the harness's day.
const platform::Date kPickedDay{1552555800.0 - 40 * 86400};

// Taps on a shown table: the date row opens its picker inline, the picked date is shown and kept,
// a second tap closes it; the relevance row opens its choices and comes back with the choice.
void pickDatesAndRelevanceOnScreen(testing_support::ScreenHarness& harness, const std::shared_ptr<platform::ui::BarButtonItem>& apply,
                                   const std::string& picture) {
    // The fatal checks below return from this function alone, not from the test that called it.
    // Both callers have nothing after the call, so a failure here does not run on into later
    // steps.
    ShownFilter shown(harness, apply);
    harness.tap("End Date");
    ASSERT_EQ(shown.dateSection()->rowCount(), 2u);
    EXPECT_EQ(shown.dateSection()->rowAtIndex(1)->cellHeight, 140);
    auto pickerCell = std::dynamic_pointer_cast<F2TableViewDatePickerCell>(shown.dateSection()->rowAtIndex(1)->cell());
    ASSERT_TRUE(pickerCell);
    // The row's text and the parameters follow at once, with the picker still open and nothing
    // confirmed.
    pickerCell->datePicker()->pickDate(kPickedDay);
    EXPECT_EQ(shown.dateDetail(), "February 2, 2019");
    ASSERT_TRUE(shown.parameters->date());
    EXPECT_EQ(shown.parameters->date()->secondsSince1970, kPickedDay.secondsSince1970);
    EXPECT_TRUE(apply->isEnabled());
    // Taken before the second tap, so the picture shows the open picker.
    harness.savePng(picture);
    harness.tap("End Date");
    EXPECT_EQ(shown.dateSection()->rowCount(), 1u);

    // The date has already enabled Apply. Turning it off again makes the last check depend on the
    // relevance choice alone.
    apply->setEnabled(false);
    harness.tap("Relevance");
    harness.pump();
    // The choices are pushed as a second controller on the filter's own navigation stack.
    ASSERT_EQ(shown.navigation->viewControllers().size(), 2u);
    // Taken from the model's list rather than written out, so the test follows the list. The same
    // name is what is tapped, stored and shown.
    const auto choice = F2NewsSearchParameters::relevanceItems()[1]->name().value_or("");
    harness.tap(choice);
    harness.pump();
    // Choosing pops the list without a further tap, which brings the stack from 2 back to 1.
    EXPECT_EQ(shown.navigation->viewControllers().size(), 1u) << "back on the filter";
    ASSERT_TRUE(shown.parameters->relevance());
    EXPECT_EQ(shown.parameters->relevance()->name(), choice);
    EXPECT_EQ(describe(*shown.screen->dataTable())[2], "Other Filters: Relevance [" + choice + "];");
    EXPECT_TRUE(apply->isEnabled());
}

TEST_F(SearchFilterTablesTest, OnScreenTheDateRowPicksInlineAndTheRelevanceRowComesBackWithTheChoice) {
    pickDatesAndRelevanceOnScreen(harness_, apply_, "news-filter-date-phone");
}

// Repeats the phone scenario with pad options; the button, its disabled start and the steps are
// inherited unchanged.
class SearchFilterTablesPadTest : public SearchFilterTablesTest {
protected:
    SearchFilterTablesPadTest() : SearchFilterTablesTest(testing_support::ScreenHarness::Options::pad()) {}
};

TEST_F(SearchFilterTablesPadTest, OnScreenTheDateRowPicksInlineAndTheRelevanceRowComesBackWithTheChoice) {
    pickDatesAndRelevanceOnScreen(harness_, apply_, "news-filter-date-pad");
}

// Before system 7 the date is picked in a modal panel as wide as the screen; while it is up the
// table and both bar buttons are off, and they come back when it goes.
class SearchFilterTablesOldSystemTest : public SearchFilterTablesTest {
protected:
    // Static because it is called in the constructor's initialiser list, before the base and its
    // members exist.
    static testing_support::ScreenHarness::Options oldSystem() {
        auto options = testing_support::ScreenHarness::Options::phone();
        options.systemVersion = "6.1";
        return options;
    }
    SearchFilterTablesOldSystemTest() : SearchFilterTablesTest(oldSystem()) {}
    void SetUp() override {
        // By now the constructor has built the harness with version 6.1, so the reset happens with
        // that version in place. TearDown resets again, so that this version does not carry over
        // to later tests.
        F2DeviceSystemVersionResetForTesting();
        SearchFilterTablesTest::SetUp();
    }
    void TearDown() override {
        // A fatal check may end the test with the panel still up. The panel is reached through a
        // static call, not through the fixture, so it is taken down here; after a full run there
        // is none and nothing happens.
        if (auto panel = F2ModalControl::visibleControl()) panel->dismissAnimated(false);
        F2DeviceSystemVersionResetForTesting();
    }
};

TEST_F(SearchFilterTablesOldSystemTest, TheDateIsPickedInAModalPanel) {
    ShownFilter shown(harness_, apply_);
    // Enabled first, since SetUp left it off: otherwise the check that the panel turns it off
    // would pass without the panel doing anything.
    apply_->setEnabled(true);
    harness_.tap("End Date");
    harness_.pump();
    EXPECT_EQ(shown.dateSection()->rowCount(), 1u) << "no inline picker";
    const auto panel = F2ModalControl::visibleControl();
    ASSERT_TRUE(panel);
    const auto picker = std::dynamic_pointer_cast<F2DatePicker>(panel->controlView());
    ASSERT_TRUE(picker);
    // The width is compared with the view's own bounds instead of a number. The height is 300
    // here, against 140 for the inline row.
    EXPECT_EQ(picker->frame().size.width, shown.screen->view()->bounds().width());
    EXPECT_EQ(picker->frame().size.height, 300);
    ASSERT_TRUE(picker->maximumDate());
    EXPECT_LE(picker->maximumDate()->secondsSince1970, platform::Clock::now().secondsSince1970);
    EXPECT_FALSE(shown.screen->tableView()->isUserInteractionEnabled());
    EXPECT_FALSE(shown.cancel->isEnabled());
    EXPECT_FALSE(apply_->isEnabled());
    // The pick takes effect while the panel is up; the positive button tapped later just closes
    // it.
    picker->pickDate(kPickedDay);
    EXPECT_EQ(shown.dateDetail(), "February 2, 2019");
    ASSERT_TRUE(shown.parameters->date());
    EXPECT_EQ(shown.parameters->date()->secondsSince1970, kPickedDay.secondsSince1970);
    harness_.savePng("news-filter-date-modal-phone");
    harness_.tap(F2ModalControl::kDefaultPositiveTitle);
    harness_.pump();
    EXPECT_FALSE(F2ModalControl::visibleControl());
    EXPECT_TRUE(shown.screen->tableView()->isUserInteractionEnabled());
    EXPECT_TRUE(shown.cancel->isEnabled());
    EXPECT_TRUE(apply_->isEnabled());
}

TEST_F(SearchFilterTablesTest, TheResearchFilterAndItsSingleChoices) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    // With type 1 and defaults elsewhere no filter counts as set. That gives the baseline for the
    // later checks, where type 2 does count.
    parameters->setResearchType(1);
    EXPECT_FALSE(F2NewsSearchFilterFactory::hasFilterForRSEWithParameters(*parameters));
    auto table = F2NewsSearchFilterFactory::tableForRSEWithParameters(parameters, apply_);
    const auto lines = describe(*table);
    ASSERT_EQ(lines.size(), 5u);
    // The section has no title, hence the dash. "Select" stands as the detail while no page count
    // is chosen.
    EXPECT_EQ(lines[2], "-: Number of Pages [Select];");
    EXPECT_EQ(lines[3], "Rating: Any; Buy; Sell; Hold;");
    EXPECT_EQ(table->sectionAtIndex(0)->footerText, "This filters for research where the primary subject is the specific ticker.");

    // "Any" has no code, yet choosing it is a filter.
    auto any = table->sectionAtIndex(3)->rowAtIndex(0);
    any->didSelect(*any);
    // A set pointer is what counts as a rating, so choosing "Any" differs from never having
    // chosen.
    ASSERT_TRUE(parameters->rating());
    EXPECT_EQ(parameters->rating()->name(), "Any");
    EXPECT_EQ(describe(*table)[3], "Rating: Any (x); Buy; Sell; Hold;");
    EXPECT_TRUE(F2NewsSearchFilterFactory::hasFilterForRSEWithParameters(*parameters));
    EXPECT_TRUE(apply_->isEnabled());
    // Rows are Any, Buy, Sell, Hold, so index 2 is Sell. The mark must leave "Any", as the section
    // allows a single choice.
    auto sell = table->sectionAtIndex(3)->rowAtIndex(2);
    sell->didSelect(*sell);
    EXPECT_EQ(describe(*table)[3], "Rating: Any; Buy; Sell (x); Hold;");

    // Clears the rating chosen above, so that the filter reported at the end can come only from
    // the research type.
    parameters->setRating(nullptr);
    auto primary = std::dynamic_pointer_cast<F2TableViewCellSwitch>(table->sectionAtIndex(0)->rowAtIndex(0)->cell());
    ASSERT_TRUE(primary);
    // Switching the primary-subject row off moves the type from 1 to 2.
    primary->onChange(false);
    EXPECT_EQ(parameters->researchType(), 2);
    EXPECT_TRUE(F2NewsSearchFilterFactory::hasFilterForRSEWithParameters(*parameters));
}

TEST_F(SearchFilterTablesTest, ListItemKeysGoThroughTheirOwnAccessors) {
    auto parameters = F2NewsSearchParameters::createWithDefaultParameters();
    for (const char* key : {"relevance", "minimumPages", "rating", "action", "sort"}) {
        // Name and code differ, as in "rating" and "C-rating", so the two cannot be mistaken for
        // each other when read back.
        auto item = F2ListItem::itemWithName(std::string(key), std::string("C-") + key);
        ASSERT_TRUE(F2NewsSearchFilterFactory::setListItemForKey(*parameters, key, item)) << key;
        // Compares pointers: the item that was stored must itself come back, not an equal one.
        EXPECT_EQ(F2NewsSearchFilterFactory::listItemForKey(*parameters, key), item) << key;
    }
    EXPECT_EQ(parameters->minimumPages()->code(), "C-minimumPages");
    // Keys that do not stand for a list item are refused: the setter answers false and the getter
    // gives nothing.
    EXPECT_FALSE(F2NewsSearchFilterFactory::setListItemForKey(*parameters, "date", nullptr));
    EXPECT_FALSE(F2NewsSearchFilterFactory::listItemForKey(*parameters, "name"));
    // A choice table writes its key, then runs its blocks in order.
    std::vector<std::string> calls;
    // The loop above left an item named "relevance" in the parameters. The second block reads the
    // parameters instead of its argument, so if the table had not yet written the choice it would
    // record "second relevance" and the comparison would fail.
    auto choices = F2NewsSearchFilterFactory::tableWithTitle(
        "Sort", F2NewsSearchParameters::relevanceItems(), "relevance", parameters,
        {[&](const auto& item) { calls.push_back("first " + item->name().value_or("")); },
         [&](const auto&) { calls.push_back("second " + parameters->relevance()->name().value_or("")); }});
    auto row = choices->sectionAtIndex(0)->rowAtIndex(1);
    row->didSelect(*row);
    const auto name = F2NewsSearchParameters::relevanceItems()[1]->name().value_or("");
    EXPECT_EQ(calls, (std::vector<std::string>{"first " + name, "second " + name}));
}

}  // namespace
