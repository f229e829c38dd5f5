/*
 * Builds a toolbar with a menu button at the right end and a content area for item views in the
 * rest. setItems swaps the whole set: old views leave, layoutItems lines up the new ones from the
 * left, and addFade softens the change. Presses of the menu button go to a weakly held delegate,
 * while the pressed look is set separately through setMenuButtonIsPressed. setup makes the views
 * that these methods use, so it must run before them.
 */
#include "src/shell/userviews/toolbars/F2Toolbar.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Transition.h"
#include "src/shell/userviews/toolbars/F2ToolbarDelegate.h"
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"
#include "src/shell/userviews/toolbars/F2ToolbarPhone.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2Theme/KXTheme.h"

using platform::ui::AutoresizingMask;
using platform::ui::ControlState;
using platform::ui::Rect;
using platform::ui::View;

// Devices that are not a pad get the phone toolbar.
std::shared_ptr<F2Toolbar> F2Toolbar::toolbar() {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        return F2ToolbarPad::toolbar();
    }
    return F2ToolbarPhone::toolbar();
}

F2Toolbar::F2Toolbar() : View(Rect{0, 0, kWidth, kHeight}) {}

F2Toolbar::~F2Toolbar() = default;

void F2Toolbar::setup() {
    m_toolbar = platform::ui::Toolbar::create(bounds());
    m_toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    addSubview(m_toolbar);

    const double toolbarWidth = m_toolbar->bounds().width();
    m_menuButton = platform::ui::Button::create(platform::ui::ButtonType::Custom,
                                                Rect{toolbarWidth - kMenuButtonWidth, 0, kMenuButtonWidth, kHeight});
    m_menuButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    m_menuButton->setBackgroundImage(platform::ui::Image::named("global_toolbar_btn_menu_normal.png"));
    auto pressed = platform::ui::Image::named("global_toolbar_btn_menu_pressed.png");
    // One image serves both the finger on the button and the lasting state set by
    // setMenuButtonIsPressed.
    m_menuButton->setBackgroundImage(pressed, ControlState::Highlighted);
    m_menuButton->setBackgroundImage(pressed, ControlState::Selected);
    m_menuButton->setAccessibilityLabel("Menu");
    // A weak capture, since the toolbar owns the button and a strong one would keep both alive.
    std::weak_ptr<F2Toolbar> weak = sharedAs<F2Toolbar>();
    m_menuButton->addAction(platform::ui::ControlEvents::TouchUpInside,
                            [weak](platform::ui::Control&, const platform::ui::Event*) {
                                if (auto bar = weak.lock()) bar->menuButtonPressed();
                            });
    m_toolbar->addSubview(m_menuButton);

    m_toolbarContent = View::create(Rect{0, 0, toolbarWidth - m_menuButton->frame().width(), kHeight});
    m_toolbarContent->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_toolbar->addSubview(m_toolbarContent);

    if (auto theme = KXTheme::theme()) {
        m_toolbar->setBackgroundImage(theme->imageForGlobalToolbar());
    }
}

F2Toolbar::Items F2Toolbar::itemViews(const std::vector<std::shared_ptr<platform::ui::BarButtonItem>>& barItems) {
    Items views;
    for (const auto& item : barItems) {
        // Items that are null or have no custom view are left out, so positions in the result can
        // differ from those in barItems.
        if (auto view = item ? item->customView() : nullptr) views.push_back(std::move(view));
    }
    return views;
}

// Both results of the choice are doubles, which selects the duration overload; a bool here would
// call this method again.
void F2Toolbar::setItems(const Items& items, bool animated) { setItems(items, animated ? kItemsFadeDuration : 0.0); }

void F2Toolbar::setItems(const Items& items, double duration) {
    // Old views go before new ones are placed: a view in both sets would otherwise be taken out
    // again after its layout.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (*it) (*it)->removeFromSuperview();
    }
    layoutItems(items, *m_toolbarContent);
    m_items = items;
    addFade(*m_toolbarContent, duration);
}

void F2Toolbar::clearItemsAnimated(bool animated) { setItems(Items{}, animated); }

void F2Toolbar::layoutItems(const Items& items, View& container) {
    const double scale = platform::ui::Screen::main().scale();
    const double height = container.bounds().height();
    double x = 0;
    for (const auto& item : items) {
        if (!item) continue;
        if (auto actionItem = std::dynamic_pointer_cast<F2ActionItem>(item);
            actionItem && actionItem->style() == kGenericItemStyle) {
            platform::ui::Transaction::begin();
            platform::ui::Transaction::setDisableActions(true);
            // Done before the frame is read, so a size change that comes with the style counts in
            // the layout.
            actionItem->setStyle(kToolbarItemStyle);
            platform::ui::Transaction::commit();
        }
        Rect frame = item->frame();
        // Centred and rounded to a whole pixel: 31 in a height of 44 gives 6.5, which stays at
        // scale 2 and becomes 7 at scale 1.
        frame.origin.y = std::round(((height - frame.height()) / 2) * scale) / scale;
        frame.origin.x = x;
        item->setFrame(frame);
        x = frame.maxX();
        container.addSubview(item);
        // Animations left on the item would otherwise play on beside the container's fade.
        item->layer()->removeAllAnimations();
    }
}

void F2Toolbar::addFade(View& view, double duration) {
    if (duration == 0) return;
    auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
    fade->setDuration(duration);
    fade->setTimingFunction(platform::ui::TimingFunction::easeOut());
    // The key lets a new fade replace one still running.
    view.layer()->addAnimation(fade, "fade");
}

void F2Toolbar::setHidesMenuButton(bool hides) {
    if (hides == m_hidesMenuButton) return;
    m_hidesMenuButton = hides;
    m_menuButton->setHidden(hides);
}

// Blocks touches without setting the button's disabled state.
void F2Toolbar::setMenuEnabled(bool enabled) { m_menuButton->setUserInteractionEnabled(enabled); }

void F2Toolbar::setMenuButtonIsPressed(bool pressed, bool animated) {
    (void)animated;
    m_menuButton->setSelected(pressed);
}

bool F2Toolbar::menuButtonIsPressed() const { return m_menuButton->isSelected(); }

void F2Toolbar::menuButtonPressed() {
    if (auto delegate = m_delegate.lock()) delegate->toolbarPressedMenuButton(*this);
}

std::shared_ptr<View> F2Toolbar::rightItem(const Items& items) {
    std::shared_ptr<View> right;
    double rightEdge = 0;
    for (const auto& item : items) {
        // Strictly greater, so the first of several equal edges wins: 40, 90, 90 gives the second
        // item. An empty list, or one with no right edge above 0, gives null.
        if (item && item->frame().maxX() > rightEdge) {
            rightEdge = item->frame().maxX();
            right = item;
        }
    }
    return right;
}
