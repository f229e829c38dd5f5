#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "src/datagrid/datagrid/F2DataGridReloadListener.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSection.h"
#include "src/settings/ui/KXDeniedView/KXDeniedViewDelegate.h"

class F2DataGrid;
class F2QJDataService;
class F2QJGridCell;
class F2QJIndustry;
class F2QJOfflineDataProvider;
class F2QJRegion;
class F2QJRequest;
class F2QJView;
class F2UserContext;

// One data grid of an overview (kind 3): its one cell shows the loading view, the grid or
// "Market Data Locked". 200 points high until it has data rows (and while locked), then the
// grid's whole first section. Offline data never replaces data on show; the lock manager hears
// once per lock episode (from the first lock reply to the next request or live data). A view
// without a default period or peer group sends nothing and its row shows an empty grid.
class F2QJOverviewGridSection : public platform::Object,
                                public F2QJOverviewDataSourceSection,
                                public F2QJDataServiceDelegate,
                                public KXDeniedViewDelegate,
                                public F2DataGridReloadListener {
public:
    static constexpr float kPlaceholderHeight = 200;

    static std::shared_ptr<F2QJOverviewGridSection> initWithTitle(std::string title, std::shared_ptr<F2QJView> view,
                                                                  std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region,
                                                                  std::uint32_t sectionIndex,
                                                                  std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider,
                                                                  const std::shared_ptr<F2UserContext>& userContext);
    F2QJOverviewGridSection();
    ~F2QJOverviewGridSection() override;

    std::int32_t typeOfSection() const override { return 3; }
    std::int32_t numberOfRowsInSection() const override { return 1; }
    std::optional<std::string> titleForHeaderInSection() const override { return m_title; }
    float heightForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    void loadSectionForce(bool force, Completion completion) override;

    void requestGrid(bool force);
    void didGetGridData(const std::shared_ptr<F2QJViewData>& data, const Query& query, bool isOfflineData) override;
    void didGetGridResponseMarketDataLockRequiredForQuery(const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;
    void userIsInteractingWithDeniedView(KXDeniedView& view) override;
    void dataGridDidFinishReload(F2DataGrid& grid) override;

    const std::shared_ptr<F2DataGrid>& dataGrid() const { return m_dataGrid; }
    const std::shared_ptr<F2QJGridCell>& cell() const { return m_cell; }
    bool needMarketDataLock() const { return m_needMarketDataLock; }

private:
    std::string m_title;
    std::shared_ptr<F2QJView> m_view;
    std::shared_ptr<F2QJIndustry> m_industry;
    std::shared_ptr<F2QJRegion> m_region;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<F2QJDataService> m_dataService;
    std::shared_ptr<F2DataGrid> m_dataGrid;
    std::shared_ptr<F2QJRequest> m_gridRequest;
    std::shared_ptr<F2QJGridCell> m_cell;
    bool m_needMarketDataLock = false;
};
