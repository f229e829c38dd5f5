/*
 * Turns a grid mode and a cell kind into fonts, text sizes, column limits and indents, keeping no
 * state between calls. The font functions end in themeFont, so a missing face gives way to the
 * system font of the same size. fontForGridCellDataType chooses between them for a cell, and the
 * two measuring functions then size its text in the chosen font.
 */
#include "src/datagrid/gridview/F2GridUI.h"

#include "platform/app/Device.h"
#include "platform/ui/TextLayout.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Font;
using platform::ui::Size;

namespace {

// A theme face, or the system font of the size when the face is not installed.
Font themeFont(std::optional<Font> font, double size) { return font ? *font : Font::systemFont(size); }

// The first-column fonts switch faces on this: major version 7 and later take one face, earlier
// versions another.
bool fromIOS7() { return F2DeviceSystemMajorVersion() >= 7; }

}  // namespace

F2GridMode F2GridUI::currentMode() {
    return platform::Device::current().idiom() == platform::Device::Idiom::Phone ? F2GridModeDense : F2GridModeNormal;
}

double F2GridUI::heightForGeneralRowForMode(F2GridMode) { return kF2GridTunableDataRowHeght; }

Font F2GridUI::fontGeneralCellForMode(F2GridMode) { return themeFont(UIFontF2Theme::F2kestrolanUnicodeI(13), 13); }

Font F2GridUI::fontFirstColumnCellForMode(F2GridMode) {
    return fromIOS7() ? themeFont(UIFontF2Theme::F2avenirHeavy(12), 12)
                      : themeFont(UIFontF2Theme::F2kestrolanUnicodeBBold(12), 12);
}

// The size depends on the system version here as well as the face: 12 points from version 7 on, 10
// before it.
Font F2GridUI::fontFirstColumnTopGroupCellForMode(F2GridMode) {
    return fromIOS7() ? themeFont(UIFontF2Theme::F2avenirHeavy(12), 12)
                      : themeFont(UIFontF2Theme::F2kestrolanUnicodeBBold(10), 10);
}

Font F2GridUI::fontHeaderForMode(F2GridMode mode) {
    double size = mode == F2GridModeDense ? 10 : 11;
    return themeFont(UIFontF2Theme::F2avenirBlack(size), size);
}

Font F2GridUI::fontSectionHeaderForMode(F2GridMode mode) { return fontHeaderForMode(mode); }

// The order of the tests decides. Title and header types ignore isMultiline, and a multiline data
// cell takes the 11 point face even in a top group row.
Font F2GridUI::fontForGridCellDataType(std::int32_t type, bool isTopGroupRow, bool isMultiline, F2GridMode mode) {
    if (type == F2GridCellDataTypeTitle) return fontHeaderForMode(mode);
    if (type == F2GridCellDataTypeHeader) {
        return isTopGroupRow ? fontFirstColumnTopGroupCellForMode(mode) : fontFirstColumnCellForMode(mode);
    }
    if (isMultiline) return themeFont(UIFontF2Theme::F2kestrolanUnicodeI(11), 11);
    return isTopGroupRow ? fontSectionHeaderForMode(mode) : fontGeneralCellForMode(mode);
}

Size F2GridUI::sizeWithFont(const Font& font, const std::optional<std::string>& text) {
    if (!text) return {0, 0};
    return platform::ui::measureText(*text, font);
}

// The wrapping width goes into the measurement and both sides are capped afterwards: a text that
// wraps to 280 by 45 points is reported as 280 by 34.
Size F2GridUI::sizeMultilineWithFont(const Font& font, const std::optional<std::string>& text) {
    if (!text) return {0, 0};
    Size size = platform::ui::measureText(*text, font, kF2GridTunableMultiLineCellMaxRawWidth);
    if (size.width > kF2GridTunableMultiLineCellMaxRawWidth) size.width = kF2GridTunableMultiLineCellMaxRawWidth;
    if (size.height > kF2GridTunableDataRowHeght) size.height = kF2GridTunableDataRowHeght;
    return size;
}

// Only the letters a to z are raised, so the bytes of multi-byte characters pass through
// unchanged. " Last px\n" becomes "LAST PX", and a text of blanks alone becomes empty.
std::string F2GridUI::textForHeader(const std::string& text) {
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && blank(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string out = text.substr(begin, end - begin);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

platform::ui::Color F2GridUI::colorTopGroupRow() { return UIColorF2Theme::colorWithHex(0x2C2C2C); }

double F2GridUI::widthColumnPaddingForMode(F2GridMode) { return 8.0; }

double F2GridUI::widthMaxForDataColumnForMode(F2GridMode mode) { return mode == F2GridModeDense ? 300.0 : 500.0; }

double F2GridUI::widthMaxForSecurityColumnForMode(F2GridMode mode) { return mode == F2GridModeDense ? 150.0 : 300.0; }

// Grows linearly with nesting: depth 0 gives 0 and depth 3 gives 45 points.
double F2GridUI::widthOfIndentForMode(F2GridMode, unsigned depth) { return kF2GridTunableRowNestingIndentNormal * depth; }
