#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "src/datagrid/gridview/F2GridTunables.h"

// Fonts, widths, heights and text forms of the grid for a grid mode. Class methods only.
class F2GridUI {
public:
    F2GridUI() = delete;

    // Dense on phones, normal on every other idiom.
    static F2GridMode currentMode();

    static double heightForGeneralRowForMode(F2GridMode mode);
    static platform::ui::Font fontGeneralCellForMode(F2GridMode mode);
    static platform::ui::Font fontFirstColumnCellForMode(F2GridMode mode);
    static platform::ui::Font fontFirstColumnTopGroupCellForMode(F2GridMode mode);
    static platform::ui::Font fontHeaderForMode(F2GridMode mode);
    static platform::ui::Font fontSectionHeaderForMode(F2GridMode mode);
    // `type` is an F2GridCellDataType code.
    static platform::ui::Font fontForGridCellDataType(std::int32_t type, bool isTopGroupRow, bool isMultiline,
                                                      F2GridMode mode);

    // The text on one line; (0, 0) without a text.
    static platform::ui::Size sizeWithFont(const platform::ui::Font& font, const std::optional<std::string>& text);
    // Wrapped at word boundaries within 300 by 34 points; (0, 0) without a text.
    static platform::ui::Size sizeMultilineWithFont(const platform::ui::Font& font,
                                                    const std::optional<std::string>& text);
    // Trimmed of white space and line breaks at both ends, upper-cased.
    static std::string textForHeader(const std::string& text);

    static platform::ui::Color colorTopGroupRow();
    static double widthColumnPaddingForMode(F2GridMode mode);
    static double widthMaxForDataColumnForMode(F2GridMode mode);
    static double widthMaxForSecurityColumnForMode(F2GridMode mode);
    static double widthOfIndentForMode(F2GridMode mode, unsigned depth);
};
