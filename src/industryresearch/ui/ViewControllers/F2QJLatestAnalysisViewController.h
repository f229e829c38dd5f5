#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

class F2QJOverview;
class F2QJOverviewDataSource;
class F2QJSqrl;
class F2Segue;
class F2TableView;

// A detail-column screen showing an overview as a table: one section per piece of content (made
// and loaded by the overview data source), titled headers with "SEE MORE" for headline lists, and
// a row or header tap performs the segue its section gives. `name` tells the master column whose
// latest analysis it is ("All Industries", a sector's name). A new screen for every request.
class F2QJLatestAnalysisViewController : public F2ViewController,
                                         public F2TableViewDelegate,
                                         public F2SeeMoreTableSectionHeaderDelegate {
public:
    static constexpr const char* kOverviewTitle = "Latest Analysis";

    // An overview titled "Latest Analysis" of the query strings.
    static std::shared_ptr<F2QJLatestAnalysisViewController> initWithName(const std::string& name,
                                                                          const std::vector<std::shared_ptr<F2QJSqrl>>& sqrls,
                                                                          const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2QJLatestAnalysisViewController> initWithName(const std::string& name, std::shared_ptr<F2QJOverview> overview,
                                                                          const std::shared_ptr<F2UserContext>& userContext);
    F2QJLatestAnalysisViewController(const std::shared_ptr<F2UserContext>& userContext, std::string name,
                                     std::shared_ptr<F2QJOverview> overview);
    ~F2QJLatestAnalysisViewController() override;

    const std::string& name() const { return m_name; }
    const std::shared_ptr<F2QJOverviewDataSource>& dataSource() const { return m_dataSource; }
    const std::shared_ptr<F2QJOverview>& overview() const { return m_overview; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    virtual void createDataSource();
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didTapHeaderForSection(F2TableView& tableView, std::size_t section) override;
    void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) override;

protected:
    void setDataSource(std::shared_ptr<F2QJOverviewDataSource> dataSource);
    void performSectionSegue(const std::shared_ptr<F2Segue>& segue);

    std::string m_name;
    std::shared_ptr<F2QJOverviewDataSource> m_dataSource;
    std::shared_ptr<F2QJOverview> m_overview;
    std::shared_ptr<F2TableView> m_tableView;
};
