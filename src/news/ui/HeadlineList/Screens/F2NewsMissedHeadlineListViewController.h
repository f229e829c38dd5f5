#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewController.h"

class F2AsyncTask;
class F2NewsAppAccess;

// The list of the stories the service reports the user missed: the first 50 the service returns, titled by the browse-tree node.
// `controllerWith...` makes the form of the device.
class F2NewsMissedHeadlineListViewController : public F2NewsHeadlineListViewController {
public:
    static std::shared_ptr<F2NewsMissedHeadlineListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                              std::shared_ptr<F2NewsProvider> provider,
                                                              std::shared_ptr<F2NewsNode> node);
    F2NewsMissedHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
          std::shared_ptr<F2NewsNode> node);
    ~F2NewsMissedHeadlineListViewController() override;

    platform::Value articleListId() const override;
    void requestHeadlinesCached(bool cached) override;
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }
    // The News app registered for the user (held weakly by the access).
    const std::shared_ptr<F2NewsAppAccess>& newsApp() const { return m_newsApp; }

private:
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2NewsAppAccess> m_newsApp;
};

class F2NewsMissedHeadlineListViewControllerPhone : public F2NewsMissedHeadlineListViewController {
public:
    using F2NewsMissedHeadlineListViewController::F2NewsMissedHeadlineListViewController;
};

class F2NewsMissedHeadlineListViewControllerPad : public F2NewsMissedHeadlineListViewController {
public:
    using F2NewsMissedHeadlineListViewController::F2NewsMissedHeadlineListViewController;
};
