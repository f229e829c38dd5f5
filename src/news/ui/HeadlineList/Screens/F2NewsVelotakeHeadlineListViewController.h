#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/Screens/F2NewsCommandHeadlineListViewController.h"

class F2ActionItem;
class F2NewsAddToMyMobileNewsBehaviour;
class F2NewsModalSearchSlot;

// The first-take list "Velotake": the command list of its parameters, always titled "Velotake",
// with an Add item that adds the list to De Ruzaru Ruzi (disabled while the add flow is not in
// this build). `controllerWith...` makes the form of the device.
class F2NewsVelotakeHeadlineListViewController : public F2NewsCommandHeadlineListViewController {
public:
    static std::shared_ptr<F2NewsVelotakeHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters);
    F2NewsVelotakeHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                             std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                             std::shared_ptr<F2NewsCommandParameters> parameters);

    const std::shared_ptr<F2ActionItem>& addToMyMobileNewsBtn() const { return m_addButton; }
    void loadView() override;
    void viewDidLoad() override;
    void addToMyMobileNews(const std::shared_ptr<platform::ui::View>& sender);

private:
    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> m_addBehaviour;
    std::shared_ptr<F2ActionItem> m_addButton;
};

// The phone form: "Refine" opens a modal search in the refine style, made at the first tap from
// the list then shown and shown again on every later tap; while it is up, a refresh goes to it.
class F2NewsVelotakeHeadlineListViewControllerPhone : public F2NewsVelotakeHeadlineListViewController {
public:
    using F2NewsVelotakeHeadlineListViewController::F2NewsVelotakeHeadlineListViewController;

    const std::shared_ptr<F2NewsModalSearchSlot>& searchController() const { return m_searchController; }
    void didTapRefine() override;
    void refresh(bool byUser) override;

private:
    std::shared_ptr<F2NewsModalSearchSlot> m_searchController;
};

// The tablet form: "Refine" opens the interactive news search on the list's search, and once a
// list with a search has arrived the stack item offers the Velotake list for the home screen.
class F2NewsVelotakeHeadlineListViewControllerPad : public F2NewsVelotakeHeadlineListViewController {
public:
    F2NewsVelotakeHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext,
                                                std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                                std::shared_ptr<F2NewsCommandParameters> parameters);
    void didTapRefine() override;
    void didSucceedRefreshingList() override;
    void updateWidgetData();
};
