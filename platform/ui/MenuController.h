#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/EditActionResponder.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;

// A custom entry of the edit menu.
struct MenuItem {
    std::string title;
    std::function<void()> action;
};

enum class MenuArrowDirection { Default, Up, Down, Left, Right };

// The edit menu: one for the process. Shown over a target rectangle of a view, it offers the
// standard actions that the key window's first responder can perform (EditActionResponder), in
// the order of EditAction, then the custom items. On screen it is a row of buttons in the target
// view's window, above the rectangle (below it when there is no room); choosing an entry (a tap,
// or `performItem`) hides the menu and then runs the entry. Showing and hiding post the will/did
// notifications on the default centre. Main thread only.
class MenuController {
public:
    static constexpr const char* kWillShowMenuNotification = "MenuControllerWillShowMenuNotification";
    static constexpr const char* kDidShowMenuNotification = "MenuControllerDidShowMenuNotification";
    static constexpr const char* kWillHideMenuNotification = "MenuControllerWillHideMenuNotification";
    static constexpr const char* kDidHideMenuNotification = "MenuControllerDidHideMenuNotification";
    static constexpr double kHeight = 36;

    static MenuController& shared();

    const std::vector<MenuItem>& menuItems() const { return items_; }
    void setMenuItems(std::vector<MenuItem> items);
    // `rect` in `view`'s coordinates.
    void setTargetRect(const Rect& rect, const std::shared_ptr<View>& view);
    Rect targetRect() const { return targetRect_; }
    std::shared_ptr<View> targetView() const { return targetView_.lock(); }
    MenuArrowDirection arrowDirection() const { return arrowDirection_; }
    void setArrowDirection(MenuArrowDirection direction) { arrowDirection_ = direction; }

    bool isMenuVisible() const { return visible_; }
    // Showing needs a target view in a window and at least one entry; otherwise nothing shows.
    void setMenuVisible(bool visible, bool animated = false);
    // Rebuilds the entries of a visible menu (the first responder may perform other actions now).
    void update();

    // The entries' titles, as the menu offers them now.
    std::vector<std::string> visibleItemTitles() const;
    // Chooses the entry with that title; false when the menu offers none.
    bool performItem(std::string_view title);
    // The menu's view on screen (null while hidden).
    std::shared_ptr<View> menuView() const { return menuView_; }
    // A menu wider than its window shows its entries a page at a time, with arrows to the next and
    // the previous page; the first page shows when the menu appears. `performItem` reaches an
    // entry on any page.
    std::size_t pageCount() const { return pages_.empty() ? 1 : pages_.size(); }
    std::size_t currentPage() const { return page_; }
    void showPage(std::size_t page);

    void resetForTesting();

private:
    MenuController() = default;

    struct Entry {
        std::string title;
        std::function<void()> action;
    };
    std::vector<Entry> entries() const;
    void showView();
    void removeView();

    std::vector<MenuItem> items_;
    Rect targetRect_;
    std::weak_ptr<View> targetView_;
    MenuArrowDirection arrowDirection_ = MenuArrowDirection::Default;
    bool visible_ = false;
    std::shared_ptr<View> menuView_;
    // The first entry of each page of the menu last laid out, and the page shown.
    std::vector<std::size_t> pages_;
    std::size_t page_ = 0;
};

}  // namespace platform::ui
