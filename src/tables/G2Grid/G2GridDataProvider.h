/*
 * Links a grid view to its data owner, with size and style managers in between. The view calls the
 * overrides; these pass on the grid and the question, and combine the answers into sizes, cells
 * and header views. The data owner and the grid are held weakly and the two managers are shared,
 * so this class keeps neither the owner nor the grid alive. After the owner's data changes,
 * reloadData must run before widths are asked for again, because the size manager keeps measured
 * widths.
 */
#pragma once

#include <memory>

#include "src/tables/G2Grid/G2GridViewDataSource.h"

class G2Grid;
class G2GridCellStyleManager;
class G2GridDataSource;
class G2GridSizeManager;
class G2GridStyle;

// The grid view's data source: passes the data owner's counts through, takes widths from the
// size manager, turns each cell's data into a cell of the right class, has the style manager
// style it and gives it its borders.
class G2GridDataProvider : public G2GridViewDataSource {
public:
    // The size manager should be built on the same source and grid, as it keeps its own pointers
    // to both.
    static std::shared_ptr<G2GridDataProvider> create(std::weak_ptr<G2Grid> grid, std::weak_ptr<G2GridDataSource> dataSource,
                                                      std::shared_ptr<G2GridSizeManager> sizeManager,
                                                      std::shared_ptr<G2GridStyle> style);
    G2GridDataProvider(std::weak_ptr<G2Grid> grid, std::weak_ptr<G2GridDataSource> dataSource,
                       std::shared_ptr<G2GridSizeManager> sizeManager, std::shared_ptr<G2GridStyle> style);
    ~G2GridDataProvider() override;

    // Null once the owner is gone; keep the returned pointer for as long as the source is in use.
    std::shared_ptr<G2GridDataSource> dataSource() const { return dataSource_.lock(); }
    // Also hands it to the size manager, which rebuilds its caches.
    void setDataSource(std::weak_ptr<G2GridDataSource> dataSource);
    void reloadData();
    // May be null, if none was given at creation.
    const std::shared_ptr<G2GridSizeManager>& sizeManager() const { return sizeManager_; }
    const std::shared_ptr<G2GridCellStyleManager>& styleManager() const { return styleManager_; }
    // Null once the grid is gone, which the overrides treat like a missing source.
    std::shared_ptr<G2Grid> grid() const { return grid_.lock(); }

    // The overrides that return an optional always fill it, with 0 or 1 when there is nothing to
    // ask.
    std::optional<std::uint32_t> numberOfSectionsInGridView(G2GridView& gridView) override;
    std::uint32_t numberOfSubRowsForRow(G2GridView& gridView, const platform::ui::IndexPath& row, std::uint32_t section) override;
    // Null when the source or grid is gone or no cell could be dequeued.
    std::shared_ptr<G2GridViewCell> cellForItemAtGridViewIndexPath(G2GridView& gridView, const G2GridViewIndexPath& p) override;
    std::optional<double> widthForColumn(G2GridView& gridView, std::uint32_t column) override;
    std::optional<double> heightForRow(G2GridView& gridView, const platform::ui::IndexPath& row, std::uint32_t section) override;
    std::optional<std::uint32_t> numberOfColumnsForBaseGridView(G2GridView& gridView) override;
    std::optional<double> heightForSectionHeaderInSection(G2GridView& gridView, std::uint32_t section) override;
    std::shared_ptr<platform::ui::View> viewForSectionHeaderInSection(G2GridView& gridView, std::uint32_t section) override;
    // The cell index counts header cells, not columns; the two differ in a row with spanning
    // cells.
    std::shared_ptr<platform::ui::View> viewForColumnHeaderAtCellIndex(G2GridView& gridView, std::uint32_t cellIndex,
                                                                       std::uint32_t headerRow) override;
    std::optional<std::uint32_t> numberOfHeaderRowsInGridView(G2GridView& gridView) override;
    std::optional<std::uint32_t> numberOfColumnsInHeaderRow(G2GridView& gridView, std::uint32_t headerRow) override;
    std::optional<std::uint32_t> spansNumberOfColumnsForCellIndex(G2GridView& gridView, std::uint32_t cellIndex,
                                                                  std::uint32_t headerRow) override;
    std::optional<double> heightOfGridHeaderRow(G2GridView& gridView, std::uint32_t headerRow) override;

private:
    // Weak, so that an owner which itself holds the grid does not form a cycle through this class.
    std::weak_ptr<G2GridDataSource> dataSource_;
    std::weak_ptr<G2Grid> grid_;
    std::shared_ptr<G2GridSizeManager> sizeManager_;
    std::shared_ptr<G2GridCellStyleManager> styleManager_;
};
