/*
 * Declares static functions that return fonts and colours by value, so callers own what they get
 * and need no object.
 */
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

// The fonts and colours of research rows and research grid widget cells.
class F2ResearchUI {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;
    // Deleted because the class has no state; it only groups static functions, and an attempt to
    // create one fails to compile.
    F2ResearchUI() = delete;

    static Font titleFont();
    static Color titleColorRead();
    static Color titleColorUnreadBest();
    static Color titleColorUnreadNotBest();
    static Font infoFont();
    static Color infoColor();
    static Font sourcePrefixFont();
    static Color sourcePrefixColor();
    static Font sourceFont();
    static Color sourceColor();
    static Font ratingPrefixFont();
    static Color ratingPrefixColor();
    static Font ratingFont();
    static Color ratingColor();
    static Color highlightColor();
    static Color cellBackgroundColorBest();
    static Color cellBackgroundColorNotBest();
};
