#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class F2NewsArticleListArticleInfo;
class F2NewsHeadlineListModelProtocol;
class F2NewsHeadlineListSectionModelProtocol;
class F2NewsHeadlineListTableControllerProtocol;
class F2Segue;
class F2TableView;
namespace platform::ui {
class View;
}

// What the screens that own a table controller adopt, so that factories open stories and lists
// without knowing the screen class.
class F2NewsActionItemSeguePerformer {
public:
    virtual ~F2NewsActionItemSeguePerformer() = default;
    virtual void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) = 0;
};

// Told which visible sections to fetch: a section whose load-more row is on screen, a section
// that must be fetched (again). Both optional. A call comes again after every scroll, so a
// delegate ignores it while the section's `refreshTask` is pending.
class F2NewsHeadlineListTableControllerDelegate {
public:
    virtual ~F2NewsHeadlineListTableControllerDelegate() = default;
    virtual void tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                                   const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                   std::size_t index) {
        (void)controller, (void)section, (void)index;
    }
    virtual void tableControllerRefreshSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                               const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                               std::size_t index) {
        (void)controller, (void)section, (void)index;
    }
};

// Makes the rows of a list: the headline cell, the load-more cell, their heights and what a tap
// does.
class F2NewsHeadlineListCellFactoryProtocol {
public:
    using IndexPath = platform::ui::IndexPath;
    using TableView = platform::ui::TableView;
    virtual ~F2NewsHeadlineListCellFactoryProtocol() = default;
    virtual std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath,
                                                                               const F2NewsHeadlineListModelProtocol& model,
                                                                               TableView& tableView) = 0;
    virtual std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
        TableView& tableView) = 0;
    virtual double heightForRowAtIndexPath(const IndexPath& indexPath,
                                           const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                           TableView& tableView) = 0;
    virtual double heightForLoadMoreAtIndexPath(const IndexPath& indexPath,
                                                const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
                                                TableView& tableView) = 0;
    virtual void performActionForRowAtIndexPath(const IndexPath& indexPath,
                                                const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                                TableView& tableView,
                                                const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) = 0;
};

// Makes the section headers of a list.
class F2NewsHeadlineListSectionFactoryProtocol {
public:
    virtual ~F2NewsHeadlineListSectionFactoryProtocol() = default;
    virtual std::shared_ptr<platform::ui::View> viewForSection(
        const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index,
        platform::ui::TableView& tableView) = 0;
    virtual double heightOfViewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                          std::size_t index, platform::ui::TableView& tableView) = 0;
};

// The data source and delegate of a headline list's table.
class F2NewsHeadlineListTableControllerProtocol : public platform::ui::TableViewDataSource,
                                                  public platform::ui::TableViewDelegate {
public:
    // Reloads the table only.
    virtual void reloadDataInTableView() = 0;
    virtual void reloadSection(std::size_t section, platform::ui::TableViewRowAnimation animation) = 0;
    // Reloads and selects the remembered row again.
    virtual void reloadData() = 0;
    // Deselects the remembered row with animation and forgets it.
    virtual void tableViewDidAppear() = 0;
    virtual std::shared_ptr<F2NewsHeadlineListModelProtocol> model() const = 0;
    virtual void setModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) = 0;
    virtual std::shared_ptr<F2TableView> tableView() const = 0;
    virtual void setTableView(std::shared_ptr<F2TableView> tableView) = 0;
    virtual bool displaySectionHeaders() const = 0;
    virtual void setDisplaySectionHeaders(bool display) = 0;
    virtual std::shared_ptr<F2NewsHeadlineListTableControllerDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<F2NewsHeadlineListTableControllerDelegate> delegate) = 0;
};
