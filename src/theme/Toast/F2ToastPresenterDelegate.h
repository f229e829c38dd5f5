#pragma once

#include <memory>

class F2Segue;
class F2ToastPresentation;
class F2ToastPresenterProtocol;

// What the tablet's presenter reports too.
class F2ToastPresenterPadDelegate {
public:
    virtual ~F2ToastPresenterPadDelegate() = default;
    virtual void toastPresenterDidRemoveToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>&) {}
};

// Each toast's presentation, in order: presented, revealed, displayed, hidden, removed.
class F2ToastPresenterDelegate : public F2ToastPresenterPadDelegate {
public:
    virtual void toastPresenterDidPresentToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>&) {}
    virtual void toastPresenterDidRevealToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>&) {}
    virtual void toastPresenterDidDisplayToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>&) {}
    virtual void toastPresenterDidHideToast(F2ToastPresenterProtocol&, const std::shared_ptr<F2ToastPresentation>&) {}
};

// Performs the navigation toasts ask for (the shell's user view controller).
class F2ToastPresenterSegueDelegate {
public:
    virtual ~F2ToastPresenterSegueDelegate() = default;
    virtual void toastPresenterCannotPerformSegue(F2ToastPresenterProtocol& presenter,
                                                  const std::shared_ptr<F2Segue>& segue, bool animated) = 0;
};
