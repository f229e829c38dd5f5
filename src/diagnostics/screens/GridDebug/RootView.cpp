/*
 * Climbs the superview chain and returns the last view reached; a null view skips the loop and
 * returns null.
 */
#include "src/diagnostics/screens/GridDebug/RootView.h"

#include "platform/ui/View.h"

namespace RootView {

std::shared_ptr<platform::ui::View> rootView(const std::shared_ptr<platform::ui::View>& view) {
    auto root = view;
    while (root) {
        auto up = root->superview();
        if (!up) break;
        root = std::move(up);
    }
    return root;
}

}  // namespace RootView
