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

void MenuController::setMenuItems(std::vector<MenuItem> items) {
    items_ = std::move(items);
    if (visible_) update();
}

void MenuController::setTargetRect(const Rect& rect, const std::shared_ptr<View>& view) {
    targetRect_ = rect;
    targetView_ = view;
}

std::vector<MenuController::Entry> MenuController::entries() const {
    std::vector<Entry> list;
    std::shared_ptr<Responder> first;
    if (auto window = Window::keyWindow()) first = window->firstResponder();
    if (auto* editor = dynamic_cast<EditActionResponder*>(first.get())) {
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

void MenuController::setMenuVisible(bool visible, bool) {
    if (visible == visible_) return;
    auto& center = NotificationCenter::defaultCenter();
    if (visible) {
        auto target = targetView_.lock();
        if (!target || !target->window() || entries().empty()) return;
        center.post(kWillShowMenuNotification);
        visible_ = true;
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
    auto menu = std::make_shared<MenuBarView>();
    double x = 0;
    for (const auto& entry : entries()) {
        std::string title = entry.title;
        auto button = ActionButtonView::create(title, [title](ActionButtonView&) { MenuController::shared().performItem(title); });
        button->setTitleColor(Color::whiteColor());
        button->setFont(Font::systemFont(14));
        button->setPreferredHeight(kHeight);
        button->sizeToFit();
        button->setFrame(Rect(x, 0, button->frame().width(), kHeight));
        x += button->frame().width();
        menu->addSubview(button);
    }
    Rect target_ = target->convertRect(targetRect_, nullptr);
    Rect area = window->bounds();
    double y = target_.minY() - kMenuGap - kHeight;
    if (arrowDirection_ == MenuArrowDirection::Up || y < area.minY()) y = target_.maxY() + kMenuGap;
    double left = std::clamp(target_.midX() - x / 2, area.minX(), std::max(area.minX(), area.maxX() - x));
    menu->setFrame(Rect(left, y, x, kHeight));
    window->addSubview(menu);
    menuView_ = menu;
}

void MenuController::removeView() {
    if (menuView_) menuView_->removeFromSuperview();
    menuView_.reset();
}

bool MenuController::performItem(std::string_view title) {
    if (!visible_) return false;
    for (const auto& entry : entries()) {
        if (entry.title != title) continue;
        auto action = entry.action;
        setMenuVisible(false);
        if (action) action();
        return true;
    }
    return false;
}

void MenuController::resetForTesting() {
    removeView();
    visible_ = false;
    items_.clear();
    targetRect_ = {};
    targetView_.reset();
    arrowDirection_ = MenuArrowDirection::Default;
}

}  // namespace platform::ui
