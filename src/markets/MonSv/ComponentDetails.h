#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvTreeNode.h"

class F2MonSvOptionDefList;

// A component's layout tree, option definitions (or none) and the layout it opens with.
struct ComponentDetails {
    std::vector<F2MonSvTreeNode::Node> layouts;
    std::shared_ptr<const F2MonSvOptionDefList> optionDefs;
    std::string initialLayoutID;
};
