#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
}

// Section header views of themed tables: a 0x2C2C2C strip with an amber title (tag 1).
class UIViewF2Theme {
public:
    UIViewF2Theme() = delete;

    static std::shared_ptr<platform::ui::View> F2viewForTableViewHeader(const platform::ui::Rect& frame, const std::string& title);
    static std::shared_ptr<platform::ui::View> F2viewForMSGTableViewHeader(const platform::ui::Rect& frame, const std::string& title);
    // The same on black.
    static std::shared_ptr<platform::ui::View> F2viewForiPadAutocompleteTableViewHeader(const platform::ui::Rect& frame,
                                                                                       const std::string& title);
};
