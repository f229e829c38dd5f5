/*
 * Gives the dense mode its fonts and sizes, whose values differ from the normal mode's only in the
 * header and section fonts and the two column width limits. Cell fonts are picked by the rule in
 * F2GridStyleBase, which calls back into the virtual font getters, so a size changed here reaches
 * the cells without touching that rule.
 */
#include "src/datagrid/styles/F2GridStyleForDenseMode.h"

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/G2Grid/G2GridTunables.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using Color = platform::ui::Color;
using Font = platform::ui::Font;

std::optional<Font> F2GridStyleForDenseMode::fontGeneralCell() const { return UIFontF2Theme::F2kestrolanUnicodeI(13); }

std::optional<Font> F2GridStyleForDenseMode::fontFirstColumnCell() const {
    return F2DeviceSystemMajorVersion() < 7 ? UIFontF2Theme::F2kestrolanUnicodeBBold(12) : UIFontF2Theme::F2avenirHeavy(12);
}

std::optional<Font> F2GridStyleForDenseMode::fontFirstColumnTopGroupCell() const {
    return F2DeviceSystemMajorVersion() < 7 ? UIFontF2Theme::F2kestrolanUnicodeBBold(10) : UIFontF2Theme::F2avenirHeavy(12);
}

// One point below the normal mode's 11; the shared rule returns it for type 12 cells.
std::optional<Font> F2GridStyleForDenseMode::fontHeader() const { return UIFontF2Theme::F2avenirBlack(10); }
// Used for single-line cells of top-group rows, except types 12 and 3.
std::optional<Font> F2GridStyleForDenseMode::fontSectionHeader() const { return UIFontF2Theme::F2avenirBlack(10); }

std::optional<Font> F2GridStyleForDenseMode::fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const {
    return fontForGridCellDataTypeByModeRules(type, isTopGroupRow, isMultiline);
}

std::optional<Color> F2GridStyleForDenseMode::colorTopGroupRow() const { return UIColorF2Theme::colorWithHex(0x2C2C2C); }
double F2GridStyleForDenseMode::widthColumnPadding() const { return 8.0; }
double F2GridStyleForDenseMode::widthMaxForDataColumn() const { return 300.0; }
// Half the normal mode's 300.
double F2GridStyleForDenseMode::widthMaxForSecurityColumn() const { return 150.0; }
double F2GridStyleForDenseMode::widthOfIndentForDepth(unsigned depth) const { return depth * 15.0; }
double F2GridStyleForDenseMode::heightForGeneralRow() const { return kG2GridTunableDataRowHeight; }
