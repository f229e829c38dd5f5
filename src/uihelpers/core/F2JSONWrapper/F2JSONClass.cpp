#include "src/uihelpers/core/F2JSONWrapper/F2JSONClass.h"

const F2JSONProperty* F2JSONClass::findProperty(std::string_view name) const {
    for (const F2JSONClass* c = this; c; c = c->superclass) {
        for (const auto& property : c->properties) {
            if (property.name == name) return &property;
        }
    }
    return nullptr;
}

const F2JSONClass* F2JSONClass::typeOfProperty(std::string_view name) const {
    const auto* property = findProperty(name);
    if (!property || property->kind != F2JSONProperty::Kind::Wrapper || !property->type) return nullptr;
    return &property->type();
}

char F2JSONClass::memoryManagementSematicsOfProperty(std::string_view name) const {
    const auto* property = findProperty(name);
    return property ? property->semantics : 0;
}

const std::set<std::string>& F2JSONClass::resolved(Names F2JSONClass::*hook) const {
    static const std::set<std::string> none;
    for (const F2JSONClass* c = this; c; c = c->superclass) {
        if (const auto& names = c->*hook) return *names;
    }
    return none;
}
