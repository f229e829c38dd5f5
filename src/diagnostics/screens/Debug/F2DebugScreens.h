#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}
class F2UserContext;

// The screens the developer menu opens by class name (the grid test screens, the markets coverage
// grid). Their modules register them here when they are linked in; the menu shows "Not available
// in this build" for a name nobody registered. Main thread only.
namespace F2DebugScreens {

using Factory = std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<F2UserContext>&)>;

// A later registration under the same name replaces the earlier one; an empty factory removes it.
void registerScreen(const std::string& className, Factory factory);
// The new screen, or null when the name is not registered.
std::shared_ptr<platform::ui::ViewController> create(const std::string& className,
                                                     const std::shared_ptr<F2UserContext>& userContext);

}  // namespace F2DebugScreens
