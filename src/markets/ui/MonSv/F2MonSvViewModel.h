#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvTreeNode.h"
#include "src/markets/ui/MonSv/F2MonSvView.h"

// A component's layouts as groups of views: every top-level node without an id is a group of the
// layouts under it (top-level nodes with an id are no views). With filtering, a layout listed in
// an earlier group is left out of later ones; a group left empty gives no section.
class F2MonSvViewModel {
public:
    void updateWithLayouts(const std::vector<F2MonSvTreeNode::Node>& layouts, const std::optional<std::string>& defaultLayout,
                           bool filterRepeatedViews);

    const std::vector<std::vector<F2MonSvView>>& viewGroups() const { return viewGroups_; }
    // Only ever set, never cleared: a default layout not found keeps the last one.
    const std::optional<F2MonSvView>& defaultView() const { return defaultView_; }
    // Whether more than one view exists across the groups.
    bool hasMultipleViews() const;

private:
    std::vector<std::vector<F2MonSvView>> viewGroups_;
    std::optional<F2MonSvView> defaultView_;
};
