#pragma once

#include "src/shell/navigation/F2NavigationTransition.h"

// Slides the top screen out to the right while the screen below it slides in from the left.
class F2NavigationTransitionPop : public F2NavigationTransition {
public:
    using F2NavigationTransition::F2NavigationTransition;
    static std::shared_ptr<F2NavigationTransitionPop> create(std::shared_ptr<platform::ui::ViewController> toViewController,
                                                             const std::shared_ptr<F2NavigationController>& navigationController);
    int kind() const override { return 2; }
    void begin() override;
    void didComplete() override;
    void didCancel() override;
};
