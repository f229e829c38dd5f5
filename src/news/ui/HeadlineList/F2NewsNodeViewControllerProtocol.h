#pragma once

#include <memory>

class F2NewsNode;

// A screen opened for a node of the news browse tree: the tablet tree selects the row of the list
// shown beside it by this node.
class F2NewsNodeViewControllerProtocol {
public:
    virtual ~F2NewsNodeViewControllerProtocol() = default;
    // None when the screen was not opened from the tree.
    virtual std::shared_ptr<F2NewsNode> node() const = 0;
};
