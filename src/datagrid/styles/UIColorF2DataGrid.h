#pragma once

#include <string_view>

#include "platform/ui/Color.h"

// Colour words of server-defined grid data ("fg_color", "color", "post_fg_color", dot colours)
// turned into colours. Words are matched exactly (case and blanks count); an unknown, empty or
// missing word means amber, so a server typo never hides a value.
class UIColorF2DataGrid {
public:
    using Color = platform::ui::Color;
    UIColorF2DataGrid() = delete;

    // A missing word is passed as the empty text.
    static Color toColorFromDataGridColorString(std::string_view name);
};
