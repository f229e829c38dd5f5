#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Object;
}

// How a hint finds the view it points at: its anchor path ("toolbar.searchButton") is followed
// name by name from the owner of the matched context. An object along the path answers each
// name it has with the object the name leads to (null when the property is empty) and nullopt
// for a name it does not have, which ends the search. View controllers answer "view" and
// "navigationItem", navigation items "leftBarButtonItem", "rightBarButtonItem" and "titleView",
// and views the accessibility identifier of a direct or deeper subview, without this interface.
class F2EducationAnchorProvider {
public:
    virtual ~F2EducationAnchorProvider() = default;
    virtual std::optional<std::shared_ptr<platform::Object>> educationAnchorValue(const std::string& name) = 0;
};
