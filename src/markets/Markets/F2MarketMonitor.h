#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One market monitor of the Markets app: a view-library view (it has a view key) or a
// monitor-service component (it has a component id). `displayName` is its short name, the key of
// the model's map and the command that opens it.
struct F2MarketMonitor {
    std::string name;
    std::string displayName;
    std::optional<std::string> viewKey;
    std::optional<std::string> componentID;

    bool isLegacy() const { return viewKey.has_value(); }
    // Equal view keys; a monitor without one equals no other.
    bool isEqual(const F2MarketMonitor& other) const { return viewKey && other.viewKey && *viewKey == *other.viewKey; }
};

struct F2MarketMonitorGroup {
    std::string name;
    std::vector<std::shared_ptr<const F2MarketMonitor>> monitors;

    std::shared_ptr<const F2MarketMonitor> monitorAtIndex(std::size_t index) const {
        return index < monitors.size() ? monitors[index] : nullptr;
    }
};
