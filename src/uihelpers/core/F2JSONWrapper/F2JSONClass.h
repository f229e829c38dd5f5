#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONNode.h"

class F2JSONClass;
class F2JSONWrapper;

// One declared property of a model class: its name is the JSON key.
struct F2JSONProperty {
    enum class Kind {
        Plain,        // the JSON value itself (null, number, string, array)
        Wrapper,      // a JSON object handed out wrapped in `type`
        ObjectArray,  // an array of JSON objects, each handed out wrapped in `type`
    };
    std::string name;
    Kind kind = Kind::Plain;
    // The nested or element class (deferred, so that classes may refer to each other).
    const F2JSONClass& (*type)() = nullptr;
    // Memory semantics: '&' strong, 'C' copy, 'R' read-only.
    char semantics = 'R';
};

// The description of a model class: what stands in for the run time's class object and declared
// properties. Its address is the class's cache key on JSON nodes. A hook left unset is the
// superclass's, as class methods are inherited.
class F2JSONClass {
public:
    using Factory = std::function<std::shared_ptr<F2JSONWrapper>(F2JSONNode::Ptr json)>;
    using Names = std::optional<std::set<std::string>>;

    std::string name;
    const F2JSONClass* superclass = nullptr;
    // Declared by this class itself, in declaration order.
    std::vector<F2JSONProperty> properties;
    Factory make;
    bool isMutable = false;

    Names namesOfNullableProperties;
    Names namesOfPropertiesExcludedFromComparison;
    Names namesOfUndeclaredPropertiesToIncludeForComparison;
    Names namesOfPropertiesExcludedFromCleanCopy;

    template <class T>
    static F2JSONClass describe(std::string name, const F2JSONClass& superclass, std::vector<F2JSONProperty> properties) {
        F2JSONClass c;
        c.name = std::move(name);
        c.superclass = &superclass;
        c.properties = std::move(properties);
        c.isMutable = superclass.isMutable;
        c.make = [](F2JSONNode::Ptr json) -> std::shared_ptr<F2JSONWrapper> { return std::make_shared<T>(std::move(json)); };
        return c;
    }

    // Declared here or by a superclass; null when none.
    const F2JSONProperty* findProperty(std::string_view name) const;
    // The nested wrapper class of a property, null for plain and object-array properties.
    const F2JSONClass* typeOfProperty(std::string_view name) const;
    // '&', 'C' or 'R'; 0 for an undeclared name.
    char memoryManagementSematicsOfProperty(std::string_view name) const;
    const void* associationKey() const { return this; }

    // The hook's names, climbing to the nearest class that sets it; empty when none does.
    const std::set<std::string>& resolved(Names F2JSONClass::*hook) const;
};
