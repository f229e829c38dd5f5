/*
 * Checks how securities get their chart colours, either from a fixed palette per mode or, in mode
 * 0, from a hash of the security's text. In the palette modes one object hands colours out in the
 * order of asking, remembers who got which and moves a counter on for each new security, so the
 * order of calls decides the result. The hashed colours depend on neither the counter nor the
 * count. Two small helpers turn colours into hex numbers so that whole palettes and sequences can
 * be compared at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "src/chart/colors/F2QuoteColor.h"

namespace {

std::vector<std::uint32_t> hexes(const F2QuoteColor::Palette& palette) {
    std::vector<std::uint32_t> out;
    for (const auto& c : palette) out.push_back(F2QuoteColor::hexRgb(c));
    return out;
}

// One object serves the whole list, because the counter and the colours already given must carry
// over from one security to the next.
std::vector<std::uint32_t> handOut(int mode, int count, const std::vector<std::string>& securities) {
    F2QuoteColor colors(mode, count);
    std::vector<std::uint32_t> out;
    for (const auto& s : securities) out.push_back(F2QuoteColor::hexRgb(colors.colorForSecurity(s)));
    return out;
}

}  // namespace

TEST(QuoteColorTest, PalettesOfEveryDeficiencyMode) {
    const std::vector<std::vector<std::uint32_t>> expected = {
        {0xFF0000, 0xFF7A00, 0xFFD600, 0xDBFF00, 0x7FFF00, 0x00FF75, 0x00FFB2, 0x00F0FF, 0x00A3FF, 0x0075FF, 0x0057FF, 0x0038FF,
         0x000AFF, 0xCC00FF, 0xFF00D6, 0xFF008A},
        {0xFF0F00, 0xFF7A00, 0xFFD600, 0x00F0FF, 0x00A3FF, 0x0075FF, 0x0057FF, 0x0038FF, 0x000AFF},
        {0xFF0000, 0xFF7A00, 0xFFD600, 0xDBFF00, 0x7FFF00, 0x00FF75, 0x00FFB2, 0x00F0FF, 0x00A3FF, 0x0075FF, 0x0057FF, 0x0038FF,
         0x000AFF, 0xCC00FF},
        {0xFF5C00, 0xFFB800, 0xFAFF00, 0x0094FF, 0x0066FF, 0x0047FF, 0x0029FF},
        {0xFF0000, 0xFF7A00, 0xFFD600, 0xDBFF00, 0x7FFF00, 0x00FFB2, 0x00F0FF, 0x00A3FF, 0x0075FF, 0x0057FF, 0x0038FF, 0x000AFF},
        {0xFF0000, 0xFF7A00, 0x00FF75, 0x00FFB2, 0x00F0FF, 0x00A3FF, 0x0075FF, 0x0057FF, 0xFF008A},
        {0xFF0000, 0xFF7A00, 0xFFD600, 0xDBFF00, 0x7FFF00, 0x00FF75, 0x00FFB2, 0x00F0FF, 0x00A3FF, 0x0075FF, 0x0057FF, 0x0038FF,
         0x000AFF, 0xFA00FF, 0xFF00C7, 0xFF007A},
        {0xFFB800, 0xFAFF00, 0x9EFF00, 0x00FFFF},
        {0xFF4C00, 0xFFA800, 0xFFF500, 0xADFF00, 0x42FF00, 0x00FF66, 0x00FFA3, 0x00FFF0, 0x00B3FF},
    };
    // Modes start at 1 and rows at 0, hence the mode less one.
    for (int mode = 1; mode <= 9; ++mode) {
        F2QuoteColor colors(mode, 0);
        EXPECT_EQ(hexes(colors.colorPaletteForColorMode(mode)), expected[static_cast<std::size_t>(mode - 1)]) << "mode " << mode;
    }
    // Mode 0 computes its colours, so it has no palette.
    EXPECT_TRUE(F2QuoteColor::creatColorPaletteForColorMode(0).empty());
}

TEST(QuoteColorTest, HandsPaletteColoursOutEvenlyInAskingOrder) {
    struct Case {
        int mode, count;
        std::vector<std::string> asked;
        std::vector<std::uint32_t> colours;
    };
    // The step is the palette size divided by the count, rounded down: 16 / 3 = 5 picks entries 0,
    // 5 and 10, and 7 / 2 = 3 picks entries 0 and 3. A count of 0 gives a step of 1. Past the end
    // the choice wraps, so the fifth security in a palette of four gets the first colour again.
    const std::vector<Case> cases = {
        {1, 3, {"B", "A", "C"}, {0xFF0000, 0x00FF75, 0x0057FF}},
        {1, 0, {"A", "B", "C"}, {0xFF0000, 0xFF7A00, 0xFFD600}},
        {4, 2, {"A", "B"}, {0xFF5C00, 0x0094FF}},
        {1, 3, {"A", "A", "B"}, {0xFF0000, 0xFF0000, 0x00FF75}},  // asked twice: same colour, counter kept
        // More comparisons than colours: the step stays 1 rather than 0, so the colours differ.
        {8, 6, {"A", "B", "C", "D", "E"}, {0xFFB800, 0xFAFF00, 0x9EFF00, 0x00FFFF, 0xFFB800}},
        // A stored mode outside 0…9 acts as common vision.
        {42, 3, {"A", "B"}, {0xFF0000, 0x00FF75}},
        {-1, 0, {"A"}, {0xFF0000}},
    };
    for (const auto& c : cases) EXPECT_EQ(handOut(c.mode, c.count, c.asked), c.colours) << "mode " << c.mode << " count " << c.count;
    F2QuoteColor colors(1, 3);
    colors.colorForSecurity("A");
    colors.colorForSecurity("A");
    // The second request finds the colour already given and leaves the counter alone.
    EXPECT_EQ(colors.colorCounter(), 1);
}

TEST(QuoteColorTest, SignatureColoursComeFromTheTextAlone) {
    // Different counts must not matter here, so two objects are compared.
    F2QuoteColor one(0, 5), two(0, 1);
    const auto a = one.colorForSecurity("IBM US Equity");
    EXPECT_EQ(a, two.colorForSecurity("IBM US Equity"));
    EXPECT_EQ(one.colorCounter(), 0);
    // FNV-1a of the UTF-8 bytes: stable across runs and machines.
    EXPECT_FLOAT_EQ(F2QuoteColor::signatureHue(""), static_cast<float>(2166136261u % 360u) / 360.0f);
    // The hash is reduced to whole degrees and scaled to below 1: this one leaves 340, a hue of
    // about 0.944.
    EXPECT_FLOAT_EQ(F2QuoteColor::signatureHue("a"), static_cast<float>(0xE40C292Cu % 360u) / 360.0f);
    // The umlaut takes two bytes in UTF-8 and the plain u one, so the two hashes run over
    // different input.
    EXPECT_NE(F2QuoteColor::signatureHue("Zürich"), F2QuoteColor::signatureHue("Zurich"));
    // Only the hue varies. The largest channel is the brightness, 0.9, and the spread divided by
    // it is the saturation, 0.8.
    const float maxC = std::max({a.r, a.g, a.b}), minC = std::min({a.r, a.g, a.b});
    EXPECT_NEAR(maxC, 0.9f, 1e-6);
    EXPECT_NEAR((maxC - minC) / maxC, 0.8f, 1e-6);
}

TEST(QuoteColorTest, IntegerColoursAndModeNames) {
    F2QuoteColor colors(1, 0);
    EXPECT_EQ(colors.intColorForSecurity("A"), 0xFFFF0000u);
    // A took entry 0 and these twelve take entries 1 to 12, so the next new name gets entry 13,
    // the first whose two roundings differ.
    for (int i = 1; i < 13; ++i) colors.intColorForSecurity("S" + std::to_string(i));
    EXPECT_EQ(colors.intColorForSecurity("N"), 0xFFCB00FFu);  // 203.99… truncated, where the hex rounds to CC
    const std::vector<std::string> names = {"Signature Colors", "Common Vision", "Deuteranopia", "Deuteranomaly", "Protanopia",
                                            "Protanomaly",      "Tritanopia",    "Tritanomaly",  "Achromatopsia", "Achromatomaly"};
    for (int mode = 0; mode < 10; ++mode) EXPECT_EQ(F2QuoteColor::stringForColorMode(mode), names[static_cast<std::size_t>(mode)]);
    EXPECT_EQ(F2QuoteColor::stringForColorMode(10), "");
}
