#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapperMutableArray.h"

#include <stdexcept>

#include "src/uihelpers/core/F2JSONWrapper/F2JSONWrapper.h"

namespace {

F2JSONNode::Ptr jsonOf(const std::shared_ptr<F2JSONWrapper>& object) {
    if (!object) throw std::invalid_argument("F2JSONWrapperMutableArray: null object");
    return object->json();
}

void checkIndex(std::size_t index, std::size_t count) {
    if (index >= count) throw std::out_of_range("F2JSONWrapperMutableArray: index " + std::to_string(index) + " beyond " + std::to_string(count));
}

}  // namespace

F2JSONNode::Ptr F2JSONWrapperMutableArray::nullableStorage() const {
    auto value = json_->get(key_);
    return value && value->isArray() ? value : nullptr;
}

F2JSONNode::Ptr F2JSONWrapperMutableArray::storage() {
    if (auto value = nullableStorage()) return value;
    auto created = F2JSONNode::array();
    json_->set(key_, created);
    return created;
}

void F2JSONWrapperMutableArray::copyStorage() {
    auto detached = F2JSONNode::dictionary();
    if (auto current = nullableStorage()) detached->set(key_, F2JSONNode::array(current->items()));
    json_ = std::move(detached);
}

std::size_t F2JSONWrapperMutableArray::count() const {
    auto value = nullableStorage();
    return value ? value->items().size() : 0;
}

std::shared_ptr<F2JSONWrapper> F2JSONWrapperMutableArray::objectAtIndex(std::size_t index) const {
    checkIndex(index, count());
    return F2JSONWrapper::fromJSONObject(*type_, nullableStorage()->items()[index]);
}

void F2JSONWrapperMutableArray::addObject(const std::shared_ptr<F2JSONWrapper>& object) { storage()->items().push_back(jsonOf(object)); }

void F2JSONWrapperMutableArray::insertObject(const std::shared_ptr<F2JSONWrapper>& object, std::size_t index) {
    auto node = jsonOf(object);
    auto& items = storage()->items();
    if (index > items.size()) checkIndex(index, items.size() + 1);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
}

void F2JSONWrapperMutableArray::replaceObjectAtIndex(std::size_t index, const std::shared_ptr<F2JSONWrapper>& object) {
    auto node = jsonOf(object);
    auto& items = storage()->items();
    checkIndex(index, items.size());
    items[index] = std::move(node);
}

void F2JSONWrapperMutableArray::removeObjectAtIndex(std::size_t index) {
    auto value = nullableStorage();
    if (!value) return;
    checkIndex(index, value->items().size());
    value->items().erase(value->items().begin() + static_cast<std::ptrdiff_t>(index));
}

void F2JSONWrapperMutableArray::removeLastObject() {
    auto value = nullableStorage();
    if (!value || value->items().empty()) return;
    value->items().pop_back();
}
