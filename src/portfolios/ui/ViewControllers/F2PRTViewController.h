#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Font.h"
#include "platform/ui/IndexPath.h"
#include "src/datagrid/datasources/F2GridSortViewControllerDelegate.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/portfolios/Model/F2PRTSelectedBenchmarkModelDelegate.h"
#include "src/portfolios/Model/F2PrtViewStateModelDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/uihelpers/OvenView/F2OvenViewDelegate.h"

class F2ActionItem;
class F2GridSortViewController;
class F2GridView;
class F2MarketDataGridCell;
class F2ModalLoadingView;
class F2OvenPieView;
class F2PRTRowWrapper;
class F2PRTBenchmarksModel;
class F2PRTBenchmarksViewController;
class F2PRTSelectedBenchmarkModel;
class F2PrtSettingsModel;
class F2PrtViewStateModel;
class F2Segue;
class F2TableGrid;
class F2TableGridHeaderView;
class F2TableGridPRTRow;
class F2TableGridPRTSection;
class F2TableGridRow;
class Row;

// One portfolio: its positions as a sortable grid or a heat map, the total, the groups the server
// aggregates them into, a comparison benchmark, the exceptions, and its news and events. The base
// of the pad's tree and the phone's drill levels (`controllerWithUserContext` picks by the device):
// it owns the models, the refresh cycle and its failures, the grid's data source and delegate, the
// widths, cells and header sorting, the heat map, benchmark changes, the options and the news and
// events actions; each variant builds its table and decides what a row tap does. Main thread.
class F2PRTViewController : public F2ViewController,
                            public F2PrtViewStateModelDelegate,
                            public F2OvenPieViewDelegate,
                            public F2GridViewDataSource,
                            public F2GridViewDelegate,
                            public F2PRTSelectedBenchmarkModelDelegate,
                            public F2GridSortViewControllerDelegate {
public:
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kEmptyPortfolioText = "This is an empty portfolio. You can add securities from the terminal.";
    static constexpr const char* kErrorText = "Error Retrieving Data";
    static constexpr const char* kFilteredText = "All rows have been filtered. Turn off 'Hide Zero Data Rows' to view the portfolio.";
    static constexpr const char* kTickerListPrefix = "PRT TICKERLIST:";
    static constexpr const char* kAllSecuritiesText = "ALL SECURITIES";
    static constexpr const char* kOptionsTitle = "Options";
    static constexpr const char* kDisableAutoRefreshTitle = "Disabled Auto-Refresh";
    static constexpr const char* kHideZeroDataRowsTitle = "Hide Zero-Data rows";
    static constexpr double kDeselectDelay = 0.1;
    static constexpr double kSortArrowWidth = 12;
    static constexpr double kTopLevelIndent = 13;

    static std::shared_ptr<F2PRTViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          const std::string& title, const std::string& viewKey);

    F2PRTViewController(const std::shared_ptr<F2UserContext>& userContext, const std::string& title, const std::string& viewKey, bool pad);
    ~F2PRTViewController() override;

    bool shouldAutoRefresh() const override;
    bool usesMarketData() const override { return true; }
    bool showsStatusBarTimestamp() const override { return true; }
    bool overridesRefresh() const override { return true; }
    // Every orientation on the pad; on the phone all but upside down, the phone variant having a
    // landscape layout.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    // The grid's width changed with the turn: the columns are measured again for it.
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;
    void refresh(bool force) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The table of the variant, shown with `reloadGridWithTable`.
    virtual void reloadGridWithFlash(bool flash) { (void)flash; }
    void reloadGridWithTable(const std::shared_ptr<F2TableGrid>& table, bool flash);
    void setColumnWidths(F2TableGrid& table);
    static void sortTable(F2TableGrid& table, const GridSortOptions& options);
    virtual std::shared_ptr<F2MarketDataGridCell> createOrCellFromGrid(F2GridView& grid, std::size_t row, std::size_t column,
                                                                       std::size_t section);
    std::shared_ptr<F2MarketDataGridCell> createOrDequeTotalsCellFromGrid(F2GridView& grid, std::size_t column);
    std::shared_ptr<F2MarketDataGridCell> createOrDequeFirstCellFromGrid(F2GridView& grid, std::size_t column);
    std::shared_ptr<F2MarketDataGridCell> createOrDequeGeneralCellFromGrid(F2GridView& grid, std::size_t column);
    virtual void showSortOptions(GridSortOptions options, F2TableGridHeaderCell& cell, bool isNumeric);
    virtual void showPreferences(const std::shared_ptr<platform::ui::View>& sender) { (void)sender; }
    virtual void showBenchmark(const std::shared_ptr<platform::ui::View>& sender) { (void)sender; }
    virtual void updateToolbarItems() {}
    virtual void onBenchmarksChanged() {}
    virtual void updateDisplayedPieNode() {}
    void showNews();
    void showEVTS();
    virtual void toggleContent();
    std::shared_ptr<F2PRTBenchmarksViewController> benchmarksViewController();
    std::shared_ptr<platform::ui::ViewController> settingsViewController();
    void onSettingsChanged();
    // None without exceptions, "1 Exception", "<n> Exceptions".
    std::optional<std::string> exceptionsText() const;
    std::optional<std::string> selectedBenchmarkName() const;
    bool shouldFilterZeroDataRows() const;
    const platform::Value& pieModel() const { return m_pieModel; }
    void setPieModel(const platform::Value& model);
    void useSelectedBenchmark(const std::string& lid, const std::string& name);
    void useDefaultBenchmark();
    void applicationDidEnterBackground();
    void applicationDidBecomeActive();
    // The quote of a position row; false when the row is none.
    bool openSecurityOfRow(const std::shared_ptr<Row>& row);

    // Accessors for the variants and for tests.
    const std::string& viewKey() const { return m_viewKey; }
    const std::string& portfolioName() const { return m_portfolioName; }
    const std::shared_ptr<F2PrtViewStateModel>& viewStateModel() const { return m_viewStateModel; }
    const std::shared_ptr<F2PRTBenchmarksModel>& benchmarksModel() const { return m_benchmarksModel; }
    const std::shared_ptr<F2PRTSelectedBenchmarkModel>& selectedBenchmarkModel() const { return m_selectedBenchmarkModel; }
    const std::shared_ptr<F2PrtSettingsModel>& settingsModel() const { return m_settingsModel; }
    const std::shared_ptr<F2GridView>& gridView() const { return m_gridView; }
    const std::shared_ptr<F2OvenPieView>& pieView() const { return m_pieView; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return m_modalLoadingView; }
    const std::shared_ptr<F2TableGrid>& data() const { return m_data; }
    const GridSortOptions& sortOptions() const { return m_sortOptions; }
    void setSortOptions(const GridSortOptions& options) { m_sortOptions = options; }
    bool refreshDidFail() const { return m_refreshDidFail; }
    bool isPad() const { return m_pad; }
    const std::optional<platform::ui::IndexPath>& selectedPath() const { return m_selectedPath; }
    // The grid row at a path of the visible lists, or none.
    std::shared_ptr<F2TableGridRow> rowAtPath(const platform::ui::IndexPath& path) const;
    std::shared_ptr<F2TableGridPRTSection> sectionAt(std::size_t section) const;

    // F2PrtViewStateModelDelegate.
    void prtViewStateModelRefreshSucceeded(F2PrtViewStateModel& model, bool current, bool parametersChanged, double timestamp) override;
    void prtViewStateModelRefreshFailed(F2PrtViewStateModel& model, const std::string& reason, std::int32_t type) override;
    // F2PRTSelectedBenchmarkModelDelegate.
    void benchmarksModelDidSelectDefault() override;
    void benchmarksModelDidSelect(F2PRTSelectedBenchmarkModel& model, const std::string& lid, const std::string& name) override;
    // F2OvenPieViewDelegate.
    void ovenViewLoaded(F2OvenView& view) override;
    void ovenViewDidTapNodeId(F2OvenView& view, const std::optional<std::string>& nodeId, bool isLeaf) override;
    // F2GridViewDataSource.
    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
    void updateCell(F2GridView& grid, F2GridViewCell& cell, const platform::ui::IndexPath& path) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    std::optional<std::size_t> numberOfHeaderRows() override { return 1; }
    std::optional<std::size_t> numberOfHeaderColumnsInRow(std::size_t headerRow) override;
    std::optional<double> widthForHeaderColumn(F2GridView& grid, std::size_t headerColumn, std::size_t headerRow) override;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn, std::size_t headerRow) override;
    void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
    // F2GridSortViewControllerDelegate.
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;
    void sortOptionsViewControllerDidCancel(F2GridSortViewController& screen) override;

protected:
    void performSegueAnimated(const std::shared_ptr<F2Segue>& segue);
    // The empty grid with the filtered-rows text.
    void showFilteredRows();
    // The tree of the held reply with the loading overlay gone; none (the filtered-rows text shown
    // instead) when no row is left.
    std::shared_ptr<F2PRTRowWrapper> rootNodeOrShowFiltered();
    // A grid row of a node's data row, numbered with the node's row id.
    static std::shared_ptr<F2TableGridPRTRow> gridRowForNode(const F2PRTRowWrapper& node);
    // The totals section: the aggregate row of `node` alone.
    static std::shared_ptr<F2TableGridPRTSection> totalsSectionForNode(const F2PRTRowWrapper& node);
    bool isTotalsSection(std::size_t section) const;
    // A position's row opens its quote and is selected again on return; false for any other row.
    bool openSecurityAtPath(const platform::ui::IndexPath& path, const F2TableGridPRTRow& row);
    // The benchmarks item works once a reply brought the parameters.
    void enableBenchmarksItemWhenReady(F2ActionItem* item) const;
    static std::string upperCased(std::string text);
    void hideLoading();
    void dismissSortScreen();
    double cellWidthCap() const;

    std::string m_viewKey;
    std::string m_portfolioName;
    bool m_pad;
    std::shared_ptr<F2PrtViewStateModel> m_viewStateModel;
    std::shared_ptr<F2PRTBenchmarksModel> m_benchmarksModel;
    std::shared_ptr<F2PRTSelectedBenchmarkModel> m_selectedBenchmarkModel;
    std::shared_ptr<F2PrtSettingsModel> m_settingsModel;
    platform::Value m_pieModel;
    std::shared_ptr<F2OvenPieView> m_pieView;
    std::shared_ptr<F2GridView> m_gridView;
    std::shared_ptr<F2TableGridHeaderView> m_gridHeader;
    std::shared_ptr<F2ModalLoadingView> m_modalLoadingView;
    std::shared_ptr<F2ActionItem> m_toggleItem;
    std::shared_ptr<F2TableGrid> m_data;
    GridSortOptions m_sortOptions;
    platform::ui::Font m_cellFont, m_firstColFont, m_headerFont;
    bool m_doesGridExpand = false;
    std::shared_ptr<F2GridSortViewController> m_sortViewController;
    std::optional<platform::ui::IndexPath> m_selectedPath;
    bool m_refreshDidFail = false;
    bool m_delegatesSet = false;
    platform::ObserverToken m_backgroundObserver, m_activeObserver;

private:
    void setDelegates();
};
