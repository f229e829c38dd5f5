#pragma once

#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/MonSv/F2MonSvTreeNode.h"

// One layout's details: its id, the grids shown first, the options it uses and its grid tree.
struct LayoutDetails {
    std::string layoutID;
    std::vector<std::string> initialGridIDs;
    std::vector<F2MonSvOption> options;
    std::vector<F2MonSvTreeNode::Node> grids;
};
