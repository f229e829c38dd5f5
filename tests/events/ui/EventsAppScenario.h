#pragma once
// What the events screen tests stand on: a screen harness of one idiom, the demo events service on
// the scenario's gateway, a signed-in user and that user's events app, set up.
//
// A test's SetUp calls `startEvents`, then `signIn` (false: stop), then `openApp`; its TearDown
// drops its own screens first and ends with `stopAll`.
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/gateway/events/EventsServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace events_test {

// What `metrics` stored: named events as "0:<name>" once per time logged, usage events as
// "3:<category> <eventName>/<eventArg>".
inline std::multiset<std::string> storedMetrics(F2Metrics& metrics) {
    metrics.waitForQueue();
    std::multiset<std::string> out;
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    metrics.manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
    for (const auto& group : groups)
        for (std::size_t i = 0; i < group->times.size(); ++i) out.insert(std::to_string(group->type) + ":" + group->metricName);
    std::vector<F2Metric::MetricUsageEvent> usage;
    metrics.manager()->database().getEvents(usage, F2Metric::MetricTypeUsage, F2Metric::Unsent, 1000);
    for (const auto& event : usage) {
        std::string meta;
        event.metaDataAsJSONString(meta, false);
        Json::Value fields;
        std::string problem;
        const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        reader->parse(meta.data(), meta.data() + meta.size(), &fields, &problem);
        out.insert("3:" + event.metricName() + " " + fields["eventName"].asString() + "/" + fields["eventArg"].asString());
    }
    return out;
}

class EventsAppScenario : public dataservices_test::TransactionLayerScenario {
protected:
    using ScreenHarness = testing_support::ScreenHarness;

    // Each test program's user has its own owner, so their key-value databases never meet.
    explicit EventsAppScenario(std::int64_t ownerUuid) : ownerUuid_(ownerUuid) {}

    // The harness and the theme come before the gateway, whose transport starts with the scenario.
    void startEvents(const ScreenHarness::Options& idiom) {
        harness_ = std::make_unique<ScreenHarness>(idiom);
        harness_->checkLabelLayout();
        KXTheme::setTheme(F2Theme::create());
        TransactionLayerScenario::SetUp();
        events_ = testgateway::EventsServices::install(*gateway_);
    }

    bool signIn() {
        owner_ = KXATarvoManager::create(ownerUuid_, kUser, transport_);
        return login();
    }

    // `services`, when given, are the user's own services, started with the context; `metrics`,
    // when given, records what the screens count.
    void openApp(const std::shared_ptr<KXAUserServiceRegistry>& services = nullptr, const std::shared_ptr<F2Metrics>& metrics = nullptr) {
        context_ = F2UserContext::create({.metrics = metrics, .transport = transport_, .tarvoManager = owner_, .userServices = services},
                                         {.appClasses = F2AppClassRegistry::create()});
        if (services) context_->startServices();
        app_ = std::make_shared<F2EVTSApp>(context_);
        context_->appRegistry()->registerApp(app_);
        app_->setup();
    }

    void stopAll() {
        app_.reset();
        if (context_) context_->stopServices();
        context_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(ownerUuid_);
        owner_.reset();
        TransactionLayerScenario::TearDown();
        KXTheme::setTheme(nullptr);
        harness_.reset();
    }

    const std::int64_t ownerUuid_;
    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<testgateway::EventsServices> events_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<F2EVTSApp> app_;
};

}  // namespace events_test
