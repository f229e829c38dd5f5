#pragma once

#include <memory>

#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ArrayGridDataSource;
class F2GridGroupAdapter;
class F2GridView;

// The developer screen "Grid debug": fixed grouped rows in a data grid filling the screen. A tap
// opens or closes the tapped row's group and leaves nothing selected. Made with make_shared.
class F2GridDebugViewController : public F2ViewController, public F2GridViewDelegate {
public:
    static constexpr const char* kClassName = "F2GridDebugViewController";

    explicit F2GridDebugViewController(const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<F2GridView>& grid() const { return m_grid; }
    const std::shared_ptr<F2GridGroupAdapter>& groupedDataSource() const { return m_groupedDataSource; }

    void viewDidLoad() override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return true; }

private:
    std::shared_ptr<F2ArrayGridDataSource> m_dataSource;
    std::shared_ptr<F2GridGroupAdapter> m_groupedDataSource;
    std::shared_ptr<F2GridView> m_grid;
};
