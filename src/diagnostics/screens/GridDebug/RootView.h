#pragma once

#include <memory>

namespace platform::ui {
class View;
}

// A view's topmost ancestor: its superviews followed until there is none (the view itself when it
// has no superview). Kept with the grid test screens; no screen uses it today.
namespace RootView {

std::shared_ptr<platform::ui::View> rootView(const std::shared_ptr<platform::ui::View>& view);

}  // namespace RootView
