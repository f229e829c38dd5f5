#pragma once

#include "src/tables/G2Grid/G2GridStyle.h"

// The answers every grid mode shares: colours, the hi-lo font, the ellipsis image and a short
// colour-word table of its own. Fonts and metrics are left empty (nothing, 0): only the mode
// subclasses are meant for drawing. Holds no state; colours and fonts are fetched at each call.
class F2GridStyleBase : public G2GridStyle {
public:
    F2GridStyleBase() = default;

    Color backgroundColorForCell() const override;
    Color selectedBackgroundColorForCell() const override;
    Color borderColorForCell() const override;
    Color strongBorderColorForCell() const override;
    Color colorForColumnHeader() const override;
    Color colorForHighlightedColumnHeader() const override;
    Color highlightedTextColorForTextCell() const override;
    Color colorForSecurityCell() const override;
    std::optional<Font> fontForSecurityCell() const override;
    Color colorForMarketDataCell() const override;
    Color colorForHighlightedMarketDataCell() const override;
    Color colorForPositiveNumberChangeForMarketDataCell() const override;
    Color colorForNegativeNumberChangeForMarketDataCell() const override;
    Color backgroundColorForMarketDataCell() const override;
    Color positiveFlashBackgroundColorForMarketDataCell() const override;
    Color positiveFlashTextColorForMarketDataCell() const override;
    Color negativeFlashBackgroundColorForMarketDataCell() const override;
    Color negativeFlashTextColorForMarketDataCell() const override;
    Color neutralFlashTextColorForMarketDataCell() const override;
    Color colorForHiLoCell() const override;
    std::optional<Font> fontForHiLoCell() const override;
    Color markerColorForNewsHeatCell() const override;
    Color highlightedMarkerColorForNewsHeatCell() const override;
    std::optional<Font> fontForSectionHeader() const override;
    Color colorForSectionHeader() const override;
    Color colorForHighlightedSectionHeader() const override;
    std::shared_ptr<platform::ui::Image> imageForEllipsisButton() const override;
    std::optional<Font> fontGeneralCell() const override;
    std::optional<Font> fontFirstColumnCell() const override;
    std::optional<Font> fontFirstColumnTopGroupCell() const override;
    std::optional<Font> fontHeader() const override;
    std::optional<Font> fontSectionHeader() const override;
    std::optional<Font> fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const override;
    std::optional<Color> colorTopGroupRow() const override;
    double widthColumnPadding() const override;
    double widthMaxForDataColumn() const override;
    double widthMaxForSecurityColumn() const override;
    double widthOfIndentForDepth(unsigned depth) const override;
    double heightForGeneralRow() const override;
    // Knows only amber, green, red, cyan, white and orange; anything else is amber.
    Color toColorFromDataGridColorString(const std::string& name) const override;

protected:
    // The cell-font rule both grid modes follow, with the style's own fonts (first that applies):
    // header type 12 → header font; security type 3 → first-column fonts; multi-line → 11-point
    // face; top-group row → section font; else the general font.
    std::optional<Font> fontForGridCellDataTypeByModeRules(int type, bool isTopGroupRow, bool isMultiline) const;
};
