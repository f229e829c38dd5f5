#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {
class View;
}
class G2Grid;
class G2GridDataSource;
class G2GridStyle;

// Decides how wide each grid column is: its widest content over the whole row tree (collapsed
// rows included), capped by the style's maximum, widened to fit its single-column header texts,
// capped again for multi-line text and padded on both sides; spare width of the view is shared
// out equally. Natural widths are cached per column until the data changes.
class G2GridSizeManager {
public:
    using IndexPath = platform::ui::IndexPath;

    static std::shared_ptr<G2GridSizeManager> create(std::weak_ptr<G2Grid> grid, std::weak_ptr<platform::ui::View> view,
                                                     std::weak_ptr<G2GridDataSource> dataSource, std::shared_ptr<G2GridStyle> style);
    G2GridSizeManager(std::weak_ptr<G2Grid> grid, std::weak_ptr<platform::ui::View> view,
                      std::weak_ptr<G2GridDataSource> dataSource, std::shared_ptr<G2GridStyle> style);

    void setDataSource(std::weak_ptr<G2GridDataSource> dataSource);
    std::shared_ptr<G2GridDataSource> dataSource() const { return dataSource_.lock(); }
    void reloadData();
    void bustCache();
    void populateCache();

    // The displayed width, rounded to the nearest whole point (halves up).
    double widthForColumn(G2Grid& grid, std::uint32_t column);
    double widthForCellAtColumnIndex(std::uint32_t column, const platform::ui::View* parentView);
    double adjustedWidthForCellAtColumnIndex(std::uint32_t column, double totalAvailableWidth);
    // The natural width, cached.
    double widthForCellAtColumnIndex(std::uint32_t column);
    double maxWidthForAllSubRowsOfRow(const IndexPath& row, std::uint32_t column, std::uint32_t section);
    platform::ui::Size sizeForDataCellAtRow(const IndexPath& row, std::uint32_t column, std::uint32_t section);
    // The header text standing over the column in that header row (upper case, trimmed).
    std::string formattedStringForHeaderCellAtRow(std::uint32_t headerRow, std::uint32_t column);
    // The index of the header cell standing over the column (spans counted from cell 0).
    std::uint32_t headerCellIndexOverColumn(std::uint32_t column, std::uint32_t headerRow);
    double heightForRow(G2Grid& grid, const IndexPath& row, std::uint32_t section);
    double heightForSectionHeaderInSection(G2Grid& grid, std::uint32_t section);

    std::uint32_t numberOfColumns() const { return numberOfColumns_; }
    double totalColumnsWidth() const { return totalColumnsWidth_; }
    const std::map<std::uint32_t, double>& cachedRawWidths() const { return cachedRawWidths_; }
    const std::shared_ptr<G2GridStyle>& style() const { return style_; }

private:
    std::weak_ptr<platform::ui::View> view_;
    std::weak_ptr<G2GridDataSource> dataSource_;
    std::weak_ptr<G2Grid> grid_;
    std::map<std::uint32_t, double> cachedRawWidths_;
    std::uint32_t numberOfColumns_ = 0;
    double totalColumnsWidth_ = 0;
    std::shared_ptr<G2GridStyle> style_;
};
