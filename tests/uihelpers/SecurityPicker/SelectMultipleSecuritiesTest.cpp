// The multiple-securities picker without a gateway: its bar on each device, the chosen list with
// its remove buttons and the Apply button that follows it, the return key without suggestions and
// the keyboard after a rotation, and Apply closing the popover.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Label.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/F2BlockButton.h"
#include "src/uihelpers/SecurityPicker/F2SelectMultipleSecuritiesViewController.h"
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButton.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;
using testing_support::ScreenHarness;

std::shared_ptr<F2AutoCompleteRow> securityRow(const std::string& keyword, const std::string& description) {
    AutoCompleteRow raw;
    raw.heading = "Security";
    raw.keyword = keyword;
    raw.description = description;
    return F2AutoCompleteRow::create(raw);
}

// "keyword|description" per row of section 0, and the section's heading.
struct PickerShown {
    std::size_t sections = 0;
    std::string heading;
    std::vector<std::string> rows;
};

PickerShown shownSecurities(F2SelectMultipleSecuritiesViewController& screen) {
    PickerShown out;
    auto& table = *screen.tableView();
    out.sections = screen.numberOfSections(table);
    if (out.sections == 0) return out;
    out.heading = screen.titleForHeader(table, 0).value_or("");
    for (std::size_t r = 0; r < screen.numberOfRows(table, 0); ++r) {
        auto cell = screen.cellForRow(table, platform::ui::IndexPath::forRow(r, 0));
        out.rows.push_back(cell->textLabel()->text() + "|" + cell->detailTextLabel()->text());
    }
    return out;
}

// The remove button of the chosen row on screen at `index`.
std::shared_ptr<F2BlockButton> removeButtonAt(F2SelectMultipleSecuritiesViewController& screen, std::size_t index) {
    auto cell = screen.tableView()->cellForRow(platform::ui::IndexPath::forRow(index, 0));
    return cell ? std::dynamic_pointer_cast<F2BlockButton>(cell->accessoryView()) : nullptr;
}

// What the table shows in section 0 (its own rows, not the screen's answers).
std::vector<std::string> tableRows(F2SelectMultipleSecuritiesViewController& screen) {
    std::vector<std::string> out;
    auto& table = *screen.tableView();
    if (table.numberOfSections() == 0) return out;
    for (std::size_t r = 0; r < table.numberOfRows(0); ++r) {
        auto cell = table.cellForRow(platform::ui::IndexPath::forRow(r, 0));
        out.push_back(cell ? cell->textLabel()->text() + "|" + cell->detailTextLabel()->text() : "?");
    }
    return out;
}

TEST(SelectMultipleSecuritiesTest, TheTabletBarHoldsTheFieldAndApplyWhichFollowsTheChosenList) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto screen = F2SelectMultipleSecuritiesViewController::create(nullptr, "Current Securities", false);
    harness.show(platform::ui::NavigationController::create(screen));
    harness.pump();

    EXPECT_EQ(screen->navigationItem()->titleView(), screen->titleView());
    EXPECT_EQ(screen->titleView()->frame().size, (platform::ui::Size{320, 38}));
    EXPECT_EQ(screen->searchField()->frame(), Rect(-8, 5, 275, 26));
    EXPECT_EQ(screen->searchField()->placeholder(), "Search Securities");
    ASSERT_TRUE(screen->applyButtonPad());
    EXPECT_FALSE(screen->applyButton());
    EXPECT_EQ(screen->applyButtonPad()->frame().origin.x + screen->applyButtonPad()->frame().size.width, 320);
    EXPECT_FALSE(screen->applyButtonPad()->isEnabled());
    EXPECT_EQ(static_cast<unsigned>(screen->supportedInterfaceOrientations()), 30u);
    EXPECT_EQ(shownSecurities(*screen).sections, 0u);

    screen->addSecurity(securityRow("IBM US Equity", "Big Blue"));
    screen->addSecurity(securityRow("AAPL US Equity", "Orchard"));
    screen->addSecurity(securityRow("IBM US Equity", "Big Blue"));  // twice is allowed
    EXPECT_TRUE(screen->applyButtonPad()->isEnabled());
    auto list = shownSecurities(*screen);
    EXPECT_EQ(list.heading, "Current Securities");
    EXPECT_EQ(list.rows, (std::vector<std::string>{"IBM US Equity|Big Blue", "AAPL US Equity|Orchard",
                                                   "IBM US Equity|Big Blue"}));

    // Removing one of the two equal rows removes the first and leaves the other.
    harness.pump();
    auto remove = removeButtonAt(*screen, 2);
    ASSERT_TRUE(remove);
    harness.tap(remove);
    EXPECT_EQ(tableRows(*screen), (std::vector<std::string>{"AAPL US Equity|Orchard", "IBM US Equity|Big Blue"}));
    harness.tap(removeButtonAt(*screen, 0));
    EXPECT_EQ(tableRows(*screen), std::vector<std::string>{"IBM US Equity|Big Blue"});
    harness.tap(removeButtonAt(*screen, 0));
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0u) << "the last removal takes the section and its heading";
    EXPECT_FALSE(screen->applyButtonPad()->isEnabled());

    // Removing a row that is not chosen changes nothing.
    screen->removeSecurity(securityRow("MSFT US Equity", "Soft"));
    EXPECT_EQ(shownSecurities(*screen).sections, 0u);
}

TEST(SelectMultipleSecuritiesTest, ApplyOnATabletClosesThePopover) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto root = platform::ui::ViewController::create();
    harness.show(root);
    auto source = platform::ui::View::create(Rect(300, 60, 100, 40));
    root->view()->addSubview(source);
    auto screen = F2SelectMultipleSecuritiesViewController::create(nullptr, "Chosen", false);
    F2PopoverController::presentViewController(platform::ui::NavigationController::create(screen), source);
    harness.pump();
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    screen->addSecurity(securityRow("IBM US Equity", "Big Blue"));
    harness.tap(screen->applyButtonPad());
    EXPECT_FALSE(F2PopoverController::visiblePopover());
}

// The picker's own field kind is built by its own factory; it still has to look like a search
// field: the outline background, the search placeholder colour and the text clear of the icon.
TEST(SelectMultipleSecuritiesTest, TheSearchFieldHasTheSearchLookOnEveryDevice) {
    struct Case {
        const char* name;
        ScreenHarness::Options options;
        double textLeft;  // the phone keeps the left inset and zeroes only bottom and right
        double textRightInset;
    };
    const Case cases[] = {
        {"phone", ScreenHarness::Options::phone(), 30, 0},
        {"pad", ScreenHarness::Options::pad(), 30, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness harness(c.options);
        auto screen = F2SelectMultipleSecuritiesViewController::create(nullptr, "Chosen", true);
        harness.show(platform::ui::NavigationController::create(screen));
        harness.pump();
        auto& field = *screen->searchField();
        EXPECT_EQ(field.fieldStyle(), F2SearchBarTextFieldStyleOutline);
        ASSERT_TRUE(field.background()) << "no outline background";
        EXPECT_EQ(field.placeholderColor(), UIColorF2Theme::F2textColorForSearchPlaceholder());
        const auto text = field.textRect(field.bounds());
        EXPECT_EQ(text.x(), c.textLeft);
        EXPECT_EQ(field.bounds().width() - (text.x() + text.width()), c.textRightInset);
        harness.savePng(std::string("security-picker-") + c.name);
    }
}

TEST(SelectMultipleSecuritiesTest, APhoneShowsApplyOnlyWhenAskedAndSizesItsTitleForTheOrientation) {
    struct Case {
        bool showApply;
        platform::DeviceOrientation orientation;
        double titleWidth;
        std::optional<double> fieldTop;  // none: the lower landscape bar moves it by its margins
    };
    const Case cases[] = {
        {true, platform::DeviceOrientation::Portrait, 230, 5},
        {false, platform::DeviceOrientation::LandscapeLeft, 410, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showApply);
        ScreenHarness::Options options = ScreenHarness::Options::phone();
        options.orientation = c.orientation;
        ScreenHarness harness(options);
        auto screen = F2SelectMultipleSecuritiesViewController::create(nullptr, "Chosen", c.showApply);
        harness.show(platform::ui::NavigationController::create(screen));
        harness.pump();
        EXPECT_EQ(static_cast<unsigned>(screen->supportedInterfaceOrientations()), 26u);
        EXPECT_FALSE(screen->applyButtonPad());
        EXPECT_EQ(static_cast<bool>(screen->applyButton()), c.showApply);
        EXPECT_EQ(screen->navigationItem()->rightBarButtonItem() != nullptr, c.showApply);
        EXPECT_EQ(screen->titleView()->frame().size.width, c.titleWidth);
        if (c.fieldTop) {
            EXPECT_EQ(screen->searchField()->frame().y(), *c.fieldTop);
        }
        // The keyboard takes the bottom of the table; the rows stay reachable above it.
        harness.tap(screen->searchField());
        EXPECT_GT(screen->tableView()->contentInset().bottom, 0);
        if (c.showApply) {
            EXPECT_FALSE(screen->applyButton()->isEnabled());
            screen->addSecurity(securityRow("IBM US Equity", "Big Blue"));
            EXPECT_TRUE(screen->applyButton()->isEnabled());
        }
    }
}

TEST(SelectMultipleSecuritiesTest, ReturnWithoutSuggestionsAddsNothingAndAClearedFieldShowsTheList) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto screen = F2SelectMultipleSecuritiesViewController::create(nullptr, "Chosen", false);
    harness.show(platform::ui::NavigationController::create(screen));
    screen->addSecurity(securityRow("IBM US Equity", "Big Blue"));

    // Without a transaction layer the search gets no suggestions: Return takes nothing, leaves
    // the text and keeps the keyboard.
    auto& field = *screen->searchField();
    harness.tap(screen->searchField());
    harness.type("IB");
    ASSERT_TRUE(screen->autocompleteModel());
    harness.pressReturn();
    EXPECT_EQ(field.text(), "IB");
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_EQ(screen->selectedSecuritiesRows().size(), 1u);
    EXPECT_EQ(screen->searchTerm(), "IB");

    // The clear button brings the list back with an empty field.
    harness.tap(field.inputClearButton());
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(screen->autocompleteModel());
    EXPECT_EQ(tableRows(*screen), std::vector<std::string>{"IBM US Equity|Big Blue"});
}

// Covered by another screen of its stack while the device turns, the picker comes back without
// the keyboard; the appearance after that takes it again.
TEST(SelectMultipleSecuritiesTest, AfterARotationWhileCoveredTheFieldDoesNotTakeTheKeyboard) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto stack = platform::ui::NavigationController::create(platform::ui::ViewController::create());
    harness.show(stack);
    auto screen = F2SelectMultipleSecuritiesViewController::create(nullptr, "Chosen", false);
    stack->pushViewController(screen, false);
    harness.pump();
    ASSERT_TRUE(screen->searchField()->isFirstResponder());

    auto cover = [&] {
        stack->pushViewController(platform::ui::ViewController::create(), false);
        harness.pump();
        EXPECT_FALSE(screen->searchField()->isFirstResponder());
    };
    cover();
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    stack->popViewController(false);
    harness.pump();
    EXPECT_FALSE(screen->searchField()->isFirstResponder());

    cover();
    stack->popViewController(false);
    harness.pump();
    EXPECT_TRUE(screen->searchField()->isFirstResponder());
}

}  // namespace
