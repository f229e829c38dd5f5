#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewController.h"

class F2AsyncTask;

// The list of the stories the user bookmarked, always asked of the service (a bookmark set on another device must show): the first 50 the service returns, titled by the browse-tree node.
// `controllerWith...` makes the form of the device.
class F2NewsBookmarkedHeadlineListViewController : public F2NewsHeadlineListViewController {
public:
    static std::shared_ptr<F2NewsBookmarkedHeadlineListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                              std::shared_ptr<F2NewsProvider> provider,
                                                              std::shared_ptr<F2NewsNode> node);
    F2NewsBookmarkedHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
          std::shared_ptr<F2NewsNode> node);
    ~F2NewsBookmarkedHeadlineListViewController() override;

    platform::Value articleListId() const override;
    void requestHeadlinesCached(bool cached) override;
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }

private:
    std::shared_ptr<F2AsyncTask> m_refreshTask;
};

class F2NewsBookmarkedHeadlineListViewControllerPhone : public F2NewsBookmarkedHeadlineListViewController {
public:
    using F2NewsBookmarkedHeadlineListViewController::F2NewsBookmarkedHeadlineListViewController;
};

class F2NewsBookmarkedHeadlineListViewControllerPad : public F2NewsBookmarkedHeadlineListViewController {
public:
    using F2NewsBookmarkedHeadlineListViewController::F2NewsBookmarkedHeadlineListViewController;
};
