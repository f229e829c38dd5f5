/*
 * Turns a PrtViewState and its table model into the content of a KXTableGrid, and turns taps on it
 * into sorting, drilling or link handling. loadDataFromViewState is the centre: it replaces the
 * grid, picks the displayable columns, builds and sorts the row entries, settles the widths and
 * then reloads. The grid calls back for counts, widths and rows, which come from the state that
 * load left behind. Sorting stores its options and runs the same load again. Widths and sort
 * columns use model column indices, while the grid counts displayed columns;
 * m_displayableColumnIndices maps between them.
 */
#include "src/portfolios/ui/ViewControllers/F2PrtViewLibGridController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/app/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/foundation/Utility/BoundedMergeSort.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnComponent.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/markets/Monitors/HeadingCellInfo.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Model/F2PRTDataSource.h"
#include "src/portfolios/ui/ViewControllers/RowInfoComparator.h"
#include "src/portfolios/ui/ViewControllers/ViewLibGridControllerDelegate.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/KXTableGrid/KXTableGrid.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"
#include "src/uihelpers/KXTableGrid/KXTableGridRow.h"
#include "src/uihelpers/MessageViews/F2RotateMessageView.h"

namespace ui = platform::ui;

namespace {

// Has to match setCellPadding(5) in createNewGrid, since the measured widths add it to the bare
// text width.
constexpr double kGridCellPadding = 10;  // the 5-point cell padding on both sides

// The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
// which is undefined behaviour. Conversion goes byte by byte, so the length of the text stays the
// same.
std::string gridUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string gridLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

double textWidth(const std::string& text, const ui::Font& font) { return text.empty() ? 0 : ui::measureText(text, font).width; }

// Orders by raw bytes and then by length, so "12" comes before "123" but "9" comes after "10".
// widenColumnsAndMarkChanges stores the result as the cell's update mark, where any non-zero value
// makes the cell flash.
int compareBytes(const std::string& a, const std::string& b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    const int bytes = shorter == 0 ? 0 : std::memcmp(a.data(), b.data(), shorter);
    if (bytes != 0) return bytes;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Creates a theme when KXTheme::theme() yields null; the fill methods use the result without a
// check of their own.
std::shared_ptr<KXTheme> gridTheme() {
    auto theme = KXTheme::theme();
    return theme ? theme : KXTheme::create();
}

// Gives 0 on a pad and 1 on every other device; the three fonts picked in the constructor depend
// on it.
F2GridMode gridModeForDevice() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? 0 : 1; }

}  // namespace

std::shared_ptr<F2PrtViewLibGridController> F2PrtViewLibGridController::create(const ui::Rect& frame, std::int32_t appId) {
    return std::make_shared<F2PrtViewLibGridController>(frame, appId);
}

// The view state is created here so that methods can read m_viewState before the first load;
// loadDataFromViewState keeps it set by replacing a null argument. No grid exists until that first
// load.
F2PrtViewLibGridController::F2PrtViewLibGridController(const ui::Rect& frame, std::int32_t appId)
    : m_frame(frame),
      m_appId(appId),
      m_viewState(PrtViewState::create()),
      m_dataFont(F2GridUI::fontGeneralCellForMode(gridModeForDevice())),
      m_headingFont(F2GridUI::fontFirstColumnCellForMode(gridModeForDevice())),
      m_securityFont(F2GridUI::fontHeaderForMode(gridModeForDevice())) {}

// The view hierarchy may hold the grid longer than this object lives, so the link back is cut
// here.
F2PrtViewLibGridController::~F2PrtViewLibGridController() {
    if (m_grid) m_grid->setDelegate({});
}

// The frame is stored even without a grid, because createNewGrid builds each new grid from
// m_frame.
void F2PrtViewLibGridController::setFrame(const ui::Rect& frame) {
    m_frame = frame;
    if (m_grid) m_grid->setFrame(frame);
}

// The delegate is asked to hide the grid while m_grid still holds it; after the reset there would
// be nothing to pass.
void F2PrtViewLibGridController::teardownGrid() {
    if (!m_grid) return;
    if (auto delegate = m_delegate.lock()) delegate->hideGridView(m_grid);
    m_grid->setDelegate({});
    m_grid.reset();
}

// Needs the controller to be owned by a shared_ptr, as create() arranges: otherwise
// weak_from_this() is empty and the grid has nobody to ask for its data. This also rules out a
// call from the constructor.
void F2PrtViewLibGridController::createNewGrid() {
    m_grid = KXTableGrid::create(m_frame);
    m_grid->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_grid->setCellHeight(34);
    m_grid->setHeadingCellHeight(29);
    m_grid->setLeftGutter(0);
    m_grid->setCellPadding(5);
    m_grid->setDelegate(weak_from_this());
    m_grid->setBackgroundColor(m_cellBackgroundColor.value_or(UIColorF2Theme::F2gray4()));
    // The delegate places the grid in a view, so this has to come before the superview lookup
    // below.
    if (auto delegate = m_delegate.lock()) delegate->showGridView(m_grid);
    if (m_rotateMessageView) {
        m_rotateMessageView->setFrame(m_frame);
        // A newly placed grid can land above a message that is still showing, so the message is
        // raised again.
        if (auto parent = m_grid->superview()) parent->bringSubviewToFront(m_rotateMessageView.get());
    }
}

// A non-empty m_sortedRows overrides the view state's order. The result refers to one of three
// vectors, so it must not be used after that vector is cleared or the view state is released.
const std::vector<std::shared_ptr<Row>>& F2PrtViewLibGridController::rowsToShow() const {
    if (!m_sortedRows.empty()) return m_sortedRows;
    return m_displayHoldings ? m_viewState->holdings_ : m_viewState->displayableRows_;
}

// Reads the first cell of the first row shown. Holdings, a hidden first column, no rows or an
// empty cell give nothing, so a returned title is never empty.
std::optional<std::string> F2PrtViewLibGridController::titleForCurrentAggregation() const {
    if (m_displayHoldings || !m_viewState->isDisplayableColumnIndex(0)) return std::nullopt;
    const auto& rows = rowsToShow();
    if (rows.empty() || !rows.front() || rows.front()->dataCellCount() == 0) return std::nullopt;
    const std::string title = rows.front()->dataCellAt(0)->displayString();
    if (title.empty()) return std::nullopt;
    return title;
}

// Zero means there is no exception block: the display flag is off, the view is not at the top
// level, or the list is empty. Row counts, row filling and widths all ask here, so they agree on
// whether the block exists.
std::size_t F2PrtViewLibGridController::exceptionCount() const {
    return m_displayExceptions && m_viewState->isTopLevel() ? m_viewState->exceptions_.size() : 0;
}

// column is a model column index. Widths only grow here: 80 followed by 60 stays 80.
// setInitialColumnWidths sets them back to 0 at each load, which lets a column shrink again. An
// index past the end extends the vector with zeros.
void F2PrtViewLibGridController::setColumnWidth(std::size_t column, std::int32_t width) {
    if (column >= m_columnWidths.size()) m_columnWidths.resize(column + 1, 0);
    m_columnWidths[column] = std::max(m_columnWidths[column], width);
}

void F2PrtViewLibGridController::loadDataFromViewState(const std::shared_ptr<PrtViewState>& viewState,
                                                      const std::shared_ptr<TableDataModel>& tableModel) {
    m_viewState = viewState ? viewState : PrtViewState::create();
    m_tableModel = tableModel;
    // Taken before the teardown and the clearing below: the old entries are needed to mark changed
    // cells, the offset and the total width to decide whether the scroll position can be kept.
    const auto oldEntries = m_rowEntries;
    const ui::Point offset = m_grid ? m_grid->contentOffset() : ui::Point{};
    double oldTotal = 0;
    for (const auto width : m_columnWidths) oldTotal += width;
    const bool hidden = m_grid && m_grid->isHidden();
    teardownGrid();
    createNewGrid();
    // Each load makes a new grid, so the hidden state has to be carried over by hand or a hidden
    // grid would reappear.
    m_grid->setHidden(hidden);

    m_rowEntries.clear();
    m_headingRowInformation.clear();
    // The rows of the previous load go: a new view state is shown with its own rows, sorted again
    // below while a sort is active.
    m_sortedRows.clear();

    m_displayableColumnIndices.clear();
    std::vector<std::shared_ptr<ColumnComponent>> components;
    const auto& model = m_tableModel ? m_tableModel->columnModel() : nullptr;
    if (model) {
        const auto& content = model->columnModelContent();
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (!content[i]) continue;
            const bool shown = m_displayHoldings ? F2PRTDataSource::isDisplayableHoldingsColumnName(gridLower(content[i]->name()))
                                                 : m_viewState->isDisplayableColumnIndex(i);
            if (!shown) continue;
            // i counts null and hidden components too, so the stored value is the position in the
            // model. With columns 0, 2 and 5 shown the list is {0, 2, 5}, and grid column 1 means
            // model column 2.
            m_displayableColumnIndices.push_back(static_cast<std::int32_t>(i));
            components.push_back(content[i]);
        }
    }
    m_fixedColumns = model ? model->freezeColumn() : 0;
    m_allColumns = m_tableModel ? m_tableModel->numCols() : 0;
    m_headingDepth = model ? model->getDepth() : 0;

    std::vector<std::shared_ptr<HeadingCellInfo>> heading;
    for (const auto& component : components) {
        auto info = std::make_shared<HeadingCellInfo>();
        info->setTitle(gridUpper(component->name()));
        info->setSpanColumns(1);
        heading.push_back(info);
    }
    m_headingRowInformation.push_back(std::move(heading));
    m_displayableColumns = static_cast<std::int32_t>(m_headingRowInformation.front().size());
    m_headingRows = 1;

    setInitialColumnWidths();
    // m_sortedRows is empty at this point, so this refers to the view state's own vector and stays
    // valid while sortRowEntries refills m_sortedRows.
    const auto& rows = rowsToShow();
    // Without a displayable column 1 no rows are shown, whatever the view state holds; further
    // down, zero rows drop the heading as well.
    m_rows = m_viewState->isDisplayableColumnIndex(1) ? static_cast<std::int32_t>(rows.size()) : 0;
    const std::size_t tableSize = m_tableModel ? m_tableModel->rows().size() + m_tableModel->rowGroups().size() : 0;
    // A first guess from counts alone: the old entries against the model's rows plus groups.
    // widenColumnsAndMarkChanges withdraws it when an old row turns out to be missing.
    m_tableSimilar = tableSize == oldEntries.size();
    m_totalsRowIndex = -1;
    if (m_rows > 0 && rows.front() && rows.front()->dataCellCount() > 0) {
        const std::string first = gridLower(rows.front()->dataCellAt(0)->displayString());
        const auto aggregation = titleForCurrentAggregation();
        // Outside holdings, titleForCurrentAggregation reads this same cell, so with column 0
        // displayable any non-empty text there makes row 0 the totals row. For holdings the cell
        // has to read "totals", in upper or lower case.
        if (first == "totals" || (aggregation && first == gridLower(*aggregation))) m_totalsRowIndex = 0;
    }
    for (std::int32_t i = 0; i < m_rows; ++i) {
        auto entry = std::make_shared<RowInfo>(rows[static_cast<std::size_t>(i)]);
        // Records the place in the view state's list before sorting moves the entry. Drilling and
        // the selectable check use this index, not the grid row, so a tap on the first data row
        // may report index 4.
        entry->index = i;
        m_rowEntries.push_back(entry);
    }
    // Sorting comes before the widths because the change marks pair old and new rows by position,
    // and the old entries were left in sorted order.
    sortRowEntries();
    widenColumnsAndMarkChanges(oldEntries);
    if (m_rows == 0) m_headingRows = 0;
    optimiseColumnWidths();
    m_grid->reloadView(m_tableSimilar);
    if (auto delegate = m_delegate.lock()) delegate->viewLibContentDidChange();
    m_modelLoaded = true;
    double newTotal = 0;
    for (const auto width : m_columnWidths) newTotal += width;
    // The old scroll position is reused only when the total width is unchanged, since with other
    // column widths it would point at different content.
    if (std::trunc(newTotal) == std::trunc(oldTotal)) m_grid->setContentOffset(offset, false);
}

// Starts each column at 0 and widens it to its heading. A title measuring 40 gets 50 from
// widthForHeadingColumn and 60 here; as the sorted column it gets 70, which leaves room for the
// sort image.
void F2PrtViewLibGridController::setInitialColumnWidths() {
    m_columnWidths.assign(static_cast<std::size_t>(std::max(m_allColumns, 0)), 0);
    for (std::size_t i = 0; i < m_headingRowInformation.size(); ++i) {
        for (std::size_t j = 0; j < m_headingRowInformation[i].size() && j < m_displayableColumnIndices.size(); ++j) {
            const double w = widthForHeadingColumn(j, i, m_headingFont);
            if (w > 0) setColumnWidth(static_cast<std::size_t>(m_displayableColumnIndices[j]), static_cast<std::int32_t>(w + 10));
        }
    }
    // Exception texts appear in the grid's first cell, so they count towards the width of column
    // 0; with no columns at all there is nothing to widen.
    if (exceptionCount() > 0 && !m_columnWidths.empty()) {
        setColumnWidth(0, static_cast<std::int32_t>(textWidth(kExceptionsTitle, m_headingFont) + 10));
        for (const auto& exception : m_viewState->exceptions_)
            setColumnWidth(0, static_cast<std::int32_t>(textWidth(gridUpper(exception), m_securityFont) + 10));
    }
}

// Returns -1 for a cell that does not exist or that spans several columns, as such a title does
// not give the width of one column. The caller ignores results that are not above 0.
double F2PrtViewLibGridController::widthForHeadingColumn(std::size_t column, std::size_t row, const ui::Font& font) const {
    if (row >= m_headingRowInformation.size() || column >= m_headingRowInformation[row].size()) return -1;
    const auto& info = m_headingRowInformation[row][column];
    if (info->spanColumns() > 1) return -1;
    double w = textWidth(info->title(), font);
    // The sort image appears in the last heading row only. sortColumn is a model index, so the
    // grid column is mapped before the comparison.
    if (row + 1 == m_headingRowInformation.size() && m_sortOptions.sortOption != 0 && column < m_displayableColumnIndices.size() &&
        m_displayableColumnIndices[column] == m_sortOptions.sortColumn)
        w += 10;
    return w + kGridCellPadding;
}

// Does two jobs in one pass over the sorted entries: it widens columns to fit their text, and
// marks cells whose text differs from that of the old row at the same position. The first missing
// old row ends the comparison for the rows after it and makes m_tableSimilar false, while the
// widths go on being measured.
void F2PrtViewLibGridController::widenColumnsAndMarkChanges(const std::vector<std::shared_ptr<RowInfo>>& oldEntries) {
    const double firstCap = gridTheme()->maxViewLibColumn0Width();
    bool similar = m_tableSimilar;
    for (std::size_t j = 0; j < m_rowEntries.size(); ++j) {
        const auto& row = m_rowEntries[j]->row;
        if (!row) continue;
        const std::shared_ptr<Row> old = similar && j < oldEntries.size() && oldEntries[j] && oldEntries[j]->kind == 0 ? oldEntries[j]->row : nullptr;
        if (similar && !old) similar = false;
        const auto& cells = row->dataCells();
        for (std::size_t n = 0; n < cells.size(); ++n) {
            if (!cells[n]) continue;
            const ui::Font& font = j == 0 ? m_headingFont : (n == 0 ? m_securityFont : m_dataFont);
            double w = textWidth(cells[n]->displayString(), font);
            // The cap applies to the text before the padding: with a cap of 150, a text of 200
            // asks for 160. Longer text can wrap, as fillDataRow allows two lines in the first
            // column.
            if (n == 0) w = std::min(w, firstCap);
            // n is a model column, so hidden columns get a width as well; optimiseColumnWidths
            // sums just the displayed ones.
            setColumnWidth(n, static_cast<std::int32_t>(w + kGridCellPadding));
            // Column 0 is left out, so a changed text there gets no mark.
            if (similar && n > 0) {
                // A cell the old row lacks is new: no flash for it.
                const bool present = static_cast<int>(n) < old->dataCellCount();
                cells[n]->setUpdated(present ? compareBytes(cells[n]->displayString(), old->dataCellAt(static_cast<int>(n))->displayString()) : 0);
            }
        }
    }
    m_tableSimilar = similar;
}

// Spreads spare width evenly over the displayed columns. With 320 available and columns of 100 and
// 120, extra is floor(100 / 2 + 0.5) = 50, which gives 150 and 170. Columns that already fill or
// exceed the grid stay as they are.
void F2PrtViewLibGridController::optimiseColumnWidths() {
    if (m_columnWidths.empty() || m_displayableColumnIndices.empty() || !m_grid) return;
    double sum = 0;
    std::size_t count = 0;
    for (const auto index : m_displayableColumnIndices) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_columnWidths.size()) continue;
        sum += m_columnWidths[static_cast<std::size_t>(index)];
        ++count;
    }
    const double width = m_grid->bounds().size.width;
    if (count == 0 || sum >= width) return;
    // Adding 0.5 before floor rounds to the nearest whole number, so the total can differ slightly
    // from the grid's width: three columns sharing 100 get 33 each and leave 1 over.
    const auto extra = static_cast<std::int32_t>(std::floor((width - sum) / static_cast<double>(count) + 0.5));
    for (const auto index : m_displayableColumnIndices)
        if (index >= 0 && static_cast<std::size_t>(index) < m_columnWidths.size()) m_columnWidths[static_cast<std::size_t>(index)] += extra;
}

bool F2PrtViewLibGridController::rowInfoBefore(const RowInfo& a, const RowInfo& b, const GridSortOptions& options) {
    return RowInfoComparator(options)(a, b);
}

// m_totalsRowIndex must be set before this runs, as it decides whether row 0 takes part. With
// entries T, c, a, b and T as the totals row, an ascending sort gives T, a, b, c.
void F2PrtViewLibGridController::sortRowEntries() {
    if (m_sortOptions.sortOption == 0) return;
    const GridSortOptions options = m_sortOptions;
    // Each run between group entries sorts by itself; the totals row stays first.
    std::size_t start = m_totalsRowIndex == 0 ? 1 : 0;
    while (start < m_rowEntries.size()) {
        std::size_t end = start;
        while (end < m_rowEntries.size() && m_rowEntries[end]->kind != 1) ++end;
        std::vector<std::shared_ptr<RowInfo>> run(m_rowEntries.begin() + static_cast<std::ptrdiff_t>(start),
                                                 m_rowEntries.begin() + static_cast<std::ptrdiff_t>(end));
        const RowInfoComparator before(options);
        boundedMergeSort(run, [&before](const auto& a, const auto& b) { return before(*a, *b); });
        std::copy(run.begin(), run.end(), m_rowEntries.begin() + static_cast<std::ptrdiff_t>(start));
        // end is either a group entry or the end of the list; stepping past it leaves the group
        // entry where it was.
        start = end + 1;
    }
    // From here on rowsToShow() returns the sorted order, unless the list stays empty. Entries
    // whose kind is not 0 are left out.
    m_sortedRows.clear();
    for (const auto& entry : m_rowEntries)
        if (entry->kind == 0) m_sortedRows.push_back(entry->row);
}

// column is a model index. Clearing the entries first leaves the load no old rows, so moved rows
// are not compared with those that stood in their places. The load receives the members
// themselves, which works because it merely assigns each to itself.
void F2PrtViewLibGridController::requestSortOnColumnIndex(std::int32_t column, bool ascending) {
    m_rowEntries.clear();
    m_sortedRows.clear();
    m_sortOptions = GridSortOptions{column, 1, ascending ? 0 : 1};
    loadDataFromViewState(m_viewState, m_tableModel);
}

// sortOption alone switches sorting off. sortColumn and sortType keep their old values, which is
// why the heading code tests sortOption before it looks at them.
void F2PrtViewLibGridController::removeSort() {
    m_rowEntries.clear();
    m_sortedRows.clear();
    m_sortOptions.sortOption = 0;
    loadDataFromViewState(m_viewState, m_tableModel);
}

// --- The grid's data.

int F2PrtViewLibGridController::numberOfColumnsForTableGrid(KXTableGrid&) { return m_displayableColumns; }

// The exception block adds a header of its own: 1 heading row, 5 data rows and 2 exceptions make 1
// + 5 + 3 = 9 rows.
int F2PrtViewLibGridController::numberOfRowsForTableGrid(KXTableGrid&) {
    const std::size_t exceptions = exceptionCount();
    return m_rows + m_headingRows + (exceptions > 0 ? static_cast<int>(exceptions) + 1 : 0);
}

// Goes from grid column to model column to width; a column missing from either table gets 100.
double F2PrtViewLibGridController::tableGridWidthForColumn(KXTableGrid&, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= m_displayableColumnIndices.size()) return 100;
    const auto index = static_cast<std::size_t>(m_displayableColumnIndices[static_cast<std::size_t>(column)]);
    return index < m_columnWidths.size() ? m_columnWidths[index] : 100;
}

// With 1 heading row, 5 data rows and 2 exceptions, index 6 is the exception header and index 8
// gives exception 8 - 6 - 1 = 1. The exception tests come first because the data branch would
// otherwise take those indices too.
std::shared_ptr<KXTableGridRow> F2PrtViewLibGridController::tableGridRowAtIndex(KXTableGrid& grid, int index) {
    auto row = grid.dequeueReusableRow();
    if (!row) row = grid.createNewRow();
    if (!row || index < 0) return row;
    const int exceptionHeader = m_rows + m_headingRows;
    if (exceptionCount() > 0 && index > exceptionHeader) fillExceptionRow(*row, static_cast<std::size_t>(index - exceptionHeader - 1));
    else if (exceptionCount() > 0 && index == exceptionHeader) fillExceptionHeader(*row);
    else if (m_rows > 0 && index < m_headingRows) fillHeadingRow(*row, static_cast<std::size_t>(index));
    else if (m_rows > 0) fillDataRow(*row, static_cast<std::size_t>(index - m_headingRows));
    return row;
}

void F2PrtViewLibGridController::fillHeadingRow(KXTableGridRow& row, std::size_t headingRow) {
    const auto theme = gridTheme();
    if (headingRow >= m_headingRowInformation.size()) return;
    const bool last = headingRow + 1 == m_headingRowInformation.size();
    const auto& infos = m_headingRowInformation[headingRow];
    for (std::size_t k = 0; k < infos.size(); ++k) {
        auto cell = row.cellAtColumn(static_cast<int>(k));
        if (!cell) continue;
        cell->setBackgroundColor(theme->bgColorForCellStyleHeader());
        if (m_cellBorderColor) cell->setBorderColor(m_cellBorderColor);
        // With a depth of 1 the single heading row reacts to touch, in step with
        // tableGridCellSelectedAtIndex, which opens the sort sheet for that depth only.
        cell->setHighlightOnSelect(static_cast<std::int32_t>(headingRow) == m_headingDepth - 1);
        cell->setHighlightRowOnSelect(false);
        cell->label()->setTextColor(theme->colorForCellStyleHeaderForColumn());
        // Cells are reused, so a sort image left from an earlier use is cleared before the sorted
        // column gets its own.
        cell->imageView()->setImage(nullptr);
        if (last && m_sortOptions.sortOption != 0 && k < m_displayableColumnIndices.size() &&
            m_displayableColumnIndices[k] == m_sortOptions.sortColumn) {
            cell->label()->setTextColor(theme->colorForCellStyleHeaderForSortColumn());
            const bool descending = m_sortOptions.sortType == 1 || m_sortOptions.sortType == 3;
            cell->imageView()->setImage(descending ? theme->imageForSortDescending() : theme->imageForSortAscending());
        }
        if (last) cell->setBackgroundImage(theme->imageForHeaderBackground());
        cell->label()->setFont(m_headingFont);
        cell->setSpanColumns(infos[k]->spanColumns());
        cell->label()->setTextAlignment(k > 0 ? ui::TextAlignment::Right : ui::TextAlignment::Left);
        cell->label()->setText(gridUpper(infos[k]->title()));
    }
}

void F2PrtViewLibGridController::fillDataRow(KXTableGridRow& row, std::size_t dataRow) {
    if (dataRow >= m_rowEntries.size()) return;
    const auto theme = gridTheme();
    const auto& data = m_rowEntries[dataRow]->row;
    if (!data) return;
    const bool totals = m_replaceRedundantTitleWithTotals && static_cast<std::int32_t>(dataRow) == m_totalsRowIndex;
    for (std::size_t k = 0; k < m_displayableColumnIndices.size(); ++k) {
        const auto index = m_displayableColumnIndices[k];
        auto cell = row.cellAtColumn(static_cast<int>(k));
        if (!cell || index < 0 || index >= data->dataCellCount()) continue;
        const auto& value = data->dataCellAt(index);
        cell->setBackgroundColor(m_cellBackgroundColor.value_or(theme->bgColorForCellStyleDefault()));
        if (m_cellBorderColor) cell->setBorderColor(m_cellBorderColor);
        cell->setSpanColumns(1);
        cell->imageView()->setImage(nullptr);
        auto& label = *cell->label();
        std::string text = value->displayString();
        ui::Color colour = theme->colorForCellStyleDefault();
        if (k > 0) {
            label.setTextAlignment(ui::TextAlignment::Right);
            label.setNumberOfLines(1);
        } else {
            label.setTextAlignment(ui::TextAlignment::Left);
            colour = theme->colorForCellStyleSecurity();
            label.setLineBreakMode(ui::LineBreakMode::WordWrap);
            label.setNumberOfLines(2);
            text = gridUpper(text);
        }
        const double number = value->numericValue();
        // REAL and PRICE go by the first character of the text: "-1.5" is red, and everything
        // else, zero and empty text included, is green. CHANGE goes by the number and keeps the
        // colour chosen above when it is 0.
        switch (value->type()) {
        case Column::REAL:
        case Column::PRICE:
            colour = !value->displayString().empty() && value->displayString()[0] == '-' ? theme->colorRedForViewLib() : theme->colorGreenForViewLib();
            break;
        case Column::SECURITY: colour = theme->colorForCellStyleSecurity(); break;
        case Column::CHANGE:
            if (number < 0) colour = theme->colorRedForViewLib();
            else if (number > 0) colour = theme->colorGreenForViewLib();
            break;
        // The sign is turned round for these columns: -2 shows green and 3 shows red.
        case Column::NEGATIVE_CHANGE:
            if (-number < 0) colour = theme->colorRedForViewLib();
            else if (-number > 0) colour = theme->colorGreenForViewLib();
            break;
        default: break;
        }
        label.setTextColor(colour);
        // The font goes by model column, while alignment, wrapping and upper case go by displayed
        // position; the two differ when model column 0 is hidden.
        label.setFont(index == 0 ? m_securityFont : m_dataFont);
        label.setText(text);
        if (value->updated() != 0) cell->flash();
        // Comes last so that it overrides the title, background and type colours set above.
        if (totals) {
            if (k == 0) label.setText(kTotalsTitle);
            cell->setBackgroundColor(theme->bgColorForCellStyleTotals());
            label.setTextColor(theme->colorForCellStyleTotals());
        }
    }
}

// The first cell alone carries text; the others are blanked because a reused row may still show
// old values.
void F2PrtViewLibGridController::fillExceptionHeader(KXTableGridRow& row) {
    const auto theme = gridTheme();
    for (std::size_t k = 0; k < row.cells().size(); ++k) {
        const auto& cell = row.cells()[k];
        cell->setBackgroundColor(theme->bgColorForCellStyleExceptionHeader());
        cell->imageView()->setImage(nullptr);
        if (k > 0) {
            cell->label()->setText("");
            continue;
        }
        cell->setHighlightOnSelect(false);
        cell->setHighlightRowOnSelect(false);
        cell->label()->setTextColor(theme->colorForCellStyleHeaderForColumn());
        cell->label()->setFont(m_headingFont);
        cell->setSpanColumns(1);
        cell->label()->setTextAlignment(ui::TextAlignment::Left);
        cell->label()->setText(kExceptionsTitle);
    }
}

// exception counts from 0 within the view state's list; an index past its end gives a blank title
// instead of reading beyond the list.
void F2PrtViewLibGridController::fillExceptionRow(KXTableGridRow& row, std::size_t exception) {
    const auto theme = gridTheme();
    const auto& exceptions = m_viewState->exceptions_;
    for (std::size_t k = 0; k < row.cells().size(); ++k) {
        const auto& cell = row.cells()[k];
        cell->setBackgroundColor(theme->bgColorForCellStyleDefault());
        cell->imageView()->setImage(nullptr);
        if (k > 0) {
            cell->label()->setText("");
            continue;
        }
        cell->label()->setText(exception < exceptions.size() ? gridUpper(exceptions[exception]) : std::string());
        cell->label()->setTextColor(theme->colorForCellStyleSecurity());
        cell->label()->setFont(m_securityFont);
        cell->label()->setTextAlignment(ui::TextAlignment::Left);
        cell->label()->setLineBreakMode(ui::LineBreakMode::WordWrap);
        cell->label()->setNumberOfLines(2);
    }
}

// gridColumn is the displayed position. It is turned into a model index at once, because the sort
// options and the column names go by that.
void F2PrtViewLibGridController::showSortSheet(std::size_t gridColumn) {
    if (gridColumn >= m_displayableColumnIndices.size() || !m_tableModel || !m_tableModel->columnModel()) return;
    const auto column = m_displayableColumnIndices[gridColumn];
    const auto& content = m_tableModel->columnModel()->columnModelContent();
    const std::string name = column >= 0 && static_cast<std::size_t>(column) < content.size() && content[static_cast<std::size_t>(column)]
                                 ? content[static_cast<std::size_t>(column)]->name()
                                 : std::string();
    auto sheet = F2ActionSheet::create("Sort " + name + " column");
    // The buttons hold the controller weakly, so the sheet does not keep it alive and a tap after
    // it has gone does nothing. column is captured by value because the callbacks run after this
    // method has returned.
    const std::weak_ptr<F2PrtViewLibGridController> weak = weak_from_this();
    sheet->addButtonWithTitle("Ascending", [weak, column] {
        if (auto self = weak.lock()) self->requestSortOnColumnIndex(column, true);
    });
    sheet->addButtonWithTitle("Descending", [weak, column] {
        if (auto self = weak.lock()) self->requestSortOnColumnIndex(column, false);
    });
    if (m_sortOptions.sortOption != 0)
        sheet->addButtonWithTitle("Remove current sort", [weak] {
            if (auto self = weak.lock()) self->removeSort();
        });
    sheet->addCancelButtonWithTitle("Cancel");
    std::shared_ptr<ui::View> anchor = m_grid;
    // On a pad the sheet is anchored to the tapped heading cell; if the grid returns no cell
    // there, the grid itself remains the anchor.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad && m_grid) {
        if (auto cell = m_grid->cellAtIndex(static_cast<int>(gridColumn), 0)) anchor = cell;
    }
    sheet->presentFromView(anchor);
}

// Rows fall into three ranges: heading, data and exceptions. A tap on an exception, or on a data
// row that nothing handles, reaches the last line and is simply deselected without animation.
void F2PrtViewLibGridController::tableGridCellSelectedAtIndex(KXTableGrid& grid, int column, int row) {
    (void)grid;
    // Uses m_grid and not the parameter, because a delegate call can lead to a load that replaces
    // the grid.
    const auto deselect = [this](bool animated) {
        if (m_grid) m_grid->deselectSelectedRow(animated);
    };
    if (row < m_headingRows) {
        if (m_headingDepth == 1 && column >= 0) showSortSheet(static_cast<std::size_t>(column));
        deselect(false);
        return;
    }
    const int d = row - m_headingRows;
    if (d >= 0 && d < m_rows && static_cast<std::size_t>(d) < m_rowEntries.size()) {
        const auto& entry = *m_rowEntries[static_cast<std::size_t>(d)];
        const auto delegate = m_delegate.lock();
        // Only the first link of a row counts. A missing row or an empty list gives null, and the
        // tap is then left unhandled.
        const auto link = [&]() -> std::shared_ptr<Link> {
            if (!entry.row || entry.row->links().empty()) return nullptr;
            return Link::createLink(entry.row->links().front(), m_appId);
        };
        if (m_displayHoldings) {
            const auto made = link();
            if (made && delegate && delegate->handleLink(made)) {
                deselect(true);
                return;
            }
        } else if (m_viewState->isSelectableNonSecurityRow(static_cast<std::size_t>(entry.index))) {
            // Deselected before the delegate runs, because drilling can load new data and replace
            // both m_grid and the entries. For the same reason entry is not used after the call.
            deselect(true);
            if (delegate) delegate->drillInToRowIndex(entry.index);
            return;
        } else if (m_viewState->isSecurityRow(entry.row)) {
            const auto made = link();
            if (made && delegate && delegate->handleLink(made)) {
                deselect(true);
                return;
            }
        }
    }
    deselect(false);
}

// The message view is created on first use and kept for later calls until it reports its
// dismissal. It is shown only when the grid has a superview, and the argument has no effect.
void F2PrtViewLibGridController::showRotateMessageViewAnimated(bool) {
    if (!m_rotateMessageView) m_rotateMessageView = F2RotateMessageView::rotateMessageViewFromNib();
    if (!m_rotateMessageView) return;
    m_rotateMessageView->setDelegate(shared_from_this());
    m_rotateMessageView->setFrame(m_frame);
    if (m_grid) {
        if (auto parent = m_grid->superview()) m_rotateMessageView->showInView(parent, true, 3);
    }
}

// Starts the removal but keeps the pointer, which rotateMessageViewDidDismiss clears.
void F2PrtViewLibGridController::hideRotateMessageViewAnimated(bool) {
    if (m_rotateMessageView) m_rotateMessageView->removeFromSuperviewAnimated(true);
}

void F2PrtViewLibGridController::didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation) {
    if (m_rotateMessageView) hideRotateMessageViewAnimated(true);
}

// The address check keeps a call from some other message view from dropping the one held now.
// After the reset, the next request to show a message loads a new view.
void F2PrtViewLibGridController::rotateMessageViewDidDismiss(F2RotateMessageView& view) {
    if (&view == m_rotateMessageView.get()) m_rotateMessageView.reset();
}
