/*
 * Checks how F2TextView makes room for a header and how it scrolls to keep the caret in view. Both
 * work through the scroll view's inset and offset: the header's height is added to the inset the
 * owner sets, and the caret is placed against the area the insets leave visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Device.h"
#include "platform/ui/View.h"
#include "src/uihelpers/TextViews/F2TextView.h"

namespace {

using platform::ui::EdgeInsets;
using platform::ui::Rect;

TEST(TextViewHeader, HeaderSitsInTheInsetWithoutChangingTheOwnersInset) {
    auto text = F2TextView::create(Rect(0, 0, 320, 200));
    auto header = platform::ui::View::create(Rect(0, 0, 320, 80));
    text->setHeaderView(header);
    // The header lies above the content's origin, so its y is minus its height.
    EXPECT_EQ(header->frame(), Rect(0, -80, 320, 80));
    EXPECT_EQ(text->subviews().front(), header);
    // The qualified call reads the base class's inset, header included, while the view's own
    // getter reports the owner's part alone. With the taller header below, the base has 120 + 0 on
    // top and 30 at the bottom.
    EXPECT_EQ(text->ScrollView::contentInset().top, 80);
    EXPECT_EQ(text->contentInset(), EdgeInsets{});
    EXPECT_EQ(text->contentOffset().y, -80);

    text->setContentInset({0, 0, 30, 0});
    auto taller = platform::ui::View::create(Rect(0, 0, 320, 120));
    text->setHeaderView(taller);
    EXPECT_FALSE(header->superview());
    EXPECT_EQ(text->contentInset(), (EdgeInsets{0, 0, 30, 0}));
    EXPECT_EQ(text->ScrollView::contentInset(), (EdgeInsets{120, 0, 30, 0}));
    EXPECT_EQ(text->contentOffset().y, -120);

    text->setHeaderView(nullptr);
    EXPECT_EQ(text->ScrollView::contentInset(), (EdgeInsets{0, 0, 30, 0}));
}

TEST(TextViewHeader, TheCaretIsKeptSevenPointsInsideTheVisibleArea) {
    platform::Device::current().setSystemVersion("12.0");
    auto text = F2TextView::create(Rect(0, 0, 320, 100));
    std::string body;
    for (int i = 0; i < 40; ++i) body += "Line " + std::to_string(i) + "\n";
    text->setText(body);
    // Far taller than the 100 point view, so there is room to scroll both ways.
    text->setContentSize({320, 2000});

    text->setSelectedTextRange({body.size(), 0});
    const auto caret = text->caretRect();
    const double offset = text->contentOffset().y;
    EXPECT_DOUBLE_EQ(caret.maxY(), offset + 100 - 7);

    text->setSelectedTextRange({0, 0});
    const auto top = text->caretRect();
    // Scrolling up, the margin is measured from the caret's top edge instead.
    EXPECT_DOUBLE_EQ(text->contentOffset().y, top.y() - 7);

    // A caret in view moves nothing.
    const double still = text->contentOffset().y;
    text->setSelectedTextRange({1, 0});
    EXPECT_DOUBLE_EQ(text->contentOffset().y, still);

    // The owner's insets narrow the visible area: the caret stays 7 points above the bottom one.
    text->setContentInset({10, 0, 30, 0});
    text->setSelectedTextRange({body.size(), 0});
    // Both insets come off the height: 100 - 30 - 10 - 7 leaves the caret's bottom edge 53 below
    // the offset.
    EXPECT_DOUBLE_EQ(text->caretRect().maxY(), text->contentOffset().y + 100 - 30 - 10 - 7);
}

}  // namespace
