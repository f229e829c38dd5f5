/*
 * Searches the view trees of the visible windows and prints them as text. The single and
 * collecting searches share one recursive walk and differ in what their visitor answers: false
 * ends the walk at the first match, true carries it on. The searches across windows run the
 * per-window ones in the order windowsTopDown gives, so that order decides which of several
 * matches wins.
 */
#include "platform/ui/input/ViewFinder.h"

#include <algorithm>
#include <functional>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui::input {

namespace {

// Depth first, a view before its subviews; stops when `visit` answers false. The subviews are
// copied at each level so that a visitor that changes the tree does not break the walk.
bool viewFinderWalk(const std::shared_ptr<platform::ui::View>& view,
                    const std::function<bool(const std::shared_ptr<platform::ui::View>&)>& visit) {
    // A false from any depth is passed up through every level, so no later sibling or ancestor's
    // sibling is visited.
    if (!visit(view)) return false;
    auto subviews = view->subviews();
    for (const auto& subview : subviews) {
        if (!viewFinderWalk(subview, visit)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::shared_ptr<platform::ui::Window>> ViewFinder::windowsTopDown() {
    auto windows = platform::ui::Window::visibleWindows();
    std::reverse(windows.begin(), windows.end());
    return windows;
}

std::shared_ptr<platform::ui::View> ViewFinder::find(const ViewQuery& query) {
    for (const auto& window : windowsTopDown()) {
        // A match in a higher window ends the search, even if a lower window holds one too.
        if (auto found = findIn(*window, query)) return found;
    }
    return nullptr;
}

std::vector<std::shared_ptr<platform::ui::View>> ViewFinder::findAll(const ViewQuery& query) {
    std::vector<std::shared_ptr<platform::ui::View>> all;
    for (const auto& window : windowsTopDown()) {
        auto some = findAllIn(*window, query);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

std::shared_ptr<platform::ui::View> ViewFinder::require(const ViewQuery& query) {
    if (auto found = find(query)) return found;
    // The tree is built only after the search has failed, so a successful lookup does not pay for
    // it.
    std::string tree = dumpTree();
    throw ViewNotFound("no view with " + query.description() + " on the screen; visible windows:\n" +
                       (tree.empty() ? std::string("(none)\n") : tree));
}

std::shared_ptr<platform::ui::View> ViewFinder::findIn(platform::ui::View& root, const ViewQuery& query) {
    std::shared_ptr<platform::ui::View> found;
    viewFinderWalk(root.sharedAs<platform::ui::View>(), [&](const std::shared_ptr<platform::ui::View>& view) {
        // A view that does not match still has its subviews walked: a hidden parent is not skipped
        // with its branch, and the query judges each view below it.
        if (!query.matches(*view)) return true;
        found = view;
        return false;
    });
    return found;
}

std::vector<std::shared_ptr<platform::ui::View>> ViewFinder::findAllIn(platform::ui::View& root, const ViewQuery& query) {
    std::vector<std::shared_ptr<platform::ui::View>> all;
    viewFinderWalk(root.sharedAs<platform::ui::View>(), [&](const std::shared_ptr<platform::ui::View>& view) {
        if (query.matches(*view)) all.push_back(view);
        return true;
    });
    return all;
}

std::string ViewFinder::dumpTree() {
    std::string out;
    for (const auto& window : windowsTopDown()) out += window->recursiveDescription();
    return out;
}

}  // namespace platform::ui::input
