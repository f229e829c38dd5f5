#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "src/datagrid/gridview/F2GridViewCell.h"

// One cell of the sales-statistics grid: its text in a font on a background, as wide as the text
// plus 10 points and as high as the theme's default cell; its reuse identifier is its text.
class F2ZI21GridViewCell : public F2GridViewCell {
public:
    static constexpr double kTextPadding = 10;

    // An absent or empty text is shown as " ". The selected background is not used.
    static std::shared_ptr<F2ZI21GridViewCell> makeGridViewCell(const std::string& text, const platform::ui::Font& font,
                                                                const platform::ui::Color& backgroundColor,
                                                                const platform::ui::Color& backgroundSelectedColor);
    // The cell's width for a text in a font (the text as makeGridViewCell shows it).
    static double widthForText(const std::string& text, const platform::ui::Font& font);
    static double cellHeight();

    using F2GridViewCell::F2GridViewCell;
};
