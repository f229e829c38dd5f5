/*
 * Turns a tap on a row into at most one command and looks up cells of the model by index path. A
 * tap is remembered first, then the row's first cell is read and its link entries, link text and
 * parse key are tried in that order. Lookups pass through pathInModel, so a path left over from an
 * earlier model gives null when it no longer fits.
 */
#include "src/datagrid/datagrid/F2DataGridController.h"

#include "src/datagrid/datagrid/F2DataGridControllerCommandDelegate.h"
#include "src/datagrid/datagrid/F2DataGridDataProvider.h"
#include "src/datagrid/datagrid/F2ExtendedGridViewData.h"
#include "src/datagrid/datagrid/F2GridViewData.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"

using platform::ui::IndexPath;

std::shared_ptr<F2DataGridController> F2DataGridController::create() { return std::make_shared<F2DataGridController>(); }

F2DataGridController::F2DataGridController() : m_dataProvider(F2DataGridDataProvider::create()) {}

bool F2DataGridController::pathInModel(const IndexPath& path) const {
    const auto& model = m_dataProvider ? m_dataProvider->data() : nullptr;
    if (!model) return false;
    const std::size_t section = IndexPathF2GridView::gridSection(path);
    const std::size_t row = IndexPathF2GridView::gridRow(path);
    const std::size_t column = IndexPathF2GridView::gridColumn(path);
    // A negative column count is raised to 0 before the cast; cast directly it would become a huge
    // number and let any column through.
    if (column >= static_cast<std::size_t>(std::max(0, model->dataColumns()))) return false;
    if (section >= m_dataProvider->modelSectionCount()) return false;
    // The section header row is a marker value rather than a position, so it is accepted without
    // comparing it with the row count.
    return row == kF2GridSectionHeaderRow || row < m_dataProvider->modelRowCount(section);
}

std::shared_ptr<F2GridCellData> F2DataGridController::dataForDataCellAtIndexPath(const IndexPath& path) const {
    if (!pathInModel(path)) return nullptr;
    const auto& model = m_dataProvider->data();
    // An answer that holds a null cell is still the model's answer and is returned as it is; only
    // an empty result falls back to row and column.
    if (auto resolved = model->dataForDataCellAtIndexPath(path)) return *resolved;
    const std::size_t row = IndexPathF2GridView::gridRow(path);
    // A plain model has no section header rows to resolve.
    if (row == kF2GridSectionHeaderRow) return nullptr;
    return model->dataForDataCellAtRow(static_cast<int>(row), static_cast<int>(IndexPathF2GridView::gridColumn(path)));
}

std::shared_ptr<F2GridCellData> F2DataGridController::dataForLastSelectedRowWithColumn(int column) const {
    // The column is checked before its cast to an unsigned type. What is stored is a path, not a
    // cell, so after a new model is loaded the result comes from whatever row now stands there.
    if (!m_lastSelectedRow || column < 0) return nullptr;
    return dataForDataCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(
        IndexPathF2GridView::gridSection(*m_lastSelectedRow), IndexPathF2GridView::gridRow(*m_lastSelectedRow),
        static_cast<std::size_t>(column)));
}

void F2DataGridController::didSelectCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    // Stored before any command goes out, so that the delegate can already ask for the tapped
    // row's cells while it handles the command.
    m_lastSelectedRow = path;
    // Column 0 is read whichever column was tapped.
    const auto first = dataForDataCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(
        IndexPathF2GridView::gridSection(path), IndexPathF2GridView::gridRow(path), 0));
    auto delegate = commandDelegate();
    if (first && first->properties) {
        if (auto link = first->cellPropertyForKey("grid_link")) {
            const auto& entries = link->arrayValue;
            // Needs three non-null entries; further ones are ignored. With fewer, the link's text
            // is tried next, then the parse key.
            if (entries && entries->size() >= 3 && (*entries)[0] && (*entries)[1] && (*entries)[2]) {
                if (delegate && delegate->respondsToCommandArgs()) {
                    // Missing strings are sent as empty ones, so the title is always the fourth
                    // argument.
                    delegate->performControllerCommandArgs({(*entries)[0]->stringValue.value_or(""),
                                                            (*entries)[1]->stringValue.value_or(""),
                                                            (*entries)[2]->stringValue.value_or(""),
                                                            first->stringValue.value_or("")});
                }
                return;
            }
            if (link->stringValue && !link->stringValue->empty()) {
                if (delegate) delegate->performControllerCommand(*link->stringValue);
                return;
            }
        }
    }
    if (first && first->parseKey) {
        // A parse key "ABC US" gives "ABC US Equity Q".
        if (delegate) delegate->performControllerCommand(*first->parseKey + " Equity Q");
        return;
    }
    // Reached only when the first cell yields no command, so the row does not stay marked with
    // nothing opened.
    grid.setSelected(false, path, true);
}

// Taps on column headers have no effect here.
void F2DataGridController::didSelectHeaderCell(F2MarketDataHeaderButton&) {}
