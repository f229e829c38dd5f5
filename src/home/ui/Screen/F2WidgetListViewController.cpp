/*
 * Stacks the configuration's widgets as panels in one scroll view and gives content views only to
 * those in or near the visible part. positionViews sets the frames and then calls
 * determineVisibleWidgets, which takes content from panels that left the band before giving it to
 * those that entered. Content taken back waits in a cache, by reuse identifier, for another widget
 * of the same kind. Configuration events add, remove or move panels, while height changes,
 * rotation and banner switches are merged into one delayed re-layout.
 */
#include "src/home/ui/Screen/F2WidgetListViewController.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/home/ui/Widgets/F2WidgetView.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Used for red, green and blue alike, which gives a neutral, nearly black background.
constexpr double kListGrey = 0.0946;

}  // namespace

std::shared_ptr<F2WidgetListViewController> F2WidgetListViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2WidgetListViewController>(userContext);
}

F2WidgetListViewController::F2WidgetListViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    // Points above and below the visible area within which widgets keep their content. The smaller
    // band on iPad1,1 means fewer content views alive at once.
    m_overRender = DadizedIvuZodaDIVirezo::productVersion() == "iPad1,1" ? 400.0 : 1000.0;
}

F2WidgetListViewController::~F2WidgetListViewController() {
    // The delayed re-layout is queued under this object's address, so it is dropped before that
    // address becomes invalid.
    platform::RunLoop::main().cancelPerforms(this);
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

void F2WidgetListViewController::setWidgetConfiguration(const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    // Setting the same configuration again must not register a second observer or add the children
    // twice.
    if (configuration == m_widgetConfiguration) return;
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
    m_widgetConfiguration = configuration;
    if (!configuration) return;
    configuration->addObserver(std::static_pointer_cast<F2WidgetListViewController>(shared_from_this()));
    // Makes only the parent link; the panels of these widgets enter the scroll view in
    // viewDidLoad.
    for (const auto& widget : *configuration) addChildViewController(widget);
    positionViews();
}

// --- Panels.

void F2WidgetListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(platform::ui::Color(kListGrey, kListGrey, kListGrey, 1.0));
    m_scrollView = platform::ui::ScrollView::create(root->bounds());
    m_scrollView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_scrollView->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelaysContentTouches(true);
    m_scrollView->setDelegate(std::static_pointer_cast<F2WidgetListViewController>(shared_from_this()));
    m_scrollView->setAccessibilityIdentifier("HomeWidgetList");
    root->addSubview(m_scrollView);
    if (m_widgetConfiguration) {
        for (const auto& widget : *m_widgetConfiguration) addWidgetViewController(widget);
    }
    // addWidgetViewController gives each panel only a provisional frame at the origin, so all of
    // them overlap until this runs.
    positionViews();
}

void F2WidgetListViewController::addWidgetViewController(const std::shared_ptr<F2WidgetController>& widget) {
    if (!widget || !m_scrollView) return;
    const auto& panel = widget->view();
    panel->setFrame(Rect(0, 0, view()->bounds().width(), widget->recomendedWidgetHeight()));
    panel->setAutoresizingMask(AutoresizingMask::None);
    panel->layer()->setCornerRadius(kCornerRadius);
    panel->setClipsToBounds(true);
    widget->setDelegate(std::static_pointer_cast<F2WidgetListViewController>(shared_from_this()));
    // Marked not visible so that the next determineVisibleWidgets gives it content; putOnScreen
    // skips a widget already marked visible.
    widget->setIsWidgetVisible(false);
    m_scrollView->addSubview(panel);
}

// Places the panels from top to bottom in configuration order, each kPanelGap below the one
// before. Does nothing until the view is loaded, so callers need not check.
void F2WidgetListViewController::positionViews() {
    if (!isViewLoaded() || !m_scrollView || !m_widgetConfiguration) return;
    const double width = view()->bounds().width();
    double y = kFirstPanelY;
    for (const auto& widget : *m_widgetConfiguration) {
        const auto& panel = widget->view();
        panel->setFrame(Rect(kPanelMargin, y, width - 2 * kPanelMargin, widget->recomendedWidgetHeight()));
        panel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        y = panel->frame().maxY() + kPanelGap;
    }
    // y already includes the gap after the last panel, which becomes space at the bottom. Without
    // widgets the height is just kFirstPanelY.
    m_scrollView->setContentSize({width, y});
    // New frames can carry panels into or out of the band even though nothing scrolled.
    determineVisibleWidgets();
}

void F2WidgetListViewController::determineVisibleWidgets() {
    // Until the screen is visible no widget gets content; viewDidAppear calls again to make up for
    // it.
    if (!isVisible() || !m_scrollView || !m_widgetConfiguration) return;
    // The negative inset enlarges the rect. A scroll view 1024 high, scrolled to y = 2000 with an
    // over-render of 1000, gives a band from 1000 to 4024.
    const Rect band = m_scrollView->bounds().insetBy(0, -m_overRender);
    std::vector<std::shared_ptr<F2WidgetController>> onScreen;
    std::vector<std::shared_ptr<F2WidgetController>> offScreen;
    for (const auto& widget : *m_widgetConfiguration) {
        // A panel outside a window cannot be measured against the scroll view, so its widget keeps
        // its present state.
        if (!widget->isViewLoaded() || !widget->view()->window()) continue;
        const auto& panel = widget->view();
        const Rect inScroll = panel->convertRect(panel->bounds(), m_scrollView.get());
        (inScroll.intersects(band) ? onScreen : offScreen).push_back(widget);
    }
    // Views given back now can serve the widgets coming on screen in the same pass.
    for (const auto& widget : offScreen) getOffScreen(widget);
    for (const auto& widget : onScreen) putOnScreen(widget);
}

// Safe to repeat: a widget already marked visible is left alone, so its content is not laid out
// again on each pass.
void F2WidgetListViewController::putOnScreen(const std::shared_ptr<F2WidgetController>& widget) {
    if (!widget || widget->isWidgetVisible()) return;
    if (!widget->widgetView()) {
        if (auto content = dequeOrCreateViewFor(widget)) {
            const auto size = widget->view()->bounds().size;
            // The content takes the preferred height and the panel the recommended one; as the
            // panel clips, any excess is cut off at its edge.
            content->setFrame(Rect(0, 0, size.width, widget->preferredHeight()));
            widget->setWidgetView(content);
            widget->setWidgetLayout(1, size);
        }
    }
    widget->setIsWidgetVisible(true);
    // A widget whose controller has not yet had its own viewDidAppear is only marked visible here,
    // without the appearance call.
    if (widget->calledViewDidAppear()) widget->widgetDidAppear();
}

void F2WidgetListViewController::getOffScreen(const std::shared_ptr<F2WidgetController>& widget) {
    if (!widget || !widget->isWidgetVisible()) return;
    widget->setIsWidgetVisible(false);
    widget->widgetDidDisappear();
    // This copy keeps the view alive after the widget lets go of it, so that it can still go into
    // the cache.
    const auto content = widget->widgetView();
    widget->setWidgetView(nullptr);
    if (content) reuseWidgetView(content, widget);
}

// Takes the view cached last under the widget's identifier and creates one only if none is
// waiting. An empty identifier opts the widget out of reuse.
std::shared_ptr<F2WidgetView> F2WidgetListViewController::dequeOrCreateViewFor(const std::shared_ptr<F2WidgetController>& widget) {
    const auto& identifier = widget->reuseIdentifier();
    if (!identifier.empty()) {
        const auto found = m_widgetViewCache.find(identifier);
        if (found != m_widgetViewCache.end() && !found->second.empty()) {
            auto view = found->second.back();
            found->second.pop_back();
            return view;
        }
    }
    return widget->createWidgetView();
}

void F2WidgetListViewController::reuseWidgetView(const std::shared_ptr<F2WidgetView>& view,
                                                 const std::shared_ptr<F2WidgetController>& widget) {
    // Without an identifier the view is not cached, and it is freed once nobody else holds it.
    if (!view || !widget || widget->reuseIdentifier().empty()) return;
    m_widgetViewCache[widget->reuseIdentifier()].push_back(view);
}

std::size_t F2WidgetListViewController::cachedViewCount(const std::string& reuseIdentifier) const {
    const auto found = m_widgetViewCache.find(reuseIdentifier);
    return found == m_widgetViewCache.end() ? 0 : found->second.size();
}

void F2WidgetListViewController::didReceiveMemoryWarning() {
    F2ViewController::didReceiveMemoryWarning();
    // Only spare views live in the cache. Those in use are held by their widgets, so nothing on
    // screen is lost.
    m_widgetViewCache.clear();
}

// --- Scrolling to a widget.

void F2WidgetListViewController::scrollToRect(const Rect& rect, double scrollDuration, bool animated) {
    if (!m_scrollView) return;
    if (animated) {
        // The block holds the scroll view itself, so it does not depend on this controller staying
        // alive. Its inner call passes false, leaving the timing to the surrounding animation and
        // its duration.
        const auto scroll = m_scrollView;
        View::animate(scrollDuration, [scroll, rect] { scroll->scrollRectToVisible(rect, false); });
    } else {
        m_scrollView->scrollRectToVisible(rect, false);
    }
}

// Compares widget data, not pointers, so a different controller with equal data still finds its
// counterpart in the column.
std::shared_ptr<F2WidgetController> F2WidgetListViewController::findWidget(const std::shared_ptr<F2WidgetController>& widget) const {
    if (!widget || !m_widgetConfiguration) return nullptr;
    const auto data = widget->widgetData();
    for (const auto& candidate : *m_widgetConfiguration) {
        if (candidate->isEqualToWidgetData(data)) return candidate;
    }
    return nullptr;
}

// Runs the work at once if the view is in a window, otherwise stores it for viewWillAppear. There
// is one slot, so a later request replaces an earlier one that is still waiting.
void F2WidgetListViewController::whenOnScreen(std::function<void()> work) {
    if (isViewLoaded() && view()->window()) {
        work();
    } else {
        m_viewWillAppearBlock = std::move(work);
    }
}

void F2WidgetListViewController::scrollToWidgetController(const std::shared_ptr<F2WidgetController>& widget, bool scrollAnimated) {
    if (!findWidget(widget)) return;
    std::weak_ptr<F2WidgetListViewController> weak = std::static_pointer_cast<F2WidgetListViewController>(shared_from_this());
    whenOnScreen([weak, widget, scrollAnimated] {
        const auto self = weak.lock();
        // Looked up again, because the widget may have left the configuration while the block was
        // waiting.
        const auto found = self ? self->findWidget(widget) : nullptr;
        if (!found) return;
        // The inset adds 200 points above and below so that neighbours show too: a panel from y =
        // 500 to 800 asks for 300 to 1000.
        self->scrollToRect(found->view()->frame().insetBy(0, -200), kRepositionDuration, scrollAnimated);
    });
}

// Scrolls like the shorter overload, with a 100-point surround, and then slides the panel in from
// the left after the given delay.
void F2WidgetListViewController::scrollToWidgetController(const std::shared_ptr<F2WidgetController>& widget,
                                                          double duzInAfterDelay, bool scrollAnimated, float scrollDuration) {
    if (!findWidget(widget)) return;
    std::weak_ptr<F2WidgetListViewController> weak = std::static_pointer_cast<F2WidgetListViewController>(shared_from_this());
    whenOnScreen([weak, widget, duzInAfterDelay, scrollAnimated, scrollDuration] {
        const auto self = weak.lock();
        const auto found = self ? self->findWidget(widget) : nullptr;
        if (!found) return;
        const auto& panel = found->view();
        // The caller's duration counts only for an animated scroll and when above zero; otherwise
        // kRepositionDuration is used.
        const bool ownDuration = scrollAnimated && scrollDuration > std::numeric_limits<float>::epsilon();
        self->scrollToRect(panel->frame().insetBy(0, -100), ownDuration ? scrollDuration : kRepositionDuration, scrollAnimated);
        Rect start = panel->frame();
        // Puts the panel just past the left edge, for example at x = -700 for a width of 700. The
        // animation ends at kPanelMargin, the same x that positionViews uses.
        start.origin.x = -start.width();
        panel->setFrame(start);
        View::animate(kDuzInDuration, duzInAfterDelay, platform::ui::ViewAnimationOptions::CurveEaseOut, [panel] {
            Rect end = panel->frame();
            end.origin.x = kPanelMargin;
            panel->setFrame(end);
        });
    });
}

std::shared_ptr<F2WidgetHeader> F2WidgetListViewController::createWidgetHeader() {
    return F2WidgetHeader::create(Rect(0, 0, 100, 44));
}

// --- Delayed re-layout.

void F2WidgetListViewController::queueUpWidgetReposition() {
    // Each new request restarts the delay, so a burst of changes ends in a single re-layout,
    // kRepositionDelay after the last one.
    cancelQueuedReposition();
    m_repositionQueued = true;
    std::weak_ptr<F2WidgetListViewController> weak = std::static_pointer_cast<F2WidgetListViewController>(shared_from_this());
    platform::RunLoop::main().performAfter(
        kRepositionDelay,
        [weak] {
            if (auto self = weak.lock()) self->doRepositionWidgets();
        },
        this);
}

void F2WidgetListViewController::cancelQueuedReposition() {
    // Drops everything queued under this object, so another delayed call using the same key would
    // be cancelled too.
    platform::RunLoop::main().cancelPerforms(this);
    m_repositionQueued = false;
}

void F2WidgetListViewController::doRepositionWidgets() {
    m_repositionQueued = false;
    View::animate(kRepositionDuration, [this] { positionViews(); });
}

void F2WidgetListViewController::refresh(bool force) {
    if (!m_widgetConfiguration) return;
    for (const auto& widget : *m_widgetConfiguration) widget->refresh(force);
}

// --- Configuration events.

void F2WidgetListViewController::didAddWidget(F2WidgetConfiguration&, const Widget& widget, int) {
    if (!widget) return;
    addChildViewController(widget);
    // If the view is not loaded yet, the panel waits for viewDidLoad, which adds all widgets of
    // the configuration.
    if (isViewLoaded()) addWidgetViewController(widget);
    widget->didMoveToParentViewController(sharedAs<platform::ui::ViewController>());
    // Must precede the scroll, which reads the panel's frame to know where to go.
    positionViews();
    scrollToWidgetController(widget, 0.2, true);
}

void F2WidgetListViewController::willRemoveWidget(F2WidgetConfiguration&, const Widget& widget) {
    if (!widget) return;
    // Order matters: the child is told it is leaving, then its panel goes, and the parent link is
    // cut last. The gap in the column closes in didRemoveWidget.
    widget->willMoveToParentViewController(nullptr);
    if (widget->isViewLoaded()) widget->view()->removeFromSuperview();
    // The content is let go here and does not pass through the reuse cache.
    widget->setWidgetView(nullptr);
    widget->setIsWidgetVisible(false);
    widget->removeFromParentViewController();
}

void F2WidgetListViewController::didRemoveWidget(F2WidgetConfiguration&, const Widget&) {
    View::animate(kRepositionDuration, [this] { positionViews(); });
}

void F2WidgetListViewController::didMoveWidget(F2WidgetConfiguration&, const Widget&, int, int) {
    View::animate(kRepositionDuration, [this] { positionViews(); });
}

// The flag changes before the home screen gives the list its new frame, so the panels wait for the
// delayed pass.
void F2WidgetListViewController::didChangeBannerEnabled(F2WidgetConfiguration&, bool) { queueUpWidgetReposition(); }

void F2WidgetListViewController::widgetControllerDidChangePreferredHeightFrom(F2WidgetController& widget, double) {
    if (widget.isViewLoaded()) {
        Rect frame = widget.view()->frame();
        // Only this panel is resized at once; those below it move up or down in the queued
        // re-layout.
        frame.size.height = widget.recomendedWidgetHeight();
        widget.view()->setFrame(frame);
    }
    queueUpWidgetReposition();
}

// --- Scrolling and appearance.

void F2WidgetListViewController::didScroll(platform::ui::ScrollView& scrollView) {
    // During a drag or while coasting the check is left to the two end callbacks below, which
    // spares work on each scroll step. Scrolling started from code, as by scrollToRect, is handled
    // here.
    if (!scrollView.isDragging() && !scrollView.isDecelerating()) determineVisibleWidgets();
}

void F2WidgetListViewController::didEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
    // If the list goes on coasting, didEndDecelerating does the check instead.
    if (!willDecelerate) determineVisibleWidgets();
}

void F2WidgetListViewController::didEndDecelerating(platform::ui::ScrollView&) { determineVisibleWidgets(); }

void F2WidgetListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (auto block = std::move(m_viewWillAppearBlock)) {
        // The slot is emptied before the call, so the block runs once and may itself store a new
        // one.
        m_viewWillAppearBlock = nullptr;
        block();
    }
}

void F2WidgetListViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // Earlier passes returned while the screen was not visible, so widgets near the top typically
    // get their content here.
    determineVisibleWidgets();
}

void F2WidgetListViewController::didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) {
    F2ViewController::didRotateFromInterfaceOrientation(from);
    // Queued, so the panels settle a moment after the rotation has ended.
    queueUpWidgetReposition();
}
