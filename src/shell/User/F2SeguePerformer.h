#pragma once

#include <functional>
#include <memory>

class F2Segue;

// Whoever can run a segue for the whole user (the root user view; the user context forwards to
// it): performs a segue on the app it names and closes modal screens before a URL's segue.
class F2SeguePerformer {
public:
    virtual ~F2SeguePerformer() = default;
    virtual void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) = 0;
    virtual void dismissAnyVisibleModalScreensAnimated(bool animated, std::function<void()> completion) = 0;
};
