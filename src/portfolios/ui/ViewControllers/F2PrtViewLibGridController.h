/*
 * Serves as the data source of a KXTableGrid and holds the state from which its answers come. A
 * load brings in a view state and a table model; from then on the grid pulls row and column
 * counts, widths and finished rows through the KXTableGridProtocol overrides, and reports taps
 * through the same interface. Sorting enters separately, by column index and direction, and the
 * choice in force can be read back through sortOptions(). The rotate message has its own show,
 * hide and dismiss calls beside this path. Layout figures are kept as members between calls, so
 * they must describe the same load as the row entries.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/uihelpers/KXTableGrid/KXTableGridProtocol.h"
#include "src/uihelpers/MessageViews/F2RotateMessageViewDelegate.h"

// Forward declarations are enough here because these types appear only as references or behind
// shared and weak pointers. A source file that looks inside one of them must include its header
// itself.
class F2RotateMessageView;
class HeadingCellInfo;
class KXTableGridRow;
class PrtViewState;
class Row;
class TableDataModel;
class ViewLibGridControllerDelegate;
struct RowInfo;

// One portfolio view in the older scrolling table grid: a heading row, one row per displayable
// data row, an "EXCEPTIONS" block at the top level; values coloured, a totals row marked, cells
// whose text changed since the last load flashing, widths fitted to the texts and the grid, rows
// sorted from a header's action sheet, taps turned into drill-downs or links for the host. A new
// grid is made at every load and handed to the host. Main thread.
class F2PrtViewLibGridController : public KXTableGridProtocol,
                                   public F2RotateMessageViewDelegate,
                                   public std::enable_shared_from_this<F2PrtViewLibGridController> {
public:
    static constexpr const char* kExceptionsTitle = "EXCEPTIONS";
    static constexpr const char* kTotalsTitle = "TOTALS";

    // The object has to be owned by a shared_ptr, since it derives from enable_shared_from_this.
    // The constructor is public, but on an instance built without such an owner shared_from_this()
    // throws and weak_from_this() yields an empty pointer.
    static std::shared_ptr<F2PrtViewLibGridController> create(const platform::ui::Rect& frame, std::int32_t appId);
    F2PrtViewLibGridController(const platform::ui::Rect& frame, std::int32_t appId);
    ~F2PrtViewLibGridController() override;

    void loadDataFromViewState(const std::shared_ptr<PrtViewState>& viewState, const std::shared_ptr<TableDataModel>& tableModel);
    void requestSortOnColumnIndex(std::int32_t column, bool ascending);
    void removeSort();
    std::optional<std::string> titleForCurrentAggregation() const;
    void showRotateMessageViewAnimated(bool animated);
    void hideRotateMessageViewAnimated(bool animated);
    void rotateMessageViewDidDismiss(F2RotateMessageView& view) override;
    // The host calls this once a turn is over: the message asking for the turn has done its work.
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation);

    // The row-entry order: below 0 the first goes first.
    static bool rowInfoBefore(const RowInfo& a, const RowInfo& b, const GridSortOptions& options);

    // Held weakly, so a host may own this controller without forming an ownership cycle, and may
    // go away first. Storing the delegate calls nothing on it: a host set after a load is not told
    // here about the grid that already exists.
    void setDelegate(std::weak_ptr<ViewLibGridControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    // Returns a reference to the member, not a copy. Since a load replaces the grid, a caller that
    // needs to keep hold of the present one, for example to remove it later, must copy the
    // shared_ptr.
    const std::shared_ptr<KXTableGrid>& grid() const { return m_grid; }
    const platform::ui::Rect& frame() const { return m_frame; }
    void setFrame(const platform::ui::Rect& frame);
    bool modelLoaded() const { return m_modelLoaded; }
    bool displayExceptions() const { return m_displayExceptions; }
    // Stores the flag and does nothing more; rows already counted and built are left as they are.
    // The same goes for the holdings, totals title and cell colour setters below, so set them
    // before the load that is to show them.
    void setDisplayExceptions(bool display) { m_displayExceptions = display; }
    bool displayHoldings() const { return m_displayHoldings; }
    void setDisplayHoldings(bool display) { m_displayHoldings = display; }
    bool replaceRedundantTitleWithTotals() const { return m_replaceRedundantTitleWithTotals; }
    void setReplaceRedundantTitleWithTotals(bool replace) { m_replaceRedundantTitleWithTotals = replace; }
    // An empty optional takes away a colour set earlier.
    void setCellBackgroundColor(std::optional<platform::ui::Color> colour) { m_cellBackgroundColor = colour; }
    void setCellBorderColor(std::optional<platform::ui::Color> colour) { m_cellBorderColor = colour; }
    const std::shared_ptr<F2RotateMessageView>& rotateMessageView() const { return m_rotateMessageView; }
    const GridSortOptions& sortOptions() const { return m_sortOptions; }
    std::int32_t totalsRowIndex() const { return m_totalsRowIndex; }
    const std::vector<std::int32_t>& columnWidths() const { return m_columnWidths; }
    std::int32_t headingRows() const { return m_headingRows; }
    std::int32_t rows() const { return m_rows; }
    std::size_t exceptionCount() const;

    // KXTableGridProtocol.
    int numberOfRowsForTableGrid(KXTableGrid& grid) override;
    int numberOfColumnsForTableGrid(KXTableGrid& grid) override;
    std::shared_ptr<KXTableGridRow> tableGridRowAtIndex(KXTableGrid& grid, int index) override;
    // The asking grid is ignored, here and for the fixed columns, because both numbers belong to
    // the controller. They are 0 until something sets them.
    int numberOfHeadingRowsForTableGrid(KXTableGrid& grid) override { (void)grid; return m_headingRows; }
    int numberOfFixedColumnsForTableGrid(KXTableGrid& grid) override { (void)grid; return m_fixedColumns; }
    double tableGridWidthForColumn(KXTableGrid& grid, int column) override;
    void tableGridCellSelectedAtIndex(KXTableGrid& grid, int column, int row) override;

private:
    void teardownGrid();
    void createNewGrid();
    // Hands out a reference, so the result follows later changes to the underlying vector. Copy it
    // before any step that sorts or refills the rows.
    const std::vector<std::shared_ptr<Row>>& rowsToShow() const;
    void setInitialColumnWidths();
    double widthForHeadingColumn(std::size_t column, std::size_t row, const platform::ui::Font& font) const;
    void widenColumnsAndMarkChanges(const std::vector<std::shared_ptr<RowInfo>>& oldEntries);
    void optimiseColumnWidths();
    void sortRowEntries();
    void fillHeadingRow(KXTableGridRow& row, std::size_t headingRow);
    void fillDataRow(KXTableGridRow& row, std::size_t dataRow);
    void fillExceptionHeader(KXTableGridRow& row);
    void fillExceptionRow(KXTableGridRow& row, std::size_t exception);
    void showSortSheet(std::size_t gridColumn);
    void setColumnWidth(std::size_t column, std::int32_t width);

    std::weak_ptr<ViewLibGridControllerDelegate> m_delegate;
    std::shared_ptr<KXTableGrid> m_grid;
    platform::ui::Rect m_frame;
    std::int32_t m_appId;
    std::shared_ptr<PrtViewState> m_viewState;
    std::shared_ptr<TableDataModel> m_tableModel;
    std::vector<std::shared_ptr<RowInfo>> m_rowEntries;
    GridSortOptions m_sortOptions;
    std::vector<std::shared_ptr<Row>> m_sortedRows;
    // Starts at -1, which is no valid row; check for a negative value before using it as an index.
    std::int32_t m_totalsRowIndex = -1;
    std::int32_t m_fixedColumns = 0, m_allColumns = 0, m_displayableColumns = 0, m_headingDepth = 0, m_headingRows = 0, m_rows = 0;
    std::vector<std::int32_t> m_displayableColumnIndices;
    std::vector<std::vector<std::shared_ptr<HeadingCellInfo>>> m_headingRowInformation;
    std::vector<std::int32_t> m_columnWidths;
    bool m_tableSimilar = false;
    bool m_modelLoaded = false;
    bool m_displayExceptions = true;
    bool m_displayHoldings = false;
    bool m_replaceRedundantTitleWithTotals = false;
    std::optional<platform::ui::Color> m_cellBackgroundColor, m_cellBorderColor;
    platform::ui::Font m_dataFont, m_headingFont, m_securityFont;
    std::shared_ptr<F2RotateMessageView> m_rotateMessageView;
};
