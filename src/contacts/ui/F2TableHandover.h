#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/foundation/KeyValueObserving.h"

namespace platform::ui {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace platform::ui

// How controllers that share one table learn that another took it: they watch the table's
// "delegate" and "dataSource" and check who the table serves now (through the proxies of an
// F2TableView). Main thread.
namespace F2TableHandover {

// The data source and delegate a table serves, seen through an F2TableView's proxies.
std::shared_ptr<platform::ui::TableViewDataSource> servedDataSource(platform::ui::TableView& table);
std::shared_ptr<platform::ui::TableViewDelegate> servedDelegate(platform::ui::TableView& table);

// Calls `lost` once either property stops being the given object.
std::pair<platform::KeyValueObservation, platform::KeyValueObservation> watch(
    platform::ui::TableView& table, const platform::ui::TableViewDataSource* source,
    const platform::ui::TableViewDelegate* delegate, std::function<void()> lost);

}  // namespace F2TableHandover
