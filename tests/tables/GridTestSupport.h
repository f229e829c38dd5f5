/*
 * Declares the shared equipment of the grid tests: a style, data sources at view level and at grid
 * level, a recording delegate and a scope for harness and theme. The doubles hold no logic of
 * their own beyond looking things up in public fields. A test fills those fields, shows the grid
 * or view, and reads the recorded events afterwards. Because answers are computed on each call, a
 * field changed later takes effect the next time the grid asks.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "src/tables/G2Grid/G2GridDataSource.h"
#include "src/tables/G2Grid/G2GridStyle.h"
#include "src/tables/G2Grid/G2GridViewDataSource.h"
#include "src/tables/G2Grid/G2GridViewDelegate.h"
#include "testing/harness/ScreenHarness.h"

// A forward declaration is enough, as this header takes the grid view by reference only.
class G2GridView;

namespace grid_test {

// The normal-mode grid style of the data grid subsystem, with its values.
class TestGridStyle : public G2GridStyle {
public:
    Color backgroundColorForCell() const override;
    Color selectedBackgroundColorForCell() const override;
    Color borderColorForCell() const override;
    Color strongBorderColorForCell() const override;
    Color colorForColumnHeader() const override;
    // Highlighted text is black throughout, for headers, text cells, market data and section
    // headers alike.
    Color colorForHighlightedColumnHeader() const override { return Color::black(); }
    Color highlightedTextColorForTextCell() const override { return Color::black(); }
    Color colorForSecurityCell() const override;
    // No value means the style has no font to offer here, so the caller must be ready to choose
    // one itself.
    std::optional<Font> fontForSecurityCell() const override { return std::nullopt; }
    Color colorForMarketDataCell() const override;
    Color colorForHighlightedMarketDataCell() const override { return Color::black(); }
    Color colorForPositiveNumberChangeForMarketDataCell() const override;
    Color colorForNegativeNumberChangeForMarketDataCell() const override;
    // Forwarding keeps market data cells on the general cell background; only the flash colors
    // below depart from it.
    Color backgroundColorForMarketDataCell() const override { return backgroundColorForCell(); }
    Color positiveFlashBackgroundColorForMarketDataCell() const override { return Color::hex(0x124D13); }
    Color positiveFlashTextColorForMarketDataCell() const override { return Color::hex(0x7ECA09); }
    Color negativeFlashBackgroundColorForMarketDataCell() const override { return Color::hex(0x741919); }
    Color negativeFlashTextColorForMarketDataCell() const override { return Color::hex(0xFF211E); }
    Color neutralFlashTextColorForMarketDataCell() const override;
    Color colorForHiLoCell() const override { return Color::whiteColor(); }
    std::optional<Font> fontForHiLoCell() const override;
    Color markerColorForNewsHeatCell() const override;
    Color highlightedMarkerColorForNewsHeatCell() const override;
    // Not to be confused with fontSectionHeader() further down: this one has no value, while that
    // one returns the header font and is what top group rows use.
    std::optional<Font> fontForSectionHeader() const override { return std::nullopt; }
    Color colorForSectionHeader() const override;
    Color colorForHighlightedSectionHeader() const override { return Color::black(); }
    std::shared_ptr<platform::ui::Image> imageForEllipsisButton() const override;
    std::optional<Font> fontGeneralCell() const override;
    std::optional<Font> fontFirstColumnCell() const override;
    // Top group rows share the first column's normal font, so grouping does not change the text
    // width there.
    std::optional<Font> fontFirstColumnTopGroupCell() const override { return fontFirstColumnCell(); }
    std::optional<Font> fontHeader() const override;
    std::optional<Font> fontSectionHeader() const override { return fontHeader(); }
    std::optional<Font> fontForGridCellDataType(int type, bool isTopGroupRow, bool isMultiline) const override;
    std::optional<Color> colorTopGroupRow() const override { return Color::hex(0x2C2C2C); }
    // The padding and the two width limits come from public fields, so a test can narrow them
    // before columns are measured.
    double widthColumnPadding() const override { return padding; }
    double widthMaxForDataColumn() const override { return maxData; }
    double widthMaxForSecurityColumn() const override { return maxSecurity; }
    // The indent grows evenly: depth 0 gives none and depth 2 gives 30 points.
    double widthOfIndentForDepth(unsigned depth) const override { return depth * 15.0; }
    // The same 34 points that TreeDataSource answers for its rows, so both ways of getting a
    // height agree.
    double heightForGeneralRow() const override { return 34.0; }
    Color toColorFromDataGridColorString(const std::string& name) const override;

    double padding = 8.0;
    // These are upper limits, not widths; the first column has the smaller one.
    double maxData = 500.0;
    double maxSecurity = 300.0;
};

// A grid view's data source over a row tree: `subRows(row path)` gives the number of sub-rows
// (the empty path: top-level rows); plain cells; optional sizes and header rows by table.
class TreeViewSource : public G2GridViewDataSource {
public:
    // The row path is the whole key; the section is ignored, so a test with several sections sees
    // the same rows in each.
    std::uint32_t numberOfSubRowsForRow(G2GridView&, const platform::ui::IndexPath& row, std::uint32_t section) override;
    std::shared_ptr<G2GridViewCell> cellForItemAtGridViewIndexPath(G2GridView& view, const G2GridViewIndexPath& p) override;
    // An unset field is passed on as "no answer", which leaves the choice to the grid view.
    std::optional<std::uint32_t> numberOfSectionsInGridView(G2GridView&) override { return sections; }
    std::optional<std::uint32_t> numberOfColumnsForBaseGridView(G2GridView&) override { return columns; }
    std::optional<double> widthForColumn(G2GridView&, std::uint32_t column) override;
    std::optional<double> heightForRow(G2GridView&, const platform::ui::IndexPath& row, std::uint32_t) override {
        // Only top-level rows look at the table. With `rowHeights` {20, 40}, row [1] is 40 high,
        // while row [2] and sub-row [0,1] get `rowHeight`, which may itself be unset. Testing the
        // length first also keeps indexAt(0) away from an empty path.
        return row.length() == 1 && row.indexAt(0) < rowHeights.size() ? rowHeights[row.indexAt(0)] : rowHeight;
    }
    std::optional<double> heightForSectionHeaderInSection(G2GridView&, std::uint32_t) override { return sectionHeaderHeight; }
    std::optional<std::uint32_t> numberOfHeaderRowsInGridView(G2GridView&) override;
    std::optional<std::uint32_t> numberOfColumnsInHeaderRow(G2GridView&, std::uint32_t headerRow) override;
    std::optional<std::uint32_t> spansNumberOfColumnsForCellIndex(G2GridView&, std::uint32_t cellIndex, std::uint32_t row) override;
    std::optional<double> heightOfGridHeaderRow(G2GridView&, std::uint32_t headerRow) override;

    // Unset means not answered, as for `columns`, `rowHeight` and `sectionHeaderHeight`.
    std::optional<std::uint32_t> sections;
    std::optional<std::uint32_t> columns;
    std::vector<double> widths;          // empty: not answered
    std::optional<double> rowHeight;
    std::vector<double> rowHeights;  // by visible row; rows past its end are `rowHeight` high
    std::optional<double> sectionHeaderHeight;
    // Its length is also the number of header rows, so adding spans without heights shows no
    // header.
    std::vector<double> headerHeights;   // one per header row
    // The spans of a row should add up to the number of columns, since cells are laid side by side
    // from the first column.
    std::vector<std::vector<std::uint32_t>> headerSpans;  // per header row, the span of each cell
    std::map<std::vector<std::size_t>, std::uint32_t> tree;  // row path → sub-rows (missing: 0)
};

// A grid view delegate that lets rows be highlighted and selected and writes down what it hears
// ("select [1]", "deselect [1]").
class RecordingViewDelegate : public G2GridViewDelegate {
public:
    // Every row is allowed, so whatever is missing from `events` was not held back by this
    // delegate.
    std::optional<bool> shouldHighlightRow(G2GridView&, const IndexPath&, std::uint32_t) override { return true; }
    std::optional<bool> shouldSelectRow(G2GridView&, const IndexPath&, std::uint32_t) override { return true; }
    void didSelectRow(G2GridView&, const IndexPath& row, std::uint32_t) override { events.push_back("select " + name(row)); }
    void didDeselectRow(G2GridView&, const IndexPath& row, std::uint32_t) override { events.push_back("deselect " + name(row)); }
    // This and the three answers after it always carry a value, so the fields' defaults turn the
    // features off explicitly instead of leaving them open.
    std::optional<bool> displaySectionHeadersForGridView(G2GridView&) override { return sectionHeaders; }
    std::optional<std::uint32_t> numberOfStickyColumnsForGridView(G2GridView&) override { return stickyColumns; }
    std::optional<bool> sectionHeadersStickyForGridView(G2GridView&) override { return stickySectionHeaders; }
    std::optional<bool> columnHeadersStickyForGridView(G2GridView&) override { return stickyColumnHeaders; }

    // Static, so a test can build an expected event text without a delegate.
    static std::string name(const IndexPath& row);
    // Selections and deselections share one list, which keeps their relative order visible.
    std::vector<std::string> events;
    bool sectionHeaders = false;
    // Counted from the first column; 0 means that none stay in place.
    std::uint32_t stickyColumns = 0;
    bool stickySectionHeaders = false;
    bool stickyColumnHeaders = false;
};

// A data owner for the whole grid: a row tree per section, cell data made by `cell`, header rows
// by table (`headerSpans`, `headerTexts`), and optional tooltips and news-heat scale.
class TreeDataSource : public G2GridDataSource {
public:
    std::uint32_t numberOfColumnsForGrid(G2Grid&) override { return columns; }
    std::uint32_t numberOfSectionsForGrid(G2Grid&) override { return sections; }
    std::uint32_t numberOfSubRowsForRow(G2Grid&, const IndexPath& row, std::uint32_t section) override;
    // Every column is 90 points wide: three take 270 and fit a 320-point grid, while four take 360
    // and do not.
    double widthForColumn(G2Grid&, std::uint32_t) override { return 90; }
    double heightForRow(G2Grid&, const IndexPath&, std::uint32_t) override { return 34; }
    std::shared_ptr<G2GridCellDataModel> cellDataAtIndexPath(G2Grid&, const G2GridViewIndexPath& p) override;
    // The header rows are counted from `headerSpans` alone; entries in `headerTexts` only rename
    // cells that exist there.
    std::uint32_t numberOfHeaderRowsForGrid(G2Grid&) override { return static_cast<std::uint32_t>(headerSpans.size()); }
    std::uint32_t numberOfColumnsInHeaderRow(G2Grid&, std::uint32_t row) override;
    std::uint32_t numberOfSpannedColumnsForCellIndex(G2Grid&, std::uint32_t cell, std::uint32_t row) override;
    // Returns the first column and the span of the header cell above the given column, which is
    // the reverse of columnForHeaderCellIndex.
    G2GridColumnRange spannedColumnsRangeForColumn(G2Grid&, std::uint32_t column, std::uint32_t row) override;
    // Gives kG2GridNotFound for a cell that spans several columns as well as for one outside the
    // table.
    std::uint32_t columnForHeaderCellIndex(G2Grid&, std::uint32_t cell, std::uint32_t row) override;
    double heightForGridHeaderRow(G2Grid&, std::uint32_t) override { return 34; }
    std::shared_ptr<G2GridCellDataModel> dataForHeaderCellAtCellIndex(G2Grid&, std::uint32_t cell, std::uint32_t row) override;
    double heightForSectionHeaderInSection(G2Grid&, std::uint32_t) override { return sectionHeaderHeight; }
    std::shared_ptr<G2GridCellDataModel> dataForSectionHeaderCellInSection(G2Grid&, std::uint32_t section) override;
    // Left unset, this says that there is no scale of its own; with 5, the key "NEWS_HEAT_5" comes
    // out as level 4 in the grid tests.
    std::optional<std::uint32_t> maximumNewsHeatBars() override { return newsHeatBars; }
    std::shared_ptr<G2GridTooltipView> tooltipViewForText(G2Grid&, const std::string& text) override;

    // Not derived from `headerSpans`, so the two have to be changed together: spans {3, 1} need 4
    // columns.
    std::uint32_t columns = 3;
    std::uint32_t sections = 1;
    double sectionHeaderHeight = 0;
    // Without an entry for the empty path the grid has no rows at all. The same tree serves every
    // section.
    std::map<std::vector<std::size_t>, std::uint32_t> tree;  // row path → sub-rows; {} → top-level rows
    // Called for each cell request, with the section, row and column in the path. It may be left
    // empty, and then plain numbered cells are made.
    std::function<std::shared_ptr<G2GridCellDataModel>(const G2GridViewIndexPath&)> cell;
    std::vector<std::vector<std::uint32_t>> headerSpans;
    // May be shorter than `headerSpans`, in rows or in cells; gaps are filled with generated
    // texts.
    std::vector<std::vector<std::string>> headerTexts;
    std::optional<std::uint32_t> newsHeatBars;
    // Left empty, it makes every request answer null, which is how a test gets a grid without
    // tooltips.
    std::function<std::shared_ptr<G2GridTooltipView>(const std::string&)> tooltip;
    // In the order asked, including requests that were answered with null.
    std::vector<std::string> tooltipTexts;
};

// Cell data of a type with a text (and a number when given).
std::shared_ptr<G2GridCellDataModel> data(int type, std::string text, std::optional<double> number = std::nullopt);

// A phone (or pad) harness with that idiom's theme current.
class GridScope {
public:
    // Open the scope before creating views or grids: locals are destroyed in reverse order, so
    // they are then gone before the harness and theme are.
    explicit GridScope(bool pad = false);
    ~GridScope();
    // The reference is valid only as long as the scope lives.
    testing_support::ScreenHarness& harness() { return *harness_; }

private:
    // Held by pointer so that the destructor can release it at a chosen moment, between clearing
    // the theme and resetting the device version. It also makes the scope impossible to copy, so
    // the teardown runs once.
    std::unique_ptr<testing_support::ScreenHarness> harness_;
};

}  // namespace grid_test
