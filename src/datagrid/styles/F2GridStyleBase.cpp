/*
 * Supplies the shared colours and default fonts and sizes that a grid asks its style for. Colours
 * come from the theme or from fixed values and are returned afresh, with nothing kept between
 * calls. The empty fonts and zero sizes are there for subclasses to override, and the shared
 * cell-font rule reaches those overrides through virtual calls. Colour words arriving as text go
 * through a separate small table at the end, independent of the cell's type.
 */
#include "src/datagrid/styles/F2GridStyleBase.h"

#include "platform/ui/Image.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using Color = platform::ui::Color;
using Font = platform::ui::Font;
using T = UIColorF2Theme;

namespace {
// Before a theme is set the grid still draws, on black.
Color gridBackground() { return T::gridBackgroundColor().value_or(Color::black()); }
}  // namespace

// Uses the same helper as backgroundColorForMarketDataCell, so both backgrounds stay equal,
// including the black fallback while the theme has no colour to give.
Color F2GridStyleBase::backgroundColorForCell() const { return gridBackground(); }
Color F2GridStyleBase::selectedBackgroundColorForCell() const { return T::gridSelectionColor(); }
Color F2GridStyleBase::borderColorForCell() const { return T::gridDividerColor(); }
Color F2GridStyleBase::strongBorderColorForCell() const { return T::colorWithHex(0x4D4D4D); }
Color F2GridStyleBase::colorForColumnHeader() const { return T::F2gray2(); }
Color F2GridStyleBase::colorForHighlightedColumnHeader() const { return Color::black(); }
Color F2GridStyleBase::highlightedTextColorForTextCell() const { return Color::black(); }
Color F2GridStyleBase::colorForSecurityCell() const { return T::F2white(); }
std::optional<Font> F2GridStyleBase::fontForSecurityCell() const { return std::nullopt; }
Color F2GridStyleBase::colorForMarketDataCell() const { return T::F2amber(); }
Color F2GridStyleBase::colorForHighlightedMarketDataCell() const { return Color::black(); }
Color F2GridStyleBase::colorForPositiveNumberChangeForMarketDataCell() const { return T::F2green(); }
Color F2GridStyleBase::colorForNegativeNumberChangeForMarketDataCell() const { return T::F2red(); }
Color F2GridStyleBase::backgroundColorForMarketDataCell() const { return gridBackground(); }
Color F2GridStyleBase::positiveFlashBackgroundColorForMarketDataCell() const { return T::colorWithHex(0x124D13); }
Color F2GridStyleBase::positiveFlashTextColorForMarketDataCell() const { return T::colorWithHex(0x7ECA09); }
Color F2GridStyleBase::negativeFlashBackgroundColorForMarketDataCell() const { return T::colorWithHex(0x741919); }
Color F2GridStyleBase::negativeFlashTextColorForMarketDataCell() const { return T::colorWithHex(0xFF211E); }
Color F2GridStyleBase::neutralFlashTextColorForMarketDataCell() const { return T::F2white(); }
Color F2GridStyleBase::colorForHiLoCell() const { return Color::whiteColor(); }
std::optional<Font> F2GridStyleBase::fontForHiLoCell() const { return UIFontF2Theme::F2avenirBlack(14); }
Color F2GridStyleBase::markerColorForNewsHeatCell() const { return T::F2amber2(); }
// The highlighted marker stays amber, while the highlighted text colours in this class turn black.
Color F2GridStyleBase::highlightedMarkerColorForNewsHeatCell() const { return T::F2amber(); }
std::optional<Font> F2GridStyleBase::fontForSectionHeader() const { return std::nullopt; }
Color F2GridStyleBase::colorForSectionHeader() const { return T::F2amber(); }
Color F2GridStyleBase::colorForHighlightedSectionHeader() const { return Color::black(); }
std::shared_ptr<platform::ui::Image> F2GridStyleBase::imageForEllipsisButton() const {
    return platform::ui::Image::named("btn_truncation_bubble.png");
}
std::optional<Font> F2GridStyleBase::fontGeneralCell() const { return std::nullopt; }
std::optional<Font> F2GridStyleBase::fontFirstColumnCell() const { return std::nullopt; }
std::optional<Font> F2GridStyleBase::fontFirstColumnTopGroupCell() const { return std::nullopt; }
std::optional<Font> F2GridStyleBase::fontHeader() const { return std::nullopt; }
// Distinct from fontForSectionHeader despite the similar name: this is the one the cell-font rule
// asks for on top-group rows.
std::optional<Font> F2GridStyleBase::fontSectionHeader() const { return std::nullopt; }
// Ignores its arguments and does not apply the rule below. A subclass takes up that rule by
// overriding this method and forwarding to it.
std::optional<Font> F2GridStyleBase::fontForGridCellDataType(int, bool, bool) const { return std::nullopt; }

// The font getters called here are virtual, so one rule yields each mode's own fonts. On a plain
// base object only the multi-line branch gives a font. The order of the tests decides cells that
// fit several cases.
std::optional<Font> F2GridStyleBase::fontForGridCellDataTypeByModeRules(int type, bool isTopGroupRow, bool isMultiline) const {
    constexpr int kHeaderCellType = 12;
    constexpr int kSecurityCellType = 3;
    if (type == kHeaderCellType) return fontHeader();
    // Tested before the multi-line case, so a type 3 cell keeps its first-column font even when
    // its text wraps.
    if (type == kSecurityCellType) return isTopGroupRow ? fontFirstColumnTopGroupCell() : fontFirstColumnCell();
    // Comes before the top-group test: type 2 with both flags set gets this 11-point face, not the
    // section font.
    if (isMultiline) return UIFontF2Theme::F2kestrolanUnicodeI(11);
    if (isTopGroupRow) return fontSectionHeader();
    return fontGeneralCell();
}
std::optional<Color> F2GridStyleBase::colorTopGroupRow() const { return std::nullopt; }
double F2GridStyleBase::widthColumnPadding() const { return 0; }
double F2GridStyleBase::widthMaxForDataColumn() const { return 0; }
double F2GridStyleBase::widthMaxForSecurityColumn() const { return 0; }
double F2GridStyleBase::widthOfIndentForDepth(unsigned) const { return 0; }
double F2GridStyleBase::heightForGeneralRow() const { return 0; }

// Matching is exact and case-sensitive, so "Green" misses the green entry and falls through to
// amber.
Color F2GridStyleBase::toColorFromDataGridColorString(const std::string& name) const {
    if (name == "amber") return T::F2amber();
    if (name == "green") return T::F2green();
    if (name == "red") return T::F2red();
    if (name == "cyan") return T::colorWithHex(0x60B2FF);
    if (name == "white") return T::F2white();
    if (name == "orange") return T::colorWithHex(0xF26522);
    // Gives the same colour as the "amber" entry, so a caller cannot tell an unknown word from a
    // real amber.
    return T::F2amber();
}
