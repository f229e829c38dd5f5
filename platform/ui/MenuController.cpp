/*
 * Builds the edit menu afresh each time it is needed. Showing it, listing its titles and choosing
 * one all go through entries(), which asks the key window's first responder what it can do at that
 * moment. setTargetRect() has to come before setMenuVisible(true), which refuses to show without a
 * target view in a window. showView() then measures the buttons, cuts them into pages and places
 * one page; update() and showPage() run the same layout again. Buttons hold a title or a page
 * number, not an entry, and call back into the shared controller with it.
 */
#include "platform/ui/MenuController.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

const char* editActionTitle(EditAction action) {
    switch (action) {
        case EditAction::Cut: return "Cut";
        case EditAction::Copy: return "Copy";
        case EditAction::Paste: return "Paste";
        case EditAction::Select: return "Select";
        case EditAction::SelectAll: return "Select All";
        case EditAction::Delete: return "Delete";
    }
    return "";
}

namespace {

constexpr double kMenuGap = 8;
// Keeps a paged menu off the window's edges.
constexpr double kMenuMargin = 4;
constexpr const char* kNextPageTitle = "\u25B8";
constexpr const char* kPreviousPageTitle = "\u25C2";

// The width that sizeToFit() leaves is what showView() adds up to cut pages, so title and font
// have to be set before it.
std::shared_ptr<ActionButtonView> menuButton(const std::string& title, std::function<void()> action) {
    auto button = ActionButtonView::create(title, [action = std::move(action)](ActionButtonView&) { action(); });
    button->setTitleColor(Color::whiteColor());
    button->setFont(Font::systemFont(14));
    button->setPreferredHeight(MenuController::kHeight);
    button->sizeToFit();
    return button;
}

class MenuBarView : public View {
public:
    MenuBarView() {
        setBackgroundColor(Color::white(0.1, 0.92));
        layer()->setCornerRadius(6);
        setClipsToBounds(true);
        setAccessibilityIdentifier("EditMenu");
    }
};

}  // namespace

MenuController& MenuController::shared() {
    static MenuController controller;
    return controller;
}

// A visible menu is rebuilt at once; if the new list leaves no entries at all, update() hides it.
void MenuController::setMenuItems(std::vector<MenuItem> items) {
    items_ = std::move(items);
    if (visible_) update();
}

// The view is held weakly, so the menu does not keep it alive. A menu already on screen stays put
// until the next showView().
void MenuController::setTargetRect(const Rect& rect, const std::shared_ptr<View>& view) {
    targetRect_ = rect;
    targetView_ = view;
}

// An editor that can only copy and select all, plus one custom item "Define", gives Copy, Select
// All, Define. With no editing first responder the custom items still come back alone.
std::vector<MenuController::Entry> MenuController::entries() const {
    std::vector<Entry> list;
    std::shared_ptr<Responder> first;
    if (auto window = Window::keyWindow()) first = window->firstResponder();
    if (auto* editor = dynamic_cast<EditActionResponder*>(first.get())) {
        // The entry's action holds the responder weakly: choosing it after the responder is gone
        // does nothing.
        std::weak_ptr<Responder> weakFirst = first;
        for (EditAction action : {EditAction::Cut, EditAction::Copy, EditAction::Paste, EditAction::Select,
                                  EditAction::SelectAll, EditAction::Delete}) {
            if (!editor->canPerformEditAction(action)) continue;
            list.push_back({editActionTitle(action), [weakFirst, action] {
                                if (auto responder = weakFirst.lock()) {
                                    if (auto* e = dynamic_cast<EditActionResponder*>(responder.get())) e->performEditAction(action);
                                }
                            }});
        }
    }
    for (const auto& item : items_) list.push_back({item.title, item.action});
    return list;
}

std::vector<std::string> MenuController::visibleItemTitles() const {
    std::vector<std::string> titles;
    if (!visible_) return titles;
    for (const auto& entry : entries()) titles.push_back(entry.title);
    return titles;
}

// Asking for the current state posts nothing, and so does a refused show. The second argument has
// no effect. Observers of the "will" notifications still read the old isMenuVisible(), those of
// "did" the new one.
void MenuController::setMenuVisible(bool visible, bool) {
    if (visible == visible_) return;
    auto& center = NotificationCenter::defaultCenter();
    if (visible) {
        auto target = targetView_.lock();
        if (!target || !target->window() || entries().empty()) return;
        center.post(kWillShowMenuNotification);
        visible_ = true;
        // The page survives a hide, so it is reset here for the menu to open on its first page.
        page_ = 0;
        showView();
        center.post(kDidShowMenuNotification);
    } else {
        center.post(kWillHideMenuNotification);
        visible_ = false;
        removeView();
        center.post(kDidHideMenuNotification);
    }
}

void MenuController::update() {
    if (!visible_) return;
    if (entries().empty()) {
        // Going through setMenuVisible() lets observers hear that the menu went away.
        setMenuVisible(false);
        return;
    }
    showView();
}

void MenuController::showView() {
    removeView();
    auto target = targetView_.lock();
    auto window = target ? target->window() : nullptr;
    if (!window) return;
    const Rect area = window->bounds();
    std::vector<std::shared_ptr<ActionButtonView>> buttons;
    for (const auto& entry : entries()) {
        std::string title = entry.title;
        // The title is looked up again at the tap, so what runs is the entry as it stands then,
        // not as it was at layout.
        buttons.push_back(menuButton(title, [title] { MenuController::shared().performItem(title); }));
    }
    // Pages: as many entries as fit beside the arrows a page needs.
    const double room = std::max(0.0, area.width() - 2 * kMenuMargin);
    // Measured on the next arrow and counted for the previous one as well.
    const double arrow = menuButton(kNextPageTitle, [] {})->frame().width();
    double total = 0;
    for (const auto& button : buttons) total += button->frame().width();
    pages_.assign(1, 0);
    // With room 200, arrows of 20 and four buttons of 80, the total 320 needs pages. Entry 1 fits
    // (80 + 80 + 20 = 180), entry 2 does not (160 + 80 + 40 counts both arrows only once a page
    // precedes it, here 160 + 80 + 20 = 260), so pages_ becomes {0, 2}.
    if (total > room) {
        double used = 0;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const double width = buttons[i]->frame().width();
            const double arrows = (pages_.size() > 1 ? arrow : 0) + (i + 1 < buttons.size() ? arrow : 0);
            // The first test gives each page at least one entry: a button wider than the room gets
            // a page to itself instead of opening an empty one.
            if (i > pages_.back() && used + width + arrows > room) {
                pages_.push_back(i);
                used = 0;
            }
            used += width;
        }
    }
    // After a rebuild with fewer pages, the page shown falls back to the last one. pages_ holds at
    // least the 0 put in above, so the subtraction cannot wrap.
    page_ = std::min(page_, pages_.size() - 1);
    const std::size_t first = pages_[page_];
    const std::size_t end = page_ + 1 < pages_.size() ? pages_[page_ + 1] : buttons.size();

    auto menu = std::make_shared<MenuBarView>();
    double x = 0;
    auto place = [&](const std::shared_ptr<ActionButtonView>& button) {
        button->setFrame(Rect(x, 0, button->frame().width(), kHeight));
        x += button->frame().width();
        menu->addSubview(button);
    };
    if (page_ > 0) place(menuButton(kPreviousPageTitle, [page = page_ - 1] { MenuController::shared().showPage(page); }));
    for (std::size_t i = first; i < end; ++i) place(buttons[i]);
    if (page_ + 1 < pages_.size())
        place(menuButton(kNextPageTitle, [page = page_ + 1] { MenuController::shared().showPage(page); }));
    Rect target_ = target->convertRect(targetRect_, nullptr);
    // In a window starting at 0, a target from 30 to 50 gives 30 - 8 - 36 = -14, which is off the
    // top, so the menu goes below at 58.
    double y = target_.minY() - kMenuGap - kHeight;
    if (arrowDirection_ == MenuArrowDirection::Up || y < area.minY()) y = target_.maxY() + kMenuGap;
    const double minX = pages_.size() > 1 ? area.minX() + kMenuMargin : area.minX();
    const double maxX = pages_.size() > 1 ? area.maxX() - kMenuMargin : area.maxX();
    // The inner max keeps the upper bound from dropping under the lower one when the menu is wider
    // than the space, as std::clamp requires.
    double left = std::clamp(target_.midX() - x / 2, minX, std::max(minX, maxX - x));
    menu->setFrame(Rect(left, y, x, kHeight));
    window->addSubview(menu);
    menuView_ = menu;
}

// Page numbers are checked against the last layout; one out of range is ignored.
void MenuController::showPage(std::size_t page) {
    if (!visible_ || page >= pageCount() || page == page_) return;
    page_ = page;
    showView();
}

void MenuController::removeView() {
    if (menuView_) menuView_->removeFromSuperview();
    menuView_.reset();
}

// On equal titles the earliest entry wins, a standard action before a custom item.
bool MenuController::performItem(std::string_view title) {
    if (!visible_) return false;
    for (const auto& entry : entries()) {
        if (entry.title != title) continue;
        auto action = entry.action;
        // Hiding comes first, so an action that shows the menu again is not undone afterwards. An
        // item without an action still hides the menu and counts as chosen.
        setMenuVisible(false);
        if (action) action();
        return true;
    }
    return false;
}

// Takes the menu down without posting the hide notifications.
void MenuController::resetForTesting() {
    removeView();
    visible_ = false;
    items_.clear();
    targetRect_ = {};
    targetView_.reset();
    arrowDirection_ = MenuArrowDirection::Default;
    pages_.clear();
    page_ = 0;
}

}  // namespace platform::ui
