#pragma once

// Who decides what follows the landing screen's subscriber choice (the root run level).
class F2LandingScreenViewControllerDelegate {
public:
    virtual ~F2LandingScreenViewControllerDelegate() = default;
    virtual void continueAsSubscriber() = 0;
};
