/*
 * Declares the ticker list picker and the interface through which it reports a choice. The same
 * class serves both levels: the sourcePrambleItem given at creation fixes the level for the
 * object's whole life. It acts as observer of the core and as data source and delegate of its own
 * table, with m_items as the state that links these roles. Create it with `create`, set the
 * delegate, then present it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/dataservices/Pramble/PrambleLazyCoreDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ModalLoadingView;
// Declared ahead because the delegate interface below names the picker before its definition.
class F2NewsTickerListViewController;
class F2PrambleItem;
class F2TableView;
class PrambleLazyCoreWithObservers;

// Receives the outcome of the picker. The picker holds it weakly, so its owner must keep it alive
// for as long as a choice is expected.
class F2NewsTickerListViewControllerDelegate {
public:
    virtual ~F2NewsTickerListViewControllerDelegate() = default;
    // Called for a chosen list, not for a chosen source. `picker` is therefore the second-level
    // screen, which need not be the one setDelegate was called on.
    virtual void newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController& picker,
                                                                  const std::shared_ptr<F2PrambleItem>& item) = 0;
};

// Chooses one ticker list in two levels: the list sources, then the lists of the chosen source
// (pushed on the presenter's navigation controller). The chosen list goes to the delegate; the
// picker does not close itself. Every picker of a shared core hears every result and takes only
// its own level's (and source's).
class F2NewsTickerListViewController : public F2ViewController,
                                       public PrambleLazyCoreDelegate,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate {
public:
    // Title of the first level, and of a second level whose source has no name.
    static constexpr const char* kTitle = "Ticker Lists";
    static constexpr const char* kSourcesFailed = "Could not retrieve ticker list sources";
    // The "%s" is replaced with the source's name by plain text replacement, not by a printf call,
    // so it must occur in the text.
    static constexpr const char* kListsFailed = "Could not retrieve ticker lists for %s";
    // Shown as the table's header on either level when an answer without an error holds no rows.
    static constexpr const char* kNoLists = "No further ticker lists found";

    // The first level; observes the core from here to its release.
    static std::shared_ptr<F2NewsTickerListViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                  std::shared_ptr<PrambleLazyCoreWithObservers> core);
    // The second level, for one source.
    static std::shared_ptr<F2NewsTickerListViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                  std::shared_ptr<PrambleLazyCoreWithObservers> core,
                                                                  std::shared_ptr<F2PrambleItem> sourcePrambleItem);
    // Public so that make_shared can reach it. It does not register with the core, so use
    // `create`.
    F2NewsTickerListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<PrambleLazyCoreWithObservers> core,
                                   std::shared_ptr<F2PrambleItem> sourcePrambleItem);
    ~F2NewsTickerListViewController() override;

    // Null once the delegate has been released, or if none was set.
    std::shared_ptr<F2NewsTickerListViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    // A pushed second level copies the delegate at the moment of the push, so a later change here
    // does not reach it.
    void setDelegate(const std::shared_ptr<F2NewsTickerListViewControllerDelegate>& delegate) { m_delegate = delegate; }
    // Null on the first level.
    const std::shared_ptr<F2PrambleItem>& sourcePrambleItem() const { return m_source; }
    const std::vector<std::shared_ptr<F2PrambleItem>>& prambleItems() const { return m_items; }
    // Null until viewDidLoad has run, as is loadingView().
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void transportRunningStateDidStart() override;
    // Asks, with cached data allowed, only while there are no rows.
    void requestItemsIfNeeded();
    void requestItemsCached(bool allowCached);
    // The common end of every accepted answer; pass an empty vector and a text for a failure.
    void updatePrambleItem(std::vector<std::shared_ptr<F2PrambleItem>> items, const std::optional<std::string>& error);
    std::shared_ptr<platform::ui::View> errorHeaderWithText(const std::string& text);
    void didSelectChildPrambleItem(const std::shared_ptr<F2PrambleItem>& item);
    void didSelectSourcePrambleItem(const std::shared_ptr<F2PrambleItem>& item);

    void prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool allowCached) override;
    void prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore& core, const std::string& source, bool allowCached) override;
    void prambleLazyCoreDidFailToGetSources(PrambleLazyCore& core) override;
    void prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore& core, const std::string& source) override;

    // The section is ignored. The count comes straight from m_items, so any change to that vector
    // has to be followed by a reload of the table.
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return m_items.size(); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::string sourceCode() const;

    // Shared with the second-level picker this one pushes. May be null, in which case nothing is
    // observed or requested.
    std::shared_ptr<PrambleLazyCoreWithObservers> m_core;
    // Set in the constructor and not changed afterwards; null selects the first level.
    std::shared_ptr<F2PrambleItem> m_source;
    // Weak, so that a presenter which owns the picker and is its delegate does not form a cycle.
    std::weak_ptr<F2NewsTickerListViewControllerDelegate> m_delegate;
    // The rows in display order; the row number of an index path is the index here.
    std::vector<std::shared_ptr<F2PrambleItem>> m_items;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
};
