/*
 * Declares the headline screen for recently read stories, with a phone and a tablet form that
 * share their behaviour through one base class. The base overrides the list id and the headline
 * request, and exposes its request task through refreshTask.
 */
#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewController.h"

// A forward declaration is enough, since the task appears here only inside shared_ptr; a caller
// that uses the task needs its full header.
class F2AsyncTask;

// The list of the stories the user read last: the first 50 the service returns, titled by the browse-tree node.
// `controllerWith...` makes the form of the device.
class F2NewsRecentlyReadHeadlineListViewController : public F2NewsHeadlineListViewController {
public:
    static std::shared_ptr<F2NewsRecentlyReadHeadlineListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                              std::shared_ptr<F2NewsProvider> provider,
                                                              std::shared_ptr<F2NewsNode> node);
    F2NewsRecentlyReadHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
          std::shared_ptr<F2NewsNode> node);
    ~F2NewsRecentlyReadHeadlineListViewController() override;

    platform::Value articleListId() const override;
    void requestHeadlinesCached(bool cached) override;
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }

private:
    // Null until a request task has been stored.
    std::shared_ptr<F2AsyncTask> m_refreshTask;
};

// Adds nothing to the base; the inherited constructor takes the same three arguments.
class F2NewsRecentlyReadHeadlineListViewControllerPhone : public F2NewsRecentlyReadHeadlineListViewController {
public:
    using F2NewsRecentlyReadHeadlineListViewController::F2NewsRecentlyReadHeadlineListViewController;
};

class F2NewsRecentlyReadHeadlineListViewControllerPad : public F2NewsRecentlyReadHeadlineListViewController {
public:
    using F2NewsRecentlyReadHeadlineListViewController::F2NewsRecentlyReadHeadlineListViewController;
};
