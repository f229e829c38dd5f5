#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

class F2DataGridController;
class F2DataGridControllerCommandDelegate;
class F2DataGridReloadListener;
class F2GridCellData;
class F2GridView;
class F2GridViewData;

// A ready-made grid for a server-defined model: a grid view (made on first need, styled with a
// sticky first column and header, row selection and a column-header strip) fed by its
// controller's data provider. Screens hand it models with loadData, place it with setGridFrame and
// hear commands through the command delegate and reloads through the reload listener. Reloads
// always run later on the main queue. Made with `create`. Main thread only.
class F2DataGrid : public std::enable_shared_from_this<F2DataGrid> {
public:
    static constexpr double kHeaderViewHeight = 34;
    // The background of a module's content.
    static platform::ui::Color colorModuleBackground();

    static std::shared_ptr<F2DataGrid> create();
    F2DataGrid();

    const std::shared_ptr<F2GridView>& gridView() const { return m_gridView; }
    void setGridView(std::shared_ptr<F2GridView> grid) { m_gridView = std::move(grid); }
    const std::shared_ptr<F2DataGridController>& dataGridController() const { return m_dataGridController; }
    void setDataGridController(std::shared_ptr<F2DataGridController> controller) { m_dataGridController = std::move(controller); }
    std::shared_ptr<F2DataGridReloadListener> reloadListener() const { return m_reloadListener.lock(); }
    void setReloadListener(std::weak_ptr<F2DataGridReloadListener> listener) { m_reloadListener = std::move(listener); }

    void setCommandDelegate(std::weak_ptr<F2DataGridControllerCommandDelegate> delegate);
    // Makes the grid view when there is none, frames it, schedules a reload.
    void setGridFrame(const platform::ui::Rect& frame);
    // Makes the grid view when there is none and hands the model to the provider (emptying its
    // caches); schedules a reload when asked.
    void loadData(std::shared_ptr<F2GridViewData> data, bool reloadView);
    // On a later pass of the main queue: the grid view reloads, then the listener hears of it.
    void reloadView();
    bool hasData() const;
    bool hasDataRows() const;
    // The columns' widths by the rows' heights plus the header; (0, 0) without a grid view.
    platform::ui::Size idealSize() const;
    std::shared_ptr<F2GridCellData> dataForLastSelectedRowWithColumn(int column) const;
    void deselectLastSelectedRow();
    void ensureGridViewExists();
    void configureStyle();
    // The next setGridFrame or loadData makes a new grid view.
    void destroyGridView();

private:
    std::shared_ptr<F2GridView> m_gridView;
    std::shared_ptr<F2DataGridController> m_dataGridController;
    std::weak_ptr<F2DataGridReloadListener> m_reloadListener;
};
