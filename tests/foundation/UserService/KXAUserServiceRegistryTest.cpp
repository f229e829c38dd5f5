#include "src/foundation/UserService/KXAUserServiceRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/foundation/UserService/KXAFunctionUserService.h"
#include "src/foundation/UserService/KXAObjectUserService.h"

namespace {

// A service that writes "<call>:<name>" to a shared journal, and throws on the calls it is told to.
std::shared_ptr<KXAUserService> journaled(const std::string& name, std::vector<std::string>& journal,
                                          const std::string& failing = {},
                                          KXAWipeStage stage = KXAWipeStage::Stores) {
    auto call = [name, &journal, failing](const std::string& what) {
        return [name, &journal, failing, what] {
            journal.push_back(what + ":" + name);
            if (what == failing) throw std::runtime_error(what + " broke");
        };
    };
    return KXAFunctionUserService::create(name, {.start = call("start"), .stop = call("stop"), .wipe = call("wipe")},
                                          stage);
}

TEST(KXAUserServiceRegistryTest, StartsInOrderStopsAndWipesInReverseAndAFailureStopsNoOther) {
    std::vector<std::string> journal;
    KXAUserServiceRegistry registry;
    registry.add(journaled("keys", journal));
    registry.add(journaled("queues", journal, "stop"));
    registry.add(journaled("cache", journal, "wipe"));
    registry.add(nullptr);
    registry.startAll();
    registry.startAll();  // nothing is started twice

    EXPECT_EQ(registry.logOff(true), std::vector<std::string>{"cache"});
    EXPECT_EQ(journal, (std::vector<std::string>{"start:keys", "start:queues", "start:cache", "stop:cache",
                                                 "stop:queues", "stop:keys", "wipe:cache", "wipe:queues",
                                                 "wipe:keys"}));
    EXPECT_TRUE(registry.services().empty());
}

// The wipe goes stage by stage whatever order the services were made in; inside a stage, in reverse.
TEST(KXAUserServiceRegistryTest, WipesStageByStageAndOneStageAlone) {
    std::vector<std::string> journal;
    KXAUserServiceRegistry registry;
    registry.add(journaled("folder", journal, {}, KXAWipeStage::Documents));
    registry.add(journaled("record", journal, {}, KXAWipeStage::SignInRecord));
    registry.add(journaled("queues", journal));
    registry.add(journaled("settings", journal, {}, KXAWipeStage::KeyValueStore));
    registry.add(journaled("databases", journal, "wipe", KXAWipeStage::KeyValueDatabases));
    registry.add(journaled("bars", journal));

    EXPECT_TRUE(registry.wipe(KXAWipeStage::Stores).empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"wipe:bars", "wipe:queues"}));
    EXPECT_EQ(registry.services().size(), 6u) << "a stage alone forgets nothing";

    journal.clear();
    EXPECT_EQ(registry.logOff(true), std::vector<std::string>{"databases"});
    EXPECT_EQ(journal, (std::vector<std::string>{"wipe:settings", "wipe:bars", "wipe:queues", "wipe:databases",
                                                 "wipe:record", "wipe:folder"}));
}

TEST(KXAUserServiceRegistryTest, LogOffWithoutWipeOnlyStopsWhatStartedAndALateServiceStartsAtOnce) {
    std::vector<std::string> journal;
    KXAUserServiceRegistry registry;
    registry.add(journaled("keys", journal));
    registry.startAll();
    registry.add(journaled("late", journal));
    registry.stopAll();
    registry.add(journaled("idle", journal));  // added while stopped: waits for the next start

    EXPECT_TRUE(registry.logOff(false).empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"start:keys", "start:late", "stop:late", "stop:keys"}));
}

TEST(KXAUserServiceRegistryTest, ObjectServicesAreFoundByTypeAndWipeWithoutTheirObject) {
    struct Store {
        int starts = 0;
    };
    auto store = std::make_shared<Store>();
    std::vector<const Store*> wiped;
    KXAUserServiceRegistry registry;
    registry.add(KXAObjectUserService<Store>::create(
        "store", store, {.start = [](Store& s) { ++s.starts; }, .wipe = [&](Store* s) { wiped.push_back(s); }}));
    registry.add(KXAObjectUserService<Store>::create("missing", nullptr,
                                                     {.start = [](Store& s) { ++s.starts; },
                                                      .wipe = [&](Store* s) { wiped.push_back(s); }}));
    EXPECT_EQ(registry.find<KXAObjectUserService<Store>>()->object(), store);
    EXPECT_EQ(registry.find<KXAObjectUserService<int>>(), nullptr);

    registry.startAll();
    EXPECT_EQ(store->starts, 1);
    registry.logOff(true);
    EXPECT_EQ(wiped, (std::vector<const Store*>{nullptr, store.get()}));
}

}  // namespace
