#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

namespace platform::ui {
class BarButtonItem;
}
class F2QJDataService;
class F2QJIndustry;
class F2QJLayoutQuery;
class F2QJLink;
class F2QJModuleViewController;
class F2QJOfflineDataProvider;
class F2QJRegion;
class F2QJRequest;
class F2TableView;

// The modules of one industry in one region, in the master column ("Autos, Europe"): the layout's
// top-level elements as sections, their sub-elements as rows; a row opens its module screen in
// the detail column. With two or more regions the bar's region button opens "Change Region".
// Made once by the industry list and reused. Main thread.
class F2QJModuleGroupListViewController : public F2ViewController,
                                          public platform::ui::TableViewDataSource,
                                          public F2TableViewDelegate,
                                          public F2QJDataServiceDelegate {
public:
    static constexpr const char* kChangeRegionTitle = "Change Region";
    static constexpr const char* kRegionsSectionTitle = "Regions";
    static constexpr const char* kLoadingErrorTitle = "Loading Error";

    using Elements = std::vector<std::shared_ptr<F2QJLayoutElement>>;

    static std::shared_ptr<F2QJModuleGroupListViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2QJModuleGroupListViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2QJModuleGroupListViewController() override;

    void setIndustry(const std::shared_ptr<F2QJIndustry>& industry, const std::shared_ptr<F2QJRegion>& region);
    void requestModules(bool force);
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    void selectModule(const std::shared_ptr<F2QJLayoutElement>& element);
    void selectForCurrentDetailView();
    // The module screen of the link's module tail (its module settles with the next layout when
    // the list does not know it yet).
    std::shared_ptr<F2QJModuleViewController> viewControllerForLink(const std::shared_ptr<F2QJLink>& link);
    void regionChanged(const std::shared_ptr<platform::ui::BarButtonItem>& sender);

    const std::shared_ptr<F2QJDataService>& dataService() const { return m_dataService; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const Elements& modules() const { return m_modules; }
    const std::shared_ptr<F2QJLayoutQuery>& query() const { return m_query; }
    std::shared_ptr<F2QJIndustry> industry() const;
    std::shared_ptr<F2QJRegion> region() const;
    const std::shared_ptr<F2QJModuleViewController>& childViewController() const { return m_childViewController; }

    void didGetLayout(const List<F2QJLayoutElement>& elements, const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2QJLayoutElement> subElementAt(const platform::ui::IndexPath& indexPath) const;

    std::shared_ptr<F2QJModuleViewController> m_childViewController;
    std::shared_ptr<F2QJRequest> m_currentRequest;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<F2QJDataService> m_dataService;
    std::shared_ptr<F2TableView> m_tableView;
    Elements m_modules;
    std::shared_ptr<F2QJLayoutQuery> m_query;
};
