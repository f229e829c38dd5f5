/*
 * Builds one popover text out of plain strings and links, then checks its runs, the size the
 * popover asks for, and that a tap on one link reaches only that link's block.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/shell/popover/F2LinkPopoverContainer.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/shell/popover/PopoverFixture.h"

namespace {

// A point on the middle of character `index`, in the label's view coordinates.
platform::ui::Point pointOfIndex(const F2AttributedLabel& label, int32_t index) {
    // The frame comes in the text's own coordinates, so the text shift is taken off before the
    // label converts it to the view's; left in, a shifted text would be tapped beside the
    // character.
    const auto r = label.labelContext()->frameForIndex(index).offsetBy(0, -label.textShift());
    const auto v = label.viewRectFromLabel(r);
    return {v.midX(), v.midY()};
}

}  // namespace

TEST(F2LinkPopoverContainer, LinksAreNumberedInOrderAndATapRunsOnlyItsOwnBlock) {
    PopoverScope scope;
    std::vector<std::string> ran;
    auto container = F2LinkPopoverContainer::linkPopoverContainerWithString("See ", {0, 0, 280, 200});
    container->addLink("terms", [&] { ran.push_back("terms"); });
    container->addString(" and ");
    container->addLink("privacy", [&] { ran.push_back("privacy"); });

    const auto& runs = container->text().runs;
    // The runs are "See ", "terms", " and " and "privacy"; links are counted apart from runs, so
    // run 3 carries href_1.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].attributes.link, "href_0");
    EXPECT_EQ(runs[3].attributes.link, "href_1");
    EXPECT_TRUE(runs[2].attributes.link.empty());
    EXPECT_EQ(runs[3].attributes.color, UIColorF2Theme::F2blue());
    EXPECT_EQ(runs[2].attributes.color, platform::ui::Color::whiteColor());

    // The view is the label's size plus 10 points on each side; the popover asks for the same.
    scope.root->view()->addSubview(container->view());
    const auto label = container->label();
    EXPECT_EQ(label->frame().origin, platform::ui::Point(10, 0));
    EXPECT_EQ(container->preferredContentSize().width, label->frame().maxX() + 10);
    EXPECT_EQ(container->preferredContentSize().height, label->frame().maxY());
    container->view()->setBackgroundColor(platform::ui::Color(0.3, 0.3, 0.3, 1));
    EXPECT_TRUE(std::filesystem::exists(scope.harness->savePng("shell-link-popover", *container->view())));

    const std::string shown = "See terms and privacy";
    // "privacy" starts at 14, and 14 + 2 = 16 is its letter i, well inside the link.
    scope.harness->tapAt(label, pointOfIndex(*label, static_cast<int32_t>(shown.find("privacy") + 2)));
    // A tap may be held back until no second one can follow, so the result is read after that
    // interval.
    scope.harness->advance(platform::ui::TapGestureRecognizer::kMaximumTapInterval + 0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"privacy"});

    container->attributedLabelOpenLink(*label, "href_7");  // no such link: nothing runs
    EXPECT_EQ(ran.size(), 1u);
}
