/*
 * Ties a lazily made grid view to a controller and its data provider. Models go to the provider,
 * while the grid view takes the controller as delegate and the provider as data source in
 * configureStyle. Reloads are queued on the main queue, so a caller can finish its changes before
 * the view reads them. The grid view can be dropped and made again without losing the model, which
 * stays with the provider.
 */
#include "src/datagrid/datagrid/F2DataGrid.h"

#include "platform/dispatch/Queue.h"
#include "src/datagrid/datagrid/F2DataGridController.h"
#include "src/datagrid/datagrid/F2DataGridDataProvider.h"
#include "src/datagrid/datagrid/F2DataGridReloadListener.h"
#include "src/datagrid/datagrid/F2GridViewData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

Color F2DataGrid::colorModuleBackground() { return UIColorF2Theme::colorWithHex(0x1B1B1B); }

std::shared_ptr<F2DataGrid> F2DataGrid::create() { return std::make_shared<F2DataGrid>(); }

// The controller exists from the start, so a command delegate can be set before there is a grid
// view.
F2DataGrid::F2DataGrid() : m_dataGridController(F2DataGridController::create()) {}

void F2DataGrid::setCommandDelegate(std::weak_ptr<F2DataGridControllerCommandDelegate> delegate) {
    m_dataGridController->setCommandDelegate(std::move(delegate));
}

void F2DataGrid::ensureGridViewExists() {
    if (m_gridView) return;
    m_gridView = F2GridView::create(Rect{});
    configureStyle();
}

void F2DataGrid::configureStyle() {
    if (!m_gridView) return;
    m_gridView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The grid view is handed the controller and provider held at this moment.
    // setDataGridController only swaps the pointer, so an existing grid view needs this method run
    // again to be given the new ones.
    m_gridView->setDelegate(m_dataGridController);
    m_gridView->setDataSource(m_dataGridController->dataProvider());
    m_gridView->setBackgroundColor(colorModuleBackground());
    m_gridView->setStickyColumn(true);
    m_gridView->setStickyHeader(true);
    m_gridView->setRowSeparator(nullptr);
    m_gridView->setSelectionType(F2GridSelectionTypeRow);
    m_gridView->setGridHeaderView(F2TableGridHeaderView::create(Rect{0, 0, 320, kHeaderViewHeight}));
}

// The controller keeps its model and last selected path. A reload already queued then skips the
// view but still tells the listener.
void F2DataGrid::destroyGridView() { m_gridView.reset(); }

void F2DataGrid::setGridFrame(const Rect& frame) {
    ensureGridViewExists();
    m_gridView->setFrame(frame);
    reloadView();
}

void F2DataGrid::loadData(std::shared_ptr<F2GridViewData> data, bool reload) {
    ensureGridViewExists();
    m_dataGridController->dataProvider()->setData(std::move(data));
    if (reload) reloadView();
}

void F2DataGrid::reloadView() {
    // The queued block must not keep the grid alive; if the grid is gone by then, nothing happens.
    // weak_from_this needs an owning shared_ptr, which create provides. Calls are not merged: two
    // calls queue two reloads.
    std::weak_ptr<F2DataGrid> weak = weak_from_this();
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->m_gridView) self->m_gridView->reloadData();
        if (auto listener = self->reloadListener()) listener->dataGridDidFinishReload(*self);
    });
}

bool F2DataGrid::hasData() const {
    const auto& provider = m_dataGridController->dataProvider();
    return provider && provider->data();
}

bool F2DataGrid::hasDataRows() const { return hasData() && m_dataGridController->dataProvider()->data()->dataRows() > 0; }

// Counts the rows of section 0 only and asks the provider for every column and row, so the cost
// grows with the model. Three columns of 80 and ten rows of 20 under the 34 point header give 240
// by 234.
Size F2DataGrid::idealSize() const {
    if (!m_gridView) return {0, 0};
    auto& provider = *m_dataGridController->dataProvider();
    double width = 0;
    const std::size_t columns = provider.numberOfColumnsForGridView(*m_gridView, 0);
    for (std::size_t column = 0; column < columns; ++column) width += provider.widthForColumn(*m_gridView, column);
    double height = m_gridView->gridHeaderView() ? m_gridView->gridHeaderView()->frame().height() : 0;
    const std::size_t rows = provider.numberOfRowsForGridView(*m_gridView, 0);
    for (std::size_t row = 0; row < rows; ++row) height += provider.heightForRow(*m_gridView, row, 0);
    return {width, height};
}

std::shared_ptr<F2GridCellData> F2DataGrid::dataForLastSelectedRowWithColumn(int column) const {
    return m_dataGridController->dataForLastSelectedRowWithColumn(column);
}

// Only the view's selection is cleared. The controller keeps the path, so
// dataForLastSelectedRowWithColumn still answers afterwards.
void F2DataGrid::deselectLastSelectedRow() {
    const auto& path = m_dataGridController->pathForLastSelectedRow();
    if (m_gridView && path) m_gridView->setSelected(false, *path, true);
}
