#include "src/datagrid/styles/F2GridStyleForDenseMode.h"

#include "src/theme/GlobalUI/UIFontF2Theme.h"

using Font = platform::ui::Font;

std::optional<Font> F2GridStyleForDenseMode::fontHeader() const { return UIFontF2Theme::F2avenirBlack(10); }
std::optional<Font> F2GridStyleForDenseMode::fontSectionHeader() const { return UIFontF2Theme::F2avenirBlack(10); }
double F2GridStyleForDenseMode::widthMaxForDataColumn() const { return 300.0; }
double F2GridStyleForDenseMode::widthMaxForSecurityColumn() const { return 150.0; }
