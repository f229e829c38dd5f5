/*
 * Exercises text layout from measuring to drawing: a test builds a layout from a string and a
 * font, sets limits such as width, line count or break mode, and reads back sizes, lines,
 * character rectangles or pixels. Positions in the text count UTF-16 units, while the displayed
 * strings are UTF-8 bytes, so the two only agree for ASCII text. Expected heights come from the
 * font's own metrics, with small tolerances, instead of fixed point values. Drawing tests render
 * into a bitmap context and inspect the image made from it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text/Utf16.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "testing/support/TestOutput.h"

using namespace platform::ui;
using platform::text::Range;

namespace {

// Plain ASCII, so its byte size and its UTF-16 length are equal. It has to stay long enough to
// fill three lines at 14 points in a width of 150, which the wrapping test asserts.
const char* const kTextLayoutLong =
    "Markets closed higher on Friday as investors weighed fresh data on inflation and jobs.";
// The ellipsis as UTF-8 takes three bytes, so the suffix checks below cut size() bytes, not one
// character.
const std::string kTextLayoutEllipsis = "\xE2\x80\xA6";

std::filesystem::path textLayoutTestOutput() { return testing_support::testOutputFolder(); }

// The strongest pixel of one hue inside a rectangle in points, as (red, green, blue) of it.
Color textLayoutDominant(const Image& image, const Rect& r, bool red) {
    // An empty rectangle visits no pixel, so the clear colour is what comes back.
    Color best = Color::clear();
    double bestScore = -1;
    // Points are used directly as pixel indices, which holds for images made at scale 1. The edges
    // are truncated: a rectangle from 0 to 23.4 visits rows 0 to 22.
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
        for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
            Color c = image.pixel(x, y);
            // The difference of two channels is scored because white paper has full red and full
            // blue as well. White, grey and black score 0, pure red scores 1, and a half-covered
            // red edge pixel (1, 0.5, 0.5) scores 0.5, so the most solid pixel of the glyph wins.
            double score = red ? c.red - c.blue : c.blue - c.red;
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
    return best;
}

// An empty link stands for a run that only colours its range.
TextRun textLayoutColorRun(Range range, Color color, std::string link = {}) {
    TextRun run{range, {}};
    run.attributes.color = color;
    run.attributes.link = std::move(link);
    return run;
}

TextRun textLayoutFontRun(Range range, Font font) {
    TextRun run{range, {}};
    run.attributes.font = std::move(font);
    return run;
}

}  // namespace

TEST(TextLayout, OneLineIsOneLineHeightTall) {
    Font font = Font::systemFont(12);
    TextLayout layout("Hello", font);
    Size size = layout.size();
    EXPECT_GT(size.width, 20);
    EXPECT_LT(size.width, 40);
    // The width is only bounded, since it depends on the font's glyphs, but the height must match
    // the font's line height.
    EXPECT_NEAR(size.height, font.lineHeight(), 0.05);
    auto lines = layout.lines();
    ASSERT_EQ(lines.size(), 1u);
    // A range is a location and a length, so this is five units from 0.
    EXPECT_EQ(lines[0].range, (Range{0, 5}));
    EXPECT_EQ(lines[0].displayText, "Hello");
    // The baseline is measured downwards from the top of the layout, which for the first line
    // equals the ascender.
    EXPECT_NEAR(lines[0].baseline, font.ascender(), 0.05);
    EXPECT_FALSE(layout.isTruncated());
}

TEST(TextLayout, EmptyTextHasNoSizeNorLines) {
    TextLayout layout("", Font::systemFont(12));
    EXPECT_EQ(layout.size(), (Size{0, 0}));
    EXPECT_TRUE(layout.lines().empty());
    // With no character to hit, the character lookup reports notFound, while the caret lookup
    // still gives 0, because text can be inserted even into an empty string.
    EXPECT_EQ(layout.characterIndexAt({5, 5}), Range::notFound);
    EXPECT_EQ(layout.caretIndexAt({5, 5}), 0u);
    EXPECT_EQ(layout.characterRect(1), Rect{});
}

TEST(TextLayout, WrapsAtTheWidthIntoConsecutiveLines) {
    TextLayout layout(kTextLayoutLong, Font::systemFont(14));
    layout.setMaxWidth(150);
    auto lines = layout.lines();
    ASSERT_GE(lines.size(), 3u);
    // Holds where the next line has to start. Comparing it with each location catches both gaps
    // and overlaps, and its final value must be the length of the whole text.
    std::size_t next = 0;
    for (const TextLine& line : lines) {
        EXPECT_LE(line.rect.width(), 150.01);
        EXPECT_EQ(line.range.location, next) << "lines cover the text without gaps";
        next = line.range.end();
    }
    EXPECT_EQ(next, platform::text::utf16Length(kTextLayoutLong));
    EXPECT_NEAR(layout.size().height, lines.back().rect.maxY(), 1e-9);
    // The free function must agree with a layout given the same width, so callers may measure with
    // one and draw with the other.
    EXPECT_NEAR(measureText(kTextLayoutLong, Font::systemFont(14), 150).height, layout.size().height, 1e-9);

    // The limit is set after lines and size have been read, so this also shows that a setter takes
    // effect on a layout already measured.
    layout.setMaxLines(2);
    EXPECT_EQ(layout.lines().size(), 2u);
    EXPECT_TRUE(layout.isTruncated());
    EXPECT_NEAR(layout.size().height, 2 * Font::systemFont(14).lineHeight(), 0.05);

    // Zero lifts the line limit again and leaves the height as the only one. Two lines end at 2
    // line heights and a third would end at 3, beyond 2.5, so two are shown.
    layout.setMaxLines(0);
    layout.setMaxHeight(Font::systemFont(14).lineHeight() * 2.5);
    EXPECT_EQ(layout.lines().size(), 2u) << "a line that would reach below the height is not shown";
}

TEST(TextLayout, LineSpacingAddsBetweenLines) {
    TextLayout tight("one\ntwo\nthree", Font::systemFont(12));
    TextLayout loose("one\ntwo\nthree", Font::systemFont(12));
    loose.setLineSpacing(4);
    // Three lines have two gaps, and 2 * 4 = 8. Spacing after the last line would make it 12.
    EXPECT_NEAR(loose.size().height - tight.size().height, 8, 0.05);
    auto lines = tight.lines();
    ASSERT_EQ(lines.size(), 3u);
    // "one" and its line feed make four units. The range includes the break so that ranges stay
    // consecutive, but displayText leaves it out.
    EXPECT_EQ(lines[0].range, (Range{0, 4})) << "the line break belongs to its line";
    EXPECT_EQ(lines[0].displayText, "one");
}

TEST(TextLayout, TruncationPutsTheEllipsisWhereAskedAndFits) {
    struct Case {
        LineBreakMode mode;
        // Where the ellipsis is expected. Middle truncation has both false, which requires text on
        // either side of it.
        bool atStart, atEnd;
    };
    for (Case c : {Case{LineBreakMode::TruncateTail, false, true}, Case{LineBreakMode::TruncateHead, true, false},
                   Case{LineBreakMode::TruncateMiddle, false, false}}) {
        TextLayout layout(kTextLayoutLong, Font::systemFont(14));
        layout.setMaxWidth(120);
        layout.setMaxLines(1);
        layout.setLineBreakMode(c.mode);
        auto lines = layout.lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string& shown = lines[0].displayText;
        EXPECT_TRUE(layout.isTruncated());
        EXPECT_LE(layout.size().width, 120.01);
        ASSERT_NE(shown.find(kTextLayoutEllipsis), std::string::npos) << shown;
        // Comparing the result with the flag tests both directions: the ellipsis is at the end for
        // tail mode and must not be there for the other two.
        EXPECT_EQ(shown.rfind(kTextLayoutEllipsis) == shown.size() - kTextLayoutEllipsis.size(), c.atEnd) << shown;
        EXPECT_EQ(shown.find(kTextLayoutEllipsis) == 0, c.atStart) << shown;
        // Sizes are in bytes, so the text dropped must outweigh the three bytes the ellipsis adds.
        EXPECT_LT(shown.size(), std::string(kTextLayoutLong).size());
    }

    TextLayout two(kTextLayoutLong, Font::systemFont(14));
    two.setMaxWidth(150);
    two.setMaxLines(2);
    two.setLineBreakMode(LineBreakMode::TruncateTail);
    auto lines = two.lines();
    ASSERT_EQ(lines.size(), 2u);
    // With two lines allowed, the first is an ordinary wrapped line and must stay uncut.
    EXPECT_EQ(lines[0].displayText.find(kTextLayoutEllipsis), std::string::npos);
    EXPECT_NE(lines[1].displayText.find(kTextLayoutEllipsis), std::string::npos) << "the last line shown is cut";

    TextLayout fits("Short", Font::systemFont(14));
    fits.setMaxWidth(150);
    fits.setMaxLines(1);
    fits.setLineBreakMode(LineBreakMode::TruncateTail);
    // Tail mode alone must not mark or alter a text that fits its limits.
    EXPECT_FALSE(fits.isTruncated());
    EXPECT_EQ(fits.lines()[0].displayText, "Short");
}

// Tail truncation over paragraphs: the lines shown keep the text's line breaks, each line shows
// its own paragraph's text, and the last one ends with "…" when text is hidden; a hidden
// paragraph never runs into it.
TEST(TextLayout, TailTruncationKeepsEachParagraphToItsOwnLines) {
    const std::string first = "MSG from Robin Ashcombe, the long name";
    const std::string second = "Thank you for your help earlier";
    struct Case {
        const char* what;
        std::string text;
        int lines;          // 0: none
        int heightInLines;  // 0: no height limit
        // The lines exactly; or, when empty, the paragraphs the two lines shown come from.
        std::vector<std::string> shown;
        // The paragraph that the first and the last shown line must be taken from. They are used
        // only when the exact lines are left empty, as the wrapping point depends on font metrics.
        std::string firstFrom, lastFrom;
        bool truncated = true;
    } cases[] = {
        {"three short paragraphs, two lines", "Line one\nLine two\nLine three", 2, 0, {"Line one", "Line two" + kTextLayoutEllipsis}, {}, {}},
        {"two lines by height", "Line one\nLine two\nLine three", 0, 2, {"Line one", "Line two" + kTextLayoutEllipsis}, {}, {}},
        {"a paragraph separator", "Line one\xE2\x80\xA9Line two", 1, 0, {"Line one" + kTextLayoutEllipsis}, {}, {}},
        {"everything fits", "Line one\nLine two", 2, 0, {"Line one", "Line two"}, {}, {}, false},
        {"only blank lines hidden", "Line one\n\n  \n", 1, 0, {"Line one"}, {}, {}, false},
        {"the first paragraph wraps", first + "\n" + second, 2, 0, {}, first, first, true},
        {"the second paragraph wraps", "MSG\n" + second + " and the notes", 2, 0, {}, "MSG", second, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayout layout(c.text, Font::systemFont(14));
        // The wide box keeps each short paragraph on one line, so exact strings can be expected.
        // The narrow one forces the long paragraphs to wrap.
        const double width = c.shown.empty() ? 120 : 300;
        layout.setMaxWidth(width);
        layout.setLineBreakMode(LineBreakMode::TruncateTail);
        if (c.lines > 0) layout.setMaxLines(c.lines);
        // The extra half point absorbs rounding in the line height without making room for a third
        // line.
        if (c.heightInLines > 0) layout.setMaxHeight(c.heightInLines * Font::systemFont(14).lineHeight() + 0.5);
        std::vector<std::string> shown;
        for (const auto& line : layout.lines()) {
            shown.push_back(line.displayText);
            EXPECT_LE(line.rect.width(), width + 0.01) << line.displayText;
        }
        // Hidden text counts as truncation only if there is something in it to see: "Line one"
        // followed by blank lines and spaces is shown without an ellipsis and reported as not
        // truncated.
        EXPECT_EQ(layout.isTruncated(), c.truncated);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
            continue;
        }
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(c.firstFrom.find(shown[0]), 0u) << "\"" << shown[0] << "\" starts its paragraph";
        // Stops the test before the subtraction below, which is unsigned and would wrap round on a
        // string shorter than the ellipsis.
        ASSERT_GT(shown[1].size(), kTextLayoutEllipsis.size());
        EXPECT_EQ(shown[1].substr(shown[1].size() - kTextLayoutEllipsis.size()), kTextLayoutEllipsis) << shown[1];
        // What is left without the ellipsis must be one contiguous piece of the expected
        // paragraph. Text joined across a line break would be found in neither paragraph.
        const std::string last = shown[1].substr(0, shown[1].size() - kTextLayoutEllipsis.size());
        EXPECT_NE(c.lastFrom.find(last), std::string::npos) << "\"" << last << "\" is of one paragraph";
    }
}

TEST(TextLayout, ClipKeepsOneLineAndAlignsInTheBox) {
    TextLayout layout(kTextLayoutLong, Font::systemFont(14));
    layout.setMaxWidth(100);
    layout.setLineBreakMode(LineBreakMode::Clip);
    // No line limit was set: the clip mode by itself keeps the text on one line.
    EXPECT_EQ(layout.lines().size(), 1u);
    EXPECT_TRUE(layout.isTruncated());

    TextLayout centred("Hi", Font::systemFont(14));
    centred.setMaxWidth(200);
    centred.setAlignment(TextAlignment::Center);
    double width = centred.size().width;
    // The size reports the width of the text, not of the box, so the free space is split in two. A
    // text 16 wide would start at (200 - 16) / 2 = 92.
    EXPECT_NEAR(centred.lines()[0].rect.x(), (200 - width) / 2, 0.01);
    centred.setLineBreakMode(LineBreakMode::Clip);
    EXPECT_NEAR(centred.lines()[0].rect.x(), (200 - width) / 2, 0.01) << "also when pango does not wrap";
    centred.setAlignment(TextAlignment::Right);
    // Index 2 is the length of "Hi", so this is the caret position. Aligned right, it touches the
    // edge of the box at 200.
    EXPECT_NEAR(centred.characterRect(2).x(), 200, 0.01) << "the caret after the last character";
}

TEST(TextLayout, CharacterGeometryCountsUtf16Units) {
    // "a", an emoji beyond the basic plane (two UTF-16 units), "b".
    const std::string text = "a\xF0\x9F\x98\x80" "b";
    TextLayout layout(text, Font::systemFont(20));
    ASSERT_EQ(platform::text::utf16Length(text), 4u);
    // "a" is unit 0, the emoji takes units 1 and 2, and "b" is therefore unit 3, not 2.
    Rect a = layout.characterRect(0), emoji = layout.characterRect(1), b = layout.characterRect(3);
    EXPECT_GT(a.width(), 0);
    EXPECT_GT(emoji.width(), 0);
    EXPECT_EQ(layout.characterRect(2), emoji) << "either half of the pair is the whole character";
    EXPECT_NEAR(emoji.x(), a.maxX(), 0.01);
    EXPECT_NEAR(b.x(), emoji.maxX(), 0.01);
    // The index equal to the length is valid and gives a caret of zero width. One further, 5, is
    // outside the text and gives an empty rectangle.
    Rect caret = layout.characterRect(4);
    EXPECT_EQ(caret.width(), 0);
    EXPECT_NEAR(caret.x(), b.maxX(), 0.01);
    EXPECT_EQ(layout.characterRect(5), Rect{});

    EXPECT_EQ(layout.characterIndexAt(b.center()), 3u);
    EXPECT_EQ(layout.characterIndexAt(emoji.center()), 1u);
    EXPECT_EQ(layout.characterIndexAt({b.maxX() + 50, b.midY()}), 3u) << "right of the end: the last character";
    EXPECT_EQ(layout.characterIndexAt({a.midX(), 500}), 0u) << "below the text: the last line";
    // The caret goes to the nearer side of a character: the right edge of "b" gives 4, after it.
    // In the emoji, the left edge gives 1 and the right edge 3, with 2 skipped as the inside of
    // the pair.
    EXPECT_EQ(layout.caretIndexAt({b.maxX() - 1, b.midY()}), 4u);
    EXPECT_EQ(layout.caretIndexAt({emoji.minX() + 1, b.midY()}), 1u);
    EXPECT_EQ(layout.caretIndexAt({emoji.maxX() - 1, b.midY()}), 3u) << "a caret never splits a pair";
}

TEST(TextLayout, RunsColourFontAndLinkTheirRanges) {
    TextLayout layout("red blue", Font::systemFont(20), Color::black());
    layout.addRun(textLayoutColorRun({0, 3}, Color::rgb(1, 0, 0)));
    layout.addRun(textLayoutColorRun({4, 4}, Color::rgb(0, 0, 1), "view:blue"));
    // Scale 1 makes a point one pixel, which textLayoutDominant relies on.
    auto ctx = GraphicsContext::createBitmap({120, 30}, 1);
    ctx->setFillColor(Color::whiteColor());
    ctx->fillRect({0, 0, 120, 30});
    layout.draw(*ctx, {0, 0});
    auto image = ctx->makeImage();
    // Joining the rectangles of a run's first and last character covers the whole word, so the
    // search finds a solid pixel whatever the glyph shapes are.
    Color inRed = textLayoutDominant(*image, layout.characterRect(0).united(layout.characterRect(2)), true);
    Color inBlue = textLayoutDominant(*image, layout.characterRect(4).united(layout.characterRect(7)), false);
    EXPECT_GT(inRed.red, 0.8);
    EXPECT_LT(inRed.blue, 0.3);
    EXPECT_GT(inBlue.blue, 0.8);
    EXPECT_LT(inBlue.red, 0.3);

    EXPECT_EQ(layout.linkAt(layout.characterRect(5).center()), "view:blue");
    EXPECT_EQ(layout.linkAt(layout.characterRect(1).center()), "");
    // Unlike characterIndexAt, which snaps to the nearest character, the link lookup has to miss
    // when the point is off the text.
    EXPECT_EQ(layout.linkAt({500, 500}), "") << "outside the text";

    TextLayout plain("Bold word", Font::systemFont(14));
    TextLayout bold("Bold word", Font::systemFont(14));
    // The regular run covers "Bo" again, so "l" at index 2 starts where it does in plain text,
    // while "ld" stays bold and keeps the whole wider.
    bold.addRun(textLayoutFontRun({0, 4}, Font::boldSystemFont(14)));
    bold.addRun(textLayoutFontRun({0, 2}, Font::systemFont(14)));
    EXPECT_GT(bold.size().width, plain.size().width);
    EXPECT_NEAR(bold.characterRect(2).x(), plain.characterRect(2).x(), 0.01) << "the later run wins where runs overlap";

    TextLayout outside("short", Font::systemFont(14));
    // The text has five units. The first range starts inside and is cut to units 3 and 4, and the
    // second lies wholly past the end.
    TextRun underline{{3, 100}, {}}, strike{{50, 2}, {}};
    underline.attributes.underline = true;
    strike.attributes.strikethrough = true;
    outside.addRun(underline);
    outside.addRun(strike);
    EXPECT_GT(outside.size().width, 0) << "ranges past the end are cut, not fatal";
}

TEST(TextLayout, BrokenUtf8StillLaysOutWithTheSameCount) {
    // The literal is split because a hex escape takes all hex digits that follow, and "c" and "d"
    // are such digits. The byte 0xFF cannot occur in valid UTF-8 and counts as one unit, giving 2
    // + 1 + 2 = 5.
    const std::string text = "ab\xFF" "cd";
    TextLayout layout(text, Font::systemFont(12));
    EXPECT_EQ(platform::text::utf16Length(text), 5u);
    EXPECT_EQ(layout.lines().at(0).range, (Range{0, 5}));
    // The last letter keeps its own index and a visible width behind the broken byte.
    EXPECT_GT(layout.characterRect(4).width(), 0);
}

TEST(TextLayout, DrawsInsideItsBoxAtTheOrigin) {
    TextLayout layout("Label text", Font::systemFont(16), Color::black());
    Size size = layout.size();
    auto ctx = GraphicsContext::createBitmap({200, 60}, 2);
    layout.draw(*ctx, {20, 10});
    auto image = ctx->makeImage();
    EXPECT_FALSE(image->isBlank(Rect{20, 10, size.width, size.height}));
    // The areas that must be blank stay one point away from the box, which leaves room for
    // smoothed glyph edges.
    EXPECT_TRUE(image->isBlank(Rect{0, 0, 19, 60})) << "nothing left of the origin";
    EXPECT_TRUE(image->isBlank(Rect{20 + size.width + 1, 0, 60, 60})) << "nothing right of the box";
    EXPECT_TRUE(image->isBlank(Rect{0, 10 + size.height + 1, 200, 20})) << "nothing below the box";

    // Back to scale 1, so the loop below can use points as pixels. Nothing is painted behind the
    // text, so the alpha read is that of the glyphs.
    auto half = GraphicsContext::createBitmap({200, 60}, 1);
    half->setAlpha(0.5);
    layout.draw(*half, {20, 10});
    auto faint = half->makeImage();
    // Edge pixels are fainter than the glyph's core, so only the maximum tells the alpha the text
    // was drawn with.
    double strongest = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 20; x < 120; ++x) strongest = std::max(strongest, faint->pixel(x, y).alpha);
    EXPECT_NEAR(strongest, 0.5, 0.02) << "text follows the context's alpha";
}

// Only the writing of the PNG is asserted. The picture itself is there to be looked at.
TEST(TextLayout, WritesASampleOfLayouts) {
    auto ctx = GraphicsContext::createBitmap({320, 200}, 2);
    ctx->setFillColor(Color::whiteColor());
    ctx->fillRect({0, 0, 320, 200});
    TextLayout title("Headlines", Font::boldSystemFont(20));
    title.draw(*ctx, {10, 8});
    TextLayout body(kTextLayoutLong, Font::systemFont(13), Color::white(0.2));
    body.setMaxWidth(300);
    body.setAlignment(TextAlignment::Justified);
    // The first seven units are the word "Markets".
    TextRun link = textLayoutColorRun({0, 7}, Color::hex(0x1f6fd1), "news:markets");
    link.attributes.underline = true;
    body.addRun(link);
    body.draw(*ctx, {10, 40});
    TextLayout cut(kTextLayoutLong, Font::named("HelveticaNeue-Medium", 13), Color::hex(0xaa2222));
    cut.setMaxWidth(200);
    cut.setMaxLines(1);
    cut.setLineBreakMode(LineBreakMode::TruncateMiddle);
    ctx->setStrokeColor(Color::white(0.8));
    // The frame has the same width as the layout's limit, so text running past it would show in
    // the picture. The height is read after the limits are set, since it depends on them.
    ctx->strokeRect({10, 120, 200, cut.size().height});
    cut.draw(*ctx, {10, 120});
    ctx->drawText("mono 0123456789", {10, 160}, Font::named("Menlo-Regular", 13), Color::black());
    ASSERT_TRUE(ctx->makeImage()->writePng(textLayoutTestOutput() / "text-layout-sample.png"));
}
