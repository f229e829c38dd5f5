/*
 * Checks how a label measures, wraps, shrinks, truncates and draws its text, and how it reports
 * that text to accessibility and observers. Measuring goes through sizeThatFits and the text
 * layout, while drawing is checked on snapshots, by looking for blank areas or comparing whole
 * images. Since a label may keep shaped text between calls, several tests change a label after it
 * has been measured and expect the new settings to show at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    // 1e7 is used throughout as a size so large that it sets no practical limit.
    Size small = label->sizeThatFits({1e7, 1e7});
    label->setText("Price of the day");
    Size large = label->sizeThatFits({50, 1e7});  // one line ignores the width it is offered
    EXPECT_GT(large.width, small.width);
    EXPECT_EQ(large.height, small.height);
    EXPECT_NEAR(small.height, Font::systemFont(17).lineHeight(), 1);
    label->setText("");
    // Empty text measures zero in both directions; not even one line's height is kept.
    EXPECT_EQ(label->sizeThatFits({100, 100}), (Size{0, 0}));
}

TEST_F(LabelTest, ManyLinesWrapAtTheWidthUpToTheirLimit) {
    auto label = Label::create("one two three four five six seven eight nine ten", Font::systemFont(14));
    // Taken while the label still has its initial limit of one line, as the unit for the heights
    // below.
    double line = label->sizeThatFits({1e7, 1e7}).height;
    // Zero lifts the limit on the number of lines.
    label->setNumberOfLines(0);
    Size wrapped = label->sizeThatFits({80, 1e7});
    EXPECT_LE(wrapped.width, 80);
    // The ten words need at least three lines at a width of 80; the 1 allows for rounding.
    EXPECT_GE(wrapped.height, 3 * line - 1);
    label->setNumberOfLines(2);
    EXPECT_NEAR(label->sizeThatFits({80, 1e7}).height, 2 * line, 1);
}

TEST_F(LabelTest, TextShowsAsDebugTextAndDefaultAccessibilityLabel) {
    auto label = Label::create("Hello");
    EXPECT_EQ(label->debugText(), "Hello");
    EXPECT_EQ(label->accessibilityLabel(), "Hello");
    EXPECT_NE(label->description().find("text = \"Hello\""), std::string::npos);
    // A label set explicitly takes precedence over the text.
    label->setAccessibilityLabel("Greeting");
    EXPECT_EQ(label->accessibilityLabel(), "Greeting");
    EXPECT_FALSE(label->isUserInteractionEnabled());

    AttributedString attributed("Bold part");
    TextAttributes bold;
    bold.font = Font::boldSystemFont(17);
    // The run covers the four characters of "Bold"; the rest keeps the label's own attributes.
    attributed.runs.push_back({{0, 4}, bold});
    label->setAttributedText(attributed);
    EXPECT_EQ(label->text(), "Bold part");
    // Setting plain text drops the attributed text, so old runs can't be applied to a new string.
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
    // The snapshot has scale 1, so these rectangles are both points and pixels. An empty strip at
    // the top shows the text is not pushed against that edge, and the empty right half shows it
    // starts from the left.
    EXPECT_TRUE(image->isBlank({0, 0, 120, 5}));
    EXPECT_TRUE(image->isBlank({60, 0, 60, 40}));
}

TEST_F(LabelTest, ShrinksToFitItsWidthNoFurtherThanTheMinimumScale) {
    auto label = Label::create(Rect{0, 0, 60, 30});
    label->setText("A rather long headline");
    label->setAdjustsFontSizeToFitWidth(true);
    // No font was set, so shrinking starts from the default size of 17.
    EXPECT_LT(label->actualFontSize(), 17);
    label->setMinimumScaleFactor(0.8);
    // The headline is still too wide at 17 * 0.8 = 13.6, so the size stops exactly at that floor
    // instead of at whatever would fit.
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
    // Setting the same text again must not notify: three calls give two records, the last with an
    // empty new value.
    label->setText("Two");
    label->setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"One>Two", "Two>"}));
}

}  // namespace

namespace {

// A label keeps what it shaped while nothing that shapes it changes; after any change it measures
// and draws exactly as a new label with the same settings.
TEST_F(LabelTest, AfterEachChangeMeasuresAndDrawsAsANewLabel) {
    // Both labels start from these settings, so any difference between them comes from what the
    // used one kept.
    const auto base = [](Label& label) {
        label.setFrame({0, 0, 120, 60});
        label.setFont(Font::systemFont(14));
        label.setNumberOfLines(2);
        label.setText("Copper rises for a fifth session as miners cut output");
    };
    // Each change is applied once to the used label and once to the fresh one, so it must depend
    // on nothing but the label passed in.
    struct Change {
        const char* name;
        std::function<void(Label&)> apply;
    };
    const std::vector<Change> changes = {
        {"text", [](Label& l) { l.setText("Oil slips"); }},
        {"font", [](Label& l) { l.setFont(Font::boldSystemFont(16)); }},
        {"colour", [](Label& l) { l.setTextColor(Color{0.8, 0.1, 0.1, 1}); }},
        {"highlight", [](Label& l) { l.setHighlightedTextColor(Color{0.1, 0.1, 0.8, 1}); l.setHighlighted(true); }},
        {"disabled", [](Label& l) { l.setEnabled(false); }},
        {"alignment", [](Label& l) { l.setTextAlignment(TextAlignment::Center); }},
        {"lines", [](Label& l) { l.setNumberOfLines(0); }},
        {"one line", [](Label& l) { l.setNumberOfLines(1); }},
        {"break mode", [](Label& l) { l.setLineBreakMode(LineBreakMode::Clip); }},
        {"shrinking", [](Label& l) { l.setNumberOfLines(1); l.setAdjustsFontSizeToFitWidth(true); l.setMinimumScaleFactor(0.5); }},
        {"narrower", [](Label& l) { l.setFrame({0, 0, 70, 60}); }},
        {"shorter", [](Label& l) { l.setFrame({0, 0, 120, 18}); }},
        {"attributed",
         [](Label& l) {
             AttributedString text("Bold then plain");
             TextAttributes bold;
             bold.font = Font::boldSystemFont(14);
             bold.color = Color{0, 0.5, 0, 1};
             text.runs.push_back({{0, 4}, bold});
             l.setAttributedText(text);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        auto used = Label::create();
        base(*used);
        // Measured and drawn twice first, so that whatever it keeps is in place.
        for (int i = 0; i < 2; ++i) {
            (void)used->sizeThatFits({120, 1e7});
            (void)used->actualFontSize();
            ASSERT_TRUE(ViewRenderer::snapshot(*used, 2));
        }
        // The change has to come after the measuring and drawing above; applied earlier, it would
        // find nothing kept that could be out of date.
        change.apply(*used);
        auto fresh = Label::create();
        base(*fresh);
        change.apply(*fresh);
        EXPECT_EQ(used->sizeThatFits({120, 1e7}), fresh->sizeThatFits({120, 1e7}));
        // A width not measured before the change, to catch a result kept for 120 being returned
        // for 60.
        EXPECT_EQ(used->sizeThatFits({60, 1e7}), fresh->sizeThatFits({60, 1e7}));
        EXPECT_EQ(used->actualFontSize(), fresh->actualFontSize());
        EXPECT_EQ(used->textRect(used->bounds(), used->numberOfLines()), fresh->textRect(fresh->bounds(), fresh->numberOfLines()));
        const auto drawn = ViewRenderer::snapshot(*used, 2);
        const auto expected = ViewRenderer::snapshot(*fresh, 2);
        ASSERT_TRUE(drawn && expected);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole PNGs as byte
        // lists.
        EXPECT_TRUE(drawn->pngData() == expected->pngData());
    }
}

}  // namespace

namespace {

// What a label shows of text that does not fit: its line break mode decides, and the glyphs it
// draws stay inside its frame unless it says it clips.
TEST_F(LabelTest, TextThatDoesNotFitEndsWithAnEllipsisUnlessTheLabelClips) {
    const std::string text = "MSG from Robin Ashcombe\nThank you for your help earlier";
    const double line = Font::systemFont(12).lineHeight();
    // Either limit may do the cutting: in the last case zero lines means no limit, so only the
    // height, one line plus 2, stops the text.
    struct Case {
        const char* what;
        int lines;
        double height;
    } cases[] = {
        {"two paragraphs in one line", 1, line + 2},
        {"the second paragraph beyond two lines", 2, 2 * line + 2},
        {"a frame one line tall for unlimited lines", 0, line + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto label = Label::create(text, Font::systemFont(12));
        label->setNumberOfLines(c.lines);
        label->setFrame({0, 0, 120, c.height});
        auto shown = label->makeTextLayout(120);
        // The layout is given the height explicitly, with half a point of slack so that rounding
        // does not drop a line that fits.
        shown.setMaxHeight(c.height + 0.5);
        const auto lines = shown.lines();
        // Must stop the test here, since calling back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(shown.isTruncated());
        // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
        EXPECT_EQ(lines.back().displayText.substr(lines.back().displayText.size() - 3), "\xE2\x80\xA6")
            << "the last line shown says text was cut: \"" << lines.back().displayText << "\"";
        const Rect ink = label->textInkRect();
        EXPECT_LE(ink.maxX(), 120.5);
        EXPECT_LE(ink.maxY(), c.height + 0.5);
    }

    auto clipped = Label::create("Volume", Font::systemFont(14));
    clipped->setLineBreakMode(LineBreakMode::Clip);
    clipped->setFrame({0, 0, 25, 20});
    EXPECT_GT(clipped->textInkRect().maxX(), 30) << "a clipping label's text reaches past its frame";
    // The same label is switched back, so the layout made for clipping must not be reused: its ink
    // has to shrink from beyond 30 to within the 25-point frame.
    clipped->setLineBreakMode(LineBreakMode::TruncateTail);
    EXPECT_LE(clipped->textInkRect().maxX(), 25.5);
}

}  // namespace
