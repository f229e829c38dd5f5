/*
 * Searches a tree of nodes by id, skipping null entries and returning null when nothing matches.
 */
#include "src/markets/MonSv/F2MonSvTreeNode.h"

F2MonSvTreeNode::Node F2MonSvTreeNode::nodeWithID(const std::string& nodeID, const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
        if (!node) continue;
        if (node->nodeID() == nodeID) return node;
        if (Node found = nodeWithID(nodeID, node->children())) return found;
    }
    return nullptr;
}
