#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelFrame.h"
#include "src/theme/F2AttributedLabel/F2CaretView.h"
#include "src/theme/F2AttributedLabel/F2TruncatedAttributedLabel.h"
#include "tests/theme/AttributedLabelRig.h"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Rect;

namespace {

const char* kFourLines =
    "Markets opened higher this morning as investors weighed the latest figures on trade "
    "and prices, while yields eased.";

// How many pixels of a band of rows (view coordinates, scale 1) are not white.
int inkInRows(F2AttributedLabel& label, int fromY, int toY) {
    auto image = platform::ui::ViewRenderer::snapshot(label, 1);
    int ink = 0;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < image->pixelWidth(); ++x)
            if (image->pixel(x, y).red < 0.9) ++ink;
    return ink;
}

// Within a band of rows (view coordinates, points), drawn at 2x: the right end of the dark ink
// (the text, black) and the box of the red ink, in points.
struct BandInk {
    double darkRight = -1;
    Rect red;
};
BandInk inkOfBand(F2AttributedLabel& label, int fromY, int toY) {
    auto image = platform::ui::ViewRenderer::snapshot(label, 2);
    BandInk ink;
    int minX = image->pixelWidth(), maxX = -1, minY = 2 * toY, maxY = -1;
    for (int y = 2 * fromY; y < 2 * toY; ++y) {
        for (int x = 0; x < image->pixelWidth(); ++x) {
            const auto p = image->pixel(x, y);
            if (p.red > 0.7 && p.green < 0.4 && p.blue < 0.4) {
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            } else if (p.red < 0.5 && p.green < 0.5 && p.blue < 0.5) {
                ink.darkRight = std::max(ink.darkRight, (x + 1) / 2.0);
            }
        }
    }
    if (maxX >= 0) ink.red = {minX / 2.0, minY / 2.0, (maxX - minX + 1) / 2.0, (maxY - minY + 1) / 2.0};
    return ink;
}

}  // namespace

TEST(AttributedLabelTruncatedTest, TheLastLineInsideEndsInAnEllipsisAndNothingIsDrawnAfterIt) {
    AttributedLabelRig rig(F2TruncatedAttributedLabel::create({0, 40, 320, 100}));
    auto& label = static_cast<F2TruncatedAttributedLabel&>(*rig.label);
    // The text's last character (on the fourth line) is red, so the ellipsis is too.
    const std::string text = kFourLines;
    platform::ui::TextAttributes red;
    red.color = Color::rgb(1, 0, 0);
    label.setAttributedString(AttributedString(text, {{{text.size() - 1, 1}, red}}));
    const auto frame = label.labelContext()->frames().front();
    const auto origins = frame->lineOrigins();
    ASSERT_EQ(origins.size(), 4u);
    // The third line's baseline falls 2 points below the bottom; the second's is inside.
    const double height = label.textSize().height;
    const double labelHeight = std::floor(height - origins[2].y - 2);
    label.setFrame({0, 40, 320, labelHeight});
    EXPECT_EQ(label.lineToTruncate(*label.labelContext(), label.textShift()), (std::pair{frame, 1}));
    EXPECT_EQ(label.getLineIndexToTruncate(*frame, label.textShift(), origins), 1);

    // Between the second line's glyphs and the bottom only the third line's tops can show.
    const int secondBaseline = static_cast<int>(height - origins[1].y);
    const int band[] = {secondBaseline + 6, static_cast<int>(labelHeight)};
    const int secondLine[] = {secondBaseline - 14, secondBaseline + 4};
    EXPECT_GT(inkInRows(label, band[0], band[1]), 0);
    const BandInk whole = inkOfBand(label, secondLine[0], secondLine[1]);
    EXPECT_TRUE(whole.red.isEmpty()) << "no red on the second line while it is drawn whole";
    label.setTruncateLastLine(true);
    label.setNeedsDisplay();
    rig.harness().savePng("attributed-label-truncated");
    EXPECT_EQ(inkInRows(label, band[0], band[1]), 0);
    // The second line now ends in a red "…": three dots on the baseline, after the last
    // character kept, and the line is no wider than before.
    const BandInk cut = inkOfBand(label, secondLine[0], secondLine[1]);
    ASSERT_FALSE(cut.red.isEmpty());
    EXPECT_GE(cut.red.x(), cut.darkRight - 0.5);
    EXPECT_LE(cut.red.maxX(), whole.darkRight + 0.5);
    EXPECT_GE(cut.red.width(), 4);
    EXPECT_LE(cut.red.height(), 3);
    EXPECT_NEAR(cut.red.maxY(), secondBaseline, 1.5);

    // All lines inside, or even the first below the bottom: nothing is cut.
    for (double h : {height + 10, 8.0}) {
        label.setFrame({0, 40, 320, h});
        EXPECT_EQ(label.lineToTruncate(*label.labelContext(), label.textShift()).second, -1);
    }
}

TEST(AttributedLabelTruncatedTest, TextTallerThanOneFrameStartsAtTheTopForDrawingAndTouches) {
    AttributedLabelRig rig(F2TruncatedAttributedLabel::create({0, 40, 320, 100}));
    auto& label = static_cast<F2TruncatedAttributedLabel&>(*rig.label);
    label.setAttributedString(AttributedString(numberedLines(30)));
    ASSERT_GE(label.labelContext()->frames().size(), 3u);
    EXPECT_GT(inkInRows(label, 2, 18), 0);

    // A touch on the first word finds it, and its carets stand where it is drawn.
    label.selectWordAtPoint(label.labelPointFromView({8, 10}));
    EXPECT_EQ(label.selectedCFRange(), (F2TextRange{0, 4}));
    label.showSelectionCarets();
    const Rect caret = label.leftCaretView()->frame();
    EXPECT_GE(caret.y(), 0);
    EXPECT_LE(caret.maxY(), 25);

    label.setTruncateLastLine(true);
    const auto [frame, line] = label.lineToTruncate(*label.labelContext(), label.textShift());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, label.labelContext()->frames().front());
    const auto origins = frame->lineOrigins();
    const double shift = label.textShift();
    EXPECT_GE(frame->bounds().y() + origins[static_cast<std::size_t>(line)].y - shift, 0);
    EXPECT_LT(frame->bounds().y() + origins[static_cast<std::size_t>(line) + 1].y - shift, 0);
}

TEST(AttributedLabelTruncatedTest, TheEllipsisLooksLikeTheTextsLastCharacter) {
    ThemeScope scope(themeOptions(false));
    auto label = F2TruncatedAttributedLabel::create({0, 0, 320, 40});
    EXPECT_FALSE(label->truncationToken());
    label->setAttributedString(AttributedString(""));
    EXPECT_FALSE(label->truncationToken());

    platform::ui::TextAttributes last;
    last.font = platform::ui::Font::boldSystemFont(12);
    last.color = Color::hex(0xC80807);
    label->setAttributedString(AttributedString("Plain start, styled end", {{{13, 10}, last}}));
    auto token = label->truncationToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->text, "\xE2\x80\xA6");
    EXPECT_EQ(token->attributes.font, last.font);
    EXPECT_EQ(token->attributes.color, last.color);

    // Unstyled: the label's own font and colour.
    label->setAttributedString(AttributedString("Plain start, styled end", {{{0, 5}, last}}));
    token = label->truncationToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->attributes.font, label->labelContext()->font());
    EXPECT_EQ(token->attributes.color, label->labelContext()->color());
}
