#pragma once

class F2NavigationTransition;

// Told last by every navigation transition, once it has completed or been cancelled.
class F2NavigationTransitionCallBack {
public:
    virtual ~F2NavigationTransitionCallBack() = default;
    virtual void navigationTransitionDidFinish(F2NavigationTransition& transition) = 0;
};
