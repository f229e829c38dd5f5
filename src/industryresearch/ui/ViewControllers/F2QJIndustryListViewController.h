#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2QJIndustry;
class F2QJLatestAnalysisViewController;
class F2QJLink;
class F2QJModuleGroupListViewController;
class F2QJSector;
class F2TableView;
class Pair;

// One sector in the master column: a "Latest Analysis" row when the sector has query strings, then
// one row per industry and region ("Autos, Europe"), in one group for the sector's own industries
// and one per sub-sector. A row opens the one module group list (reused) on the master column.
// Made once by the sector list and given each chosen sector. Sends no request. Main thread.
//
// Headers: the own-industries group is headed by its industry's name when it holds exactly one
// industry, else by the sector's name; a sub-sector's group by its name (none when empty).
class F2QJIndustryListViewController : public F2ViewController, public platform::ui::TableViewDataSource, public F2TableViewDelegate {
public:
    static constexpr const char* kLatestAnalysisRowText = "Latest Analysis";
    using Group = std::vector<std::shared_ptr<Pair>>;
    using Screens = std::vector<std::shared_ptr<platform::ui::ViewController>>;

    static std::shared_ptr<F2QJIndustryListViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2QJIndustryListViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2QJIndustryListViewController() override;

    const std::shared_ptr<F2QJSector>& sector() const { return m_sector; }
    void setSector(std::shared_ptr<F2QJSector> sector);
    void addIndustries(const std::vector<std::shared_ptr<F2QJIndustry>>& industries);
    const std::vector<Group>& industries() const { return m_industries; }
    // None for the latest-analysis row and outside the groups.
    std::shared_ptr<Pair> industryAtIndexPath(const platform::ui::IndexPath& indexPath) const;
    const std::shared_ptr<F2QJModuleGroupListViewController>& moduleGroupListViewController() const { return m_moduleGroupVC; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    void showDefaultDetailScreen();
    void selectLatestAnalysis(const std::shared_ptr<F2QJLatestAnalysisViewController>& screen);
    void selectForCurrentDetailView();
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    // The module group list set to the link's industry (in the link's region, or the first listed
    // without one); empty when the sector offers neither.
    Screens viewControllersForLink(const F2QJLink& link);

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
    std::size_t latestAnalysisSections() const;
    bool hasOwnGroup() const;

    std::vector<Group> m_industries;
    std::shared_ptr<F2QJModuleGroupListViewController> m_moduleGroupVC;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2QJSector> m_sector;
};
