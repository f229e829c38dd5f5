#pragma once

#include <string>

// One view of a monitor-service component as the user picks it: a layout's id, name and
// description.
struct F2MonSvView {
    std::string viewId;
    std::string viewName;
    std::string viewDescription;
    bool operator==(const F2MonSvView&) const = default;
};
