/*
 * Builds a JSON tree of shared nodes, each a scalar, an array or a dictionary, and converts it
 * from and to platform::Value. Both conversions recurse through the children and build new
 * containers, so setting an entry on a node does not alter the value it came from. Objects
 * associated with a node are kept apart from its content and take no part in equality or
 * conversion.
 */
#include "src/uihelpers/core/F2JSONWrapper/F2JSONNode.h"

F2JSONNode::Ptr F2JSONNode::scalar(platform::Value value) {
    auto node = std::make_shared<F2JSONNode>(Kind::Scalar);
    node->scalar_ = std::move(value);
    return node;
}

F2JSONNode::Ptr F2JSONNode::array(std::vector<Ptr> items) {
    auto node = std::make_shared<F2JSONNode>(Kind::Array);
    node->items_ = std::move(items);
    return node;
}

F2JSONNode::Ptr F2JSONNode::dictionary() { return std::make_shared<F2JSONNode>(Kind::Dictionary); }

F2JSONNode::Ptr F2JSONNode::fromValue(const platform::Value& value) {
    if (const auto* array = value.arrayPtr()) {
        auto node = F2JSONNode::array();
        node->items_.reserve(array->size());
        for (const auto& item : *array) node->items_.push_back(fromValue(item));
        return node;
    }
    if (const auto* dictionary = value.dictionaryPtr()) {
        auto node = F2JSONNode::dictionary();
        for (const auto& [key, item] : *dictionary) node->entries_.emplace(key, fromValue(item));
        return node;
    }
    return scalar(value);
}

platform::Value F2JSONNode::toValue() const {
    switch (kind_) {
        case Kind::Scalar:
            return scalar_;
        case Kind::Array: {
            platform::Value::Array array;
            array.reserve(items_.size());
            // A null child becomes a default Value, so the array keeps its length and later items
            // keep their positions.
            for (const auto& item : items_) array.push_back(item ? item->toValue() : platform::Value());
            return platform::Value(std::move(array));
        }
        case Kind::Dictionary: {
            platform::Value::Dictionary dictionary;
            for (const auto& [key, item] : entries_) dictionary.emplace(key, item ? item->toValue() : platform::Value());
            return platform::Value(std::move(dictionary));
        }
    }
    return {};
}

// Null means the key is absent; a JSON null read by fromValue is a scalar node and comes back
// non-null.
F2JSONNode::Ptr F2JSONNode::get(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
}

void F2JSONNode::set(const std::string& key, Ptr value) {
    if (kind_ != Kind::Dictionary) return;
    if (!value) {
        remove(key);
        return;
    }
    entries_.insert_or_assign(key, std::move(value));
}

bool F2JSONNode::remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool F2JSONNode::isEqual(const F2JSONNode& other) const {
    if (this == &other) return true;
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Scalar:
            return scalar_ == other.scalar_;
        case Kind::Array:
            if (items_.size() != other.items_.size()) return false;
            for (std::size_t i = 0; i < items_.size(); ++i) {
                // If either child is null, the pointers themselves are compared: two nulls match,
                // and a null never matches a node. Only two real nodes are compared by content.
                if (!items_[i] || !other.items_[i] ? items_[i] != other.items_[i] : !items_[i]->isEqual(*other.items_[i])) return false;
            }
            return true;
        case Kind::Dictionary:
            if (entries_.size() != other.entries_.size()) return false;
            // Walking both maps in step relies on their yielding keys in the same order, and the
            // size check above keeps b within range. {a:1, b:2} against {a:1, c:2} fails at the
            // second key.
            for (auto a = entries_.begin(), b = other.entries_.begin(); a != entries_.end(); ++a, ++b) {
                if (a->first != b->first) return false;
                if (!a->second || !b->second ? a->second != b->second : !a->second->isEqual(*b->second)) return false;
            }
            return true;
    }
    return false;
}

std::shared_ptr<void> F2JSONNode::associatedObject(const void* key) const {
    auto it = associations_.find(key);
    return it == associations_.end() ? nullptr : it->second;
}

// Storing null erases the entry, so a later lookup answers as for a key never set. The pointer is
// untyped, so the reader must cast it back to the type stored under that key.
void F2JSONNode::setAssociatedObject(const void* key, std::shared_ptr<void> object) {
    if (object) {
        associations_.insert_or_assign(key, std::move(object));
    } else {
        associations_.erase(key);
    }
}
