/*
 * Declares a table cell with two labels and the controller that fills it. The controller is data
 * source, delegate and model observer in one, so the table and the model both call back into the
 * same object. Its state is a loader fixed at construction, the request in flight, the current
 * model and the observer tied to that model; the last two change only together, in setArticleList.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

class F2AsyncTask;
class F2NewsHeadlineListModelLoader;
class F2NewsHeadlineListModelProtocol;
class F2StyledLabel;
class F2TableView;

// A compact row of the sidebar: up to three lines of headline, the relative time in amber.
class F2NewsHeadlineSidebarTableViewCell : public F2TableViewCell {
public:
    // Shared by create() and the controller's dequeue call; both must use the same value for cells
    // to be recycled.
    static constexpr const char* kReuseIdentifier = "Sidebar News Cell";
    static std::shared_ptr<F2NewsHeadlineSidebarTableViewCell> create();
    using F2TableViewCell::F2TableViewCell;

    const std::shared_ptr<F2StyledLabel>& headlineLabel() const { return m_headlineLabel; }
    const std::shared_ptr<F2StyledLabel>& timestampLabel() const { return m_timestampLabel; }
    void updateWithArticleInfo(const std::shared_ptr<F2NewsArticleListArticleInfo>& info);
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    // Creates the labels, so until it has run headlineLabel() and timestampLabel() return null.
    void initialize() override;

private:
    std::shared_ptr<F2StyledLabel> m_headlineLabel, m_timestampLabel;
};

// The tablet's narrow column of headlines beside a news screen ("MISSED", "MOST READ"): the first
// section of the list its loader gives, asked for on every appearance, refresh and return of the
// connection; a tap opens the story pager over the whole list. A failed fetch keeps the rows.
class F2NewsHeadlineSidebarViewController : public F2ViewController,
                                            public platform::ui::TableViewDataSource,
                                            public platform::ui::TableViewDelegate,
                                            public F2NewsHeadlineListModelObserverProtocol {
public:
    // Used both as the height reported to the table and as the frame height of the header view, so
    // the two cannot drift apart.
    static constexpr double kHeaderHeight = 44;
    static constexpr const char* kFailureLog = "The articles requested for the sidebar could not be downloaded";
    // One opaque, nearly black grey for the root view, the table, its cells and the section
    // header, so no seams show between them.
    static platform::ui::Color backgroundColor() { return platform::ui::Color::white(0.075, 1); }

    F2NewsHeadlineSidebarViewController(std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::string title,
                                        const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsHeadlineSidebarViewController() override;

    const std::string& sidebarTitle() const { return m_title; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& articleList() const { return m_articleList; }
    // The single way to change the model: it moves the observer along and reloads the table. Null
    // empties the list.
    void setArticleList(std::shared_ptr<F2NewsHeadlineListModelProtocol> list);
    // Null until the first request; afterwards it keeps the last task, even a finished one, so ask
    // isPending() to learn whether a fetch is running.
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void transportRunningStateDidStart() override;
    // With cached = false the loader is asked to force a new fetch. Does nothing without a loader
    // or while an earlier request is pending.
    void requestHeadlinesCached(bool cached);
    void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver& observer,
                                                   const std::shared_ptr<F2NewsArticleListArticleInfo>& article,
                                                   std::size_t row, std::size_t section) override;

    // Fixed at one whatever the model holds, so the title header stays visible while the list is
    // empty or not yet loaded.
    std::size_t numberOfSections(platform::ui::TableView&) override { return 1; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView&, std::size_t) override { return kHeaderHeight; }
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2NewsHeadlineListModelLoader> m_loader;
    std::string m_title;
    // Null until loadView, hence the checks before each reload.
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2NewsHeadlineListModelProtocol> m_articleList;
    // Watches the model in m_articleList and is null whenever that is null; it is replaced with
    // each new model.
    std::shared_ptr<F2NewsHeadlineListModelObserver> m_articleInfoListObserver;
};
