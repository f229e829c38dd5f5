#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2WidgetConfiguration;
class F2WidgetControllerDelegate;
class F2WidgetData;
class F2WidgetHeader;
class F2WidgetPrototype;
class F2WidgetView;

// The base of every home widget: a header bar (title, subtitle, info, "Updating..." and the "GO"
// button that opens the widget's full screen) above a content view the subclass makes. It keeps
// the preferred height and tells its delegate when it changes, holds refreshes back while the
// widget is off screen, covers the content with the market-data lock view when the widget shows
// market data, and logs "WIDGET_SELECTED" when the user opens the full screen.
//
// The home list (or a container) drives the life of the content view through the hooks below, in
// this order: createWidgetView, widgetViewWillBeAdded, widgetViewWasAdded, setWidgetLayout,
// widgetDidAppear ... widgetDidDisappear, widgetViewWillRemove. Main thread only.
class F2WidgetController : public F2ViewController {
public:
    static constexpr double kHeaderHeight = 30;
    static constexpr double kDefaultPreferredHeight = 100;
    static constexpr double kContentInset = 3;


    // A plain widget (mostly for tests and containers); subclasses are made by their app.
    static std::shared_ptr<F2WidgetController> create(const std::shared_ptr<F2WidgetData>& data,
                                                      const std::shared_ptr<F2UserContext>& userContext);
    // The controller the widget data's app makes for the home list, or for the banner; none when the
    // app is not registered, knows no such widget or makes something that is not a widget.
    static std::shared_ptr<F2WidgetController> widgetControllerFromData(const std::shared_ptr<F2WidgetData>& data,
                                                                        const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2WidgetController> bannerWidgetControllerFromData(
        const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext);

    // Preferred height 100, visible. Subclasses set their reuse identifier, height, flags and title.
    F2WidgetController(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext);
    ~F2WidgetController() override;

    // --- Hooks.
    virtual std::shared_ptr<F2WidgetView> createWidgetView() { return nullptr; }
    virtual void widgetViewWillBeAdded() {}
    virtual void widgetViewWasAdded() {}
    virtual void widgetViewWillRemove() {}
    virtual void widgetViewDidLayoutSubviews() {}
    // Runs a refresh asked for while the widget was off screen; overriders call it first.
    virtual void widgetDidAppear();
    virtual void widgetDidDisappear() {}
    virtual void refreshWidget(bool force) { (void)force; }
    virtual void seeMore(const std::shared_ptr<platform::Object>& sender) { (void)sender; }
    // Whether this widget stands for the widget data: the data it was created with (whatever
    // `widgetData` answers); subclasses widen it.
    virtual bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const;
    virtual std::shared_ptr<F2WidgetData> widgetData() const { return data_; }
    virtual void didAddToWidgetConfiguration(F2WidgetConfiguration& configuration) { (void)configuration; }
    virtual void didRemoveFromWidgetConfiguration(F2WidgetConfiguration& configuration) { (void)configuration; }
    virtual void didMakeHomeBannerInWidgetConfiguration(F2WidgetConfiguration& configuration) { (void)configuration; }
    // What enters the removed-widget history: the widget data, the title with each word
    // capitalised and the subtitle.
    virtual std::shared_ptr<F2WidgetPrototype> prototype();
    // A widget neither starts nor stops the screen's automatic refresh.
    void transportRunningStateDidStart() override {}
    void transportRunningStateDidStop() override {}

    // --- Texts and header.
    void setupWithPrototype(const F2WidgetPrototype& prototype);
    void setTitle(std::string title) override;
    const std::string& subtitle() const { return subtitle_; }
    void setSubtitle(std::string subtitle);
    const std::string& info() const { return info_; }
    void setInfo(std::string info);
    bool hideHeader() const { return hideHeader_; }
    void setHideHeader(bool hide);
    bool hideSeeMore() const { return hideSeeMore_; }
    void setHideSeeMore(bool hide);
    const std::shared_ptr<F2WidgetHeader>& header() const { return header_; }

    // --- Size and layout.
    double preferredHeight() const { return preferredHeight_; }
    // Tells the delegate the old height when the value changes.
    void setPreferredHeight(double height);
    // Header height + preferred height + 6.
    double recomendedWidgetHeight() const;
    std::int32_t widgetLayout() const { return widgetLayout_; }
    // Stores the layout; a rotating widget then learns the size.
    virtual void setWidgetLayout(std::int32_t layout, platform::ui::Size size);

    // --- Content view.
    const std::shared_ptr<F2WidgetView>& widgetView() const { return widgetView_; }
    // Replaces the content view (none takes the current one away), framed below the header, with
    // the lock view laid over it for a market-data widget.
    void setWidgetView(const std::shared_ptr<F2WidgetView>& view);
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    // --- Visibility and refresh.
    bool isWidgetVisible() const { return isWidgetVisible_; }
    void setIsWidgetVisible(bool visible) { isWidgetVisible_ = visible; }
    // Refreshes now when visible, else at the next appearance (forced when any request was).
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    bool hasPendingRefresh() const { return pendingRefresh_; }
    bool pendingForce() const { return pendingForce_; }
    bool calledViewDidAppear() const { return calledViewDidAppear_; }
    // The parent view controller is the banner container.
    bool isInBanner() const;

    // --- See more.
    void didTapSeeMore(const std::shared_ptr<platform::Object>& sender);
    void logSeeMoreMetric();

    std::shared_ptr<F2WidgetControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<F2WidgetControllerDelegate>& delegate) { delegate_ = delegate; }

    // --- The screen's.
    std::shared_ptr<platform::ui::View> deniedParentView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    double headerHeight() const;
    double headerBottom() const;

private:
    void applyHeaderTexts();
    void applyHeaderFlags();
    void detachWidgetView();

    std::shared_ptr<F2WidgetData> data_;
    std::weak_ptr<F2WidgetControllerDelegate> delegate_;
    std::string reuseIdentifier_;
    std::string subtitle_;
    std::string info_;
    std::shared_ptr<F2WidgetHeader> header_;
    std::shared_ptr<F2WidgetView> widgetView_;
    double preferredHeight_ = kDefaultPreferredHeight;
    std::int32_t widgetLayout_ = 0;
    bool hideHeader_ = false;
    bool hideSeeMore_ = false;
    bool isWidgetVisible_ = true;
    bool calledViewDidAppear_ = false;
    bool pendingRefresh_ = false;
    bool pendingForce_ = false;
};
