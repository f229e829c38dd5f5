/*
 * Builds a tree in which parents own their children and children point back weakly, so the two do
 * not keep each other alive.
 */
#include "src/portfolios/Model/PrtNode.h"

#include <algorithm>

std::shared_ptr<PrtNode> PrtNode::create(platform::Value key, std::int32_t type, platform::Value data) {
    return std::make_shared<PrtNode>(std::move(key), type, std::move(data));
}

PrtNode::PrtNode(platform::Value key, std::int32_t type, platform::Value data)
    : m_key(std::move(key)), m_type(type), m_data(std::move(data)) {}

PrtNode::~PrtNode() {
    for (const auto& child : m_children)
        if (child) child->m_parent.reset();
}

void PrtNode::addChild(const std::shared_ptr<PrtNode>& child) {
    if (!child || child->parent() || child.get() == this) return;
    // This node must itself be held by a shared_ptr; otherwise weak_from_this() is empty and the
    // child's parent() stays null.
    child->m_parent = weak_from_this();
    m_children.push_back(child);
}

bool PrtNode::hasChildOfType(std::int32_t type) const {
    return std::any_of(m_children.begin(), m_children.end(), [type](const auto& child) { return child && child->type() == type; });
}
