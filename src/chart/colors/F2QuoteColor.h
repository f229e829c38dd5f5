#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Colours of a chart's comparison securities for one colour mode: in the signature mode (0) a
// colour derived from the security's text, in the other modes colours of a palette that stays
// bright and saturated as seen with that mode's colour vision, handed out evenly in the order the
// securities are first asked for. One object per chart fetch or picker. Main thread.
class F2QuoteColor {
public:
    // Components in 0…1.
    struct Rgb {
        float r = 0, g = 0, b = 0, a = 1;
        bool operator==(const Rgb&) const = default;
    };
    using Palette = std::vector<Rgb>;

    static constexpr int kSignatureColors = 0;
    static constexpr int kCommonVision = 1;
    static constexpr int kModeCount = 10;
    static constexpr float kMinimumDistance = 100;

    // A mode outside 0…9 (a stored value is loaded as it is) acts as common vision.
    F2QuoteColor(int colorMode, int count);

    int colorMode() const { return colorMode_; }
    int count() const { return count_; }
    int colorCounter() const { return colorCounter_; }

    Rgb colorForSecurity(const std::string& security);
    // ARGB, alpha in the top byte; each component times 255, truncated.
    std::uint32_t intColorForSecurity(const std::string& security);
    // Generated on first use and kept for the object's life.
    const Palette& colorPaletteForColorMode(int mode);

    static Palette creatColorPaletteForColorMode(int mode);
    // The colour as the mode sees it: the mode's matrix times the colour, alpha 1.
    static Rgb colorForColorMode(int mode, float r, float g, float b);
    static void convertRGBToXYZ(float r, float g, float b, float& x, float& y, float& z);
    static void convertXYZToLab(float x, float y, float z, float& l, float& a, float& bb);
    // The chroma and hue terms are multiplied by their weights (the threshold of 100 is for this
    // form); NaN when rounding makes the hue term's square negative.
    static float deltaE94(float l1, float a1, float b1, float l2, float a2, float b2);
    static float deltaE94ForRGB(float r1, float g1, float b1, float r2, float g2, float b2);
    static std::string stringForColorMode(int mode);
    // 0…1 hue of a text: FNV-1a (32 bits) of its UTF-8 bytes, modulo 360, over 360; the same in
    // every run.
    static float signatureHue(const std::string& text);
    static Rgb colorWithHue(float hue, float saturation, float brightness);
    // 0xRRGGBB of the components times 255, rounded.
    static std::uint32_t hexRgb(const Rgb& color);

private:
    int colorMode_;
    int count_;
    int colorCounter_ = 0;
    std::map<int, Palette> colorPalettes_;
    std::map<std::string, Rgb> securityToColorMap_;
};
