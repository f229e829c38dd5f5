#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <string_view>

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
// The segue of the command made from `text` by the command manager of the user of the controller's
// app stack; nothing outside any app stack or when no parser takes the command.
std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<platform::ui::ViewController>& controller,
                                         std::string_view text, std::uint32_t landingMode = 0);
bool canParseCommand(const std::shared_ptr<platform::ui::ViewController>& controller, std::string_view text);
// Performs the command's segue; whether there was one.
bool performCommand(const std::shared_ptr<platform::ui::ViewController>& controller, std::string_view text, bool animated,
                    std::uint32_t landingMode = 0);

}  // namespace F2ViewControllerSegue
