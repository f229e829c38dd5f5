#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"
#include "src/home/hints/F2EducationPopoverManager.h"

namespace {

// The first id is the bottom of the stack and the last one the top.
F2EducationPopoverContextStack stackOf(const std::vector<std::string>& ids) {
    F2EducationPopoverContextStack stack;
    for (const auto& id : ids) stack.push_back(F2EducationPopoverContext::create(id, nullptr));
    return stack;
}

// The index of the matched context in the stack, -1 for no match.
int matchIndex(const F2EducationPopoverContextStack& stack, const std::string& query) {
    const auto match = F2EducationPopoverManager::contextStackMatchesQuery(stack, query);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        // Contexts are compared by pointer, so two with the same id stay distinct. Those on the
        // stack are not null, so a null match runs through the loop and returns -1, while a
        // context from elsewhere fails the check below.
        if (stack[i] == match) return static_cast<int>(i);
    }
    EXPECT_EQ(match, nullptr) << "a context that is not on the stack for " << query;
    return -1;
}

TEST(EducationQueryTest, QueriesBindToTheContextTheirFormNames) {
    struct Case {
        std::vector<std::string> stack;
        std::string query;
        int expected;
    };
    const std::vector<Case> cases = {
        {{"UserView", "Launcher", "ChartView"}, "*/Launcher/*", 1},
        {{"UserView", "Launcher", "ChartView"}, "*/ChartView/*", 2},
        {{"UserView", "Launcher", "ChartView"}, "*/ChartView", 2},
        {{"UserView", "Launcher", "ChartView"}, "*/UserView/Launcher/*", 1},
        {{"UserView", "Launcher", "ChartView"}, "/UserView/*", 0},
        {{"UserView", "Launcher", "ChartView"}, "/UserView/Launcher", -1},
        {{"UserView", "Launcher", "ChartView"}, "/UserView/Launcher/ChartView/*", -1},
        {{"UserView", "Launcher", "ChartView"}, "/UserView/Launcher/ChartView", 2},
        {{"UserView", "Launcher", "ChartView"}, "/*", 0},
        {{"UserView", "Launcher", "ChartView"}, "Launcher", -1},
        {{"UserView", "Launcher", "ChartView"}, "*/Launch/*", -1},
        {{"UserView", "Launcher", "ChartView"}, "*/View", -1},
        {{"A"}, "/A/*", -1},
        {{"A"}, "*/A/*", 0},
        {{"A"}, "*/A", 0},
        {{"A"}, "/A", 0},
        {{"A", "B", "C"}, "*/A/B/*", 1},
        {{"A", "B", "C"}, "/A/*", 0},
        {{"A", "B", "C"}, "*/B", -1},
        {{"A", "A"}, "*/A/*", 0},
        {{}, "/*", -1},
        // Ids of two segments: the home screen's contexts.
        {{"UserView", "Home/New"}, "*/Home/New", 1},
        {{"UserView", "Home/New"}, "/UserView/Home/New", 1},
        {{"UserView", "Home/New"}, "*/Home/New/*", 1},
        // Segment counts that point outside the stack match nothing.
        {{"UserView", "Home/New"}, "*/UserView/*", -1},
        {{"A", "B"}, "*/*", -1},
        {{"A", "B"}, "*//*", -1},
        {{"A", "B"}, "*/", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchIndex(stackOf(c.stack), c.query), c.expected)
            << contextStackPath(stackOf(c.stack)) << " against " << c.query;
    }
}

TEST(EducationQueryTest, StackPathJoinsIdsBottomFirst) {
    // An empty stack gives an empty text, not a lone slash.
    EXPECT_EQ(contextStackPath(stackOf({})), "");
    EXPECT_EQ(contextStackPath(stackOf({"UserView", "Launcher", "ChartView"})), "/UserView/Launcher/ChartView");
}

TEST(EducationPopoverEntryTest, FieldsTakeTheirDefaultsWhenMissingOrMistyped) {
    using platform::Value;
    // An entry without fields can be shown once, has no action and does not close by itself. The
    // preference name is a fixed prefix plus the whole key, and it is not bound to one device.
    const auto bare = F2EducationPopover::create("Bare.iPad", Value::dictionary());
    EXPECT_EQ(bare->contextQuery(), "");
    EXPECT_EQ(bare->showOrder(), 0);
    EXPECT_EQ(bare->action(), nullptr);
    EXPECT_EQ(bare->maxDisplayCount(), 1);
    EXPECT_EQ(bare->autoDismiss(), 0);
    EXPECT_EQ(bare->prefKey().name, "pref.education.popovers.displaycount.Bare.iPad");
    EXPECT_FALSE(bare->prefKey().deviceSpecific);

    // Values of the wrong type are not converted: the string "7" gives the default order 0 and not
    // 7, and true gives the default maximum 1.
    const auto mistyped = F2EducationPopover::create(
        "M", Value::dictionary({{"showOrder", "7"}, {"maxDisplayCount", true}, {"action", 3}, {"displayText", 1}}));
    EXPECT_EQ(mistyped->showOrder(), 0);
    EXPECT_EQ(mistyped->maxDisplayCount(), 1);
    EXPECT_EQ(mistyped->action(), nullptr);
    EXPECT_EQ(mistyped->displayText(), "");

    const auto full = F2EducationPopover::create(
        "Full", Value::dictionary({{"contextQuery", "*/A"}, {"showOrder", 4.9}, {"action", ""}, {"anchorId", "a.b"},
                                   {"displayText", "Hi"}, {"autoDismiss", 2.5}, {"maxDisplayCount", -1}}));
    // An empty action is still an action, distinct from the null of an entry without one. The
    // order 4.9 is cut to 4, whereas the dismiss time keeps its fraction.
    ASSERT_NE(full->action(), nullptr);
    EXPECT_EQ(*full->action(), "");
    EXPECT_EQ(full->showOrder(), 4);
    EXPECT_EQ(full->autoDismiss(), 2.5);
    EXPECT_EQ(full->description(), "Hi -> a.b [Key: Full, Query: */A, Action: ]");
}

TEST(EducationPopoverEntryTest, MaximumDecidesHowManyClosesRetireAHint) {
    struct Case {
        int maximum;
        int closes;
        bool displayable;
    };
    // A hint may show while its closes are below its maximum: 2 of 3 passes, 1 of 1 does not, and
    // a maximum of 0 rules it out from the start. A maximum of -1 sets no limit, even after 50
    // closes.
    for (const auto& c : std::vector<Case>{{1, 0, true}, {1, 1, false}, {0, 0, false}, {-1, 50, true}, {3, 2, true}}) {
        const auto popover =
            F2EducationPopover::create("K", platform::Value::dictionary({{"maxDisplayCount", c.maximum}}));
        // No preference manager is attached, so the count is held by the popover itself.
        for (int i = 0; i < c.closes; ++i) popover->incrementDisplayCount();
        EXPECT_EQ(popover->canBeDisplayed(), c.displayable) << c.maximum << " after " << c.closes;
    }
}

}  // namespace
