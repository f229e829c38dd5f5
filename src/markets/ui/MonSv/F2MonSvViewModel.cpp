#include "src/markets/ui/MonSv/F2MonSvViewModel.h"

#include <set>

void F2MonSvViewModel::updateWithLayouts(const std::vector<F2MonSvTreeNode::Node>& layouts,
                                         const std::optional<std::string>& defaultLayout, bool filterRepeatedViews) {
    std::set<std::string> taken;
    std::vector<std::vector<F2MonSvView>> groups;
    for (const auto& node : layouts) {
        if (!node || !node->nodeID().empty()) continue;
        std::vector<F2MonSvView> group;
        for (const auto& child : node->children()) {
            if (!child) continue;
            if (filterRepeatedViews && !taken.insert(child->nodeID()).second) continue;
            F2MonSvView view{child->nodeID(), child->name(), child->description()};
            if (defaultLayout && child->nodeID() == *defaultLayout) defaultView_ = view;
            group.push_back(std::move(view));
        }
        if (!group.empty()) groups.push_back(std::move(group));
    }
    viewGroups_ = std::move(groups);
}

bool F2MonSvViewModel::hasMultipleViews() const {
    std::size_t count = 0;
    for (const auto& group : viewGroups_) count += group.size();
    return count > 1;
}
