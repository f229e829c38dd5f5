/*
 * Shows a fixed nested array in a grid whose groups open and close on a tap. The constructor wraps
 * the array source in a group adapter, and viewDidLoad makes the grid and connects it to that
 * adapter. Each tap changes the adapter's expanded state first and then has the grid resize the
 * rows the adapter returns.
 */
#include "src/datagrid/griddebug/F2GridDebugViewController.h"

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "src/datagrid/datasources/F2ArrayGridDataSource.h"
#include "src/datagrid/datasources/F2GridGroupAdapter.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"

using platform::Value;

namespace {

Value row(const char* a, const char* b, const char* c) { return Value::array({Value(a), Value(b), Value(c)}); }

// Four sections; "B1" heads "B22", which heads "B111" and a group holding "B1111".
Value groupedRows() {
    // A list placed right after a row holds that row's group. By NSArrayGridRow's counting the
    // sections have 1, 4, 1 and 1 rows.
    return Value::array({
        Value::array({row("A1", "A2", "A3")}),
        Value::array({row("B1", "B2", "B3"), Value::array({row("B22", "B33", "B44"), row("B111", "B222", "B333"),
                                                          Value::array({row("B1111", "B2222", "B3333")})})}),
        Value::array({row("C1", "C2", "C3")}),
        Value::array({row("D1", "D2", "D3")}),
    });
}

}  // namespace

F2GridDebugViewController::F2GridDebugViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_dataSource(F2ArrayGridDataSource::create(groupedRows())) {
    m_groupedDataSource = F2GridGroupAdapter::create(m_dataSource, m_dataSource);
}

void F2GridDebugViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Done before the grid gets its data, so the first load already finds the groups closed.
    m_groupedDataSource->collapseAllRows();
    m_grid = F2GridView::create(view()->bounds());
    m_grid->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_grid->setDataSource(m_groupedDataSource);
    // The shared pointer to this object does not exist while the constructor runs, so the delegate
    // is set here.
    m_grid->setDelegate(sharedAs<F2GridDebugViewController>());
    m_grid->setRowSeparator(nullptr);
    view()->addSubview(m_grid);
    m_grid->reloadData();
}

void F2GridDebugViewController::didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) {
    const std::size_t row = IndexPathF2GridView::gridRow(path);
    const std::size_t section = IndexPathF2GridView::gridSection(path);
    const bool expanded = m_groupedDataSource->isRowExpanded(row, section);
    // The argument is evaluated first, so the adapter already holds the new state when the grid
    // starts resizing.
    grid.resizeRowsAtIndices(m_groupedDataSource->setExpanded(!expanded, row, section), true);
    grid.setSelected(false, path, true);
}
