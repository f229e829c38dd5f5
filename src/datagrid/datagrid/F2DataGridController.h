#pragma once

#include <memory>
#include <optional>

#include "platform/ui/IndexPath.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/datagrid/headers/F2MarketDataHeaderSelectDelegate.h"

class F2DataGridControllerCommandDelegate;
class F2DataGridDataProvider;
class F2GridCellData;

// The delegate of a data grid's view: owns the data provider and turns a tapped row into a
// command for the screen, read from the row's first cell: a drill-down link of three entries
// (component, layout, grid; with the cell's text as the title), a link's command text, or
// "<parse key> Equity Q". A row that gives no command is deselected again; a row that gives one
// stays selected until the screen deselects it. Made with `create`. Main thread only.
class F2DataGridController : public F2GridViewDelegate, public F2MarketDataHeaderSelectDelegate {
public:
    static std::shared_ptr<F2DataGridController> create();
    F2DataGridController();

    void setCommandDelegate(std::weak_ptr<F2DataGridControllerCommandDelegate> delegate) { m_commandDelegate = std::move(delegate); }
    std::shared_ptr<F2DataGridControllerCommandDelegate> commandDelegate() const { return m_commandDelegate.lock(); }
    const std::shared_ptr<F2DataGridDataProvider>& dataProvider() const { return m_dataProvider; }
    // Before the grid view is made: the grid view takes the provider when it is made.
    void setDataProvider(std::shared_ptr<F2DataGridDataProvider> provider) { m_dataProvider = std::move(provider); }
    // None before the first tap.
    const std::optional<platform::ui::IndexPath>& pathForLastSelectedRow() const { return m_lastSelectedRow; }

    // The model's own answer for the path when it resolves paths, else the cell at the path's row
    // and column; null without a model or outside the rows and columns.
    std::shared_ptr<F2GridCellData> dataForDataCellAtIndexPath(const platform::ui::IndexPath& path) const;
    // The cell in the given column of the last tapped row; null before any tap or when that row
    // is gone.
    std::shared_ptr<F2GridCellData> dataForLastSelectedRowWithColumn(int column) const;

    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return true; }
    void didSelectHeaderCell(F2MarketDataHeaderButton& button) override;

private:
    bool pathInModel(const platform::ui::IndexPath& path) const;

    std::shared_ptr<F2DataGridDataProvider> m_dataProvider;
    std::weak_ptr<F2DataGridControllerCommandDelegate> m_commandDelegate;
    std::optional<platform::ui::IndexPath> m_lastSelectedRow;
};
