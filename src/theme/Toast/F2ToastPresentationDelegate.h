/*
 * Carries a presentation's state changes, and the segues it cannot perform, to whoever shows the
 * toast; F2ToastPresentation holds its delegate weakly.
 */
#pragma once

#include <memory>

class F2Segue;
class F2ToastPresentation;

class F2ToastPresentationDelegate {
public:
    virtual ~F2ToastPresentationDelegate() = default;
    virtual void toastPresentationStateDidChangeTo(F2ToastPresentation& presentation, int newState, int oldState) = 0;
    virtual void toastPresentationCannotPerformSegue(F2ToastPresentation& presentation,
                                                     const std::shared_ptr<F2Segue>& segue, bool animated) = 0;
};
