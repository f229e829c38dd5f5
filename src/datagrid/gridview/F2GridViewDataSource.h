#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
class View;
}
class F2GridView;
class F2GridViewCell;
class F2TableGridHeaderCell;

// Answers every question a grid asks about its content. Indexes are unsigned, sizes in points.
// The first four are required; the others have harmless defaults (a grid without a section count
// has one section; rows are 34 points high).
class F2GridViewDataSource {
public:
    virtual ~F2GridViewDataSource() = default;

    // Asked when a section is built and on every layout pass (the content check): answer cheaply.
    virtual std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) = 0;
    virtual std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) = 0;
    // A cell that came into view; take it with F2GridViewCell::createOrDequeueFromGridView.
    virtual std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                       std::size_t section) = 0;
    // The same width serves every section; a width of 0 or less gives a column of width 0.
    virtual double widthForColumn(F2GridView& grid, std::size_t column) = 0;

    virtual double heightForRow(F2GridView& grid, std::size_t row, std::size_t section);
    virtual std::size_t numberOfSectionsInGridView(F2GridView& grid);
    // A section has a header only when the view is not null; it gets the height.
    virtual double heightForSectionHeader(F2GridView& grid, std::size_t section);
    virtual std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section);
    // Refresh a cell on screen in place (reloadDataForCells).
    virtual void updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path);

    // Asked by grid header views only, never by the grid; none means "not answered".
    virtual std::optional<platform::ui::TextAlignment> textAlignmentForColumn(std::size_t column);
    virtual std::optional<std::size_t> numberOfHeaderRows();
    virtual std::optional<std::size_t> numberOfHeaderColumnsInRow(std::size_t headerRow);
    virtual std::optional<double> heightForHeaderRow(F2GridView& grid, std::size_t headerRow);
    virtual std::optional<double> widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                       std::size_t headerRow);
    virtual std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                                       std::size_t headerRow);
    virtual void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell);
    // NO makes the header cell ignore the touch.
    virtual bool shouldSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell);
    virtual std::optional<std::string> textForHeaderColumn(std::size_t headerColumn, std::size_t headerRow);
    // The header cell heads a group of columns and cannot be tapped for sorting.
    virtual bool isGroupComponentInColumn(std::size_t headerColumn, std::size_t headerRow);
    virtual std::optional<bool> isVisibleHeaderRow(std::size_t headerRow);

    // Asked when a cell is created: YES lets it widen to its text and draw no border.
    virtual bool gridVIewCellShouldSpill(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section);
};
