#pragma once

#include <memory>
#include <vector>

#include "src/tables/screens/F2TableViewController.h"

class F2AsyncTask;
class F2ListItem;
class F2ModalLoadingView;
class F2NewsProvider;
class F2NewsSortItemsViewController;

class F2NewsSortItemsViewControllerDelegate {
public:
    virtual ~F2NewsSortItemsViewControllerDelegate() = default;
    virtual void sortItemsViewControllerDidSelectSortItem(F2NewsSortItemsViewController& screen, const std::shared_ptr<F2ListItem>& item) = 0;
};

// The sort orders the service offers for ticker-list searches, the chosen one marked (by code);
// a choice goes to the delegate, which closes the screen. The table comes from the news search's
// filter factory (a slot: unfilled, the screen says it is not available).
class F2NewsSortItemsViewController : public F2TableViewController {
public:
    static constexpr const char* kTitle = "Sort Options";
    static constexpr const char* kFailureText = "Failed to retrieve sort items";
    static constexpr double kPopoverHeight = 371;

    F2NewsSortItemsViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                                  std::shared_ptr<F2ListItem> selectedSortItem);
    ~F2NewsSortItemsViewController() override;

    std::shared_ptr<F2NewsSortItemsViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2NewsSortItemsViewControllerDelegate>& delegate) { m_delegate = delegate; }
    const std::shared_ptr<F2ListItem>& selectedSortItem() const { return m_selectedSortItem; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }

    void viewDidLoad() override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void requestSortItemsForced(bool force);
    void updateWithSortItems(const std::vector<std::shared_ptr<F2ListItem>>& sortItems);
    std::shared_ptr<F2Table> constructTableForSortItems(const std::vector<std::shared_ptr<F2ListItem>>& sortItems,
                                                        const std::shared_ptr<F2ListItem>& selectedItem);

private:
    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2ListItem> m_selectedSortItem;
    std::weak_ptr<F2NewsSortItemsViewControllerDelegate> m_delegate;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::shared_ptr<F2AsyncTask> m_task;
};
