#pragma once

#include <memory>

class F2UserContext;
class F2WidgetConfiguration;

// Told when the user's home-screen widget configuration is set. Observers are held weakly.
class F2UserContextObserver {
public:
    virtual ~F2UserContextObserver() = default;
    virtual void userContextDidSetWidgetConfiguration(F2UserContext& userContext,
                                                      const std::shared_ptr<F2WidgetConfiguration>& configuration) {
        (void)userContext, (void)configuration;
    }
};

// The run level that logs the user off; `logoffAndWipe(true)` also wipes every per-user store.
class F2UserContextLogoffDelegate {
public:
    virtual ~F2UserContextLogoffDelegate() = default;
    virtual void logoffAndWipe(bool wipe) = 0;
};
