#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"

class F2UserContext;
class F2WidgetConfigurationData;
class F2WidgetConfigurationHistory;
class F2WidgetConfigurationObserver;
class F2WidgetController;
class F2WidgetData;

// The live state of the user's home screen: the widget controllers of the home list in order
// (held strongly, compared by identity), the banner widget, the banner switch and the history of
// removed widgets. Built from stored configuration data by asking each widget's app for its
// controller; `configurationData` turns it back for saving.
//
// Observers are held weakly, each once, and told in the order they were added; each step
// notifies a snapshot, so observers added or removed meanwhile count from the next step. Adding a
// widget takes it out of the history; removing one puts its prototype in. The key "bannerWidget"
// is announced on the key-value observable when the banner widget changes (to another controller,
// even one with equal data); "bannerEnabled" and "widgetsHistory" on every set. Main thread, except that observers may be added and removed from any thread.
class F2WidgetConfiguration : public platform::KeyValueObserving,
                              public std::enable_shared_from_this<F2WidgetConfiguration> {
public:
    using Widget = std::shared_ptr<F2WidgetController>;
    using Widgets = std::vector<Widget>;

    // No widgets, no banner, the switch off, a new empty history.
    static std::shared_ptr<F2WidgetConfiguration> create();
    // The banner and the widgets whose apps make a controller, in the stored order (the others
    // are dropped silently); then the data's history (the same object) and switch.
    static std::shared_ptr<F2WidgetConfiguration> initWithWidgetConfigurationData(
        const std::shared_ptr<F2WidgetConfigurationData>& data, const std::shared_ptr<F2UserContext>& userContext);
    F2WidgetConfiguration();
    ~F2WidgetConfiguration() override;

    int count() const { return static_cast<int>(widgets_.size()); }
    // std::out_of_range beyond the list.
    const Widget& widgetAtIndex(int index) const { return widgets_.at(static_cast<std::size_t>(index)); }
    const Widgets& widgets() const { return widgets_; }
    Widgets::const_iterator begin() const { return widgets_.begin(); }
    Widgets::const_iterator end() const { return widgets_.end(); }

    // --- Changes of the list. An index outside the list changes nothing and tells no one.
    void insertWidget(const Widget& widget, int index);
    // Nothing when `existing` is not in the list.
    void insertWidgetBeforeWidget(const Widget& widget, const Widget& existing);
    void insertWidgetAfterWidget(const Widget& widget, const Widget& existing);
    void appendHomeWidget(const Widget& widget);
    // Removes every occurrence; the steps (and the history entry) happen also for a widget that is
    // not in the list.
    void removeHomeWidget(const Widget& widget);
    void moveWidgetFromIndex(int from, int to);

    const Widget& bannerWidget() const { return bannerWidget_; }
    // The current banner again changes nothing; the old banner gets no call and no history entry.
    void setBannerWidget(const Widget& banner);
    bool bannerEnabled() const { return bannerEnabled_; }
    // Both steps run on every call, also with the current value.
    void setBannerEnabled(bool enabled);
    const std::shared_ptr<F2WidgetConfigurationHistory>& widgetsHistory() const { return widgetsHistory_; }
    void setWidgetsHistory(std::shared_ptr<F2WidgetConfigurationHistory> history);

    void addObserver(const std::shared_ptr<F2WidgetConfigurationObserver>& observer);
    void removeObserver(const F2WidgetConfigurationObserver* observer);
    // The registrations held: one left by an observer released without unregistering still counts
    // until the list next changes.
    std::size_t observerCount() const;

    // The widget data of every widget, in order.
    std::vector<std::shared_ptr<F2WidgetData>> widgetData() const;
    // A new data object sharing this history.
    std::shared_ptr<F2WidgetConfigurationData> configurationData() const;
    // Widget data lists, banners' widget data and histories equal; the switch is not compared. A
    // banner absent on both sides counts as equal, and a configuration always equals itself.
    bool isEqual(const F2WidgetConfiguration* other) const;

    // --- The notification steps.
    void willAddWidget(const Widget& widget, int index);
    void didAddWidget(const Widget& widget, int index);
    void willRemoveWidget(const Widget& widget);
    void didRemoveWidget(const Widget& widget);
    void willMoveWidget(const Widget& widget, int from, int to);
    void didMoveWidget(const Widget& widget, int from, int to);
    void willChangeBannerWidget(const Widget& banner);
    void didChangeBannerWidget(const Widget& banner);
    void willChangeBannerEnabled(bool enabled);
    void didChangeBannerEnabled(bool enabled);

    platform::KeyValueObservable& keyValueObservable() override { return keyValueObservable_; }
    // "bannerWidget" leads to the banner widget, so that its own keys ("bannerWidget.title") can
    // be observed through the configuration, across changes of the banner.
    platform::Value valueForKeyPath(const std::string& keyPath) const override;
    std::shared_ptr<platform::KeyValueObserving> observableChildForKey(const std::string& key) const override;

private:
    std::vector<std::shared_ptr<F2WidgetConfigurationObserver>> observersSnapshot() const;

    Widgets widgets_;
    Widget bannerWidget_;
    bool bannerEnabled_ = false;
    std::shared_ptr<F2WidgetConfigurationHistory> widgetsHistory_;
    mutable std::mutex observersMutex_;  // guards observers_
    std::vector<std::weak_ptr<F2WidgetConfigurationObserver>> observers_;
    platform::KeyValueObservable keyValueObservable_;
};
