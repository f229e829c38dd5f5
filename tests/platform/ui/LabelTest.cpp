#include <gtest/gtest.h>

#include <string>

#include "ScreenTestSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"

using namespace platform::ui;

namespace {

class LabelTest : public screen_test::ScreenTest {};

TEST_F(LabelTest, OneLineGrowsWithItsText) {
    auto label = Label::create("Price", Font::systemFont(17));
    Size small = label->sizeThatFits({1e7, 1e7});
    label->setText("Price of the day");
    Size large = label->sizeThatFits({50, 1e7});  // one line ignores the width it is offered
    EXPECT_GT(large.width, small.width);
    EXPECT_EQ(large.height, small.height);
    EXPECT_NEAR(small.height, Font::systemFont(17).lineHeight(), 1);
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({100, 100}), (Size{0, 0}));
}

TEST_F(LabelTest, ManyLinesWrapAtTheWidthUpToTheirLimit) {
    auto label = Label::create("one two three four five six seven eight nine ten", Font::systemFont(14));
    double line = label->sizeThatFits({1e7, 1e7}).height;
    label->setNumberOfLines(0);
    Size wrapped = label->sizeThatFits({80, 1e7});
    EXPECT_LE(wrapped.width, 80);
    EXPECT_GE(wrapped.height, 3 * line - 1);
    label->setNumberOfLines(2);
    EXPECT_NEAR(label->sizeThatFits({80, 1e7}).height, 2 * line, 1);
}

TEST_F(LabelTest, TextShowsAsDebugTextAndDefaultAccessibilityLabel) {
    auto label = Label::create("Hello");
    EXPECT_EQ(label->debugText(), "Hello");
    EXPECT_EQ(label->accessibilityLabel(), "Hello");
    EXPECT_NE(label->description().find("text = \"Hello\""), std::string::npos);
    label->setAccessibilityLabel("Greeting");
    EXPECT_EQ(label->accessibilityLabel(), "Greeting");
    EXPECT_FALSE(label->isUserInteractionEnabled());

    AttributedString attributed("Bold part");
    TextAttributes bold;
    bold.font = Font::boldSystemFont(17);
    attributed.runs.push_back({{0, 4}, bold});
    label->setAttributedText(attributed);
    EXPECT_EQ(label->text(), "Bold part");
    label->setText("plain");
    EXPECT_FALSE(label->attributedText());
}

TEST_F(LabelTest, DrawsItsTextVerticallyCentred) {
    auto label = Label::create(Rect{0, 0, 120, 40});
    label->setText("Hi");
    label->setFont(Font::systemFont(20));
    auto image = ViewRenderer::snapshot(*label, 1);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->isBlank({0, 5, 40, 30}));
    EXPECT_TRUE(image->isBlank({0, 0, 120, 5}));
    EXPECT_TRUE(image->isBlank({60, 0, 60, 40}));
}

TEST_F(LabelTest, ShrinksToFitItsWidthNoFurtherThanTheMinimumScale) {
    auto label = Label::create(Rect{0, 0, 60, 30});
    label->setText("A rather long headline");
    label->setAdjustsFontSizeToFitWidth(true);
    EXPECT_LT(label->actualFontSize(), 17);
    label->setMinimumScaleFactor(0.8);
    EXPECT_DOUBLE_EQ(label->actualFontSize(), 17 * 0.8);
}

}  // namespace

namespace {

TEST_F(LabelTest, ObserversOfTheTextSeeEachChange) {
    auto label = Label::create("One");
    std::vector<std::string> seen;
    auto observation = label->keyValueObservable().observe("text", [&](const platform::KeyValueChange& change) {
        seen.push_back(change.oldValue.stringValue() + ">" + change.newValue.stringValue());
    });
    label->setText("Two");
    label->setText("Two");
    label->setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"One>Two", "Two>"}));
}

}  // namespace
