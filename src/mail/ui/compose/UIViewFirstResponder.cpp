/*
 * Walks a view tree by recursion and stops at the first focused view, so later siblings are not
 * visited.
 */
#include "src/mail/ui/compose/UIViewFirstResponder.h"

#include "platform/ui/View.h"

std::shared_ptr<platform::ui::View> UIViewFirstResponder::findFirstResponder(const std::shared_ptr<platform::ui::View>& view) {
    // A null view counts as a miss, whether passed in or met among the subviews.
    if (!view) return nullptr;
    if (view->isFirstResponder()) return view;
    for (const auto& subview : view->subviews())
        if (auto found = findFirstResponder(subview)) return found;
    return nullptr;
}
