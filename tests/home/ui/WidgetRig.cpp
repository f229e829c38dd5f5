/*
 * Builds the signed-in environment that the widget tests share and reads back the metrics they
 * cause. The user's defaults are written first, then metrics, the user context and the widget app
 * are made in that order, each needing the one before. Events are read from the same metrics
 * object that the context was given, so whatever a widget logs through its context can be found.
 */
#include "tests/home/ui/WidgetRig.h"

#include <list>

#include "platform/foundation/UserDefaults.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"

namespace widgets_test {

WidgetRig::WidgetRig() : harness(testing_support::ScreenHarness::Options::pad()) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("userKey", platform::Value("alice"));
    defaults.set("uuidKey", platform::Value(std::int64_t{4242}));
    metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
    context = F2UserContext::create({.metrics = metrics}, {.appClasses = F2AppClassRegistry::create()});
    app = std::make_shared<WidgetApp>(context);
    context->appRegistry()->registerApp(app);
}

std::vector<std::string> WidgetRig::events(const std::string& name) {
    // Metrics are written on a queue. Without this wait an event just logged could still be
    // missing from the database.
    metrics->waitForQueue();
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    metrics->manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
    std::vector<std::string> out;
    for (const auto& group : groups) {
        // The name is put before the metadata, so one string can be searched for both. Groups with
        // other names are left out.
        if (group->metricName == name) out.push_back(group->metricName + " " + group->metaData);
    }
    return out;
}

}  // namespace widgets_test
