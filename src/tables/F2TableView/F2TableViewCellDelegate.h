#pragma once

#include <optional>

class F2TableViewCell;

// What a themed cell asks and tells about swiping (both optional). A delegate that does not
// answer `tableViewCellWillStartSwiping` (null) never lets its cells swipe.
class F2TableViewCellDelegate {
public:
    virtual ~F2TableViewCellDelegate() = default;
    virtual std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell& cell) {
        (void)cell;
        return std::nullopt;
    }
    virtual void tableViewCellDidCloseSwipeItems(F2TableViewCell& cell) { (void)cell; }
};
