/*
 * Measures text by laying it out within a box, for callers such as UILabelF2Utils.
 */
#include "src/theme/Categories/NSStringF2Sizing.h"

#include <limits>

platform::ui::Size NSStringF2Sizing::sizeWithFont(std::string_view text, const platform::ui::Font& font, platform::ui::Size size,
                                                  platform::ui::LineBreakMode mode, int numberOfLines) {
    // Two lines at a line height of 20 limit the height to 40, whatever height was passed.
    if (numberOfLines != 0) size.height = font.lineHeight() * numberOfLines;
    if (text.empty()) return {0, 0};
    platform::ui::TextLayout layout{std::string(text), font};
    layout.setLineBreakMode(mode);
    // The float maximum, like zero or less, sets no limit in that direction.
    constexpr double kUnlimited = std::numeric_limits<float>::max();
    if (size.width > 0 && size.width < kUnlimited) layout.setMaxWidth(size.width);
    if (size.height > 0 && size.height < kUnlimited) layout.setMaxHeight(size.height);
    platform::ui::Size measured = layout.size();
    return {std::min(measured.width, size.width), measured.height};
}
