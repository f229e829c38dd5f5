/*
 * Exercises the accessibility helpers on views and on plain accessibility elements, then the dump
 * that walks a view tree, and last the adapter that turns a control's action into a block. The
 * helpers add traits to those already set, so a reused view must pass through prepareForReuse() to
 * lose the old ones. Elements accept the same calls but have no identifier or container: the
 * helper logs a warning and still applies the rest. A fixture gathers those warnings through a
 * console tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AccessibilityDump.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"
#include "src/uihelpers/Accessibility/F2ActionToBlock.h"

namespace {

namespace trait = platform::ui::accessibility_trait;

TEST(AccessibilityUtil, TraitsAreAddedAndReuseClearsEverything) {
    auto cell = platform::ui::View::create();
    // Set beforehand to show that applyTo() merges its traits: the header trait has to survive
    // next to the button trait.
    cell->setAccessibilityTraits(trait::kHeader);
    F2AccessibilityUtil::applyTo(*cell, "42.10", "Last price", "kxat.grid.last", trait::kButton);
    EXPECT_EQ(cell->accessibilityTraits(), trait::kHeader | trait::kButton);
    EXPECT_EQ(cell->accessibilityValue(), "42.10");
    EXPECT_EQ(cell->accessibilityIdentifier(), "kxat.grid.last");

    F2AccessibilityUtil::applyLabelAndTraits(*cell, "Last", trait::kSelected);
    // Passing kNone adds nothing and clears nothing, so the three traits gathered so far remain.
    F2AccessibilityUtil::applyIdentifierAndTraits(*cell, "kxat.grid.last2", trait::kNone);
    EXPECT_EQ(cell->accessibilityTraits(), trait::kHeader | trait::kButton | trait::kSelected);
    EXPECT_EQ(cell->accessibilityLabel(), "Last");
    EXPECT_EQ(cell->accessibilityIdentifier(), "kxat.grid.last2");
    F2AccessibilityUtil::prepareForReuse(*cell);
    EXPECT_EQ(cell->accessibilityTraits(), trait::kNone);
    EXPECT_EQ(cell->accessibilityLabel(), "");
    EXPECT_EQ(cell->accessibilityValue(), "");
    EXPECT_EQ(cell->accessibilityIdentifier(), "");

    // The two marks are opposites: a group is no element itself and lets its children be read, a
    // terminal element is read in place of them. Each mark sets both flags, so switching from one
    // to the other leaves nothing behind.
    F2AccessibilityUtil::markAsGroupingElement(*cell, "kxat.grid.section");
    EXPECT_FALSE(cell->isAccessibilityElement());
    EXPECT_TRUE(cell->shouldGroupAccessibilityChildren());
    F2AccessibilityUtil::markAsTerminalElement(*cell, "Row 1", trait::kStaticText);
    EXPECT_TRUE(cell->isAccessibilityElement());
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());
}

// A grid offering two cells as elements of its own.
class GridView : public platform::ui::View {
public:
    // Filled directly by the tests. accessibilityElements() hands out a copy, so later changes to
    // this vector do not reach a list already fetched.
    std::vector<platform::ui::AccessibilityElement> cells;
    std::vector<platform::ui::AccessibilityElement> accessibilityElements() const override { return cells; }
};

class AccessibilityWarnings : public ::testing::Test {
protected:
    void SetUp() override {
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        // Keeps warnings alone, so the counts in the tests are not disturbed by other levels. The
        // lambda captures the fixture, which is why TearDown takes the tap out.
        kxConsole_installTap([this](LogLevelType level, const std::string& text) {
            if (level == LogLevelType::WARN) warnings.push_back(text);
        });
    }
    void TearDown() override {
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
    }
    std::vector<std::string> warnings;
};

TEST_F(AccessibilityWarnings, IdentifierAndContainerAreSetOnViewsOnlyOthersWarn) {
    const platform::ui::Rect frame{10, 20, 30, 40};
    auto grid = std::make_shared<GridView>();
    auto view = platform::ui::View::create();
    platform::ui::AccessibilityElement element{"ABC", {1, 2, 3, 4}, trait::kButton, "187.20"};
    // Copied before any call, so the identifier case can show that the element still compares
    // equal as a whole.
    const auto untouched = element;
    // This is the fixed start of the message; the check appends the description of the object,
    // which names the element by its label.
    const std::string idWarning =
        "Failed to call setAccessibilityIdentifier on object which does not implement accessibilityIdentifier; object: ";
    const std::string containerWarning =
        "Failed to call setAccessibilityContainer on object which does not implement accessibilityContainer; object: ";
    struct Case {
        const char* name;
        std::function<void()> apply;
        std::function<bool()> took;
        std::string warning;  // empty: none expected
    };
    // The cases share one view and one element and run in this order. The identifier case for the
    // element must precede the frame case, which changes the frame and would make the element
    // differ from its copy. In that last case the frame is taken although the container is refused
    // with a warning.
    const Case cases[] = {
        {"view identifier", [&] { F2AccessibilityUtil::applyIdentifier(*view, "kxat.cell"); },
         [&] { return view->accessibilityIdentifier() == "kxat.cell"; }, ""},
        {"view frame and container", [&] { F2AccessibilityUtil::applyTo(*view, frame, grid); },
         [&] { return view->accessibilityFrame() == frame && view->accessibilityContainer() == grid; }, ""},
        {"element identifier", [&] { F2AccessibilityUtil::applyIdentifier(element, "kxat.cell"); },
         [&] { return element == untouched; }, idWarning},  // an element has no identifier: nothing changes
        {"element frame and container", [&] { F2AccessibilityUtil::applyTo(element, frame, grid); },
         [&] { return element.frame == frame; }, containerWarning},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the size below counts the warnings of this case alone.
        warnings.clear();
        c.apply();
        EXPECT_TRUE(c.took()) << c.name;
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << c.name;
        } else {
            // An ASSERT, because the next check indexes warnings[0] and must not run on an empty
            // list.
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            // Looks for a substring, so whatever the console puts around the message does not
            // matter.
            EXPECT_NE(warnings[0].find(c.warning + "<AccessibilityElement: label \"ABC\">"), std::string::npos)
                << c.name << ": " << warnings[0];
        }
    }
    // Reuse drops the container link; the frame set stays until set again.
    F2AccessibilityUtil::prepareForReuse(*view);
    EXPECT_EQ(view->accessibilityContainer(), nullptr);
}

// The combined calls work on an element as on a view, with the identifier's warning in its place.
TEST_F(AccessibilityWarnings, CombinedCallsOnAnElement) {
    platform::ui::AccessibilityElement element{"old", {}, trait::kHeader, {}};
    F2AccessibilityUtil::applyTo(element, "187.20", "ABC", "kxat.cell", trait::kButton);
    EXPECT_EQ(element.value, "187.20");
    EXPECT_EQ(element.label, "ABC");
    EXPECT_EQ(element.traits, trait::kHeader | trait::kButton);
    // The list is not cleared in this test, so the sizes are running totals. The calls taking an
    // identifier add one each: applyTo() makes 1, applyIdentifierAndTraits() 2 and
    // markAsGroupingElement() 3.
    EXPECT_EQ(warnings.size(), 1u);
    F2AccessibilityUtil::applyLabelAndTraits(element, "XYZ", trait::kSelected);
    F2AccessibilityUtil::applyIdentifierAndTraits(element, "kxat.cell", trait::kStaticText);
    EXPECT_EQ(element.label, "XYZ");
    EXPECT_EQ(element.traits, trait::kHeader | trait::kButton | trait::kSelected | trait::kStaticText);
    EXPECT_EQ(warnings.size(), 2u);

    F2AccessibilityUtil::markAsGroupingElement(element, "kxat.section");
    EXPECT_FALSE(element.isAccessibilityElement);
    EXPECT_TRUE(element.shouldGroupAccessibilityChildren);
    EXPECT_EQ(warnings.size(), 3u);
    // Takes no identifier, so the total stays at 3.
    F2AccessibilityUtil::markAsTerminalElement(element, "Row 1", trait::kNone);
    EXPECT_TRUE(element.isAccessibilityElement);
    EXPECT_FALSE(element.shouldGroupAccessibilityChildren);
    EXPECT_EQ(element.label, "Row 1");
    EXPECT_EQ(warnings.size(), 3u);
}

TEST(AccessibilityContainers, IndexAndDumpWalkThroughGroupsAndContainers) {
    // Left unmarked on purpose of the dump: a plain view gives no line and no indent, so the
    // section starts at the margin.
    auto root = platform::ui::View::create();
    auto section = platform::ui::View::create();
    F2AccessibilityUtil::markAsGroupingElement(*section, "kxat.section");
    auto grid = std::make_shared<GridView>();
    grid->setAccessibilityIdentifier("kxat.grid");
    grid->cells = {{"ABC", {0, 0, 50, 20}, trait::kNone, "187.20"}, {"XYZ", {0, 20, 50, 20}, trait::kSelected, {}}};
    auto header = platform::ui::View::create();
    F2AccessibilityUtil::markAsTerminalElement(*header, "Holdings", trait::kHeader);
    header->addSubview(platform::ui::View::create());  // not read: the header is the element
    auto hidden = platform::ui::View::create();
    F2AccessibilityUtil::markAsTerminalElement(*hidden, "Hidden", trait::kNone);
    // Marked as an element and still left out of the dump, because hiding the view wins.
    hidden->setHidden(true);
    section->addSubview(header);
    section->addSubview(grid);
    section->addSubview(hidden);
    root->addSubview(section);

    // The lookup goes by value, not by address. The copy below differs just in its frame, with y
    // at 40 instead of 20, and is no longer found.
    EXPECT_EQ(grid->indexOfAccessibilityElement(grid->cells[1]), 1u);
    auto moved = grid->cells[1];
    moved.frame.origin.y = 40;
    EXPECT_EQ(grid->indexOfAccessibilityElement(moved), std::nullopt);
    // Each group or container indents what is inside it by two more spaces. Parts that are empty
    // are left out: "ABC" has no traits and "XYZ" no value, so neither word appears on its line.
    EXPECT_EQ(platform::ui::accessibilityDump(*root),
              "group id \"kxat.section\"\n"
              "  element \"Holdings\" traits header\n"
              "  container id \"kxat.grid\"\n"
              "    [0] \"ABC\" value \"187.20\"\n"
              "    [1] \"XYZ\" traits selected\n");
}

TEST(ActionToBlock, PassesTheSenderAndIgnoresAMissingBlock) {
    auto control = platform::ui::Control::create();
    platform::ui::Control* heard = nullptr;
    auto withSender = F2ActionToBlock<platform::ui::Control>::actionWithBlockWithSender(
        [&](platform::ui::Control& sender) { heard = &sender; });
    withSender->action(*control);
    // The sender form and the plain form each run just their own kind of block; calling the other
    // form does nothing.
    withSender->action();  // no plain block: nothing
    EXPECT_EQ(heard, control.get());
    int calls = 0;
    auto plain = F2ActionToBlock<platform::ui::Control>::actionWithBlock([&] { ++calls; });
    plain->action();
    plain->action(*control);
    // The count is 1 from action() alone: the call with a sender finds no block that takes one.
    EXPECT_EQ(calls, 1);
}

}  // namespace
