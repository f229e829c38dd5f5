#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Widgets/F2WidgetControllerDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class ScrollView;
}
class F2WidgetHeader;
class F2WidgetView;

// The home screen's column of widget panels. Every widget of the configuration is a child with a
// panel in the scroll view, but only panels within the visible band (the scroll view's bounds
// widened by `overRender` above and below) hold a widget view; the others give theirs back to a
// cache by reuse identifier. Visibility is worked out again when a scroll comes to rest (or on a
// scroll the user does not drive), so dragging never makes views. Height changes arriving within
// 0.25 s of each other give one animated re-layout. Main thread only.
class F2WidgetListViewController : public F2ViewController,
                                   public F2WidgetConfigurationObserver,
                                   public F2WidgetControllerDelegate,
                                   public platform::ui::ScrollViewDelegate {
public:
    static constexpr double kPanelMargin = 20;
    static constexpr double kFirstPanelY = 10;
    static constexpr double kPanelGap = 20;
    static constexpr double kCornerRadius = 3.0;
    static constexpr double kRepositionDelay = 0.25;
    static constexpr double kRepositionDuration = 0.3;
    static constexpr double kDuzInDuration = 0.35;

    static std::shared_ptr<F2WidgetListViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2WidgetListViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2WidgetListViewController() override;

    // 400 on the first-generation tablet, 1000 elsewhere.
    double overRender() const { return m_overRender; }
    const std::shared_ptr<F2WidgetConfiguration>& widgetConfiguration() const { return m_widgetConfiguration; }
    void setWidgetConfiguration(const std::shared_ptr<F2WidgetConfiguration>& configuration);
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return m_scrollView; }

    void positionViews();
    void determineVisibleWidgets();
    void putOnScreen(const std::shared_ptr<F2WidgetController>& widget);
    void getOffScreen(const std::shared_ptr<F2WidgetController>& widget);
    std::shared_ptr<F2WidgetView> dequeOrCreateViewFor(const std::shared_ptr<F2WidgetController>& widget);
    void reuseWidgetView(const std::shared_ptr<F2WidgetView>& view, const std::shared_ptr<F2WidgetController>& widget);
    void addWidgetViewController(const std::shared_ptr<F2WidgetController>& widget);
    // Idle views kept for that reuse identifier.
    std::size_t cachedViewCount(const std::string& reuseIdentifier) const;

    void scrollToRect(const platform::ui::Rect& rect, double scrollDuration, bool animated);
    void scrollToWidgetController(const std::shared_ptr<F2WidgetController>& widget, bool scrollAnimated = false);
    // With a delay the panel also flies in from the left once the delay has passed; a delay given
    // alone scrolls without animation.
    void scrollToWidgetController(const std::shared_ptr<F2WidgetController>& widget, double duzInAfterDelay,
                                  bool scrollAnimated = false, float scrollDuration = 0);
    std::shared_ptr<F2WidgetHeader> createWidgetHeader();

    void queueUpWidgetReposition();
    void cancelQueuedReposition();
    void doRepositionWidgets();
    bool isRepositionQueued() const { return m_repositionQueued; }

    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }

    // --- The configuration's observer.
    void didAddWidget(F2WidgetConfiguration&, const Widget& widget, int index) override;
    void willRemoveWidget(F2WidgetConfiguration&, const Widget& widget) override;
    void didRemoveWidget(F2WidgetConfiguration&, const Widget& widget) override;
    void didMoveWidget(F2WidgetConfiguration&, const Widget& widget, int from, int to) override;
    void didChangeBannerEnabled(F2WidgetConfiguration&, bool enabled) override;

    // --- The widgets' delegate.
    void widgetControllerDidChangePreferredHeightFrom(F2WidgetController& widget, double oldHeight) override;

    // --- The scroll view's delegate.
    void didScroll(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;
    void didReceiveMemoryWarning() override;

private:
    // Runs `work` now when the list is loaded and in a window, else at the next viewWillAppear.
    void whenOnScreen(std::function<void()> work);
    std::shared_ptr<F2WidgetController> findWidget(const std::shared_ptr<F2WidgetController>& widget) const;

    std::shared_ptr<platform::ui::ScrollView> m_scrollView;
    std::function<void()> m_viewWillAppearBlock;
    std::map<std::string, std::vector<std::shared_ptr<F2WidgetView>>> m_widgetViewCache;
    double m_overRender = 1000.0;
    std::shared_ptr<F2WidgetConfiguration> m_widgetConfiguration;
    bool m_repositionQueued = false;
};
