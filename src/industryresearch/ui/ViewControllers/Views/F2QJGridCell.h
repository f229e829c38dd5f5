#pragma once

#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2DataGrid;
class F2ModalLoadingView;
class KXDeniedView;
class KXDeniedViewDelegate;

// The row of an overview that holds one data grid: its loading view, the grid, or the
// "Market Data Locked" view, one at a time.
class F2QJGridCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2QJGridCell> create();
    using F2TableViewCell::F2TableViewCell;
    ~F2QJGridCell() override;

    // The same grid again reloads it; another grid replaces the one shown.
    void showGrid(const std::shared_ptr<F2DataGrid>& grid);
    // The denied view keeps no hold on its delegate.
    void showDeniedViewWithDelegate(std::weak_ptr<KXDeniedViewDelegate> delegate);
    void showLoadingView();

    const std::shared_ptr<F2DataGrid>& grid() const { return m_qjGrid; }
    const std::shared_ptr<KXDeniedView>& deniedView() const { return m_deniedView; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }

private:
    void removeOverlays();

    std::shared_ptr<F2DataGrid> m_qjGrid;
    std::shared_ptr<KXDeniedView> m_deniedView;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
};
