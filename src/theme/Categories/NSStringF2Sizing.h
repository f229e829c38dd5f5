#pragma once

#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextLayout.h"

// Text measurement for labels and cells.
class NSStringF2Sizing {
public:
    NSStringF2Sizing() = delete;

    // The size of the text in the font within `size` (wrapped at its width, cut at its height),
    // with the line-break mode. A line count other than 0 replaces the height by the font's line
    // height times the count.
    static platform::ui::Size sizeWithFont(std::string_view text, const platform::ui::Font& font, platform::ui::Size size,
                                           platform::ui::LineBreakMode mode, int numberOfLines);
};
