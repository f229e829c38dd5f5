#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"

class F2GridView;
class F2GridViewCell;
namespace testing_support {
class ScreenHarness;
}

namespace gridview_test {

// A grid's content from plain fields: rows per section, columns of fixed widths, rows of one
// height unless listed, optional section headers. Cells are plain grid cells whose text names
// their place, "section.row.column".
class FixtureSource : public F2GridViewDataSource {
public:
    std::vector<std::size_t> rows{10};
    std::size_t columns = 4;
    double columnWidth = 100;
    double rowHeight = 20;
    std::map<std::pair<std::size_t, std::size_t>, double> heights;  // (section, row)
    std::vector<double> headerHeights;                              // per section; 0 or none: no header
    std::set<std::tuple<std::size_t, std::size_t, std::size_t>> spilling;
    std::map<std::tuple<std::size_t, std::size_t, std::size_t>, std::string> texts;

    std::size_t cellsAsked = 0;
    std::set<const F2GridViewCell*> distinctCells;
    std::vector<platform::ui::IndexPath> updated;

    static std::string name(std::size_t section, std::size_t row, std::size_t column);

    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                               std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    double heightForSectionHeader(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;
    void updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path) override;
    bool gridVIewCellShouldSpill(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
};

// Records what a grid asks and tells; answers as set.
class RecordingDelegate : public F2GridViewDelegate {
public:
    bool allowHighlight = true;
    bool allowSelect = true;
    bool takesSelections = true;
    std::vector<std::string> events;  // "highlight? s.r.c", "select? s.r.c", "selected s.r.c"

    bool willHighlightCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool willSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return takesSelections; }
};

// A harness with a grid of `frame` shown in a window, its source and delegate set.
struct ShownGrid {
    std::unique_ptr<testing_support::ScreenHarness> harness;
    std::shared_ptr<FixtureSource> source;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<F2GridView> grid;

    explicit ShownGrid(std::shared_ptr<FixtureSource> source, platform::ui::Rect frame = {0, 0, 300, 200},
                       double gridHeaderHeight = 0);
    ~ShownGrid();
    // Starts a drag (so that the direction lock takes the axis the move is larger on), moves the
    // content there and runs the layout pass.
    void scrollTo(platform::ui::Point offset);
    // The text of the cell laid out at the place, or "-" when none is.
    std::string cellAt(std::size_t section, std::size_t row, std::size_t column) const;
    platform::ui::Rect frameOf(std::size_t section, std::size_t row, std::size_t column) const;
};

std::string pathName(const platform::ui::IndexPath& path);

}  // namespace gridview_test
