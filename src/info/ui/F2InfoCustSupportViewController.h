#pragma once

#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2CustomerSupportView;

// "Assistance" of the Info app: the support grid in one column (540 points wide on the pad),
// with the user's context, so that a phone call can go through the in-house phone service.
class F2InfoCustSupportViewController : public F2ViewController {
public:
    static constexpr const char* kContactsPList = "SupportContacts-iPad";

    static std::shared_ptr<F2InfoCustSupportViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2InfoCustSupportViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2InfoCustSupportViewController() override;

    const std::shared_ptr<F2CustomerSupportView>& supportView() const { return supportView_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;

private:
    std::shared_ptr<F2CustomerSupportView> supportView_;
};
