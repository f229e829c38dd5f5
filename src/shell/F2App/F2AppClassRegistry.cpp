/*
 * Keeps app classes in a map by name, dropping those without a create function, and hands out
 * pointers into that map.
 */
#include "src/shell/F2App/F2AppClassRegistry.h"

#include <utility>

void F2AppClassRegistry::addAppClass(const std::string& className, AppClass appClass) {
    if (!appClass.create) return;
    classes_.emplace(className, std::move(appClass));
}

const KXAAppClassRegistrar::AppClass* F2AppClassRegistry::appClass(const std::string& className) const {
    const auto found = classes_.find(className);
    return found == classes_.end() ? nullptr : &found->second;
}
