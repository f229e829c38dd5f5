#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/input/ViewQuery.h"

namespace platform::ui {
class View;
class Window;
}  // namespace platform::ui

namespace platform::ui::input {

// A view that was required is not on the screen. The message names what was looked for and shows
// the tree of every visible window.
class ViewNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Looks through what the screen shows, as a person scans it: the visible windows from the top
// (highest level first, so alerts and sheets come before the application's window; among windows
// of one level the one shown last first), each window's tree depth first with a view before its
// subviews, subviews in order. Main thread only.
class ViewFinder {
public:
    ViewFinder() = delete;

    static std::vector<std::shared_ptr<platform::ui::Window>> windowsTopDown();

    // The first match, or null.
    static std::shared_ptr<platform::ui::View> find(const ViewQuery& query);
    static std::vector<std::shared_ptr<platform::ui::View>> findAll(const ViewQuery& query);
    // The first match; throws ViewNotFound when there is none.
    static std::shared_ptr<platform::ui::View> require(const ViewQuery& query);
    // The same, below `root` (root included) instead of across the windows.
    static std::shared_ptr<platform::ui::View> findIn(platform::ui::View& root, const ViewQuery& query);
    static std::vector<std::shared_ptr<platform::ui::View>> findAllIn(platform::ui::View& root, const ViewQuery& query);

    // Every visible window's recursiveDescription, top-down as searched, one after the other. No
    // addresses or times, so the same screen gives the same text on every run and machine (a
    // golden file can hold it).
    static std::string dumpTree();
};

}  // namespace platform::ui::input
