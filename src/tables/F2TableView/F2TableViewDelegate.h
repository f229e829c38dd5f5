#pragma once

#include <cstddef>

#include "platform/ui/TableViewDelegate.h"

class F2TableView;

// What a themed table tells its delegate beyond the platform's operations (both optional): a tap
// on a section header or footer view the table made, and every touch of a row, whether it selects
// or deselects it (told before the selection).
class F2TableViewDelegate : public platform::ui::TableViewDelegate {
public:
    virtual void didTapHeaderForSection(F2TableView& tableView, std::size_t section) {
        (void)tableView;
        (void)section;
    }
    virtual void didTapRowAtIndexPath(F2TableView& tableView, const platform::ui::IndexPath& indexPath) {
        (void)tableView;
        (void)indexPath;
    }
};
