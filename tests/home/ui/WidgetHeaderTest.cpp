// The widget header's layout around its texts and progress indicator, and the message view.
#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

// The subtitle gives way: it starts 10 after the title and is cut where the info begins, or
// earlier when the indicator needs room.
TEST(WidgetHeaderTest, ALongSubtitleEndsBeforeTheInfoOrTheIndicator) {
    WidgetRig rig;
    auto header = F2WidgetHeader::create({0, 0, 700, 30});
    header->title()->setText("NEWS");
    header->info()->setText("Updated 10:42");
    // The forty wide letters make sure that the text cannot fit, so the width is set by the space
    // and not by the text.
    header->subtitle()->setText(std::string(40, 'W') + " a very long subtitle that cannot fit beside the info text");
    header->layoutIfNeeded();
    const auto& info = header->info()->frame();
    const auto& subtitle = header->subtitle()->frame();
    EXPECT_EQ(info.maxX(), 700 - 60);
    EXPECT_EQ(subtitle.x(), header->title()->frame().maxX() + 10);
    // Cut down to a whole number, so rounding can leave a small gap but never an overlap with the
    // info.
    EXPECT_EQ(subtitle.width(), std::trunc(info.x() - subtitle.x()));
    EXPECT_LE(subtitle.maxX(), info.x());
    EXPECT_TRUE(header->activityIndicator()->isHidden());
    EXPECT_TRUE(header->activityLabel()->isHidden());
    EXPECT_EQ(info.maxY(), 24);

    header->showProgressIndicator(true, false);
    header->layoutIfNeeded();
    // The indicator takes its own width plus 10 on either side. One that is 20 wide would move the
    // subtitle's end 40 to the left of the info.
    const double room = std::trunc(header->activityIndicator()->frame().width() + 20);
    const auto cut = header->subtitle()->frame();
    EXPECT_EQ(cut.width(), std::trunc(info.x() - room - cut.x()));
    EXPECT_LE(cut.maxX(), info.x() - room);
    EXPECT_FALSE(header->activityIndicator()->isHidden());
    EXPECT_EQ(header->activityIndicator()->frame().x(), header->subtitle()->frame().maxX() + 10);

    // A shorter subtitle relays the header by itself (the header watches its labels' texts).
    header->subtitle()->setText("Top");
    EXPECT_TRUE(header->needsLayout());
    header->layoutIfNeeded();
    EXPECT_LT(header->subtitle()->frame().width(), 100);
    // The short subtitle frees enough space for the label as well as the indicator.
    EXPECT_FALSE(header->activityLabel()->isHidden());
    EXPECT_EQ(header->activityLabel()->text(), "Updating...");

    header->showProgressIndicator(false, false);
    EXPECT_TRUE(header->activityIndicator()->isHidden());
    // The two go away differently: the indicator is marked hidden, while the label is checked by
    // its alpha.
    EXPECT_EQ(header->activityLabel()->alpha(), 0);
}

// The label keeps 10 free on each side, 400 - 20 = 380, and is centred in the height of 200.
TEST(WidgetHeaderTest, TheMessageViewCentresItsText) {
    WidgetRig rig;
    auto message = F2WidgetModalTextView::create({0, 0, 400, 200});
    message->setText("No headlines for this search");
    message->layoutIfNeeded();
    EXPECT_EQ(message->backgroundView()->frame(), message->bounds());
    EXPECT_EQ(message->backgroundView()->alpha(), 0.85);
    const auto label = message->textLabel()->frame();
    EXPECT_EQ(label.width(), 380);
    // Half a point of play, because the frame has to lie on whole points: a label 21 high cannot
    // have its middle at exactly 100.
    EXPECT_NEAR(label.midY(), 100, 0.5);
    EXPECT_EQ(label, label.integral());
    EXPECT_EQ(message->textLabel()->text(), "No headlines for this search");
}

}  // namespace
}  // namespace widgets_test
