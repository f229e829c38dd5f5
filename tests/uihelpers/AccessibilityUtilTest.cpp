#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"
#include "src/uihelpers/Accessibility/F2ActionToBlock.h"

namespace {

namespace trait = platform::ui::accessibility_trait;

TEST(AccessibilityUtil, TraitsAreAddedAndReuseClearsEverything) {
    auto cell = platform::ui::View::create();
    cell->setAccessibilityTraits(trait::kHeader);
    F2AccessibilityUtil::applyTo(*cell, "42.10", "Last price", "kxat.grid.last", trait::kButton);
    EXPECT_EQ(cell->accessibilityTraits(), trait::kHeader | trait::kButton);
    EXPECT_EQ(cell->accessibilityValue(), "42.10");
    EXPECT_EQ(cell->accessibilityIdentifier(), "kxat.grid.last");

    F2AccessibilityUtil::applyAddTraits(*cell, trait::kSelected);
    F2AccessibilityUtil::prepareForReuse(*cell);
    EXPECT_EQ(cell->accessibilityTraits(), trait::kNone);
    EXPECT_EQ(cell->accessibilityLabel(), "");
    EXPECT_EQ(cell->accessibilityValue(), "");
    EXPECT_EQ(cell->accessibilityIdentifier(), "");

    F2AccessibilityUtil::markAsGroupingElement(*cell, "kxat.grid.section");
    EXPECT_FALSE(cell->isAccessibilityElement());
    EXPECT_TRUE(cell->shouldGroupAccessibilityChildren());
    F2AccessibilityUtil::markAsTerminalElement(*cell, "Row 1", trait::kStaticText);
    EXPECT_TRUE(cell->isAccessibilityElement());
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());
}

TEST(ActionToBlock, PassesTheSenderAndIgnoresAMissingBlock) {
    auto control = platform::ui::Control::create();
    platform::ui::Control* heard = nullptr;
    auto withSender = F2ActionToBlock<platform::ui::Control>::actionWithBlockWithSender(
        [&](platform::ui::Control& sender) { heard = &sender; });
    withSender->action(*control);
    withSender->action();  // no plain block: nothing
    EXPECT_EQ(heard, control.get());
    int calls = 0;
    auto plain = F2ActionToBlock<platform::ui::Control>::actionWithBlock([&] { ++calls; });
    plain->action();
    plain->action(*control);
    EXPECT_EQ(calls, 1);
}

}  // namespace
