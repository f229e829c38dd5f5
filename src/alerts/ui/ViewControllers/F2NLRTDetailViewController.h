#pragma once

#include "src/alerts/ui/ViewControllers/F2AlertDetailViewController.h"

namespace platform::ui {
class Label;
}
class F2NLRTAlertWrapper;

// A news alert in detail: the story it names, through the story viewer's container, filling the
// view; "The requested article could not be loaded" lies beneath it.
class F2NLRTDetailViewController : public F2AlertDetailViewController {
public:
    static constexpr const char* kErrorText = "The requested article could not be loaded";

    static std::shared_ptr<F2NLRTDetailViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          const std::shared_ptr<F2ACDetailViewDatasource>& datasource);
    using F2AlertDetailViewController::F2AlertDetailViewController;
    ~F2NLRTDetailViewController() override;

    std::shared_ptr<F2AlertWrapper> alertView() const override;
    const std::shared_ptr<F2NLRTAlertWrapper>& alertWrapper() const { return m_alertWrapper; }
    const std::shared_ptr<platform::ui::Label>& errorLabel() const { return m_errorLabel; }
    void viewDidLoad() override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation orientation) override;

private:
    std::shared_ptr<F2NLRTAlertWrapper> m_alertWrapper;
    std::shared_ptr<platform::ui::Label> m_errorLabel;
};
