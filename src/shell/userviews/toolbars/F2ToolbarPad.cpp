/*
 * Builds the pad's bottom bar and rearranges it each time a split view's state is handed to
 * layoutForSplitView. One item container serves both areas: setCurrentToolbarContainer moves it
 * between the master container and the toolbar content, and the place it lands in decides whether
 * the master or the detail items fill it. setup has to run first, because the layout methods use
 * the parts it makes without checking them. The split view is held weakly and read during layout,
 * so a change in its state shows here only after another layout call.
 */
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewRenderer.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/userviews/statusbar/F2StatusBarPad.h"
#include "src/shell/userviews/toolbars/F2ToolbarSplitView.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ToastArea/F2ToastAreaPad.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::ControlState;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Items fade in with the reveal and are fully opaque once this share of the master is revealed.
constexpr double kRevealOpaqueShare = 0.75;
// Serves twice: as the toast area's first x, and in setStatusBar as the distance its right edge
// runs past the status bar's left edge.
constexpr double kToastAreaLeftOfStatusBar = 20;
constexpr double kToastAreaStatusBarGap = 40;

std::shared_ptr<platform::ui::Image> padToolbarImage(const std::string& name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

void padToolbarSetLeft(View& view, double left) {
    Rect frame = view.frame();
    frame.origin.x = left;
    view.setFrame(frame);
}

// Works from the present width, so a new width has to be set before the right edge is placed.
void padToolbarSetRight(View& view, double right) {
    Rect frame = view.frame();
    frame.origin.x = right - frame.width();
    view.setFrame(frame);
}

void padToolbarSetWidth(View& view, double width) {
    Rect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}

}  // namespace

std::shared_ptr<F2ToolbarPad> F2ToolbarPad::toolbar() { return build<F2ToolbarPad>(); }

F2ToolbarPad::F2ToolbarPad() = default;

F2ToolbarPad::~F2ToolbarPad() = default;

// Runs after construction because sharedAs below needs the bar to be owned by a shared pointer
// already. The base setup comes first: it supplies the toolbar, menu button and content view used
// here.
void F2ToolbarPad::setup() {
    F2Toolbar::setup();
    auto theme = KXTheme::theme();
    if (theme) setBackgroundColor(theme->chromeBackgroundColor());
    setClipsToBounds(true);
    const double height = bounds().height();

    // Starts with no width; setStatusBar gives the area its final place and expanded width.
    m_toastArea = F2ToastAreaPad::create(Rect{kToastAreaLeftOfStatusBar, 0, 0, height});
    m_toastArea->setExpandedWidth(static_cast<float>(kToastAreaExpandedWidth));
    m_toastArea->setPresentationDelay(kToastPresentationDelay);
    m_toastArea->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    m_toolbar->addSubview(m_toastArea);

    m_masterContainer = View::create(Rect{0, 0, kMasterWidth, height});
    m_masterContainer->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleBottomMargin);
    m_masterContainer->setClipsToBounds(true);
    m_masterToolbar = platform::ui::Toolbar::create(m_masterContainer->bounds());
    m_masterToolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (theme) m_masterToolbar->setBackgroundImage(theme->imageForGlobalToolbar());
    m_masterContainer->addSubview(m_masterToolbar);
    addSubview(m_masterContainer);

    // The bar owns the pin item, so a strong pointer in the item's handler would keep both alive
    // for good.
    std::weak_ptr<F2ToolbarPad> weak = sharedAs<F2ToolbarPad>();
    m_pinItem = F2ActionItemF2Toolbar::pinItemTarget(weak, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto bar = weak.lock()) bar->didPressPin();
    });
    m_pinItem->setStyle(kToolbarItemStyle);
    m_masterContainer->addSubview(m_pinItem);

    auto shadowImage = padToolbarImage("shadow_left_right.png");
    m_toolbarShadow = platform::ui::ImageView::create(
        Rect{m_masterContainer->frame().maxX(), 0, shadowImage ? shadowImage->size().width : 0, height});
    m_toolbarShadow->setImage(shadowImage);
    m_toolbarShadow->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
    insertSubviewBelow(m_toolbarShadow, m_masterContainer.get());

    // Has no superview yet; the layout call at the end of setup attaches it to the toolbar
    // content.
    m_itemContainer = View::create(m_toolbarContent->bounds());
    m_itemContainer->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_toolbarSnapshop = platform::ui::ImageView::create();

    const double width = bounds().width();
    // This class's kMenuButtonWidth (135) hides the base's 72. On a bar 1024 wide the button
    // starts at x = 889, which is also the width left for the content.
    m_menuButton->setFrame({width - kMenuButtonWidth, 0, kMenuButtonWidth, height});
    const bool flat = F2DeviceSystemMajorVersion() >= 7;
    m_menuButton->setBackgroundImage(padToolbarImage(flat ? "global_toolbar_btn_menu_pad_normal.png"
                                                         : "global_toolbar_btn_menu_pad_os6_normal.png"));
    auto pressed = padToolbarImage(flat ? "global_toolbar_btn_menu_pad_pressed.png"
                                       : "global_toolbar_btn_menu_pad_os6_pressed.png");
    m_menuButton->setBackgroundImage(pressed, ControlState::Highlighted);
    m_menuButton->setBackgroundImage(pressed, ControlState::Selected);
    m_toolbarContent->setFrame({0, 0, width - kMenuButtonWidth, height});

    const double scale = platform::ui::Screen::main().scale();
    // Half a point rounded to whole device pixels: 0.5 pt at scale 2, 2/3 pt at scale 3, and a
    // full point at scale 1.
    const double dividerWidth = flat ? std::round(scale * 0.5) / scale : 1.0;
    m_toolbarDivider = View::create(Rect{m_masterContainer->bounds().width() - dividerWidth, 0, dividerWidth, height});
    m_toolbarDivider->setBackgroundColor(Color::black());
    m_toolbarDivider->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    m_masterContainer->addSubview(m_toolbarDivider);

    m_masterItems.clear();
    m_detailItems.clear();
    // With no split view the master area shrinks to zero width, the pin is hidden and the items go
    // to the toolbar content.
    layoutForSplitView(nullptr, false);
}

// Both lists are stored before the container is refilled, since the refill reads them. Passing the
// container's present superview lays the items out again without moving it or taking a picture.
void F2ToolbarPad::setMasterItems(const Items& masterItems, const Items& detailItems, double duration) {
    if (masterItems != m_masterItems) m_masterItems = masterItems;
    if (detailItems != m_detailItems) m_detailItems = detailItems;
    setCurrentToolbarContainer(m_itemContainer->superview());
    addFade(*m_itemContainer, duration);
}

// A null container changes nothing. The same container only refreshes the items; a different one
// also moves the item container, leaving a picture behind in the old place.
void F2ToolbarPad::setCurrentToolbarContainer(const std::shared_ptr<View>& container) {
    if (!container) return;
    auto current = m_itemContainer->superview();
    if (container != current) {
        if (current) {
            // Frame and picture are taken while the container still has its old place and items;
            // both change further down.
            m_toolbarSnapshop->setFrame(m_itemContainer->frame());
            m_toolbarSnapshop->layer()->removeAllAnimations();
            m_toolbarSnapshop->setImage(imageFromView(*m_itemContainer));
            current->addSubview(m_toolbarSnapshop);
        }
        m_itemContainer->setFrame(container->bounds());
        if (container == m_pinItem->superview()) {
            // Keeps the pin button in front of the items, which cover the whole container.
            container->insertSubviewBelow(m_itemContainer, m_pinItem.get());
        } else {
            container->addSubview(m_itemContainer);
        }
    }
    const auto subviews = m_itemContainer->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) (*it)->removeFromSuperview();
    // Chosen after the move, so the list matches the container's new parent.
    const Items& list = m_itemContainer->superview() == m_masterContainer ? m_masterItems : m_detailItems;
    layoutItems(list, *m_itemContainer);
}

void F2ToolbarPad::layoutForSplitView(const std::shared_ptr<F2ToolbarSplitView>& splitView, bool animated) {
    m_splitViewController = splitView;
    const F2ToolbarSplitView* v = splitView.get();
    // Width goes first because the right edge is placed from it. A master 320 wide with a reveal
    // offset of 200 gets x = -120; a hidden one ends at x = 0, just outside the bar.
    padToolbarSetWidth(*m_masterContainer, v ? v->masterWidth() : 0);
    const double masterWidth = m_masterContainer->frame().width();
    const bool masterHidden = !v || v->masterHidden();
    padToolbarSetRight(*m_masterContainer, masterHidden ? 0 : v->revealOffset());
    padToolbarSetRight(*m_pinItem, masterWidth - kPinRightInset);

    const int layout = v ? v->currentLayout() : -1;
    const bool pinned = layout == F2SplitViewLayoutPinned;
    if (masterHidden || pinned) {
        // The toolbar takes what lies right of the master area. With that edge at 320 in a bar
        // 1024 wide it is 704 wide; with the master hidden the edge is 0 and it spans the bar.
        const double left = m_masterContainer->frame().maxX();
        m_toolbar->setFrame({left, 0, bounds().width() - left, m_toolbar->frame().height()});
        m_toolbarShadow->setHidden(true);
        // A modal detail item keeps the detail items on show even though the master column is
        // pinned.
        if (pinned && !masterHidden && !v->detailStackItemIsModal()) {
            padToolbarSetLeft(*m_masterContainer, 0);
            m_toolbarDivider->setAlpha(1);
            m_toolbarContent->setAlpha(0);
            setCurrentToolbarContainer(m_masterContainer);
        } else {
            m_toolbarContent->setAlpha(1);
            setCurrentToolbarContainer(m_toolbarContent);
        }
        m_pinItem->setSelected(true);
        // Undoes a partial opacity that an earlier reveal may have left.
        m_itemContainer->setAlpha(1);
        m_pinItem->setAlpha(1);
        m_pinItem->setHidden(!(pinned && !masterHidden && v->userAdjustsCurrentLayout()));
    } else if (layout == F2SplitViewLayoutReveal) {
        const double offset = v->revealOffset();
        padToolbarSetRight(*m_masterContainer, offset);
        m_toolbar->setFrame({0, 0, bounds().width(), m_toolbar->frame().height()});
        m_toolbarShadow->setHidden(offset == 0);
        m_toolbarDivider->setAlpha(0);
        // At offset 0 the master area is out of sight, so the items belong to the toolbar content;
        // any other offset puts them in the master area.
        const auto& container = offset == 0 ? m_toolbarContent : m_masterContainer;
        setCurrentToolbarContainer(container);
        container->setAlpha(1);
        const double share = kRevealOpaqueShare * v->masterWidth();
        // For a master 320 wide the share is 240, so an offset of 120 gives 0.5 and 240 or more
        // gives 1. A zero result becomes 1, because the items then sit in the toolbar content and
        // must stay visible.
        double alpha = share != 0 ? offset / share : 0;
        if (alpha == 0) alpha = 1;
        alpha = std::min(alpha, 1.0);
        m_itemContainer->setAlpha(alpha);
        m_pinItem->setAlpha(alpha);
        m_pinItem->setHidden(!v->userAdjustsCurrentLayout());
        m_pinItem->setSelected(false);
    }

    // These follow the branches because they depend on the frames set there. The divider lives
    // inside the master container, so its right edge is that container's width, not its position
    // in the bar.
    padToolbarSetWidth(*m_toolbarContent, m_toolbar->frame().width() - m_menuButton->frame().width());
    padToolbarSetLeft(*m_toolbarShadow, m_masterContainer->frame().maxX());
    padToolbarSetRight(*m_toolbarDivider, m_masterContainer->frame().width());
    if (animated) {
        addFade(*m_toolbar, kItemsFadeDuration);
        addFade(*m_masterToolbar, kItemsFadeDuration);
    }
}

// Passing the bar already held does nothing; passing null removes the old one and leaves the toast
// area as it was.
void F2ToolbarPad::setStatusBar(const std::shared_ptr<F2StatusBarPad>& statusBar) {
    if (statusBar == m_statusBar) return;
    if (m_statusBar) m_statusBar->removeFromSuperview();
    m_statusBar = statusBar;
    if (!statusBar) return;
    m_toolbar->addSubview(statusBar);
    Rect frame = statusBar->frame();
    frame.origin.y = kStatusBarTop;
    frame.size.height = bounds().height() - 2 * kStatusBarTop;
    frame.origin.x = m_menuButton->frame().minX() - kStatusBarMenuGap - frame.width();
    statusBar->setFrame(frame);
    statusBar->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    // The items' widths come off the 380 limit. With items 100 wide and the status bar at x = 774,
    // the result is min(280, 734) = 280.
    m_toastArea->setExpandedWidth(static_cast<float>(
        std::min(kToastAreaExpandedWidth - itemTotalWidth(), frame.minX() - kToastAreaStatusBarGap)));
    Rect toast = m_toastArea->frame();
    toast.size.height = frame.height();
    toast.origin.x = frame.minX() + kToastAreaLeftOfStatusBar - toast.width();
    toast.origin.y = frame.y();
    m_toastArea->setFrame(toast);
    setNeedsLayout();
}

// Adds widths only, not the gaps between items; null entries count as nothing.
double F2ToolbarPad::itemTotalWidth() const {
    double total = 0;
    for (const auto& item : m_items) {
        if (item) total += item->frame().width();
    }
    return total;
}

std::shared_ptr<platform::ui::Image> F2ToolbarPad::imageFromView(View& view) {
    if (view.bounds().isEmpty()) return nullptr;
    return platform::ui::ViewRenderer::snapshot(view, platform::ui::Screen::main().scale());
}

// Only asks the split view to toggle, and does nothing once that is gone; the pin's selected state
// is set in layoutForSplitView.
void F2ToolbarPad::didPressPin() {
    if (auto split = m_splitViewController.lock()) split->togglePinnedLayoutAnimated(true);
}
