#pragma once

#include <string>

namespace DurirUzidido::DataLayer {

// One alert queue: an application (0 "ALRT" market, 1 "NLRT" news, 2 "ECO" economic release)
// and a filter dial (0 the personal queue, 1 to 5 the suggested queues by volume tier).
struct AppQueue {
    using AppId = int;
    using Priority = int;

    AppId appId = 0;
    Priority filterDial = 0;

    // Reads "<1-16 chars>.<ALRT|NLRT|ECO>.<dial 0-5>" (the first segment is not compared; what
    // follows the dial's digits is ignored). False, leaving the value unchanged, otherwise.
    bool SetFromString(const std::string& text);

    bool operator==(const AppQueue& other) const { return appId == other.appId && filterDial == other.filterDial; }
    bool operator!=(const AppQueue& other) const { return !(*this == other); }
};

}  // namespace DurirUzidido::DataLayer
