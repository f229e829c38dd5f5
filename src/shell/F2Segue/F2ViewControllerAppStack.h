#pragma once

#include <memory>

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

class F2AppStackController;
class F2AppStackItem;

// Which app stack a screen belongs to, and its stack item. Null in, null out. Main thread only.
namespace F2ViewControllerAppStack {

// Its popover's stack; else the nearest enclosing app stack; else, for a feature screen, the stack
// that presented it.
std::shared_ptr<F2AppStackController> appStack(const std::shared_ptr<platform::ui::ViewController>& controller);
// The app stack of the controller that owns the view (or one of its superviews).
std::shared_ptr<F2AppStackController> appStackOfView(const std::shared_ptr<platform::ui::View>& view);
// Whether an ancestor is the pad's modal container.
bool isAppStackModal(const std::shared_ptr<platform::ui::ViewController>& controller);
// The screen's one stack item, made on first request.
std::shared_ptr<F2AppStackItem> stackItem(const std::shared_ptr<platform::ui::ViewController>& controller);

}  // namespace F2ViewControllerAppStack
