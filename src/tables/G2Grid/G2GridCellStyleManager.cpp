/*
 * Copies colours, fonts, paddings and borders from the grid style onto cells. styleCell picks a
 * styling method by the cell's class; most of these start from applyBasicStyle and then add what
 * their kind needs. Headers have their own entry points. Several methods read the cell's own data
 * model, so it must be attached before styling. Borders come last, because the basic style resets
 * them.
 */
#include "src/tables/G2Grid/G2GridCellStyleManager.h"

#include <typeinfo>

#include "platform/text/Strings.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/tables/G2Grid/Cells/G2GridCellBackground.h"
#include "src/tables/G2Grid/Cells/G2GridCellDotPlot.h"
#include "src/tables/G2Grid/Cells/G2GridCellHeader.h"
#include "src/tables/G2Grid/Cells/G2GridCellHiLo.h"
#include "src/tables/G2Grid/Cells/G2GridCellImage.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/Cells/G2GridCellNewsHeat.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellProperty.h"
#include "src/tables/G2Grid/G2GridStyle.h"
#include "src/tables/G2Grid/G2GridTunables.h"

using platform::ui::Color;
using platform::ui::TextAlignment;

void G2GridCellStyleManager::styleCell(G2GridCell& cell, const G2GridCellDataModel& data, std::uint32_t column,
                                       const platform::ui::IndexPath& row) {
    // typeid on a reference to a polymorphic class gives the object's dynamic type, which is what
    // makes the static_casts in the branches valid. A class not named here passes through
    // unstyled.
    const std::type_info& type = typeid(cell);
    if (type == typeid(G2GridCellNewsHeat)) {
        styleNewsHeatCell(cell);
    } else if (type == typeid(G2GridCellImage)) {
        styleImageCell(cell);
    } else if (type == typeid(G2GridCellHiLo)) {
        styleHiLoCell(cell);
    } else if (type == typeid(G2GridCellDotPlot)) {
        styleDotPlotCell(cell);
    } else if (type == typeid(G2GridCellMarketData)) {
        styleMarketDataCell(static_cast<G2GridCellMarketData&>(cell), data, row, column);
    }
}

// Common base for the styled cells. It sets the border to 0, so
// configureBorderForMarketDataGridCell has to run after styling or its edges are lost.
void G2GridCellStyleManager::applyBasicStyle(G2GridCell& cell) {
    if (!style_) return;
    cell.setBackgroundColor(style_->backgroundColorForCell());
    // A cell may have no selected background view, in which case only its normal background is
    // coloured.
    if (cell.selectedBackgroundView()) cell.selectedBackgroundView()->setBackgroundColor(style_->selectedBackgroundColorForCell());
    cell.setCellBorder(0);
    cell.setCellBorderColor(style_->borderColorForCell());
    cell.setCellBorderWidth(1.0);
}

// Reads style_ without a check, so a style must be set; styleMarketDataCell returns earlier when
// there is none.
Color G2GridCellStyleManager::cellTextColorForData(const G2GridCellDataModel& data) const {
    // Zero counts as a positive change: 0 and 1.5 take the positive colour, -0.25 the negative
    // one. A type 6 cell without a number falls through to the ordinary market data colour.
    if (data.type == 6 && data.numberValue) {
        return *data.numberValue >= 0 ? style_->colorForPositiveNumberChangeForMarketDataCell()
                                      : style_->colorForNegativeNumberChangeForMarketDataCell();
    }
    if (data.type == 3) return style_->colorForSecurityCell();
    return style_->colorForMarketDataCell();
}

// Texts and the two plot kinds go left and pictures are centred. The default sends numbers right,
// and with them any type not listed, including the model's initial 0.
TextAlignment G2GridCellStyleManager::contentAlignmentForGridCellData(const G2GridCellDataModel& data) {
    switch (data.type) {
        case 1:
        case 2:
        case 3:
        case 10:
        case 11:
            return TextAlignment::Left;
        case 9:
            return TextAlignment::Center;
        default:
            return TextAlignment::Right;
    }
}

void G2GridCellStyleManager::styleMarketDataCell(G2GridCellMarketData& cell, const G2GridCellDataModel& data,
                                                 const platform::ui::IndexPath& row, std::uint32_t column) {
    (void)row;
    if (!style_) {
        // Unstyled, a cell still shows its value: without it the cell stays empty.
        cell.showText(data.stringValue, cell.cellTextColor(), data.numberValue, false);
        return;
    }
    applyBasicStyle(cell);
    // A colour given by the data wins over the one derived from its type and sign.
    cell.setCellTextColor(data.colorOverride ? *data.colorOverride : cellTextColorForData(data));
    cell.setCellHighlightedTextColor(style_->colorForHighlightedMarketDataCell());
    cell.setIsMultiline(data.type == 2);
    cell.setContentAlignment(contentAlignmentForGridCellData(data));
    cell.setFont(data.font);
    cell.setPaddingVertical(0);
    cell.setPaddingHorizontalLeft(style_->widthColumnPadding());
    // The right padding is taken from the left one before any indent is added, so nesting moves
    // only the left edge.
    cell.setPaddingHorizontalRight(cell.paddingHorizontalLeft());
    cell.setCellBorder(0);
    cell.setBackgroundColor(style_->backgroundColorForMarketDataCell());
    if (column == 0) {
        // Only the first column shows nesting: at depth 2 its left padding is the column padding
        // plus twice the indent step, while other columns stay aligned.
        cell.setPaddingHorizontalLeft(cell.paddingHorizontalLeft() + data.indentDepth * kG2GridTunableRowNestingIndentNormal);
    }
    cell.setEllipsisImage(style_->imageForEllipsisButton());
    cell.positiveFlashTextColor = style_->positiveFlashTextColorForMarketDataCell();
    cell.positiveFlashBackgroundColor = style_->positiveFlashBackgroundColorForMarketDataCell();
    cell.negativeFlashTextColor = style_->negativeFlashTextColorForMarketDataCell();
    cell.negativeFlashBackgroundColor = style_->negativeFlashBackgroundColorForMarketDataCell();
    cell.neutralFlashTextColor = style_->neutralFlashTextColorForMarketDataCell();
    // Comes last so that the text is shown with the colours, font, paddings and alignment set
    // above.
    cell.showText(data.stringValue, cell.cellTextColor(), data.numberValue, false);
}

// Shows the text in upper case with or without a style. It takes colour, alignment and line mode
// from the data as a market data cell does, but sets its own border and the top group background.
void G2GridCellStyleManager::styleSectionHeader(G2GridCellMarketData& header, const G2GridCellDataModel& data) {
    if (!style_) {
        header.showText(platform::text::toUpper(data.stringValue), header.cellTextColor(), data.numberValue, false);
        return;
    }
    // Kept in a local because the same colour is needed both as the cell's text colour and for
    // showText below.
    const Color text = data.colorOverride ? *data.colorOverride : style_->colorForSectionHeader();
    header.setCellTextColor(text);
    header.setCellHighlightedTextColor(style_->colorForHighlightedSectionHeader());
    header.setIsMultiline(data.type == 2);
    header.setContentAlignment(contentAlignmentForGridCellData(data));
    header.setFont(data.font);
    header.setPaddingVertical(0);
    header.setPaddingHorizontalLeft(style_->widthColumnPadding());
    header.setPaddingHorizontalRight(style_->widthColumnPadding());
    header.setCellBorder(1);
    header.setBackgroundColor(style_->colorTopGroupRow());
    header.showText(platform::text::toUpper(data.stringValue), text, data.numberValue, false);
}

void G2GridCellStyleManager::styleColumnHeader(G2GridCellHeader& header) {
    if (!style_) return;
    header.textLabel()->setTextColor(style_->colorForColumnHeader());
    header.textLabel()->setHighlightedTextColor(style_->colorForHighlightedColumnHeader());
    // A style without a header font leaves the label's present font in place.
    if (auto font = style_->fontHeader()) header.textLabel()->setFont(*font);
    header.setPaddingHorizontalLeft(style_->widthColumnPadding());
    header.setPaddingHorizontalRight(style_->widthColumnPadding());
}

void G2GridCellStyleManager::styleHiLoCell(G2GridCell& cell) {
    if (!style_) return;
    applyBasicStyle(cell);
    // Valid only for a G2GridCellHiLo; styleCell has checked the type, and any other caller must
    // do the same.
    auto& hiLo = static_cast<G2GridCellHiLo&>(cell);
    hiLo.textLabel()->setTextColor(style_->colorForHiLoCell());
    if (auto font = style_->fontForHiLoCell()) hiLo.textLabel()->setFont(*font);
    // The bar's colour is named by the text of the data's "color" entry, like the dot plot's.
    auto data = cell.dataModel();
    // The entry comes from the cell's attached model, not from the data passed to styleCell. A
    // cell without a model, or a model without this entry, simply yields null.
    auto entry = data ? data->propertyForKey("color") : nullptr;
    if (entry && entry->stringValue) hiLo.setLineColor(style_->toColorFromDataGridColorString(*entry->stringValue));
}

void G2GridCellStyleManager::styleNewsHeatCell(G2GridCell& cell) {
    if (!style_) return;
    applyBasicStyle(cell);
    // Needs a G2GridCellNewsHeat, as checked in styleCell. Only the two marker colours are set
    // here; the level is not touched.
    auto& heat = static_cast<G2GridCellNewsHeat&>(cell);
    heat.setMarkerColor(style_->markerColorForNewsHeatCell());
    heat.setHighlightedMarkerColor(style_->highlightedMarkerColorForNewsHeatCell());
}

// Pictures need nothing beyond the shared look, and the missing-style check is made inside
// applyBasicStyle.
void G2GridCellStyleManager::styleImageCell(G2GridCell& cell) { applyBasicStyle(cell); }

void G2GridCellStyleManager::styleDotPlotCell(G2GridCell& cell) {
    if (!style_) return;
    applyBasicStyle(cell);
    auto& plot = static_cast<G2GridCellDotPlot&>(cell);
    auto data = cell.dataModel();
    auto colors = data ? data->propertyForKey("colors") : nullptr;
    if (!colors) return;
    // Gives no colour for an index past the end, a null entry or an entry without text, so a list
    // of one name colours plot 1 and passes an empty colour for plot 2.
    auto colorAt = [&](std::size_t i) -> std::optional<Color> {
        if (i >= colors->arrayValue.size() || !colors->arrayValue[i] || !colors->arrayValue[i]->stringValue) return std::nullopt;
        return style_->toColorFromDataGridColorString(*colors->arrayValue[i]->stringValue);
    };
    plot.setPlot1Color(colorAt(0));
    plot.setPlot2Color(colorAt(1));
}

void G2GridCellStyleManager::configureBorderForMarketDataGridCell(G2GridCell& cell, std::uint32_t column,
                                                                  const platform::ui::IndexPath& row) {
    // Each cell draws its right and bottom edges, and only column 0 adds a left one, so neighbours
    // share a single line instead of doubling it.
    std::uint32_t border = column == 0 ? (G2GridCellBackground::kLeft | G2GridCellBackground::kRight) : G2GridCellBackground::kRight;
    border |= G2GridCellBackground::kBottom;
    // The length check comes first because an empty path has no index 0 to read. A path starting
    // with 0 adds the top edge: there, column 0 gets all four edges and column 2 gets top, right
    // and bottom.
    if (row.length() > 0 && row.indexAt(0) == 0) border |= G2GridCellBackground::kTop;
    cell.setCellBorder(border);
    auto data = cell.dataModel();
    // Changes the colour of the bottom edge alone; the edge itself was already switched on above.
    if (data && data->strongBottomBorder && style_) cell.setBottomBorderColor(style_->strongBorderColorForCell());
}
