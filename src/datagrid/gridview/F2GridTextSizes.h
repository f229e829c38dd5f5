#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

// The sizes of one-line cell texts in one font, exactly as `F2GridUI::sizeWithFont` measures
// them, remembered so that a live grid lays each text out once instead of at every reply.
//
// Figures move digit by digit, so a text made only of digits and the signs that numbers carry
// (". , + - % : / ( )", the space) is remembered by its shape, every digit read as "0": "12.34"
// and "98.76" are one entry. That holds because the font gives every digit the same size and
// every digit the same spacing beside each of the text's other characters, which is checked once
// per font and character by measuring the pairs (a font that spaces some pair apart gets its
// texts with that character remembered as they are). Other texts are remembered as they are;
// texts longer than kLongestRemembered bytes are measured each time. At most kCapacity entries:
// when full, it starts again empty. Main thread only, one per font user.
class F2GridTextSizes {
public:
    static constexpr std::size_t kCapacity = 8192;
    static constexpr std::size_t kLongestRemembered = 64;

    explicit F2GridTextSizes(platform::ui::Font font);

    const platform::ui::Font& font() const { return font_; }
    platform::ui::Size sizeOf(std::string_view text);
    // Whether the two texts surely measure the same: of one shape (digits where the other has
    // digits, the same characters elsewhere) and remembered by it. False says nothing.
    bool measuresAlike(std::string_view a, std::string_view b);
    // The texts laid out so far (a measure of the cache's work).
    std::size_t measuredCount() const { return measured_; }
    // Whether `text` is remembered by its shape in this font (checks the font for its characters).
    bool remembersByShape(std::string_view text);

private:
    platform::ui::Size measure(std::string_view text);

    platform::ui::Font font_;
    // This font's verdicts as far as asked (0 unknown, 1 alike, 2 different), copied from the
    // process-wide checks so that a text costs no lock once its characters are known.
    std::uint8_t digits_ = 0;
    std::array<std::uint8_t, 128> besideDigits_{};
    std::unordered_map<std::string, platform::ui::Size> sizes_;
    std::string key_;  // reused for the shape of each text
    std::size_t measured_ = 0;
};
