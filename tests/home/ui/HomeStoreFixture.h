/*
 * Sets up a signed-in user whose home configuration lives in a real key-value store, so tests can
 * run the preferences manager against stored text. The constructor builds the chain from unlocked
 * key store to key-value store to user context, and start() puts the manager on top and imports
 * whatever is stored. The static helpers build configuration text, or a store context holding such
 * text, without touching the fixture's own store. Teardown runs the chain backwards and ends by
 * wiping the store's data.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/home/Configuration/F2JsonWidgetSerializer.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/ui/App/F2HomePreferencesManager.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/home/ui/HomeFixture.h"

namespace home_test {

// A signed-in pad user with a real key-value store and widget apps named "Grid", "Markets",
// "News" and "Security" (so the default widgets are made), on the virtual clock.
struct HomeStoreFixture {
    HomeStoreFixture() : harness(testing_support::ScreenHarness::Options::pad()) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("userKey", platform::Value("alice"));
        defaults.set("uuidKey", platform::Value(4242));
        defaults.set("firmIdKey", platform::Value(7));
        keyStore = Tarvo::Key::Store::create(91);
        keyStore->unlock();
        kvs = F2KeyValueStore::create(keyStore);
        auto services = std::make_shared<KXAUserServiceRegistry>();
        services->add(KXAObjectUserService<F2KeyValueStore>::create("key-value store", kvs, {}));
        context = F2UserContext::create({.userServices = services});
        for (const char* app : {"Grid", "Markets", "News", "Security", "MSG"}) {
            context->appRegistry()->registerApp(std::make_shared<WidgetApp>(context, app));
        }
    }
    // The manager is stopped and released first because it works on the context and store below
    // it. The wipe is static, so it can run after this fixture has let go of its store.
    ~HomeStoreFixture() {
        if (manager) manager->stop();
        manager.reset();
        context.reset();
        kvs.reset();
        F2KeyValueStore::wipeData();
    }

    // Text that the import should find has to be in the store before this call. The manager is
    // kept in the fixture so that the destructor can stop it.
    std::shared_ptr<F2WidgetConfiguration> start() {
        manager = F2HomePreferencesManager::initWithKeyValueStoreContext(kF2KeyValueStoreAppHomeContext, context);
        return manager->importWidgetConfiguration();
    }
    // The stored text, empty when none.
    std::string stored() const {
        // A missing entry and a stored empty string look the same to the caller.
        return kvs->stringForKey(kF2KeyValueStoreHomeWidgetConfigurationKey, kF2KeyValueStoreAppHomeContext).value_or("");
    }
    // The stored form of a configuration of these widget keys (app "Grid"), with a banner when given.
    static std::string text(const std::vector<std::string>& widgetKeys, const std::string& banner = {}) {
        // For example, text({"A", "B"}, "MSG") gives a list of two widgets in that order plus a
        // banner keyed "MSG". With no banner argument the banner is left unset, and the enabled
        // switch is never set here.
        auto config = F2WidgetConfigurationData::create();
        F2WidgetConfigurationData::WidgetsData list;
        for (const auto& key : widgetKeys) list.push_back(data(key));
        config->setWidgetsData(list);
        if (!banner.empty()) config->setBannerWidget(data(banner));
        return F2JsonWidgetSerializer::serialize(*config);
    }
    static std::shared_ptr<const F2KeyValueStoreContext> contextWith(const std::string& storedText) {
        return F2KeyValueStoreContext::create(
            kF2KeyValueStoreAppHomeContext,
            platform::Value::dictionary({{kF2KeyValueStoreHomeWidgetConfigurationKey, storedText}}));
    }

    // Declared first, so it is built before the constructor body uses the defaults and destroyed
    // after the other members.
    testing_support::ScreenHarness harness;
    std::shared_ptr<Tarvo::Key::Store> keyStore;
    std::shared_ptr<F2KeyValueStore> kvs;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<F2HomePreferencesManager> manager;
};

}  // namespace home_test
