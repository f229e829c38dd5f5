#pragma once

#include <cstddef>
#include <memory>

namespace platform::ui {
class BarButtonItem;
class NavigationItem;
}  // namespace platform::ui

// Adding and removing single bar button items on a navigation item, without implicit animation.
// An item already present stays where it is; an index past the end appends. Main thread only.
namespace F2NavigationItemAdditions {

// At the end of the left items.
void f2AddLeftBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item);
// First among the right items.
void f2AddRightBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item);
void f2AddLeftBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item,
                            std::size_t index);
void f2AddRightBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item,
                             std::size_t index);
void f2RemoveLeftBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item);
void f2RemoveRightBarButtonItem(platform::ui::NavigationItem& navigationItem, const std::shared_ptr<platform::ui::BarButtonItem>& item);

}  // namespace F2NavigationItemAdditions
