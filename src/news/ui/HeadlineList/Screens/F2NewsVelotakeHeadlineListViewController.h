#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/Screens/F2NewsCommandHeadlineListViewController.h"

class F2ActionItem;
class F2NewsAddToMyMobileNewsBehaviour;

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

class F2NewsVelotakeHeadlineListViewControllerPhone : public F2NewsVelotakeHeadlineListViewController {
public:
    using F2NewsVelotakeHeadlineListViewController::F2NewsVelotakeHeadlineListViewController;
};

class F2NewsVelotakeHeadlineListViewControllerPad : public F2NewsVelotakeHeadlineListViewController {
public:
    F2NewsVelotakeHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext,
                                                std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                                std::shared_ptr<F2NewsCommandParameters> parameters);
};
