#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"
#include "src/news/ui/HeadlineList/F2NewsNodeViewControllerProtocol.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ModalLoadingView;
class F2NewsHeadlineList;
class F2NewsHeadlineListDataSource;
class F2NewsProvider;
class F2TableView;

// The screen of the flat lists of stored or ranked stories (most read, missed, bookmarks,
// recently read): one section drawn through the phone or tablet data source its subclass chooses,
// a tap opening the story pager over the list, and a failed request with nothing on screen
// reported in the loading overlay itself. A changed story header redraws the list once on the
// next run-loop turn. Main thread only.
class F2NewsHeadlineListViewController : public F2ViewController,
                                         public F2NewsArticleInfoListObserverProtocol,
                                         public F2NewsNodeViewControllerProtocol,
                                         public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kNetworkErrorText = "The headlines could not be downloaded due to network connectivity problems";
    static constexpr const char* kFailedText = "Failed to load the headlines";

    F2NewsHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsNode> node,
                                     std::shared_ptr<F2NewsProvider> provider);
    ~F2NewsHeadlineListViewController() override;

    std::shared_ptr<F2NewsNode> node() const override { return m_node; }
    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return m_provider; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2NewsHeadlineListDataSource>& dataSource() const { return m_dataSource; }
    void setDataSource(std::shared_ptr<F2NewsHeadlineListDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    const std::shared_ptr<F2NewsHeadlineList>& headlineList() const { return m_headlineList; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return m_modalLoadingView; }
    const std::optional<platform::ui::IndexPath>& selectedIndexPath() const { return m_selectedIndexPath; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // --- Hooks.
    virtual platform::Value articleListId() const { return {}; }
    virtual void requestHeadlinesCached(bool cached) { (void)cached; }
    void updateHeadlineList(std::shared_ptr<F2NewsHeadlineList> list);
    void updateTable();
    void didBeginRefreshingList();
    virtual void didSucceedRefreshingList();
    void didFailRefreshingListWithError(const platform::Error& error);
    void subscribeToArticleChangesInHeadlineList(std::shared_ptr<F2NewsHeadlineList> list);
    void articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver& observer,
                                                 const std::shared_ptr<F2NewsArticleListArticleInfo>& article,
                                                 int index) override;

    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void transportRunningStateDidStart() override;

    // The device's row height: 77 on the phone, 58 on the tablet.
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    // The data source, colours and settings of the device's form; called by the subclasses'
    // constructors.
    void useDeviceForm();
    // The tablet offers the list for the home screen: the headline grid widget of its article
    // list id, titled as the screen. The phone has no widget data.
    void updateWidgetData();

private:
    void scheduleStateRedraw(double delay);

    std::shared_ptr<F2NewsNode> m_node;
    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2NewsHeadlineListDataSource> m_dataSource;
    std::shared_ptr<F2NewsHeadlineList> m_headlineList;
    std::shared_ptr<F2NewsArticleInfoListObserver> m_articleInfoListObserver;
    std::shared_ptr<F2ModalLoadingView> m_modalLoadingView;
    std::optional<platform::ui::IndexPath> m_selectedIndexPath;
    bool m_pad = false;
    bool m_reloadScheduled = false;
};
