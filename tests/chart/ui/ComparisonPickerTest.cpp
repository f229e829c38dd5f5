/*
 * Pushes a comparison picker onto a navigation stack from a settings row, works it with simulated
 * taps, typing and direct calls, and checks what it keeps and shows. The shared fixture builds the
 * settings table, opens the picker and records the keywords passed to each apply callback. Most
 * checks read the current, added and removed lists, then compare the table and the settings row
 * with them. The harness is pumped between acting and reading wherever pending screen work has to
 * run first. Separate cases cover applying on the phone, searching, the title width and the colour
 * swatches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "src/chart/colors/F2QuoteColor.h"
#include "src/chart/ui/F2SecurityComparisonController.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2TableViewCellDisclosure.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "tests/chart/ui/ChartScreensTestSupport.h"

using namespace chart_screens_test;
using Comparisons = F2SecurityComparisonController::Comparisons;

namespace {

// Reduces rows to their keywords in list order, so the comparisons below check order and
// duplicates as well as membership.
std::vector<std::string> Keywords(const Comparisons& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->keyword());
    return out;
}

// A picker pushed from a settings row, as the phone's settings table does.
struct Picker {
    // Builds the screen in the order a user would reach it: the settings table is shown first,
    // then the picker is configured and pushed without animation. The callback captures this
    // object's address, so a Picker has to stay where it was built while its picker can still
    // apply.
    Picker(bool pad, Comparisons original, int colorMode = 1) : scope(pad) {
        auto rootTable = F2Table::tableWithTitle(std::string("Options"));
        // The "?" is a placeholder no step expects, so a detail such as "BBB" read later must have
        // been written after this point.
        parentRow = rootTable->addSection(F2TableSection::sectionWithTitle(std::nullopt))
                        ->addRow(F2TableRow::rowWithCell(F2TableViewCellDisclosure::cellWithTitle("Comparisons", std::string("?"))));
        root = F2TableViewController::create(scope.context(), rootTable);
        scope.showInNavigation(root);
        picker = F2SecurityComparisonController::create(scope.context(), std::move(original), colorMode,
                                                        [this](const Comparisons& added, const Comparisons& removed) {
                                                            // Keywords are copied out at the time of the call,
                                                            // so an entry in the record does not change when the
                                                            // picker's lists do.
                                                            applied.push_back({Keywords(added), Keywords(removed)});
                                                        });
        picker->setSearchBarTitleView(true);
        picker->setParentRow(parentRow);
        scope.navigation()->pushViewController(picker, false);
        scope.harness().pump();
    }
    // With an Apply button its own enabled state is the answer. Without one, the answer is worked
    // out from the lists: there is something to apply once either of them is non-empty.
    bool applyEnabled() const { return picker->applyButtonPad() ? picker->applyButtonPad()->isEnabled() : !picker->addedComparisons().empty() || !picker->removedComparisons().empty(); }
    std::size_t sections() const { return picker->tableView()->numberOfSections(); }

    ScreensScope scope;
    std::shared_ptr<F2TableRow> parentRow;
    std::shared_ptr<F2TableViewController> root;
    std::shared_ptr<F2SecurityComparisonController> picker;
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> applied;
};

}  // namespace

// The steps are cumulative: each row of the table starts from the lists the row before it left, so
// inserting or moving a row changes what every later one must expect. Removing AAA from {AAA, BBB}
// leaves {BBB} with AAA removed; adding AAA again puts it at the end and clears that removal,
// because it was in the opening list.
TEST(ComparisonPickerTest, KeepsAddedAndRemovedRelativeToTheOpeningList) {
    Picker m(true, {ComparisonRow("AAA"), ComparisonRow("BBB")});
    struct Step {
        char action;  // '+' add, 'x' tap the row's remove button, '-' remove one that has no row
        std::string keyword;
        std::vector<std::string> current, added, removed;
        bool apply;
        std::size_t sections;
        std::string detail;  // of the settings row the picker was opened from
    };
    const std::vector<Step> steps = {
        {'x', "AAA", {"BBB"}, {}, {"AAA"}, true, 1, "BBB"},
        {'+', "CCC", {"BBB", "CCC"}, {"CCC"}, {"AAA"}, true, 1, "BBB, CCC"},
        {'+', "AAA", {"BBB", "CCC", "AAA"}, {"CCC"}, {}, true, 1, "BBB, CCC, AAA"},  // back from removed, not into added
        {'+', "CCC", {"BBB", "CCC", "AAA"}, {"CCC"}, {}, true, 1, "BBB, CCC, AAA"},  // already current: nothing new
        {'x', "CCC", {"BBB", "AAA"}, {}, {}, false, 1, "BBB, AAA"},
        {'-', "ZZZ", {"BBB", "AAA"}, {}, {}, false, 1, "BBB, AAA"},  // not current: bookkeeping only
        {'x', "BBB", {"AAA"}, {}, {"BBB"}, true, 1, "AAA"},
        {'-', "BBB", {"AAA"}, {}, {"BBB"}, true, 1, "AAA"},  // removed once only
        {'x', "AAA", {}, {}, {"BBB", "AAA"}, true, 0, "None"},  // the last one takes its section along
    };
    for (const auto& s : steps) {
        if (s.action == '+') {
            m.picker->addComparison(ComparisonRow(s.keyword));
        } else if (s.action == 'x') {
            // The button is found by its label, so the keyword must have a row on screen at this
            // moment. Keywords without one go through removeComparison instead.
            m.scope.harness().tap("Remove " + s.keyword);
        } else {
            m.picker->removeComparison(ComparisonRow(s.keyword));
        }
        m.scope.harness().pump();
        // Labels a failure with the action and keyword, such as "xAAA", since all steps share
        // these expectations.
        const std::string at = std::string(1, s.action) + s.keyword;
        EXPECT_EQ(Keywords(m.picker->comparisons()), s.current) << at;
        EXPECT_EQ(Keywords(m.picker->addedComparisons()), s.added) << at;
        EXPECT_EQ(Keywords(m.picker->removedComparisons()), s.removed) << at;
        EXPECT_EQ(m.applyEnabled(), s.apply) << at;
        EXPECT_EQ(m.sections(), s.sections) << at;
        // Once the last row has gone there is no section 0, and asking for its row count must
        // still answer 0.
        EXPECT_EQ(m.picker->tableView()->numberOfRows(0), s.sections ? s.current.size() : 0u) << at;
        EXPECT_EQ(Detail(m.parentRow), s.detail) << at;
    }
    // Apply reports the change as it stands, leaves the lists and the screen, and may repeat.
    m.scope.harness().tap(m.picker->applyButtonPad());
    m.scope.harness().tap(m.picker->applyButtonPad());
    using Change = std::pair<std::vector<std::string>, std::vector<std::string>>;
    // Both taps report the same pair: nothing added, and the two opening rows in the order they
    // were removed. Had the first Apply reset the lists, the second entry would be empty.
    EXPECT_EQ(m.applied, (std::vector<Change>{{{}, {"BBB", "AAA"}}, {{}, {"BBB", "AAA"}}}));
    EXPECT_EQ(m.scope.navigation()->topViewController(), m.picker);
}

// The phone layout has no Apply button, so popping the picker is what triggers the callback. It
// runs once even when nothing changed, here with two empty lists.
TEST(ComparisonPickerTest, PhoneOpenedEmptyFocusesSearchAndAppliesOnLeaving) {
    Picker m(false, {});
    EXPECT_EQ(m.sections(), 0u);
    EXPECT_TRUE(m.picker->searchField()->isFirstResponder());
    EXPECT_FALSE(m.picker->applyButtonPad());
    // An empty size is offered, so the width comes from the title view and not from the space
    // available.
    EXPECT_EQ(m.picker->titleView()->sizeThatFits({}).width, 230);
    EXPECT_EQ(m.picker->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::AllButUpsideDown);
    m.scope.navigation()->popViewController(false);
    m.scope.harness().pump();
    using Change = std::pair<std::vector<std::string>, std::vector<std::string>>;
    EXPECT_EQ(m.applied, (std::vector<Change>{{{}, {}}}));
}

// The orientation is given to the scope before the picker exists. The apply callback is left empty
// because this case never applies anything.
TEST(ComparisonPickerTest, PhoneLandscapeWidensTheSearchField) {
    ScreensScope scope(false, platform::DeviceOrientation::LandscapeLeft);
    auto picker = F2SecurityComparisonController::create(scope.context(), {ComparisonRow("AAA")}, 1, {});
    picker->setSearchBarTitleView(true);
    scope.showInNavigation(picker);
    EXPECT_EQ(picker->titleView()->sizeThatFits({}).width, 410);
}

// While a search is active the table lists results in place of the comparisons. Choosing a result,
// by Return or by tap, appends it to the comparisons, drops the model and brings their list back.
TEST(ComparisonPickerTest, ReturnTakesTheFirstResultAndSearchingSwitchesTheList) {
    Picker m(true, {ComparisonRow("AAA")});
    m.scope.harness().tap(m.picker->searchField());
    m.scope.harness().type("IB");
    ASSERT_TRUE(m.picker->autocompleteModel());  // no session: the request cannot go, the list still switches
    EXPECT_EQ(m.picker->searchTerm(), "IB");
    // AAA is still a comparison here; no section is shown because the table now follows the
    // search, which has no results yet.
    EXPECT_EQ(m.sections(), 0u);
    m.scope.harness().pressReturn();  // nothing found: nothing added
    EXPECT_EQ(Keywords(m.picker->comparisons()), (std::vector<std::string>{"AAA"}));

    // Results are put into the model by hand and the picker is then told that the response is
    // ready, which stands in for an answer from the service.
    m.picker->autocompleteModel()->addRow(ComparisonRow("IBM US Equity", "International Business Machines"));
    m.picker->autocompleteModel()->addRow(ComparisonRow("IBN US Equity", "A Bank"));
    m.picker->autoCompleteModelResponseReady(*m.picker->autocompleteModel());
    EXPECT_EQ(m.sections(), 1u);
    EXPECT_EQ(m.picker->tableView()->numberOfRows(0), 2u);
    // Return picks IBM, the first of the two results, and leaves IBN out.
    m.scope.harness().pressReturn();
    EXPECT_EQ(Keywords(m.picker->comparisons()), (std::vector<std::string>{"AAA", "IBM US Equity"}));
    EXPECT_FALSE(m.picker->autocompleteModel());
    EXPECT_EQ(m.picker->searchField()->text(), "");
    EXPECT_EQ(m.sections(), 1u);

    // A result tapped is added as well, and the list comes back with it.
    m.scope.harness().tap(m.picker->searchField());
    m.scope.harness().type("IB");
    // The earlier model was dropped when the first result was chosen, so this search has its own
    // and must be filled again.
    m.picker->autocompleteModel()->addRow(ComparisonRow("IBM US Equity", "International Business Machines"));
    m.picker->autocompleteModel()->addRow(ComparisonRow("IBN US Equity", "A Bank"));
    m.picker->autoCompleteModelResponseReady(*m.picker->autocompleteModel());
    m.scope.harness().pump();
    m.scope.harness().tap("IBN US Equity");
    EXPECT_EQ(Keywords(m.picker->comparisons()), (std::vector<std::string>{"AAA", "IBM US Equity", "IBN US Equity"}));
    EXPECT_FALSE(m.picker->autocompleteModel());
    EXPECT_EQ(m.picker->tableView()->numberOfRows(0), 3u);
}

TEST(ComparisonPickerTest, SwatchesShowOnlyForSignatureColours) {
    // The same three securities are opened in both colour modes, with a fresh picker for each
    // because the mode is fixed when it is created.
    for (int mode : {0, 1}) {
        Picker m(true, {ComparisonRow("IBM US Equity"), ComparisonRow("MSFT US Equity"), ComparisonRow("AAPL US Equity")}, mode);
        auto cell = m.picker->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(cell) << mode;
        auto image = cell->imageView()->image();
        if (mode == 1) {
            EXPECT_FALSE(image);
            // Without a swatch there is no size or pixel to examine, so the rest applies to mode 0
            // alone.
            continue;
        }
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size().width, F2SecurityComparisonController::kSwatchSize);
        const auto expected = F2QuoteColor(0, 0).colorForSecurity("IBM US Equity");
        // Sampled a little way in from the corner, so that the edge does not decide the colour.
        // The tolerance of 0.01 is there for rounding: one step of an eight-bit channel is about
        // 0.004.
        const auto pixel = image->pixel(3, 3);
        EXPECT_NEAR(pixel.red, expected.r, 0.01);
        EXPECT_NEAR(pixel.green, expected.g, 0.01);
        EXPECT_NEAR(pixel.blue, expected.b, 0.01);
        m.scope.harness().savePng("chart-comparison-picker");
    }
}
