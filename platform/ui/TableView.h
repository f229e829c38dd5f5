#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

class TableIndexView;

class TableViewDataSource;
class TableViewDelegate;
class UpdateBatch;

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewRowAnimation { Fade = 0, Right = 1, Left = 2, Top = 3, Bottom = 4, None = 5, Middle = 6, Automatic = 100 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1, SingleLineEtched = 2 };

// A scrolling list of sections of rows, from a data source (weak) and a delegate (weak, also the
// scroll view's delegate).
//
// Geometry: the table header view, then per section its header, its rows and its footer, then
// the table footer view. Row heights come from the delegate or `rowHeight` (44); a section has a
// header when the delegate gives a height, a view or the data source a title (grouped tables
// always leave `sectionHeaderHeight`); footers likewise. Plain tables keep the header of the
// topmost section pinned at the top while its rows pass under it.
//
// Cells: only the rows that meet the visible rectangle have cells. At every layout pass (after a
// scroll, reloadData, a batch update) cells that left are taken off and kept for reuse by their
// reuse identifier, and cells are asked of the data source for rows that came into view; the data
// source takes kept ones with `dequeueReusableCell`. `visibleCells` and the other visible-row
// queries bring the cells up to date first.
//
// Updates: insert/delete/move/reload of rows and sections between beginUpdates and endUpdates
// (alone, each is its own batch) are checked at the end against the data source's new counts as
// the platform does, and a mismatch throws std::logic_error with the platform's explanation;
// selection and visible cells follow their rows.
//
// Selection: a tap on a row (touches that reach the table through the responder chain) asks
// shouldHighlight, highlights the cell while the finger is down, then asks willSelect (and
// willDeselect for a row that is deselected) and tells didSelect / didDeselect. Programmatic
// selectRow / deselectRow tell the delegate nothing.
//
// Editing: setEditing shows each row's editing control (delete or insert, by editingStyleForRow)
// and, for rows the data source can move, a reorder control; tapping a delete control shows the
// row's delete confirmation button, tapping that (or an insert control) calls the data source's
// commitEditingStyle. `moveRowByUser` stands for a drag of a reorder control.
//
// Foreign views: a view a cell inserts into the table (for example just below itself, to be
// uncovered when the cell slides) stays where it was put; rows are placed by bounds and centre,
// so a cell's transform (a sideways slide) survives the layout passes. Main thread only.
class TableView : public ScrollView {
public:
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kAutomaticDimension = -1;

    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;
    using HeaderFooterFactory = std::function<std::shared_ptr<View>(const std::string& reuseIdentifier)>;

    static std::shared_ptr<TableView> create(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }

    // "dataSource" and "delegate" are observable by key (the value is the object's identity, 0 for
    // none): controllers sharing one table learn when another one takes it.
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    virtual void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }
    virtual void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // Geometry settings.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height) { estimatedRowHeight_ = height; }
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    virtual void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    virtual void setTableFooterView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets insets);
    std::optional<Color> sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(std::optional<Color> c) { sectionIndexColor_ = c; }
    std::optional<Color> sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(std::optional<Color> c) { sectionIndexBackgroundColor_ = c; }
    std::size_t sectionIndexMinimumDisplayRowCount() const { return sectionIndexMinimumDisplayRowCount_; }
    void setSectionIndexMinimumDisplayRowCount(std::size_t n) { sectionIndexMinimumDisplayRowCount_ = n; }

    // Reuse.
    void registerCellClass(const std::string& reuseIdentifier, CellFactory factory);
    void registerHeaderFooterViewClass(const std::string& reuseIdentifier, HeaderFooterFactory factory);
    // A kept cell of that identifier (prepared for reuse), else a new one from a registered
    // factory, else null.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier);
    // The same, but the identifier must be registered (std::logic_error otherwise).
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath);
    std::shared_ptr<View> dequeueReusableHeaderFooterView(const std::string& reuseIdentifier);
    // How many cells of that identifier are kept for reuse now.
    std::size_t reusableCellCount(const std::string& reuseIdentifier) const;

    // Data.
    // Asks the data source again for everything; selection is cleared.
    void reloadData();
    std::size_t numberOfSections();
    std::size_t numberOfRows(std::size_t section);
    const std::vector<std::string>& sectionIndexTitles();
    // What a tap on the section index does: scrolls to the section of that title. The index
    // (TableIndexView) shows down the right edge when there are titles and at least
    // sectionIndexMinimumDisplayRowCount rows, in sectionIndexColor (else the tint colour) over
    // sectionIndexBackgroundColor (else nothing).
    void scrollToSectionIndex(std::size_t index);
    const std::shared_ptr<TableIndexView>& sectionIndexView() const { return indexView_; }

    // Batch updates.
    void beginUpdates();
    void endUpdates();
    void insertSections(const std::vector<std::size_t>& sections, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void deleteSections(const std::vector<std::size_t>& sections, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    virtual void reloadSections(const std::vector<std::size_t>& sections, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void moveSection(std::size_t from, std::size_t to);
    void insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation = TableViewRowAnimation::Automatic);
    void moveRow(const IndexPath& from, const IndexPath& to);

    // Geometry queries (content coordinates).
    Rect rectForSection(std::size_t section);
    Rect rectForHeaderInSection(std::size_t section);
    Rect rectForFooterInSection(std::size_t section);
    Rect rectForRow(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);

    // Visible rows.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::shared_ptr<View> headerViewForSection(std::size_t section);
    std::shared_ptr<View> footerViewForSection(std::size_t section);
    void scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);
    void scrollToNearestSelectedRow(TableViewScrollPosition position, bool animated);

    // Selection.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool a) { allowsMultipleSelection_ = a; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool a) { allowsSelectionDuringEditing_ = a; }
    bool allowsMultipleSelectionDuringEditing() const { return allowsMultipleSelectionDuringEditing_; }
    void setAllowsMultipleSelectionDuringEditing(bool a) { allowsMultipleSelectionDuringEditing_ = a; }
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    // Null deselects every row. Without multiple selection the other rows are deselected.
    virtual void selectRow(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position);
    virtual void deselectRow(const IndexPath& indexPath, bool animated);
    // A user's tap on a row, as the touches deliver it (the harness may call it directly).
    void tapRow(const IndexPath& indexPath);
    // The row a finger rests on now: a touch that began on it and has not ended. A reload or an
    // update drops it, and with it the tap that touch would have made.
    const std::optional<IndexPath>& touchedRow() const { return touchedRow_; }
    // The row whose tap is being handled now, from willSelect (or willDeselect) through
    // didSelect (or didDeselect); none outside a tap. When a tap selects a row of a
    // single-selection table, the platform also asks willDeselect for the rows it takes the
    // selection from: this tells those rows from the touched one.
    const std::optional<IndexPath>& tappedRow() const { return tappedRow_; }

    // Editing.
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    // A user's drag of the reorder control of `from` to `to`: the delegate may retarget it, the
    // data source's moveRow is told, and the row moves.
    void moveRowByUser(const IndexPath& from, const IndexPath& to);
    // Shows the delete confirmation button of a row (what a swipe or a tap on its delete control
    // does); only one row shows it at a time.
    void showDeleteConfirmation(const IndexPath& indexPath);
    void hideDeleteConfirmation();

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;
    void describeProperties(std::vector<std::string>& items) const override;

protected:
    // Whether the hairline under a row is drawn: whenever the table has separators, unless a
    // subclass leaves some out (the last row of a list, say). Asked for every visible row at each
    // layout, so a row that stops being the last one gets its line back.
    virtual bool showsSeparatorBelowRow(const IndexPath& indexPath);

private:
    friend class TableViewCell;
    struct SectionGeometry {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops;  // relative to the section's first row
        std::vector<double> rowHeights;
        double rowsHeight = 0;
        std::optional<std::string> headerTitle;
        std::optional<std::string> footerTitle;
        double rowsTop() const { return top + headerHeight; }
        double height() const { return headerHeight + rowsHeight + footerHeight; }
    };
    struct SupplementaryEntry {
        std::shared_ptr<View> view;
        bool fromDelegate = false;
    };

    void ensureLoaded();
    std::vector<std::size_t> askCounts();
    void rebuildGeometry();
    void layoutTableViews();
    void layoutSectionIndex();
    void updateVisibleCells();
    void updateSupplementaryViews(const Rect& visible);
    std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
    static void placeCell(TableViewCell& cell, const Rect& frame);
    void configureCell(TableViewCell& cell, const IndexPath& indexPath);
    void enqueueCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& indexPath, bool tellDelegate);
    SupplementaryEntry makeHeaderOrFooter(std::size_t section, bool header);
    UpdateBatch& currentBatch();
    void recordUpdate(const std::function<void(UpdateBatch&)>& record);
    void applyBatch(const UpdateBatch& batch);
    TableViewCellEditingStyle editingStyleFor(const IndexPath& indexPath);
    bool rowExists(const IndexPath& indexPath) const;
    std::optional<IndexPath> rowAtTouch(const TouchSet& touches);
    void setCellSelected(const IndexPath& indexPath, bool selected, bool animated);
    bool multipleSelectionNow() const;
    void accessoryButtonTapped(TableViewCell& cell);
    void editingControlTapped(TableViewCell& cell);
    void deleteConfirmed(TableViewCell& cell);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = kDefaultRowHeight;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    double estimatedRowHeight_ = 0;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::white(0.78);
    EdgeInsets separatorInset_{0, TableViewCell::kMargin, 0, 0};
    std::optional<Color> sectionIndexColor_;
    std::optional<Color> sectionIndexBackgroundColor_;
    std::size_t sectionIndexMinimumDisplayRowCount_ = 0;
    std::shared_ptr<TableIndexView> indexView_;

    bool loaded_ = false;
    std::vector<SectionGeometry> sections_;
    std::optional<std::vector<std::size_t>> rebuildCounts_;
    std::vector<std::string> sectionIndexTitles_;
    double contentHeight_ = 0;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusableCells_;
    std::unordered_map<std::string, CellFactory> cellFactories_;
    std::unordered_map<std::string, HeaderFooterFactory> headerFooterFactories_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<View>>> reusableHeaderFooters_;
    std::map<std::size_t, SupplementaryEntry> visibleHeaders_;
    std::map<std::size_t, SupplementaryEntry> visibleFooters_;
    bool updatingCells_ = false;

    std::set<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool allowsMultipleSelectionDuringEditing_ = false;
    std::optional<IndexPath> touchedRow_;
    std::optional<IndexPath> tappedRow_;
    std::shared_ptr<Touch> rowTouch_;

    bool editing_ = false;
    std::optional<IndexPath> deleteConfirmationRow_;

    int updateDepth_ = 0;
    std::unique_ptr<UpdateBatch> batch_;
};

}  // namespace platform::ui
