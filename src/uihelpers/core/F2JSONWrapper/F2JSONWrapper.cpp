#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapper.h"

#include <stdexcept>

#include "platform/foundation/Error.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/Json/F2JSONSerialization.h"

namespace {

// What a JSON node holds for a class: the wrapper, or the array of wrappers, made for it, weakly.
using WeakWrapper = std::weak_ptr<F2JSONWrapper>;
using WeakArray = std::weak_ptr<const F2JSONWrapper::Array>;

}  // namespace

Json::Value F2JSONWrapper::jsonObject() const {
    return platform::JsonSerialization::toJsonCpp(json_ ? json_->toValue() : platform::Value());
}

const F2JSONClass& F2JSONWrapper::jsonClass() {
    static const F2JSONClass base = [] {
        F2JSONClass c;
        c.name = "F2JSONWrapper";
        c.make = [](F2JSONNode::Ptr json) { return std::make_shared<F2JSONWrapper>(std::move(json)); };
        return c;
    }();
    return base;
}

std::shared_ptr<F2JSONWrapper> F2JSONWrapper::fromJSONObject(const F2JSONClass& cls, const F2JSONNode::Ptr& json) {
    if (!json) return nullptr;
    if (auto holder = std::static_pointer_cast<WeakWrapper>(json->associatedObject(cls.associationKey()))) {
        if (auto alive = holder->lock()) return alive;
    }
    auto wrapper = cls.make(json);
    json->setAssociatedObject(cls.associationKey(), std::make_shared<WeakWrapper>(wrapper));
    return wrapper;
}

std::shared_ptr<F2JSONWrapper> F2JSONWrapper::fromData(const F2JSONClass& cls, const platform::Data& data) {
    platform::Error error;
    auto parsed = F2JSONSerialization::JSONObjectWithData(data, 0, &error);
    if (!parsed) return nullptr;
    return fromJSONObject(cls, F2JSONNode::fromValue(*parsed));
}

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void throwUndeclared(const F2JSONClass& cls, std::string_view name) {
    throw std::logic_error(cls.name + " declares no property '" + std::string(name) + "'");
}

}  // namespace

const F2JSONProperty& F2JSONWrapper::declared(std::string_view name) const {
    const F2JSONClass& cls = wrapperClass();
    const auto* property = cls.findProperty(name);
    if (!property) throwUndeclared(cls, name);
    return *property;
}

F2JSONNode::Ptr F2JSONWrapper::lookUp(std::string_view name) const {
    auto value = json_->get(name);
    if (!value) return nullptr;
    if (value->isNull() && !wrapperClass().resolved(&F2JSONClass::namesOfNullableProperties).count(std::string(name))) {
        return nullptr;
    }
    return value;
}

F2JSONNode::Ptr F2JSONWrapper::valueForProperty(std::string_view name) const {
    declared(name);
    return lookUp(name);
}

std::shared_ptr<F2JSONWrapper> F2JSONWrapper::wrapperForProperty(std::string_view name) const {
    const auto& property = declared(name);
    auto value = lookUp(name);
    if (!value || property.kind != F2JSONProperty::Kind::Wrapper || !property.type) return nullptr;
    return fromJSONObject(property.type(), value);
}

F2JSONWrapper::ArrayPtr F2JSONWrapper::objectArrayForProperty(std::string_view name) const {
    const auto& property = declared(name);
    auto value = lookUp(name);
    if (!value || property.kind != F2JSONProperty::Kind::ObjectArray || !property.type) return nullptr;
    const F2JSONClass& element = property.type();
    if (auto holder = std::static_pointer_cast<WeakArray>(value->associatedObject(element.associationKey()))) {
        if (auto alive = holder->lock()) return alive;
    }
    auto array = std::make_shared<Array>();
    array->reserve(value->items().size());
    for (const auto& item : value->items()) array->push_back(fromJSONObject(element, item));
    ArrayPtr frozen = std::move(array);
    value->setAssociatedObject(element.associationKey(), std::make_shared<WeakArray>(frozen));
    return frozen;
}

bool F2JSONWrapper::isEqualToJSONWrapper(const F2JSONWrapper* other, const F2JSONClass& cls) const {
    if (!other) return false;
    if (this == other) return true;
    const F2JSONClass* base = &F2JSONWrapper::jsonClass();
    for (const F2JSONClass* c = &cls; c && c != base; c = c->superclass) {
        const auto& excluded = c->resolved(&F2JSONClass::namesOfPropertiesExcludedFromComparison);
        for (const auto& property : c->properties) {
            if (excluded.count(property.name)) continue;
            auto mine = json_->get(property.name);
            auto theirs = other->json_->get(property.name);
            if (!mine && !theirs) continue;
            if (!mine || !theirs) return false;
            // Nested objects compare by their class's rules; anything else a nested key holds
            // (a number, a null) has no fields to walk and compares as a value.
            const auto* nested = c->typeOfProperty(property.name);
            if (nested && mine->isDictionary() && theirs->isDictionary()) {
                auto a = fromJSONObject(*nested, mine);
                auto b = fromJSONObject(*nested, theirs);
                if (!a->isEqualToJSONWrapper(b.get(), *nested)) return false;
            } else if (!mine->isEqual(*theirs)) {
                return false;
            }
        }
        for (const auto& name : c->resolved(&F2JSONClass::namesOfUndeclaredPropertiesToIncludeForComparison)) {
            if (!(valueForKey(name) == other->valueForKey(name))) return false;
        }
    }
    return true;
}

std::shared_ptr<F2JSONWrapper> F2JSONWrapper::cleanCopyFromJSONObject(const F2JSONClass& cls, const F2JSONNode::Ptr& json) {
    auto copy = F2JSONNode::dictionary();
    const F2JSONClass* base = &F2JSONWrapper::jsonClass();
    for (const F2JSONClass* c = &cls; json && c && c != base; c = c->superclass) {
        const auto& excluded = c->resolved(&F2JSONClass::namesOfPropertiesExcludedFromCleanCopy);
        for (const auto& property : c->properties) {
            if (excluded.count(property.name)) continue;
            auto value = json->get(property.name);
            if (!value) continue;
            if (property.kind == F2JSONProperty::Kind::ObjectArray && property.type && value->isArray()) {
                std::vector<F2JSONNode::Ptr> items;
                items.reserve(value->items().size());
                for (const auto& item : value->items()) items.push_back(cleanCopyFromJSONObject(property.type(), item)->json());
                copy->set(property.name, F2JSONNode::array(std::move(items)));
            } else if (property.kind == F2JSONProperty::Kind::Wrapper && property.type && value->isDictionary()) {
                copy->set(property.name, cleanCopyFromJSONObject(property.type(), value)->json());
            } else {
                // Plain values are shared, not copied; so is a null where an object was declared.
                copy->set(property.name, value);
            }
        }
    }
    return fromJSONObject(cls, copy);
}
