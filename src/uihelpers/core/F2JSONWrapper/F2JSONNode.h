#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

// JSON with identity: a tree of shared nodes, so that a model can hold the very object it reads
// and writes (one wrapper per JSON object, writes into nested objects seen by every holder).
// A node is a scalar (any platform::Value that is no array or dictionary, null included), an array
// of nodes or a dictionary of nodes. Nodes carry associated objects under keys (the wrapper caches).
// Conversion from and to platform::Value is lossless. Not thread-safe: one thread at a time.
class F2JSONNode {
public:
    using Ptr = std::shared_ptr<F2JSONNode>;
    enum class Kind { Scalar, Array, Dictionary };

    static Ptr scalar(platform::Value value);
    static Ptr null() { return scalar(platform::Value()); }
    static Ptr array(std::vector<Ptr> items = {});
    static Ptr dictionary();
    // A deep conversion; every array and dictionary becomes a node of its own.
    static Ptr fromValue(const platform::Value& value);
    platform::Value toValue() const;

    explicit F2JSONNode(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Scalar && scalar_.isNull(); }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isDictionary() const { return kind_ == Kind::Dictionary; }
    // The value of a scalar node (null for containers).
    const platform::Value& scalarValue() const { return scalar_; }

    // --- Dictionary (a node of another kind has no entries and ignores changes).
    Ptr get(std::string_view key) const;
    void set(const std::string& key, Ptr value);
    bool remove(std::string_view key);
    const std::map<std::string, Ptr, std::less<>>& entries() const { return entries_; }

    // --- Array.
    std::vector<Ptr>& items() { return items_; }
    const std::vector<Ptr>& items() const { return items_; }

    // Deep equality of content (identity and associations do not count).
    bool isEqual(const F2JSONNode& other) const;

    // --- Associated objects, held strongly by the node.
    std::shared_ptr<void> associatedObject(const void* key) const;
    void setAssociatedObject(const void* key, std::shared_ptr<void> object);

private:
    Kind kind_;
    platform::Value scalar_;
    std::vector<Ptr> items_;
    std::map<std::string, Ptr, std::less<>> entries_;
    std::map<const void*, std::shared_ptr<void>> associations_;
};
