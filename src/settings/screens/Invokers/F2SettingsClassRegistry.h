#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class F2SettingsViewController;
class F2SettingsViewControllerDelegate;
class F2UserContext;

// The names an invoker list may give for a settings screen's class ("ControllerClass") and for its
// delegate factory ("DelegateFactoryClass" and "DelegateFactorySelector"). Feature libraries add
// theirs in their registration functions; an unknown name counts as no class or no factory.
class F2SettingsClassRegistry {
public:
    // Makes an unbuilt screen of the class (the caller builds it from the layout).
    using ControllerClass = std::function<std::shared_ptr<F2SettingsViewController>(const std::shared_ptr<F2UserContext>& userContext,
                                                                                    const std::string& nibName)>;
    // The delegate (kept alive elsewhere, usually by the feature app) for the user context.
    using DelegateFactory = std::function<std::shared_ptr<F2SettingsViewControllerDelegate>(const std::shared_ptr<F2UserContext>& userContext)>;

    static F2SettingsClassRegistry& shared();

    void addControllerClass(const std::string& className, ControllerClass make);
    bool hasControllerClass(const std::string& className) const;
    ControllerClass controllerClass(const std::string& className) const;
    void addDelegateFactory(const std::string& className, const std::string& selectorName, DelegateFactory factory);
    DelegateFactory delegateFactory(const std::string& className, const std::string& selectorName) const;
    void removeAllForTesting();

private:
    mutable std::mutex classesMutex_;  // guards both maps
    std::map<std::string, ControllerClass> controllers_;
    std::map<std::string, std::map<std::string, DelegateFactory>> delegateFactories_;
};
