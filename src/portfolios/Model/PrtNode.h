#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

// A generic node of a portfolio tree: a key, a type, its data, its parent (not owned) and its
// children (owned, in order).
class PrtNode : public std::enable_shared_from_this<PrtNode> {
public:
    static std::shared_ptr<PrtNode> create(platform::Value key, std::int32_t type, platform::Value data);
    PrtNode(platform::Value key, std::int32_t type, platform::Value data);
    ~PrtNode();

    // Ignores a null node and one that already has a parent.
    void addChild(const std::shared_ptr<PrtNode>& child);
    bool hasChildOfType(std::int32_t type) const;

    const platform::Value& key() const { return m_key; }
    void setKey(platform::Value key) { m_key = std::move(key); }
    std::int32_t type() const { return m_type; }
    void setType(std::int32_t type) { m_type = type; }
    const platform::Value& data() const { return m_data; }
    void setData(platform::Value data) { m_data = std::move(data); }
    std::shared_ptr<PrtNode> parent() const { return m_parent.lock(); }
    void setParent(const std::shared_ptr<PrtNode>& parent) { m_parent = parent; }
    const std::vector<std::shared_ptr<PrtNode>>& children() const { return m_children; }

private:
    platform::Value m_key;
    std::int32_t m_type;
    platform::Value m_data;
    std::weak_ptr<PrtNode> m_parent;
    std::vector<std::shared_ptr<PrtNode>> m_children;
};
