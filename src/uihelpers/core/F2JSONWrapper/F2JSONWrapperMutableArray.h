#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONNode.h"

class F2JSONClass;
class F2JSONWrapper;

// The mutable array view of an object-array property of a mutable model: reads wrap the stored
// JSON elements, writes store the given wrappers' JSON, all in the parent's JSON under `key`
// (created on the first write) until the view is detached (`copyStorage`), after which it works
// on a private copy. Index faults throw std::out_of_range.
class F2JSONWrapperMutableArray {
public:
    F2JSONWrapperMutableArray(F2JSONNode::Ptr json, std::string key, const F2JSONClass& type)
        : json_(std::move(json)), key_(std::move(key)), type_(&type) {}

    F2JSONNode::Ptr nullableStorage() const;
    F2JSONNode::Ptr storage();
    void copyStorage();

    std::size_t count() const;
    std::shared_ptr<F2JSONWrapper> objectAtIndex(std::size_t index) const;
    void addObject(const std::shared_ptr<F2JSONWrapper>& object);
    void insertObject(const std::shared_ptr<F2JSONWrapper>& object, std::size_t index);
    void replaceObjectAtIndex(std::size_t index, const std::shared_ptr<F2JSONWrapper>& object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();

    const std::string& key() const { return key_; }
    const F2JSONClass& type() const { return *type_; }

private:
    F2JSONNode::Ptr json_;
    std::string key_;
    const F2JSONClass* type_;
};
