#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TextLayout.h"

class G2GridCell;
class G2GridCellDataModel;
class G2GridCellHeader;
class G2GridCellMarketData;
class G2GridStyle;

// Applies the grid style to cells: colours, fonts, paddings, borders and flash colours, set
// afresh at every call so that reused cells keep nothing of their former data.
class G2GridCellStyleManager {
public:
    static std::shared_ptr<G2GridCellStyleManager> create(std::shared_ptr<G2GridStyle> style) {
        return std::make_shared<G2GridCellStyleManager>(std::move(style));
    }
    explicit G2GridCellStyleManager(std::shared_ptr<G2GridStyle> style) : style_(std::move(style)) {}

    const std::shared_ptr<G2GridStyle>& style() const { return style_; }
    void setStyle(std::shared_ptr<G2GridStyle> style) { style_ = std::move(style); }

    // By the cell's exact class (a subclass of a styled class is left alone).
    void styleCell(G2GridCell& cell, const G2GridCellDataModel& data, std::uint32_t column, const platform::ui::IndexPath& row);
    void styleColumnHeader(G2GridCellHeader& header);
    void styleSectionHeader(G2GridCellMarketData& header, const G2GridCellDataModel& data);
    void configureBorderForMarketDataGridCell(G2GridCell& cell, std::uint32_t column, const platform::ui::IndexPath& row);
    platform::ui::Color cellTextColorForData(const G2GridCellDataModel& data) const;
    static platform::ui::TextAlignment contentAlignmentForGridCellData(const G2GridCellDataModel& data);

    void applyBasicStyle(G2GridCell& cell);
    void styleMarketDataCell(G2GridCellMarketData& cell, const G2GridCellDataModel& data, const platform::ui::IndexPath& row,
                             std::uint32_t column);
    void styleHiLoCell(G2GridCell& cell);
    void styleNewsHeatCell(G2GridCell& cell);
    void styleImageCell(G2GridCell& cell);
    void styleDotPlotCell(G2GridCell& cell);

private:
    std::shared_ptr<G2GridStyle> style_;
};
