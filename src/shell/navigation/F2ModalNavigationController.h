#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"

class F2AppStackController;

// What a screen presented in a modal navigation controller offers to receive the app stack it was
// presented from. The screen base implements it.
class F2PresentingAppStackClient {
public:
    virtual ~F2PresentingAppStackClient() = default;
    virtual std::shared_ptr<F2AppStackController> presentingAppStack() const = 0;
    virtual void setPresentingAppStack(const std::shared_ptr<F2AppStackController>& appStack) = 0;
};

// The platform navigation controller in which screens are presented modally; screens pushed onto
// it after the first receive the first one's presenting app stack.
class F2ModalNavigationController : public platform::ui::NavigationController {
public:
    static std::shared_ptr<F2ModalNavigationController> create(std::shared_ptr<platform::ui::ViewController> rootViewController);

    bool disableAutomaticKeyboardDismissal() const { return disableAutomaticKeyboardDismissal_; }
    void setDisableAutomaticKeyboardDismissal(bool disable) { disableAutomaticKeyboardDismissal_ = disable; }

    void pushViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated) override;
    // The root screen's presenting app stack; null when there is none or it cannot say.
    std::shared_ptr<F2AppStackController> presentingAppStack() const;
    bool disablesAutomaticKeyboardDismissal() const override { return disableAutomaticKeyboardDismissal_; }

private:
    bool disableAutomaticKeyboardDismissal_ = false;
};
