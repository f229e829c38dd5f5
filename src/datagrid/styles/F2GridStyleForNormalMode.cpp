/*
 * Gives the normal mode its fonts and sizes, and serves as the base class of the dense mode, so a
 * change here also shows there wherever that class does not override it.
 */
#include "src/datagrid/styles/F2GridStyleForNormalMode.h"

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/tables/G2Grid/G2GridTunables.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using Color = platform::ui::Color;
using Font = platform::ui::Font;

std::optional<Font> F2GridStyleForNormalMode::fontGeneralCell() const { return UIFontF2Theme::F2kestrolanUnicodeI(13); }

std::optional<Font> F2GridStyleForNormalMode::fontFirstColumnCell() const {
    return F2DeviceSystemMajorVersion() < 7 ? UIFontF2Theme::F2kestrolanUnicodeBBold(12) : UIFontF2Theme::F2avenirHeavy(12);
}

std::optional<Font> F2GridStyleForNormalMode::fontFirstColumnTopGroupCell() const {
    // Below system version 7 the top-group font is smaller than the ordinary first-column one, 10
    // against 12. From 7 on both are the same heavy 12.
    return F2DeviceSystemMajorVersion() < 7 ? UIFontF2Theme::F2kestrolanUnicodeBBold(10) : UIFontF2Theme::F2avenirHeavy(12);
}

std::optional<Font> F2GridStyleForNormalMode::fontHeader() const { return UIFontF2Theme::F2avenirBlack(11); }
std::optional<Font> F2GridStyleForNormalMode::fontSectionHeader() const { return UIFontF2Theme::F2avenirBlack(11); }

std::optional<Font> F2GridStyleForNormalMode::fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const {
    // Replaces the base class's empty answer; the rule then calls back the getters above.
    return fontForGridCellDataTypeByModeRules(type, isTopGroupRow, isMultiline);
}

std::optional<Color> F2GridStyleForNormalMode::colorTopGroupRow() const { return UIColorF2Theme::colorWithHex(0x2C2C2C); }
double F2GridStyleForNormalMode::widthColumnPadding() const { return 8.0; }
double F2GridStyleForNormalMode::widthMaxForDataColumn() const { return 500.0; }
double F2GridStyleForNormalMode::widthMaxForSecurityColumn() const { return 300.0; }
// Linear with no upper limit: depth 0 gives 0 and depth 3 gives 45.
double F2GridStyleForNormalMode::widthOfIndentForDepth(unsigned depth) const { return depth * 15.0; }
double F2GridStyleForNormalMode::heightForGeneralRow() const { return kG2GridTunableDataRowHeight; }
