#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "src/datagrid/gridview/F2AccessibilityProtocol.h"
#include "src/datagrid/gridview/F2GridColumn.h"
#include "src/datagrid/gridview/F2GridRow.h"

namespace platform::ui {
class ImageView;
class View;
}
class F2GridView;
class F2GridViewCell;

// The layout of one section of a grid: its rows and columns (flat vectors, built once from the
// data source), the cells laid out on screen, the row separators and the section header. On every
// layout pass it works out which rows and columns are on screen (binary search over the frames),
// creates the cells that came into view, hands those that left to the grid's reuse cache, pins the
// first column to the left edge and keeps its header across the visible width. Made anew at every
// rebuild of the grid; main thread only.
class F2GridSection : public F2AccessibilityProtocol {
public:
    // A cell laid out in the section under (row number, column number); kept sorted by key.
    struct VisibleCell {
        std::size_t row;
        std::size_t column;
        std::shared_ptr<F2GridViewCell> cell;
    };

    // Builds the rows and columns from the grid's data source and adds the header view to the
    // grid. `offset` is the section's top (its left edge in the horizontal layout).
    static std::shared_ptr<F2GridSection> create(const std::shared_ptr<F2GridView>& grid, std::size_t sectionIdx,
                                                 std::shared_ptr<platform::ui::View> header, double offset);
    F2GridSection(const std::shared_ptr<F2GridView>& grid, std::size_t sectionIdx,
                  std::shared_ptr<platform::ui::View> header, double offset);
    ~F2GridSection() override;
    F2GridSection(const F2GridSection&) = delete;
    F2GridSection& operator=(const F2GridSection&) = delete;

    const std::vector<F2GridRow>& rows() const { return rows_; }
    std::vector<F2GridRow>& rows() { return rows_; }
    const std::vector<F2GridColumn>& columns() const { return columns_; }
    std::size_t sectionIdx() const { return sectionIdx_; }
    const std::shared_ptr<platform::ui::View>& headerView() const { return headerView_; }
    const platform::ui::Rect& frame() const { return frame_; }
    double bottom() const { return frame_.maxY(); }
    double right() const { return frame_.maxX(); }

    // One layout pass: prune, create the cells that came into view (right to left in each row),
    // pin column 0, place the separators and the sticky header.
    void layoutSection();
    // Numbers of the rows / columns on screen, in order (a buffer reused between passes).
    const std::vector<std::size_t>& visibleRows();
    const std::vector<std::size_t>& visibleColumns();
    // Takes the cells outside the first-to-last ranges of the lists out of the section, into the
    // grid's reuse cache.
    void pruneOutInvisilbeCellsWithVisibleRows(const std::vector<std::size_t>& rows,
                                               const std::vector<std::size_t>& columns);
    // The cell at the crossing, created when needed.
    std::shared_ptr<F2GridViewCell> layoutRow(std::size_t row, std::size_t column);
    void layoutRowSeparatorsForRows(const std::vector<std::size_t>& rows);
    std::shared_ptr<platform::ui::ImageView> createOrDequeueSeparatorView();
    platform::ui::Rect frameForStickySectionHeader() const;

    bool isVisible() const;
    bool cellsAreVisibleInBounds(const platform::ui::Rect& bounds) const;
    bool stickyHeaderIsVisibleInBounds(const platform::ui::Rect& bounds) const;

    // Has the data source refresh this section's cells on screen at the paths; nothing else.
    // `inOrder`: the paths are ordered by section, row and column (as a diff lists them), so
    // that only the cells on screen are looked for among them.
    void reloadCellsAtPaths(const std::vector<platform::ui::IndexPath>& paths, bool inOrder = false);
    // Takes the section's views out of the grid; cells are not queued for reuse.
    void discard();

    const std::vector<VisibleCell>& visibleCellMap() const { return cells_; }
    std::vector<std::shared_ptr<F2GridViewCell>> visibleCells() const;
    // The cell laid out at (row, column), or null.
    std::shared_ptr<F2GridViewCell> cellAt(std::size_t row, std::size_t column) const;
    // Row resize: the row at `fromRow` (or, when `fromRow` is past the rows, none) grows by `delta`
    // and every later row moves down by it; the same for the laid-out cells.
    void shiftRows(double delta, std::size_t fromRow, bool growFirst);
    void shiftVisibleCells(double delta, std::size_t fromRow, bool growFirst);
    // Separator views kept for reuse.
    std::size_t separatorCacheSize() const { return separatorCache_.size(); }

    // "Section: <header identifier>", or "Section" without a header view.
    std::string accessibilityIdentifier() const override;
    // The header view (when there is one), then the rows.
    std::size_t accessibilityElementCount() const override;
    F2AccessibilityItem accessibilityElementAtIndex(std::size_t index) override;
    std::optional<std::size_t> indexOfAccessibilityElement(const F2AccessibilityItem& element) const override;

    // "Section 0 (0.000000, 40.000000, 300.000000w, 100.000000h)"
    std::string description() const;

private:
    void layoutRowCount(std::size_t count, double headerOffset);
    void layoutColumnsCount(std::size_t count, double headerOffset);
    std::vector<VisibleCell>::iterator findCell(std::size_t row, std::size_t column);
    std::vector<VisibleCell>::const_iterator findCell(std::size_t row, std::size_t column) const;

    std::weak_ptr<F2GridView> grid_;
    std::size_t sectionIdx_ = 0;
    std::shared_ptr<platform::ui::View> headerView_;
    platform::ui::Rect frame_;
    std::vector<F2GridRow> rows_;
    std::vector<F2GridColumn> columns_;
    std::vector<VisibleCell> cells_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> separatorCache_;
    std::vector<std::size_t> visibleRows_;
    std::vector<std::size_t> visibleColumns_;
    // Rows that hold a separator view now.
    std::vector<std::size_t> separatorRows_;
    bool discarded_ = false;
};
