/*
 * Gives each security a colour, either straight from a hash of its text or from a palette built
 * for the colour mode. A palette is made by walking round the hue circle, viewing each hue through
 * the mode's matrix and keeping those that still look bright and saturated and lie far enough, in
 * Lab space, from the colours already kept. Outside the signature mode a lookup changes state: it
 * may build a palette, advances the counter and records the choice, so the order of first requests
 * decides who gets which colour.
 */
#include "src/chart/colors/F2QuoteColor.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<float, 9>;

// Rows give the new red, green and blue from the old ones. Mode 0 has none (identity unused).
const std::array<Matrix, F2QuoteColor::kModeCount> kMatrices = {{
    {1, 0, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 0, 0, 1, 0, 0, 0, 1},
    {0.625f, 0.375f, 0, 0.7f, 0.3f, 0, 0, 0.3f, 0.7f},
    {0.8f, 0.2f, 0, 0.258f, 0.742f, 0, 0, 0.142f, 0.858f},
    {0.567f, 0.433f, 0, 0.558f, 0.442f, 0, 0, 0.242f, 0.758f},
    {0.817f, 0.183f, 0, 0.333f, 0.667f, 0, 0, 0.125f, 0.875f},
    {0.95f, 0.05f, 0, 0, 0.433f, 0.567f, 0, 0.475f, 0.525f},
    {0.967f, 0.033f, 0, 0, 0.733f, 0.267f, 0, 0.183f, 0.817f},
    {0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f, 0.299f, 0.587f, 0.114f},
    {0.618f, 0.32f, 0.062f, 0.163f, 0.775f, 0.062f, 0.163f, 0.32f, 0.516f},
}};

// Indexed by mode, so the order must match that of kMatrices.
const std::array<const char*, F2QuoteColor::kModeCount> kNames = {
    "Signature Colors", "Common Vision", "Deuteranopia", "Deuteranomaly", "Protanopia",
    "Protanomaly",      "Tritanopia",    "Tritanomaly",  "Achromatopsia", "Achromatomaly",
};

// Maps a mode outside the table to common vision, so -1 and 10 both become 1; this also keeps the
// index into kMatrices in range.
int knownMode(int mode) { return mode >= 0 && mode < F2QuoteColor::kModeCount ? mode : F2QuoteColor::kCommonVision; }

void saturationAndBrightness(const F2QuoteColor::Rgb& c, float& saturation, float& brightness) {
    float maxC = std::max({c.r, c.g, c.b});
    float minC = std::min({c.r, c.g, c.b});
    brightness = maxC;
    // Black has maxC 0 and would divide by zero, so its saturation is set to 0.
    saturation = maxC > 0 ? (maxC - minC) / maxC : 0;
}

// The sRGB decoding curve: linear near black, a power curve above the threshold.
float linear(float c) { return c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f; }
// The cube root of the Lab formula, with a straight line for small values. The two pieces meet at
// about 0.207, and the offset 16/116 makes the lightness of black come out as 0.
float labF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

// Clamps first, so an out-of-range component cannot spill into the neighbouring byte when packed.
// A component of 0.999 gives 254.745: 255 when rounded, 254 when truncated.
std::uint32_t byte(float c, bool round) {
    float v = std::clamp(c, 0.0f, 1.0f) * 255.0f;
    return static_cast<std::uint32_t>(round ? std::lround(v) : static_cast<long>(v));
}

}  // namespace

F2QuoteColor::F2QuoteColor(int colorMode, int count) : colorMode_(knownMode(colorMode)), count_(count) {}

// Does not fall back to common vision as the other lookups do: an unknown mode yields an empty
// string.
std::string F2QuoteColor::stringForColorMode(int mode) {
    return mode >= 0 && mode < kModeCount ? kNames[static_cast<std::size_t>(mode)] : std::string();
}

float F2QuoteColor::signatureHue(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    // The bytes are read as unsigned, because a negative char would be sign-extended and flip the
    // upper bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<float>(hash % 360u) / 360.0f;
}

F2QuoteColor::Rgb F2QuoteColor::colorWithHue(float hue, float saturation, float brightness) {
    float h = hue * 6.0f;
    int sector = static_cast<int>(std::floor(h));
    float f = h - static_cast<float>(sector);
    float p = brightness * (1 - saturation);
    float q = brightness * (1 - saturation * f);
    float t = brightness * (1 - saturation * (1 - f));
    float v = brightness;
    // The double modulo wraps hues outside 0…1, negative ones included: hue -0.25 gives sector -2,
    // which becomes 4. Hue 1 gives sector 6, which becomes 0, the same red as hue 0.
    switch (((sector % 6) + 6) % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

std::uint32_t F2QuoteColor::hexRgb(const Rgb& color) {
    return byte(color.r, true) << 16 | byte(color.g, true) << 8 | byte(color.b, true);
}

F2QuoteColor::Rgb F2QuoteColor::colorForSecurity(const std::string& security) {
    if (colorMode_ == kSignatureColors) return colorWithHue(signatureHue(security), 0.8f, 0.9f);
    // A security seen before keeps its colour and does not advance the counter.
    if (auto it = securityToColorMap_.find(security); it != securityToColorMap_.end()) return it->second;
    const Palette& palette = colorPaletteForColorMode(colorMode_);
    if (palette.empty()) return {};
    const int n = static_cast<int>(palette.size());
    // With more comparisons than colours the whole-number step would be 0 and every security
    // would get the first colour: step on by one instead.
    const int step = count_ < 1 ? 1 : std::max(1, n / count_);
    // With 12 colours and a count of 5 the step is 2, giving indexes 0, 2, 4, 6, 8; a seventh
    // security wraps back to 0. The product is formed in long long so that it cannot overflow an
    // int.
    const Rgb color = palette[static_cast<std::size_t>((static_cast<long long>(step) * colorCounter_) % n)];
    ++colorCounter_;
    securityToColorMap_.emplace(security, color);
    return color;
}

std::uint32_t F2QuoteColor::intColorForSecurity(const std::string& security) {
    const Rgb c = colorForSecurity(security);
    return byte(c.a, false) << 24 | byte(c.r, false) << 16 | byte(c.g, false) << 8 | byte(c.b, false);
}

const F2QuoteColor::Palette& F2QuoteColor::colorPaletteForColorMode(int mode) {
    mode = knownMode(mode);
    auto it = colorPalettes_.find(mode);
    // std::map never moves its elements, so the returned reference stays valid when palettes of
    // other modes are added later.
    if (it == colorPalettes_.end()) it = colorPalettes_.emplace(mode, creatColorPaletteForColorMode(mode)).first;
    return it->second;
}

F2QuoteColor::Rgb F2QuoteColor::colorForColorMode(int mode, float r, float g, float b) {
    const Matrix& m = kMatrices[static_cast<std::size_t>(knownMode(mode))];
    return {m[0] * r + m[1] * g + m[2] * b, m[3] * r + m[4] * g + m[5] * b, m[6] * r + m[7] * g + m[8] * b, 1};
}

F2QuoteColor::Palette F2QuoteColor::creatColorPaletteForColorMode(int mode) {
    Palette palette;
    if (mode < 1 || mode >= kModeCount) return palette;
    // Mode 8 has three equal matrix rows and so yields pure greys of saturation 0; the saturation
    // test would reject every hue. Mode 9 is exempt as well.
    const bool achromatic = mode == 8 || mode == 9;
    for (float h = 0; h <= 1.0f; h += 0.01f) {
        const Rgb c = colorWithHue(h, 1, 1);
        float saturation = 0, brightness = 0;
        saturationAndBrightness(colorForColorMode(mode, c.r, c.g, c.b), saturation, brightness);
        // In mode 4 pure red is seen as (0.567, 0.558, 0): its brightness 0.567 is not above 0.7,
        // so red is left out.
        if (!(brightness > 0.7f && (saturation > 0.7f || achromatic))) continue;
        const bool tooClose = std::any_of(palette.begin(), palette.end(), [&](const Rgb& p) {
            return deltaE94ForRGB(c.r, c.g, c.b, p.r, p.g, p.b) < kMinimumDistance;  // NaN: far enough
        });
        // Stores the original hue, not the transformed one, and the distances are measured between
        // originals too. Hue 0 is tried first, so a hue close to 1 is dropped as too near if red
        // was kept.
        if (!tooClose) palette.push_back(c);
    }
    return palette;
}

void F2QuoteColor::convertRGBToXYZ(float r, float g, float b, float& x, float& y, float& z) {
    // Scaled to 0…100 to match the white point that convertXYZToLab divides by; pure white ends at
    // a lightness of about 100 with a and b near 0.
    const float R = linear(r) * 100, G = linear(g) * 100, B = linear(b) * 100;
    x = 0.4124f * R + 0.3576f * G + 0.1805f * B;
    y = 0.2126f * R + 0.7152f * G + 0.0722f * B;
    z = 0.0193f * R + 0.1192f * G + 0.9505f * B;
}

void F2QuoteColor::convertXYZToLab(float x, float y, float z, float& l, float& a, float& bb) {
    const float fx = labF(x / 95.047f), fy = labF(y / 100.0f), fz = labF(z / 108.883f);
    l = 116 * fy - 16;
    a = 500 * (fx - fy);
    bb = 200 * (fy - fz);
}

float F2QuoteColor::deltaE94(float l1, float a1, float b1, float l2, float a2, float b2) {
    const float dL = l1 - l2;
    const float c1 = std::sqrt(a1 * a1 + b1 * b1);
    const float c2 = std::sqrt(a2 * a2 + b2 * b2);
    const float dC = c1 - c2;
    const float dH = std::sqrt((a1 - a2) * (a1 - a2) + (b1 - b2) * (b1 - b2) - dC * dC);
    // Both weights use the chroma of the first colour only, so swapping the two colours can change
    // the result.
    const float sC = 1 + 0.045f * c1;
    const float sH = 1 + 0.015f * c1;
    return std::sqrt(dL * dL + (dC * sC) * (dC * sC) + (dH * sH) * (dH * sH));
}

float F2QuoteColor::deltaE94ForRGB(float r1, float g1, float b1, float r2, float g2, float b2) {
    float x, y, z, l1, a1, bb1, l2, a2, bb2;
    convertRGBToXYZ(r1, g1, b1, x, y, z);
    convertXYZToLab(x, y, z, l1, a1, bb1);
    convertRGBToXYZ(r2, g2, b2, x, y, z);
    convertXYZToLab(x, y, z, l2, a2, bb2);
    return deltaE94(l1, a1, bb1, l2, a2, bb2);
}
