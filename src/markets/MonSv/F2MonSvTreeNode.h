#pragma once

#include <memory>
#include <string>
#include <vector>

// A node of a monitor-service tree (a component's layouts, a layout's grids): a name, an id, a
// description (layout nodes only) and children of the same kind. Immutable once read.
class F2MonSvTreeNode {
public:
    using Node = std::shared_ptr<const F2MonSvTreeNode>;
    F2MonSvTreeNode(std::string name, std::string nodeID, std::vector<Node> children)
        : name_(std::move(name)), nodeID_(std::move(nodeID)), children_(std::move(children)) {}
    virtual ~F2MonSvTreeNode() = default;

    const std::string& name() const { return name_; }
    const std::string& nodeID() const { return nodeID_; }
    const std::string& description() const { return description_; }
    const std::vector<Node>& children() const { return children_; }
    void setDescription(std::string description) { description_ = std::move(description); }

    // Depth first in list order: a node with that id, else its children, before the next node.
    static Node nodeWithID(const std::string& nodeID, const std::vector<Node>& nodes);

private:
    std::string name_;
    std::string nodeID_;
    std::string description_;
    std::vector<Node> children_;
};

// A node of a component's layout tree.
class F2MonSvLayoutNode : public F2MonSvTreeNode {
public:
    F2MonSvLayoutNode(std::string name, std::string nodeID, std::string description, std::vector<Node> children)
        : F2MonSvTreeNode(std::move(name), std::move(nodeID), std::move(children)) {
        setDescription(std::move(description));
    }
};

// A node of a layout's grid tree.
class F2MonSvGridNode : public F2MonSvTreeNode {
public:
    using F2MonSvTreeNode::F2MonSvTreeNode;
};
