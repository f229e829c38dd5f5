#pragma once

#include <memory>

#include "src/theme/F2ActionItem/F2ActionItem.h"

// A bar item with a selected state that its screen reads and sets (`setSelected`, `isSelected`):
// the alert detail's Star, Share and Add to Calendar items. The star shows its pressed picture
// while selected; the other two are never selected by the alert screens. Main thread only.
class F2Selectable : public F2ActionItem {
public:
    // An empty item, for the action item makers.
    static std::shared_ptr<F2ActionItem> make();
    F2Selectable();
};
