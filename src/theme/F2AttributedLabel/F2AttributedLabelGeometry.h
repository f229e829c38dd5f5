#pragma once

#include <cstdint>

#include "platform/ui/Geometry.h"



// A stretch of the label's text in UTF-16 units; location -1 means none.
struct F2TextRange {
    int32_t location = -1;
    int32_t length = 0;

    bool found() const { return location >= 0; }
    int32_t end() const { return location + length; }
    bool contains(int32_t index) const { return index >= location && index < location + length; }
    bool operator==(const F2TextRange&) const = default;
};

// The overlap of two ranges, or (-1, 0) when they share no character.
F2TextRange CFRangeIntersection(F2TextRange a, F2TextRange b);
double CGPointDistanceToPoint(platform::ui::Point a, platform::ui::Point b);
platform::ui::Point CGPointSubtractFromPoint(platform::ui::Point a, platform::ui::Point b);

// The attribute that marks a link in the label's text; its value is the run's link.
inline constexpr const char* kF2AttributedLabelLinkAttributeName = "kF2AttributedLabelLinkAttributeName";


