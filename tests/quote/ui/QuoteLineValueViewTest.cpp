// The value views of the quote line: colours by type, the news-heat markers, the name giving way.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/datagrid/cells/F2QuoteLineNewsHeatView.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Color = platform::ui::Color;

// Checks how a value view turns a typed value into colour, text, markers and label frames. Each
// test builds its own views, feeds them through setValue and reads the labels back. The views are
// not put on a screen here, so the layout test calls layoutSubviews itself before it reads frames.
// No test body names the harness, but the fixture builds a new one before each test and keeps it
// until the test ends.
class QuoteLineValueViewTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness_;
};

TEST_F(QuoteLineValueViewTest, ChangeValuesKeepTheirSignColourWhateverTheScreenSets) {
    struct Case {
        const char* type;
        const char* text;
        Color expected;  // after the screen sets grey
    };
    const Color grey = UIColorF2Theme::F2gray3();
    // The first character decides: " +1" starts with a space, so it counts as unsigned and is
    // white. INVERSE_CHANGE swaps green and red; NUMERIC and TEXT ignore the sign and keep the
    // screen's grey.
    const Case cases[] = {
        {"CHANGE", "+1.25", UIColorF2Theme::F2green()},      {"CHANGE", "-1.25", UIColorF2Theme::F2red()},
        {"CHANGE", "0.00", UIColorF2Theme::F2white()},       {"CHANGE", " +1", UIColorF2Theme::F2white()},
        {"INVERSE_CHANGE", "+0.10", UIColorF2Theme::F2red()}, {"INVERSE_CHANGE", "-0.10", UIColorF2Theme::F2green()},
        {"NUMERIC", "+5", grey},                              {"TEXT", "-5", grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        auto before = F2QuoteLineDataValueView::create();
        before->setTextColor(grey);  // the screen's colour before the value
        before->setValue(F2QuoteLineDataValue::create(c.type, c.text));
        auto after = F2QuoteLineDataValueView::create();
        after->setValue(F2QuoteLineDataValue::create(c.type, c.text));
        after->setTextColor(grey);  // and after it
        EXPECT_EQ(before->textColor(), c.expected);
        EXPECT_EQ(after->textColor(), c.expected);
        // The text is shown as given, leading space included.
        EXPECT_EQ(after->textValueLabel()->text(), c.text);
    }
}

TEST_F(QuoteLineValueViewTest, NewsHeatValuesDrawMarkersInPlaceOfText) {
    auto view = F2QuoteLineDataValueView::create();
    view->setShowName(true);
    view->setValue(F2QuoteLineDataValue::create("NEWS_HEAT", "3", "News"));
    ASSERT_TRUE(view->newsHeatView());
    EXPECT_EQ(view->newsHeatView()->level(), 3u);
    EXPECT_EQ(view->textValueLabel()->text(), "");
    EXPECT_EQ(view->nameLabel()->text(), "News");
    const auto markers = view->newsHeatView()->sizeThatFits({0, 0});
    EXPECT_EQ(markers.width, 26);
    EXPECT_EQ(markers.height, 5);

    // A text that is no number leaves the marker view in place with no level, so newsHeatView()
    // must still be non-null here.
    view->setValue(F2QuoteLineDataValue::create("NEWS_HEAT", "word", "News"));
    EXPECT_EQ(view->newsHeatView()->level(), F2QuoteLineNewsHeatView::kNoLevel);

    view->setValue(F2QuoteLineDataValue::create("NUMERIC", "12.5", "Px"));
    EXPECT_FALSE(view->newsHeatView());
    EXPECT_EQ(view->textValueLabel()->text(), "12.5");
    // The accessor alone could be empty while the old markers stayed in the tree and were drawn
    // beside the number.
    for (const auto& subview : view->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<F2QuoteLineNewsHeatView>(subview));
}

TEST_F(QuoteLineValueViewTest, TheNameGivesWayAndTheValueKeepsItsWidth) {
    auto view = F2QuoteLineDataValueView::create({0, 0, 80, 20});
    view->setShowName(true);
    view->setIntraLabelGap(4);
    // The value is placed first, against the right edge. If it were 40 wide it would start at 40,
    // and the name would get 40 - 4 = 36, however long its text is.
    view->setValue(F2QuoteLineDataValue::create("NUMERIC", "123.45", "A very long name indeed"));
    view->layoutSubviews();
    const auto value = view->textValueLabel()->frame();
    const auto name = view->nameLabel()->frame();
    EXPECT_EQ(value.maxX(), 80);
    EXPECT_EQ(value.size.width, view->textValueLabel()->sizeThatFits({0, 0}).width);
    EXPECT_EQ(name.origin.x, 0);
    EXPECT_EQ(name.size.width, value.origin.x - 4);

    // Hidden name: the natural size is the value's alone, and the name label is emptied.
    auto hidden = F2QuoteLineDataValueView::create({0, 0, 80, 20});
    hidden->setValue(F2QuoteLineDataValue::create("NUMERIC", "123.45", "Px"));
    EXPECT_EQ(hidden->sizeThatFits({0, 0}).width, hidden->textValueLabel()->sizeThatFits({0, 0}).width);
    hidden->layoutSubviews();
    EXPECT_EQ(hidden->nameLabel()->text(), "");
    EXPECT_EQ(hidden->textValueLabel()->frame().origin.x, 0);
}

TEST_F(QuoteLineValueViewTest, TheSameValueObjectChangesNothing) {
    auto view = F2QuoteLineDataValueView::create();
    auto change = F2QuoteLineDataValue::create("CHANGE", "+1");
    view->setValue(change);
    // Set on the label itself, because the view's setTextColor does not override a change value's
    // sign colour. Blue then shows whether setValue coloured the label again.
    view->textValueLabel()->setTextColor(UIColorF2Theme::F2blue());
    view->setValue(change);
    EXPECT_EQ(view->textColor(), UIColorF2Theme::F2blue());
    // Equal type and text in a new object count as a new value: the comparison is by object, not
    // by content.
    view->setValue(F2QuoteLineDataValue::create("CHANGE", "+1"));
    EXPECT_EQ(view->textColor(), UIColorF2Theme::F2green());
    view->setValue(nullptr);
    EXPECT_EQ(view->textValueLabel()->text(), "");
    EXPECT_EQ(view->textColor(), UIColorF2Theme::F2green());  // no value: the colour stays
}

}  // namespace
