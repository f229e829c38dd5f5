#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"
#include "src/uihelpers/core/Collection/F2ListModelListener.h"

class F2NewTableView;

// A row of an F2NewTableView with its item.
struct F2NewTableViewRowEvent {
    std::shared_ptr<F2NewTableView> tableView;
    F2ListItem item;
    platform::ui::IndexPath indexPath;
};

// A selected row.
struct F2NewTableViewRowSelectedEvent : F2NewTableViewRowEvent {};
