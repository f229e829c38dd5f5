#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

class F2Segue;

// How a screen opens another: a segue, or a command text that the user's command manager turns
// into one. The segue goes to the screen's app stack (closing the screen's popover first unless
// told otherwise); a screen outside any stack runs it only when it needs none. Main thread only.
namespace F2ViewControllerSegue {

void performSegue(const std::shared_ptr<platform::ui::ViewController>& controller, const std::shared_ptr<F2Segue>& segue,
                  bool animated, bool dismissPopover = true);

}  // namespace F2ViewControllerSegue
