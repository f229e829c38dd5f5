/*
 * Decides whether a widget may join the home list or become the banner, makes the change on the
 * shared configuration and logs it. List and banner have parallel sets of calls: the forms taking
 * data build a controller and pass it to the forms taking a controller. The changing calls run the
 * matching "can" check themselves, so callers need not ask first. Two widgets count as the same by
 * their widget data, not by controller identity.
 */
#include "src/home/ui/Appender/F2WidgetAppender.h"

#include "platform/foundation/Value.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2WidgetAppender> F2WidgetAppender::create(const std::shared_ptr<F2UserContext>& userContext,
                                                           std::shared_ptr<F2WidgetConfiguration> configuration) {
    return std::make_shared<F2WidgetAppender>(userContext, std::move(configuration));
}

F2WidgetAppender::F2WidgetAppender(const std::shared_ptr<F2UserContext>& userContext,
                                   std::shared_ptr<F2WidgetConfiguration> configuration)
    : userContext_(userContext), configuration_(std::move(configuration)) {}

// The user context is held weakly, so after its release the factory is given a null context.
F2WidgetAppender::Widget F2WidgetAppender::createWidgetControllerForData(const Data& data) const {
    return F2WidgetController::widgetControllerFromData(data, userContext_.lock());
}

F2WidgetAppender::Widget F2WidgetAppender::createBannerWidgetControllerForData(const Data& data) const {
    return F2WidgetController::bannerWidgetControllerFromData(data, userContext_.lock());
}

// Asks the list's widgets in order and stops at the first match. Null data or no configuration
// gives null, the same answer as no match.
F2WidgetAppender::Widget F2WidgetAppender::existingWidgetControllerForData(const Data& data) const {
    if (!configuration_ || !data) return nullptr;
    for (const auto& widget : *configuration_) {
        if (widget && widget->isEqualToWidgetData(data)) return widget;
    }
    return nullptr;
}

F2WidgetAppender::Widget F2WidgetAppender::existingWidgetControllerForWidgetController(const Widget& widget) const {
    return widget ? existingWidgetControllerForData(widget->widgetData()) : nullptr;
}

// Looks at the banner alone; the same data standing in the home list is not found here.
F2WidgetAppender::Widget F2WidgetAppender::existingBannerWidgetControllerForData(const Data& data) const {
    const auto banner = configuration_ ? configuration_->bannerWidget() : nullptr;
    return banner && data && banner->isEqualToWidgetData(data) ? banner : nullptr;
}

bool F2WidgetAppender::widgetControllerExists(const Widget& widget) const {
    return existingWidgetControllerForWidgetController(widget) != nullptr;
}

// The comparison uses the data reported by a fresh controller rather than the argument itself.
// When no controller can be made, the answer is false.
bool F2WidgetAppender::widgetControllerExistsForData(const Data& data) const {
    return widgetControllerExists(createWidgetControllerForData(data));
}

// False has three causes: no widget, no configuration, or a widget with equal data already in the
// list. A caller can't read it as "already there" without asking widgetControllerExists.
bool F2WidgetAppender::canAppendWidgetController(const Widget& widget) const {
    return widget && configuration_ && !widgetControllerExists(widget);
}

bool F2WidgetAppender::canAppendWidgetControllerForData(const Data& data) const {
    return canAppendWidgetController(createWidgetControllerForData(data));
}

// The metric is logged only after a real change. Appending the same widget twice returns true,
// then false, and logs one event.
bool F2WidgetAppender::appendWidgetController(const Widget& widget) {
    if (!canAppendWidgetController(widget)) return false;
    configuration_->appendHomeWidget(widget);
    logMetric(kF2MetricsEventWidgetAdded, widget);
    return true;
}

bool F2WidgetAppender::appendWidgetControllerForData(const Data& data) {
    return appendWidgetController(createWidgetControllerForData(data));
}

bool F2WidgetAppender::bannerWidgetControllerIsSet(const Widget& widget) const {
    const auto banner = configuration_ ? configuration_->bannerWidget() : nullptr;
    return banner && widget && banner->isEqualToWidgetData(widget->widgetData());
}

bool F2WidgetAppender::bannerWidgetControllerIsSetForData(const Data& data) const {
    return bannerWidgetControllerIsSet(createBannerWidgetControllerForData(data));
}

// Stricter than the configuration's own setBannerWidget, which accepts a different controller with
// equal data; here equal data is enough to refuse.
bool F2WidgetAppender::canSetBannerWidgetController(const Widget& widget) const {
    return widget && configuration_ && !bannerWidgetControllerIsSet(widget);
}

bool F2WidgetAppender::canSetBannerWidgetControllerForData(const Data& data) const {
    return canSetBannerWidgetController(createBannerWidgetControllerForData(data));
}

bool F2WidgetAppender::setBannerWidgetController(const Widget& widget) {
    if (!canSetBannerWidgetController(widget)) return false;
    configuration_->setBannerWidget(widget);
    logMetric(kF2MetricsEventBannerSet, widget);
    return true;
}

// Uses the banner factory, not the one for list widgets, so the controller is made for the place
// it will take.
bool F2WidgetAppender::setBannerWidgetControllerForData(const Data& data) {
    return setBannerWidgetController(createBannerWidgetControllerForData(data));
}

void F2WidgetAppender::logMetric(const char* event, const Widget& widget) const {
    const auto context = userContext_.lock();
    const auto metrics = context ? context->metrics() : nullptr;
    const auto data = widget ? widget->widgetData() : nullptr;
    // Logging is optional: without a user context, metrics or widget data the event is skipped,
    // while the change made by the caller stands and still returns true.
    if (!metrics || !data) return;
    platform::Value::Dictionary eventData;
    // "app" and "key" are left out of the event when the data has none; "version" is always sent.
    if (data->app()) eventData["app"] = platform::Value(*data->app());
    if (data->key()) eventData["key"] = platform::Value(*data->key());
    eventData["version"] = platform::Value(std::int64_t{data->version()});
    metrics->logEvent(event, platform::Value(std::move(eventData)));
}
