#pragma once

#include "src/shell/navigation/F2NavigationTransition.h"

// Slides the new screen in from the right while the shown one slides out to the left.
class F2NavigationTransitionPush : public F2NavigationTransition {
public:
    using F2NavigationTransition::F2NavigationTransition;
    static std::shared_ptr<F2NavigationTransitionPush> create(std::shared_ptr<platform::ui::ViewController> toViewController,
                                                              const std::shared_ptr<F2NavigationController>& navigationController);
    int kind() const override { return 1; }
    void begin() override;
    void didComplete() override;
    void didCancel() override;
};
