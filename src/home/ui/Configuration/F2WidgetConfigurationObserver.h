/*
 * Declares a callback interface that keeps edits of the widget column (add, remove, move) apart
 * from edits of the banner (which widget it holds, whether it is on). Both classes named in the
 * signatures are only forward declared, so an implementer that looks inside them must include
 * their headers itself.
 */
#pragma once

#include <memory>

class F2WidgetConfiguration;
class F2WidgetController;

// Told of every change of the live home configuration, before and after it. Every method is
// optional (empty by default); the configuration comes first.
class F2WidgetConfigurationObserver {
public:
    using Widget = std::shared_ptr<F2WidgetController>;
    virtual ~F2WidgetConfigurationObserver() = default;

    // The casts to void silence unused-parameter warnings while the signature can still name its
    // arguments.
    virtual void willAddWidget(F2WidgetConfiguration&, const Widget&, int index) { (void)index; }
    virtual void didAddWidget(F2WidgetConfiguration&, const Widget&, int index) { (void)index; }
    virtual void willRemoveWidget(F2WidgetConfiguration&, const Widget&) {}
    virtual void didRemoveWidget(F2WidgetConfiguration&, const Widget&) {}
    virtual void willMoveWidget(F2WidgetConfiguration&, const Widget&, int from, int to) { (void)from, (void)to; }
    virtual void didMoveWidget(F2WidgetConfiguration&, const Widget&, int from, int to) { (void)from, (void)to; }
    virtual void willChangeBannerWidget(F2WidgetConfiguration&, const Widget& banner) { (void)banner; }
    virtual void didChangeBannerWidget(F2WidgetConfiguration&, const Widget& banner) { (void)banner; }
    virtual void willChangeBannerEnabled(F2WidgetConfiguration&, bool enabled) { (void)enabled; }
    virtual void didChangeBannerEnabled(F2WidgetConfiguration&, bool enabled) { (void)enabled; }
};
