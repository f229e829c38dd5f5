#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/gridview/F2GridViewInternalStateDelegate.h"

namespace platform::ui {
class Image;
}
class F2GridColumnHeader;
class F2GridView;
class F2GridViewDataSource;
class F2MarketDataHeaderDelegate;

// The column titles above a market grid, built from the grid's data source: one button per
// header column of each visible header row (34 points each), group titles that span columns and
// cannot be tapped, the sort arrow on the sorted column of the last row, black separators and
// rounded top corners at the ends. The first column stays pinned at the left while the others
// scroll with the grid. Holds its delegate, data source and grid weakly: a released data source
// leaves the header showing what it built. Built completely at creation; later changes of sort
// options, backgrounds and the sorting flag restyle the buttons without rebuilding them.
class F2MarketDataHeader : public platform::ui::View, public F2GridViewInternalStateDelegate {
public:
    static std::shared_ptr<F2MarketDataHeader> create(double height, const std::shared_ptr<F2MarketDataHeaderDelegate>& delegate,
                                                      const std::shared_ptr<F2GridViewDataSource>& dataSource,
                                                      const std::shared_ptr<F2GridView>& grid);
    explicit F2MarketDataHeader(const platform::ui::Rect& frame);
    ~F2MarketDataHeader() override;

    // Rebuilds every column header.
    void didLoadData();
    // Builds the buttons; their total height.
    double addHeaderViews();
    void tappedColumnHeader(F2GridColumnHeader& header);

    const GridSortOptions& sortOptions() const { return m_sortoptions; }
    void setSortOptions(GridSortOptions options);
    const std::shared_ptr<platform::ui::Image>& colHeaderBackground() const { return m_colHeaderBackground; }
    void setColHeaderBackground(std::shared_ptr<platform::ui::Image> image);
    const std::shared_ptr<platform::ui::Image>& selectedColHeaderBackground() const { return m_selectedColHeaderBackground; }
    void setSelectedColHeaderBackground(std::shared_ptr<platform::ui::Image> image);
    bool sortingEnabled() const { return m_sortingEnabled; }
    void setSortingEnabled(bool enabled);

    std::shared_ptr<F2MarketDataHeaderDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2MarketDataHeaderDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<F2GridViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const std::shared_ptr<F2GridViewDataSource>& dataSource) { m_dataSource = dataSource; }
    std::shared_ptr<F2GridView> gridView() const { return m_gridView.lock(); }
    void setGridView(const std::shared_ptr<F2GridView>& grid) { m_gridView = grid; }
    // The pinned headers of column 0, one per visible header row.
    const std::vector<std::shared_ptr<F2GridColumnHeader>>& firstColumn() const { return m_firstColumn; }

    // Pins the first column at the grid's horizontal scroll position (never left of 0).
    void didScrollTo(F2GridView& grid, const platform::ui::Rect& bounds) override;

private:
    std::vector<std::shared_ptr<F2GridColumnHeader>> columnHeaders() const;
    bool isGroupComponent(const F2GridColumnHeader& header) const;

    std::vector<std::shared_ptr<F2GridColumnHeader>> m_firstColumn;
    std::vector<const F2GridColumnHeader*> m_groupComponents;
    bool m_sortingEnabled = true;
    std::weak_ptr<F2MarketDataHeaderDelegate> m_delegate;
    std::weak_ptr<F2GridViewDataSource> m_dataSource;
    std::weak_ptr<F2GridView> m_gridView;
    std::shared_ptr<platform::ui::Image> m_colHeaderBackground;
    std::shared_ptr<platform::ui::Image> m_selectedColHeaderBackground;
    GridSortOptions m_sortoptions;
};
