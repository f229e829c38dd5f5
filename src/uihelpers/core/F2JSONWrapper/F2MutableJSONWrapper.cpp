#include "src/uihelpers/core/F2JSONWrapper/F2MutableJSONWrapper.h"

#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapperMutableArray.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"

const F2JSONClass& F2MutableJSONWrapper::jsonClass() {
    static const F2JSONClass mutableBase = [] {
        F2JSONClass c;
        c.name = "F2MutableJSONWrapper";
        c.superclass = &F2JSONWrapper::jsonClass();
        c.isMutable = true;
        c.namesOfPropertiesExcludedFromComparison = std::set<std::string>{"mutableJSON"};
        c.make = [](F2JSONNode::Ptr json) { return std::make_shared<F2MutableJSONWrapper>(std::move(json)); };
        return c;
    }();
    return mutableBase;
}

const F2JSONProperty& F2MutableJSONWrapper::settable(std::string_view name) const {
    const auto& property = declared(name);
    if (property.kind == F2JSONProperty::Kind::ObjectArray) {
        if (property.semantics != 'C') {
            throw NSInternalInconsistencyException(
                "only 'copy' memory management semantics is support for mutable object array property '" + property.name + "'");
        }
    } else if (property.semantics != '&') {
        throw NSInternalInconsistencyException("only 'strong' memory management semantics is supported for property '" +
                                               property.name + "'");
    }
    return property;
}

void F2MutableJSONWrapper::setValueForProperty(std::string_view name, F2JSONNode::Ptr value) {
    const auto& property = settable(name);
    if (!value) {
        mutableJSON()->remove(name);
        return;
    }
    mutableJSON()->set(property.name, std::move(value));
}

void F2MutableJSONWrapper::setWrapperForProperty(std::string_view name, const std::shared_ptr<F2JSONWrapper>& value) {
    const auto& property = settable(name);
    if (!value) {
        mutableJSON()->remove(name);
        return;
    }
    // The nested model's own node: later changes through it show in this one.
    mutableJSON()->set(property.name, value->json());
}

void F2MutableJSONWrapper::setObjectArrayForProperty(std::string_view name, const std::optional<F2JSONWrapper::Array>& value) {
    const auto& property = settable(name);
    if (!value) {
        mutableJSON()->remove(name);
        return;
    }
    if (property.kind == F2JSONProperty::Kind::ObjectArray) {
        if (auto cached = mutableArrayWrapperForKey(property.name)) {
            cached->copyStorage();
            setMutableArrayWrapper(nullptr, property.name);
        }
    }
    std::vector<F2JSONNode::Ptr> items;
    items.reserve(value->size());
    for (const auto& element : *value) items.push_back(element ? element->json() : F2JSONNode::null());
    mutableJSON()->set(property.name, F2JSONNode::array(std::move(items)));
}

std::shared_ptr<F2JSONWrapperMutableArray> F2MutableJSONWrapper::objectArrayForProperty(std::string_view name) {
    const auto& property = declared(name);
    if (property.kind != F2JSONProperty::Kind::ObjectArray || !property.type || !lookUp(name)) return nullptr;
    return mutableArrayValueForKey(name);
}

std::shared_ptr<F2JSONWrapperMutableArray> F2MutableJSONWrapper::mutableArrayValueForKey(std::string_view name) {
    const auto& property = declared(name);
    if (property.kind != F2JSONProperty::Kind::ObjectArray || !property.type) return nullptr;
    auto value = mutableJSON()->get(name);
    if (value && !lookUp(name)) return nullptr;  // a JSON null that is not nullable
    if (auto cached = mutableArrayWrapperForKey(name)) return cached;
    auto array = std::make_shared<F2JSONWrapperMutableArray>(mutableJSON(), property.name, property.type());
    setMutableArrayWrapper(array, property.name);
    return array;
}

std::shared_ptr<F2JSONWrapperMutableArray> F2MutableJSONWrapper::mutableArrayWrapperForKey(std::string_view key) const {
    auto it = mutableArrayWrappers_.find(key);
    return it == mutableArrayWrappers_.end() ? nullptr : it->second;
}

void F2MutableJSONWrapper::setMutableArrayWrapper(std::shared_ptr<F2JSONWrapperMutableArray> array, const std::string& key) {
    if (array) {
        mutableArrayWrappers_.insert_or_assign(key, std::move(array));
    } else {
        mutableArrayWrappers_.erase(key);
    }
}
