#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2QJDashboardHierarchyQuery;
class F2QJDashboardSection;
class F2QJDataService;
class F2QJIndustry;
class F2QJIndustryListViewController;
class F2QJLatestAnalysisViewController;
class F2QJLink;
class F2QJOfflineDataProvider;
class F2QJRequest;
class F2QJSector;
class F2TableView;

// The root of the industry-research master column, "QJ Dashboard": a "Latest Analysis" row when
// the dashboard has query strings, then the dashboard's sections of sectors. A sector opens the
// one industry list (reused) on the master column; the latest analysis goes to the detail column.
// Starts with the app's copy of the hierarchy, asks for its own at once and hands every reply
// back to the app. No loading indicator: "Loading Error" only while the list is empty. Main thread.
class F2QJSectorListViewController : public F2ViewController,
                                     public platform::ui::TableViewDataSource,
                                     public F2TableViewDelegate,
                                     public F2QJDataServiceDelegate {
public:
    static constexpr const char* kTitle = "QJ Dashboard";
    static constexpr const char* kCellIdentifier = "QJSectorListCell";
    static constexpr const char* kLatestAnalysisRowText = "Latest Analysis";
    static constexpr const char* kAllIndustriesName = "All Industries";
    static constexpr const char* kAllDashboardsTitle = "All Dashboards - Latest Analysis";
    static constexpr const char* kLoadingErrorTitle = "Loading Error";
    static constexpr const char* kLoadingErrorMessage = "Unable to retrieve QJ Sectors";

    using Sections = std::vector<std::shared_ptr<F2QJDashboardSection>>;
    using Sqrls = std::vector<std::shared_ptr<F2QJSqrl>>;
    using Screens = std::vector<std::shared_ptr<platform::ui::ViewController>>;

    static std::shared_ptr<F2QJSectorListViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2QJSectorListViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2QJSectorListViewController() override;

    void requestIndustries(bool force);
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    // The all-dashboards latest analysis in the detail column; deferred while a request is out.
    void showDefaultDetailScreen();
    void selectLatestAnalysis(const std::shared_ptr<F2QJLatestAnalysisViewController>& screen);
    void selectForCurrentDetailView();
    // The industry list set to the link's sector and, through it, the module group list; empty
    // when no sector holds the link's industry.
    Screens viewControllersForLink(const F2QJLink& link);
    static std::shared_ptr<F2QJIndustry> sectorMatch(const F2QJSector& sector, const std::shared_ptr<F2QJIndustry>& industry);

    const std::shared_ptr<F2QJDataService>& dataService() const { return m_dataService; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const Sections& sections() const { return m_sections; }
    const Sqrls& sqrls() const { return m_sqrls; }
    const std::shared_ptr<F2QJDashboardHierarchyQuery>& query() const { return m_query; }
    const std::shared_ptr<F2QJIndustryListViewController>& industryListViewController() const { return m_industryListVC; }
    bool showsDefaultDetailWhenAnswered() const { return m_showDefaultDetail; }
    // A detail shown by a link stands: the deferred default detail no longer replaces it.
    void cancelDeferredDefaultDetail() { m_showDefaultDetail = false; }

    void didGetDashboardHierarchy(const List<F2QJDashboardSection>& sections, const List<F2QJSqrl>& sqrls, const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::size_t latestAnalysisSections() const { return m_sqrls.empty() ? 0 : 1; }
    std::shared_ptr<F2QJDashboardSection> dashboardSectionAt(std::size_t section) const;

    std::shared_ptr<F2QJIndustryListViewController> m_industryListVC;
    bool m_showDefaultDetail = false;
    std::shared_ptr<F2QJRequest> m_currentRequest;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<F2QJDataService> m_dataService;
    std::shared_ptr<F2TableView> m_tableView;
    Sections m_sections;
    Sqrls m_sqrls;
    std::shared_ptr<F2QJDashboardHierarchyQuery> m_query;
};
