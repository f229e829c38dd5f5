#pragma once

#include <json/value.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/alerts/DataLayer/DataStream.h"
#include "src/alerts/DataLayer/Manager.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/ui/ACDataLayerBridge.h"
#include "src/alerts/ui/App/F2ACApp.h"
#include "src/alerts/ui/ViewControllers/F2AlertCategoryListViewController.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/WqsGen/Entity.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/alerts/AlertsTestSupport.h"

// The alerts app on the screen harness: its stack shown, its category list over a store without
// synced queues, fed through stand-in streams.
namespace alert_screens_test {

using DurirUzidido::DataLayer::AppQueue;
using DurirUzidido::DataLayer::DataStream;

// A market alert's entry: first security with ticker, name and parse key; sentiment; note (none: no
// "note" member; an empty one is kept as sent).
inline std::string marketEntry(const std::string& hex, long time, const std::string& text, const std::optional<std::string>& note = {},
                               const std::string& parseKey = "ABC US Equity", const std::string& brief = "ABC",
                               const std::string& sentiment = "POSITIVE") {
    Json::Value meta(Json::objectValue);
    meta["alcfAlertIdHex"] = hex;
    meta["listSource"] = "demo";
    Json::Value security(Json::objectValue);
    if (!brief.empty()) security["briefTicker"] = brief;
    security["securityName"] = "ABC Corp";
    if (!parseKey.empty()) security["parsekeyTicker"] = parseKey;
    meta["securities"].append(security);
    meta["priceTriggerInfo"]["sentiment"] = sentiment;
    meta["priceTriggerInfo"]["additionalCriteria"] = Json::Value(Json::arrayValue);
    if (note) meta["note"] = *note;
    return alerts_test::entry(meta, WqsGen::Entity::formatDate(time), {}, text);
}

inline std::string newsEntry(const std::string& suid, long time, const std::string& text) {
    auto meta = alerts_test::nlrtMeta(suid, "C-" + suid);
    return alerts_test::entry(meta, WqsGen::Entity::formatDate(time), {}, text);
}

inline std::string ecoEntry(long schedule, long time, const std::string& text, bool surprise) {
    auto meta = alerts_test::ecoMeta(surprise ? 4 : 2, schedule);
    meta["country"] = "US";
    meta["survey"] = "1.5";
    if (surprise) meta["surprise"] = "2.1";
    return alerts_test::entry(meta, WqsGen::Entity::formatDate(time), {}, text);
}

// The alerts app as a user with "enable.alerts" has it: the fixture has no synced preferences, so
// the registry would otherwise leave the app out (and the screens could not find it by name).
class RegisteredAlertsApp : public F2ACApp {
public:
    using F2ACApp::F2ACApp;
    bool shouldRegisterWithUserContext(F2UserContext&) const override { return true; }
};

class AlertScreensFixture {
public:
    // `transportStatus`: the signed-in user's connection as the screens see it (none: offline).
    // `members`: more of the session (its transport and synced queues give the store real streams).
    explicit AlertScreensFixture(platform::Device::Idiom idiom = platform::Device::Idiom::Phone,
                                 std::shared_ptr<F2TransportConnectionStatus> transportStatus = {},
                                 F2UserContextMembers members = {})
        : harness(idiom == platform::Device::Idiom::Pad ? testing_support::ScreenHarness::Options::pad()
                                                        : testing_support::ScreenHarness::Options::phone()) {
        KXTheme::setTheme(F2Theme::create());
        metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
        members.metrics = metrics;
        members.transportStatus = std::move(transportStatus);
        context = F2UserContext::create(std::move(members), {.appClasses = F2AppClassRegistry::create()});
        app = std::make_shared<RegisteredAlertsApp>(context);
        context->appRegistry()->registerApp(app);
        app->setup();
    }
    ~AlertScreensFixture() {
        stack.reset();
        if (app && app->hasRootViewController() && app->rootViewController()->bridge()) app->rootViewController()->bridge()->dataLayer()->Terminate();
        app.reset();
        context.reset();
        KXTheme::setTheme(nullptr);
    }

    // The stack on screen with the category list at its root, the store initialised.
    void open() {
        stack = app->appStack();
        harness.show(std::static_pointer_cast<platform::ui::ViewController>(stack));
        stack->performSegue(app->launchSegue(), false);
        harness.pump();
        root = app->rootViewController();
        manager = root->bridge()->dataLayer();
        ASSERT_TRUE(harness.runUntil([&] { return !manager->IsInitializing(); }, 20));
        harness.pump();
        for (int a = 0; a < 3; ++a) {
            for (int dial = 0; dial < 6; ++dial) streams.push_back(DataStream::Create(*manager, AppQueue{a, dial}, nullptr));
        }
    }
    DataStream& stream(int application, int dial = 0) { return *streams.at(static_cast<std::size_t>(application * 6 + dial)); }
    void put(int application, const std::string& id, const std::string& enrichment, int dial = 0) {
        manager->OnAddOrUpdate(stream(application, dial), id, "", enrichment, false);
    }
    // The flush, 500 ms after the first change.
    void flush() {
        harness.advance(0.6);
        harness.pump();
    }
    long now() const { return static_cast<long>(harness.options().start.secondsSince1970); }

    testing_support::ScreenHarness harness;
    std::shared_ptr<F2Metrics> metrics;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2ACApp> app;
    std::shared_ptr<F2AppStackController> stack;
    std::shared_ptr<F2AlertCategoryListViewController> root;
    std::shared_ptr<DurirUzidido::DataLayer::Manager> manager;
    std::vector<std::shared_ptr<DataStream>> streams;
};

}  // namespace alert_screens_test
