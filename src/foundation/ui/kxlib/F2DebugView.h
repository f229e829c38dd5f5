#pragma once

#include "platform/ui/Color.h"

namespace platform::ui {
class View;
}

// A debugging aid for views: outline a view to see where it is.
namespace F2Debug {

// The view's layer gets a border 1 point wide of that colour (nothing for a null view).
void setBorderColor(platform::ui::View* view, platform::ui::Color color);

}  // namespace F2Debug
