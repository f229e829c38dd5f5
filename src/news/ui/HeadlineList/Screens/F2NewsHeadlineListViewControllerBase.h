#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsNodeViewControllerProtocol.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ModalLoadingView;
class F2NewsHeadlineList;
class F2NewsNode;
class F2TableView;

// The screen every sectioned headline list stands on: one full-screen table drawn by the table
// controller the subclass supplies (before the view loads), the loading overlay while a list is
// requested, an alert for a failed request, a redraw when a story header of the shown list changes,
// and list requests on the shell's refresh and on the connection's return. It fetches nothing
// itself: the subclass's `requestHeadlinesCached` does. Main thread only.
class F2NewsHeadlineListViewControllerBase : public F2ViewController,
                                             public F2NewsArticleInfoListObserverProtocol,
                                             public F2NewsNodeViewControllerProtocol {
public:
    F2NewsHeadlineListViewControllerBase(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsNode> node);
    ~F2NewsHeadlineListViewControllerBase() override;

    std::shared_ptr<F2NewsNode> node() const override { return m_node; }
    const std::shared_ptr<F2NewsHeadlineListTableControllerProtocol>& tableController() const { return m_tableController; }
    void setTableController(std::shared_ptr<F2NewsHeadlineListTableControllerProtocol> controller) {
        m_tableController = std::move(controller);
    }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return m_modalLoadingView; }
    const std::shared_ptr<F2NewsArticleInfoListObserver>& articleInfoListObserver() const { return m_articleInfoListObserver; }
    // What the screen's factories perform segues through: the screen itself, reachable before the
    // screen is owned by anyone (the factories are made in the subclass's constructor).
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer() const { return m_seguePerformer; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // --- Hooks.
    // Starts the subclass's request; `cached`: a cached answer will do.
    virtual void requestHeadlinesCached(bool cached) { (void)cached; }
    void didBeginRefreshingList();
    virtual void didSucceedRefreshingList();
    virtual void didFailRefreshingListWithError(const platform::Error& error);
    void subscribeToArticleChangesInHeadlineList(std::shared_ptr<F2NewsHeadlineList> headlineList);

    // A changed story header redraws the list; a burst of changes (an automatic download storing
    // story after story) redraws it once, on the next run-loop turn, or once no finger rests on a
    // row (rechecked every kStateRedrawWhileTouchedDelay seconds).
    void articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver& observer,
                                                 const std::shared_ptr<F2NewsArticleListArticleInfo>& article,
                                                 int index) override;
    // The same coalesced redraw, for whatever else changes what the rows show (the large row's
    // story and picture arriving).
    void setNeedsStateRedraw();
    bool reloadScheduled() const { return m_reloadScheduled; }

    // The app stack's refresh asks the server; the automatic one allows the cache.
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void transportRunningStateDidStart() override;

    static constexpr double kStateRedrawWhileTouchedDelay = 0.1;
    static constexpr const char* kLoadingText = "Loading Headlines...";
    static constexpr const char* kErrorTitle = "News Headline Error";

private:
    void scheduleStateRedraw(double delay);

    std::shared_ptr<F2NewsNode> m_node;
    std::shared_ptr<F2NewsHeadlineListTableControllerProtocol> m_tableController;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2ModalLoadingView> m_modalLoadingView;
    std::shared_ptr<F2NewsArticleInfoListObserver> m_articleInfoListObserver;
    std::shared_ptr<F2NewsActionItemSeguePerformer> m_seguePerformer;
    bool m_reloadScheduled = false;
};
