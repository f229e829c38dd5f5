#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/datagrid/datagrid/F2DataGridDataHeaderSelectionDelegate.h"
#include "src/datagrid/datasources/F2GridSortViewControllerDelegate.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

class F2ExtendedMarketViewData;
class F2GridSortViewController;

// A monitor-service grid with fixed rows, sections and sortable columns: a tap on a column's
// header (last header row) opens the sort dialog for that column, within groups, starting from
// the sort type last applied to it. Loading another grid resets the sort and forgets the types.
class F2MonSvGridViewControllerWithSort : public F2MonSvGridViewController,
                                          public F2DataGridDataHeaderSelectionDelegate,
                                          public F2GridSortViewControllerDelegate {
public:
    using F2MonSvGridViewController::F2MonSvGridViewController;

    void setupWithUserContext(const std::string& title, const std::string& componentID,
                              const std::optional<std::string>& security) override;
    void loadGrid(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                  const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options) override;
    std::shared_ptr<F2GridViewData> gridDataProxyWithData(const std::shared_ptr<F2MarketViewData>& gridData) override;
    // A link opens a sortable screen for any component.
    void performControllerCommandWithComponentID(const std::string& componentID, const std::string& layoutID,
                                                 const std::string& gridID, const std::string& title) override;
    void viewDidLayoutSubviews() override;

    const GridSortOptions& sortOptions() const { return m_sortOptions; }
    bool hasCachedSortTypeForColumn(int column) const { return m_columnSortTypeCache.count(column) != 0; }
    // 2 when none is cached.
    std::int32_t cachedSortTypeForColumn(int column) const;
    void setCachedSortType(std::int32_t type, int column) { m_columnSortTypeCache[column] = type; }
    void setDefaultSort() { m_sortOptions = GridSortOptions{}; }
    const std::shared_ptr<F2ExtendedMarketViewData>& sortedData() const { return m_sortedData; }
    const std::shared_ptr<F2GridSortViewController>& sortViewController() const { return m_sortViewController; }

    void showSortOptions(GridSortOptions options, const std::shared_ptr<platform::ui::View>& fromCell, bool isNumeric);
    void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;
    void sortOptionsViewControllerDidCancel(F2GridSortViewController& screen) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

protected:
    void onLoadedGridIDChanged();
    void dismissSortDialog();

    std::shared_ptr<F2GridSortViewController> m_sortViewController;
    GridSortOptions m_sortOptions;
    std::shared_ptr<F2ExtendedMarketViewData> m_sortedData;
    std::map<int, std::int32_t> m_columnSortTypeCache;
    std::optional<std::string> m_lastLoadedGridID;
    std::shared_ptr<F2PopoverController> m_sortPopover;
};
