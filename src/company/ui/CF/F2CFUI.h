/*
 * Gives the filings cells one place to ask for their look: fonts and colours come from functions,
 * worked out at each call, while margins and label widths are compile-time constants.
 */
#pragma once

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

// The filings screens' fixed fonts, colours and measures.
class F2CFUI {
public:
    using Color = platform::ui::Color;
    using Font = platform::ui::Font;
    // There is nothing to construct, as the class has only static members and type names.
    F2CFUI() = delete;

    static Font formTypeFont();
    static Font sourceFont();
    static Font uploadDateFont();
    static Font periodDateFont();
    static Font fileSizeFont();
    static Font updatedLabelFont();
    static Color formTypeFontColor();
    static Color sourceFontColor();
    static Color uploadDateFontColor();
    static Color periodDateFontColor();
    static Color fileSizeFontColor();
    static Color updatedLabelFontColor();
    static Color cellHighlightedFontColor();
    static Color cellLabelBackgroundColor();
    static Color documentListCellBackgroundColor();
    static Color documentListCellEtchedColor();
    static Color documentListCellSeparatorColor();
    static Color widgetCellEtchedColor();
    static Color widgetCellBackgroundColor();
    // These measures are plain constants that layout code can use directly, so changing one means
    // rebuilding the code that includes it.
    static constexpr double cellVerticalMargin = 10;
    static constexpr double cellHorizontalMargin = 12;
    static constexpr double cellUploadedLabelWidth = 116;
    static constexpr double cellFileSizeLabelWidth = 50;
};
