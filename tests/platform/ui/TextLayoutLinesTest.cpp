/*
 * Checks work on single lines of a wrapped text: the bounds of their ink, cutting one to a width
 * with a styled token, and drawing one alone. All tests start from the same sentence wrapped at
 * 200 points and find its lines through lines(), whose index the other calls take.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

using namespace platform::ui;

namespace {

// Three bytes long in UTF-8, so the checks below strip its size() and not one character.
const std::string kLinesEllipsis = "\xE2\x80\xA6";

TextLayout linesLayout() {
    TextLayout layout("Markets closed higher on Friday as investors weighed fresh data on inflation and jobs.",
                      Font::systemFont(17));
    layout.setMaxWidth(200);
    return layout;
}

// Rows (pixels at scale 1) holding any ink.
std::pair<int, int> inkRows(const Image& image) {
    // Both stay at -1 when the image holds no ink. The first is set once, the last by each later
    // row with ink.
    int first = -1, last = -1;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            if (image.pixel(x, y).alpha > 0.2) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

}  // namespace

TEST(TextLayoutLinesTest, InkBoundsLieInsideEachLine) {
    TextLayout layout = linesLayout();
    const auto lines = layout.lines();
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n);
        const Rect ink = layout.lineInkBounds(n);
        EXPECT_GT(ink.width(), 0);
        EXPECT_GE(ink.minX(), lines[n].rect.minX() - 1);
        EXPECT_LE(ink.maxX(), lines[n].rect.maxX() + 1);
        EXPECT_GE(ink.minY(), lines[n].rect.minY() - 1);
        EXPECT_LE(ink.maxY(), lines[n].rect.maxY() + 1);
        // Glyphs are narrower than their advances and stop above the line's bottom.
        EXPECT_LT(ink.height(), lines[n].rect.height());
    }
    // An index just past the last line gives an empty rectangle, not an error.
    EXPECT_EQ(layout.lineInkBounds(lines.size()), Rect{});
}

TEST(TextLayoutLinesTest, ALineCutToItsInkEndsInTheTokenStyledAsAsked) {
    TextLayout layout = linesLayout();
    const auto lines = layout.lines();
    TruncationToken token;
    token.attributes.color = Color::hex(0xC80807);
    token.attributes.font = Font::boldSystemFont(17);

    // The ink is a little narrower than the line's advances, so the line does not quite fit and
    // has to be cut.
    const double width = layout.lineInkBounds(1).width();
    const auto cut = layout.truncatedLine(1, width, token);
    ASSERT_TRUE(cut);
    const auto shown = cut->lines();
    ASSERT_EQ(shown.size(), 1u);
    const std::string& text = shown[0].displayText;
    ASSERT_GE(text.size(), kLinesEllipsis.size());
    EXPECT_EQ(text.substr(text.size() - kLinesEllipsis.size()), kLinesEllipsis);
    // The character before the token: spaces at the cut must be dropped.
    EXPECT_NE(text[text.size() - kLinesEllipsis.size() - 1], ' ');
    EXPECT_LE(cut->size().width, width + 0.5);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // kept text is a prefix of the line.
    EXPECT_EQ(lines[1].displayText.rfind(text.substr(0, text.size() - kLinesEllipsis.size()), 0), 0u);
    ASSERT_FALSE(cut->runs().empty());
    // The token brings its own attributes as the last run.
    EXPECT_EQ(cut->runs().back().attributes.color, token.attributes.color);

    // A width the line fits in gives it back whole; one narrower than the token gives nothing.
    const auto whole = layout.truncatedLine(1, lines[1].rect.width() + 1, token);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->lines()[0].displayText, lines[1].displayText);
    EXPECT_FALSE(layout.truncatedLine(1, 2, token));
    EXPECT_FALSE(layout.truncatedLine(lines.size(), 100, token));
}

TEST(TextLayoutLinesTest, DrawingOneLineDrawsOnlyItWhereAsked) {
    TextLayout layout = linesLayout();
    const auto lines = layout.lines();
    // Nothing is filled in first: inkRows goes by alpha and needs the background to stay
    // transparent.
    auto context = GraphicsContext::createBitmap({220, 60}, 1);
    // The point's y is the baseline, not the top of the line.
    layout.drawLine(*context, 2, {5, 40});
    const auto [first, last] = inkRows(*context->makeImage());
    // Glyphs stand on the baseline at y = 40 (descenders a little below), one line high.
    EXPECT_GT(first, 40 - lines[2].baseline + lines[2].rect.y() - 1);
    EXPECT_LE(last, 40 + (lines[2].rect.maxY() - lines[2].baseline));
    // Ink must come down to within a few rows of the baseline, which text drawn too high would
    // not.
    EXPECT_GE(last, 36);
}
