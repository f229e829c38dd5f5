/*
 * Keeps two name tables behind one mutex: screen makers by class name, and delegate factories by
 * class name and then selector name. Adding under a name already present replaces the earlier
 * entry, so the last registration wins. Lookups return a copy of the stored function, or an empty
 * one for an unknown name, so callers test the result before calling it.
 */
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"

F2SettingsClassRegistry& F2SettingsClassRegistry::shared() {
    static F2SettingsClassRegistry registry;
    return registry;
}

void F2SettingsClassRegistry::addControllerClass(const std::string& className, ControllerClass make) {
    std::lock_guard lock(classesMutex_);
    controllers_[className] = std::move(make);
}

bool F2SettingsClassRegistry::hasControllerClass(const std::string& className) const {
    std::lock_guard lock(classesMutex_);
    return controllers_.count(className) != 0;
}

F2SettingsClassRegistry::ControllerClass F2SettingsClassRegistry::controllerClass(const std::string& className) const {
    std::lock_guard lock(classesMutex_);
    auto it = controllers_.find(className);
    // The copy lets the caller run the maker after the lock is gone; the mutex isn't recursive, so
    // a maker run under it couldn't use the registry itself.
    return it == controllers_.end() ? ControllerClass{} : it->second;
}

void F2SettingsClassRegistry::addDelegateFactory(const std::string& className, const std::string& selectorName, DelegateFactory factory) {
    std::lock_guard lock(classesMutex_);
    delegateFactories_[className][selectorName] = std::move(factory);
}

F2SettingsClassRegistry::DelegateFactory F2SettingsClassRegistry::delegateFactory(const std::string& className,
                                                                                  const std::string& selectorName) const {
    std::lock_guard lock(classesMutex_);
    auto cls = delegateFactories_.find(className);
    if (cls == delegateFactories_.end()) return {};
    auto it = cls->second.find(selectorName);
    return it == cls->second.end() ? DelegateFactory{} : it->second;
}

void F2SettingsClassRegistry::removeAllForTesting() {
    std::lock_guard lock(classesMutex_);
    controllers_.clear();
    delegateFactories_.clear();
}
