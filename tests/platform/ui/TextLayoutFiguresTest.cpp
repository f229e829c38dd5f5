/*
 * Compares two ways of laying out short numeric texts: the quick one that uses figure glyphs, and
 * pango. Each text is built twice, once plainly and once with an empty attribute run that forces
 * pango, and the two must agree exactly in size and in every pixel. Further tests check which
 * texts and settings leave the quick path, and that changing a layout's text, font or width makes
 * it choose again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/Utf16.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

using namespace platform::ui;

namespace {

// The same text as pango lays it out: an empty run of attributes keeps it off the figures' path
// and changes nothing pango is given.
TextLayout figuresThroughPango(const std::string& text, const Font& font, Color color) {
    TextLayout layout(text, font, color);
    // The run spans the whole text and is measured in UTF-16 units, not bytes.
    layout.addRun({{0, platform::text::utf16Length(text)}, {}});
    return layout;
}

std::shared_ptr<Image> figuresDrawn(const TextLayout& layout, double scale, bool rotated) {
    auto context = GraphicsContext::createBitmap({160, 40}, scale);
    // Both drawings start on the same opaque white, so any difference between them comes from the
    // text.
    context->setFillColor(Color::white(1));
    context->fillRect({0, 0, 160, 40});
    if (rotated) {
        context->translate(20, 4);
        context->rotate(0.05);
    }
    // A fractional origin makes both paths round glyph positions, where a difference between them
    // would show.
    layout.draw(*context, {3.37, 5.61});
    return context->makeImage();
}

// Counts the pixels that differ. The loops run over the size of the first image, so the second
// must be at least as large.
std::size_t figuresPixelsApart(const Image& a, const Image& b) {
    std::size_t apart = 0;
    const int w = static_cast<int>(a.size().width * a.scale()), h = static_cast<int>(a.size().height * a.scale());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) apart += a.rawPixel(x, y) != b.rawPixel(x, y) ? 1 : 0;
    return apart;
}

// Figure texts: fixed ones, then pseudo-random ones over the characters a figure is written with.
std::vector<std::string> figureTexts() {
    std::vector<std::string> texts = {"0", "7", "1234567890", "+12.34%", "-0.07", "(1,234.50)", "12:30:05",
                                      "$99.99", "#*;/", "11111", "-", "0.0000001", "98,765,432,109,876"};
    const std::string characters = "0123456789.,:;+-%/()$#*";
    // The seed is fixed, so every run tests the same texts and a failure can be repeated. The
    // arithmetic wraps around in 32 unsigned bits, which is well defined.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::string text;
        // Lengths run from 1 to 24, well within the 64 bytes the quick path takes. The upper bits
        // are used because the low bits of such a generator repeat after a short period.
        const std::size_t length = 1 + (seed >> 16) % 24;
        for (std::size_t j = 0; j < length; ++j) {
            seed = seed * 1103515245u + 12345u;
            text.push_back(characters[(seed >> 16) % characters.size()]);
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

TEST(TextLayoutFigures, MeasureAndDrawAsPangoDoesToTheUnitAndThePixel) {
    Font mono = Font::systemFont(11);
    mono.family = "DejaVu Sans Mono";
    Font serifItalic = Font::italicSystemFont(17);
    serifItalic.family = "DejaVu Serif";
    // Proportional, bold, fixed-width and italic faces, some at fractional sizes, since rounding
    // of advances depends on both face and size.
    const std::vector<Font> fonts = {Font::systemFont(12), Font::boldSystemFont(13.5), mono, serifItalic, Font::systemFont(9.25)};
    const Color color = Color::hex(0x2060C0);
    std::size_t fromGlyphs = 0, texts = 0;
    for (const Font& font : fonts) {
        for (const std::string& text : figureTexts()) {
            SCOPED_TRACE(font.description() + " \"" + text + "\"");
            TextLayout layout(text, font, color);
            const TextLayout reference = figuresThroughPango(text, font, color);
            // If the reference took the quick path too, it would be compared with itself.
            ASSERT_FALSE(reference.usesFigureGlyphs());
            fromGlyphs += layout.usesFigureGlyphs() ? 1 : 0;
            ++texts;
            // Compared for equality, with no tolerance: text must not shift when a layout changes
            // path.
            EXPECT_EQ(layout.size().width, reference.size().width);
            EXPECT_EQ(layout.size().height, reference.size().height);
            // Plain, at double scale and slightly turned. Under rotation the glyphs no longer sit
            // on the pixel grid.
            for (const auto& [scale, rotated] : {std::pair{1.0, false}, std::pair{2.0, false}, std::pair{1.0, true}}) {
                EXPECT_EQ(figuresPixelsApart(*figuresDrawn(layout, scale, rotated), *figuresDrawn(reference, scale, rotated)), 0u)
                    << "scale " << scale << (rotated ? ", rotated" : "");
            }
        }
    }
    // The path is taken for most figures in these fonts, or the comparison above proves nothing.
    EXPECT_GT(fromGlyphs, texts * 3 / 4);
}

TEST(TextLayoutFigures, OtherTextsAndSettingsGoThroughPango) {
    const Font font = Font::systemFont(12);
    struct Case {
        const char* name;
        std::string text;
        double maxWidth;
        bool run;
    };
    // Each case departs from a plain figure in one respect, and that alone must send it to pango.
    // The last is 65 bytes, one over the limit. A maxWidth of 0 leaves the width unset.
    const Case cases[] = {
        {"letters", "12.5 M", 0, false}, {"a space", "1 234", 0, false},  {"a line break", "12\n34", 0, false},
        {"empty", "", 0, false},         {"a width", "12.34", 100, false}, {"a run", "12.34", 0, true},
        {"past 64 bytes", std::string(65, '9'), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout(c.text, font);
        if (c.maxWidth > 0) layout.setMaxWidth(c.maxWidth);
        if (c.run) layout.addRun({{0, 2}, {}});
        EXPECT_FALSE(layout.usesFigureGlyphs());
    }
    // The same figure and font with no width and no run: it shows that the cases above failed for
    // their own reason.
    TextLayout layout("12.34", font);
    EXPECT_TRUE(layout.usesFigureGlyphs());
}

TEST(TextLayoutFigures, ChangesOfTextAndFontLayTheTextOutAnew) {
    TextLayout layout("12.34", Font::systemFont(12));
    const double small = layout.size().width;
    layout.setText("Price");
    EXPECT_FALSE(layout.usesFigureGlyphs());
    // A layout that was given new text must measure like one freshly made, with nothing left over
    // from "12.34".
    EXPECT_EQ(layout.size().width, TextLayout("Price", Font::systemFont(12)).size().width);
    layout.setText("12.34");
    EXPECT_EQ(layout.size().width, small);
    layout.setFont(Font::systemFont(24));
    EXPECT_TRUE(layout.usesFigureGlyphs());
    EXPECT_EQ(layout.size().width, figuresThroughPango("12.34", Font::systemFont(24), Color::black()).size().width);
    // Twice the font size gives about twice the width, but rounded advances need not double
    // exactly.
    EXPECT_GT(layout.size().width, small * 1.9);
    layout.setMaxWidth(40);
    EXPECT_FALSE(layout.usesFigureGlyphs());
    // Zero takes the width limit away again, and with it the reason for using pango.
    layout.setMaxWidth(0);
    EXPECT_TRUE(layout.usesFigureGlyphs());
    EXPECT_EQ(layout.lines().size(), 1u);  // the rest of the layout's answers come from pango
}
