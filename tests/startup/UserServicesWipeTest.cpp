// Log-off with wipe over the composition root's real module list: a user signs in at a test
// gateway, every per-user store gets something, and after the wipe no per-user file or keychain
// item is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/web/TarvoWeb/TarvoWebStoreTables.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/startup/KXAModules.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/Model/F2MDIDAccessor.h"
#include "src/terminal/Model/KXACitrixKeychainAccessor.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "platform/foundation/Url.h"
#include "platform/network/HttpCookieStorage.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "testing/gateway/ChartDataServices.h"
#include "testing/gateway/QueueServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

namespace fs = std::filesystem;
using transport_test::waitFor;

// Every regular file under the device home, as paths relative to it.
std::set<std::string> homeFiles() {
    // Walks the disk anew at each call, so two calls can be compared as before and after.
    // Directories are left out: an empty folder that outlives a wipe does not count as a leftover.
    std::set<std::string> files;
    const fs::path home = platform::DeviceHome::current().root();
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), home).string());
    }
    return files;
}

// Compares one way only: with {a, b} before and {b, c} now it gives {c}, and says nothing of the
// missing a. The names come out sorted, as the set is.
std::vector<std::string> newFiles(const std::set<std::string>& before) {
    std::vector<std::string> added;
    for (const auto& file : homeFiles()) {
        if (!before.count(file)) added.push_back(file);
    }
    return added;
}

// Services that merely carry an object are registered under the wrapper type
// KXAObjectUserService<T>, so the lookup goes by that and then unwraps. Null means either no such
// service or a service without an object; callers check before use.
template <typename T>
std::shared_ptr<T> object(const KXAUserServiceRegistry& services) {
    const auto service = services.find<KXAObjectUserService<T>>();
    return service ? service->object() : nullptr;
}

// Each test starts from a running gateway and a registered module list, but with services_ still
// empty: signIn() fills it, and fillEveryStore() needs that done first.
class UserServicesWipeTest : public transport_test::GatewayScenario {
protected:
    // The same id is given to the gateway's queues and to the user's services, so both speak of
    // one user; kOwner + 1 serves as the other user.
    static constexpr std::int32_t kOwner = testgateway::QueueServices::kDemoOwner;

    void SetUp() override {
        // The base goes first, since the gateway services below are installed on its gateway_.
        GatewayScenario::SetUp();
        queues_ = testgateway::QueueServices::install(*gateway_);
        queues_->addUser(kUser, kOwner);
        charts_ = testgateway::ChartDataServices::install(*gateway_);
        registerAllModules(modules_);
        // The process's transaction layer (its request queue and reply cache) is the device's, made
        // at login by the run levels: there before the per-user services.
        TransactionManagerFactory::getFactory();
    }

    void TearDown() override {
        // Runs after every test, also one that has logged off already or never filled services_.
        // The services were handed transport_, so they stop before the base takes its part down.
        services_.logOff(false);
        GatewayScenario::TearDown();
    }

    // Signs in and makes and starts every per-user service, as the run levels will.
    void signIn() {
        // A failed assertion leaves only this function, not the test, which is why the tests call
        // it inside ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(login());
        modules_.makeUserServices({.userUuid = kOwner, .username = kUser, .transport = transport_}, services_);
        services_.startAll();
    }

    // Puts something in every per-user store.
    void fillEveryStore() {
        // The secret has to be seen here first; otherwise its absence after the wipe would prove
        // nothing. The same holds for the other stores read back below.
        transport_->userStore()->setLastUser(kUser, "c2VjcmV0", kPassword, kOwner, 1, "alice@example.com", "Alice");
        transport_->userStore()->setTtl();
        ASSERT_TRUE(transport_->userStore()->hasSharedSecret());

        auto owner = object<KXATarvoManager>(services_);
        ASSERT_TRUE(owner);
        // Three states: -1 no answer yet, 0 refused, 1 ready. The callback holds its own share of
        // the counter, so an answer that comes after waitFor has given up still writes to live
        // memory.
        auto keys = std::make_shared<std::atomic<int>>(-1);
        owner->setupKeysWithCallback([keys](bool ok) { *keys = ok ? 1 : 0; });
        ASSERT_TRUE(waitFor([&] { return *keys != -1; }));
        ASSERT_EQ(*keys, 1);
        // Reached only once the keys are ready: a time-out (-1) or a refusal (0) has ended the
        // function above.
        ASSERT_TRUE(owner->manager()->findOrCreate(kOwner, "watchlist"));

        auto keyValues = object<F2KeyValueStore>(services_);
        ASSERT_TRUE(keyValues);
        keyValues->setObject(platform::Value("secret-layout"), "layout", "screens");
        // The restaurant guide's chosen city and recent picks, and the flight app's recent
        // airports, live in the same store.
        keyValues->updateContext("zivuCityProvider", platform::Value::dictionary(
            {{"zivuCityProviderChosenCity", platform::Value::dictionary({{"city", platform::Value("London")}})}}));
        for (const char* context : {"zivuRestaurantSearch", "zivuCitySearch", "F2DuzAirportPickerSearch"}) {
            keyValues->updateContext(context, platform::Value::dictionary(
                {{"recentSearches", platform::Value::array({platform::Value::dictionary({{"name", platform::Value("Blue Table")}})})}}));
        }

        auto database = F2KeyValueDatabase::create(kOwner, owner, F2KeyValueDatabaseContextNews);
        database->storeData(platform::Data{'s', 'e', 'c'}, "story");

        // Nothing is stored by hand here; the step only makes sure that the chart service is there
        // with its manager.
        auto charts = object<KXATarvoTickManager>(services_);
        ASSERT_TRUE(charts && charts->manager());

        auto documents = object<KXAResearchManager>(services_);
        ASSERT_TRUE(documents);
        auto document = documents->createDocumentForMsgDocumentId("doc-1", "attachment", "Report.pdf");
        ASSERT_TRUE(document && documents->saveDocument(document));
        // An ofstream does not create missing folders, and its failure would go unnoticed here, so
        // the folder is made first. The temporary stream closes at the end of its statement, which
        // puts the file on disk before anyone lists the home.
        fs::create_directories(documents->downloadRoot());
        std::ofstream(fs::path(documents->downloadRoot()) / "Report.pdf") << "%PDF";

        fs::create_directories(KXFileManager::documentsDirectory());
        std::ofstream(fs::path(KXFileManager::documentsDirectory()) / "notes.txt") << "private";

        auto news = object<F2NewsModel>(services_);
        ASSERT_TRUE(news && news->storyStateStore);
        news->storyStateStore->setRead("NEWSDEMO0001");
        // Another user's news database on the device goes too.
        auto otherNews = F2KeyValueDatabase::create(kOwner + 1, owner, F2KeyValueDatabaseContextNews);
        otherNews->storeData(platform::Data{'o'}, "story");
        otherNews->shutdown();

        // A web package's store and cache.
        TarvoWebStoreTables web(kOwner, "appt", owner->keyStore());
        // Both saves use the key "k" with different values. The fetch below must give "private"
        // and not "cached", which shows that store and cache are kept apart.
        web.handle("storesave", std::string(R"({"key":"k","value":"private"})"));
        web.handle("cachesave", std::string(R"({"key":"k","value":"cached"})"));
        ASSERT_EQ(web.handle("storefetch", std::string(R"({"key":"k"})")), std::optional<std::string>("private"));

        // The user's remote-terminal token and a session's heartbeat log.
        ASSERT_TRUE(KXACitrixKeychainAccessor::storeItemForUserWithKey(kUser, F2MDIDAccessor::kAuthTokenKey, "terminal-token"));
        // The manager is a local that ends with this function; what the wipe has to find is the
        // log file it leaves.
        KXAHeartbeatDataManager heartbeats;
        heartbeats.addHeartbeat(120);
        ASSERT_TRUE(heartbeats.logFileExists());
        // The terminal web login's cookie.
        platform::HttpCookieStorage::shared()->setCookiesFromHeader("KXAWebSession=1; Secure", terminalWebPage());
        ASSERT_FALSE(platform::HttpCookieStorage::shared()->cookieHeader(terminalWebPage()).empty());
    }
    // One source for the address, so that the cookie is set, read back and looked for after the
    // wipe under the same page.
    static platform::Url terminalWebPage() { return *platform::Url::parse(KXATerminalSettings::defaultLoginPage()); }
    // Asks the keychain accessor directly and not services_, so it also answers after the log-off.
    static std::optional<std::string> terminalToken() {
        return KXACitrixKeychainAccessor::getItemForUserWithKey(kUser, F2MDIDAccessor::kAuthTokenKey);
    }

    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::ChartDataServices> charts_;
    // Filled once in SetUp and then able to fill several service registries, as the key store test
    // does with one for each round.
    KXAModuleRegistry modules_;
    KXAUserServiceRegistry services_;
};

// Takes the home's files before sign-in as the baseline, fills the stores, wipes, and expects the
// difference to be empty again. Keychain, cookies and the transport's user store are no part of
// that list and are checked one by one.
TEST_F(UserServicesWipeTest, LogOffWithWipeLeavesNoPerUserFileOrKey) {
    platform::UserDefaults::standard().synchronize();  // the device's own file, there before sign-in
    const auto deviceFiles = homeFiles();
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(fillEveryStore());
    const auto filled = newFiles(deviceFiles);
    // A lower bound, not the exact count: it keeps the comparison after the wipe from passing
    // merely because nothing had been written.
    ASSERT_GE(filled.size(), 6u) << "the stores wrote their files";
    ASSERT_FALSE(platform::security::Keychain::shared()->findAll(Tarvo::Key::Store::kKeychainService).empty());

    EXPECT_TRUE(services_.logOff(true).empty());

    // Compared with an empty vector instead of asking empty(), so that a failure prints the names
    // of the files left behind.
    EXPECT_EQ(newFiles(deviceFiles), std::vector<std::string>{});
    EXPECT_EQ(terminalToken(), std::nullopt);
    EXPECT_EQ(platform::HttpCookieStorage::shared()->cookieHeader(terminalWebPage()), "");
    EXPECT_TRUE(platform::security::Keychain::shared()->findAll(Tarvo::Key::Store::kKeychainService).empty());
    // The user store is reached through transport_, which the fixture still holds after the
    // services are gone.
    EXPECT_FALSE(transport_->userStore()->hasSharedSecret());
    EXPECT_EQ(transport_->userStore()->verifyUser(), TarvoTransportUserStore::kVerifyNoSuchUser);
    EXPECT_TRUE(services_.services().empty());
}

// The key store the sign-in unlocked (for the metrics' key) is the one the queue owner, the key
// store service and the chart-bar cache use: one opening of the key database a launch. Another
// user's store is never taken.
TEST_F(UserServicesWipeTest, TheSignInsUnlockedKeyStoreServesTheUsersServices) {
    ASSERT_TRUE(login());
    // The signed-in user is kOwner in both rounds; only the owner of the handed store changes.
    // Each round has its own registry and logs it off at the end, so no service is carried into
    // the next.
    for (const bool sameUser : {true, false}) {
        SCOPED_TRACE(sameUser ? "the signed-in user's store" : "another user's store");
        auto handed = Tarvo::Key::Store::create(sameUser ? kOwner : kOwner + 1);
        ASSERT_TRUE(handed->unlock());
        KXAUserServiceRegistry services;
        modules_.makeUserServices({.userUuid = kOwner, .username = kUser, .transport = transport_, .keyStore = handed},
                                  services);
        services.startAll();
        auto owner = object<KXATarvoManager>(services);
        ASSERT_TRUE(owner);
        // Pointer identity is the point: in the first round the manager must hold the very store
        // handed in, in the second, where that store belongs to kOwner + 1, a different one.
        EXPECT_EQ(owner->keyStore() == handed, sameUser);
        EXPECT_EQ(object<Tarvo::Key::Store>(services), owner->keyStore());
        // Holds in the second round too, where the unlocked store handed in was not taken: the
        // user's own store has to be open as well.
        EXPECT_FALSE(owner->keyStore()->isLocked());
        auto charts = object<KXATarvoTickManager>(services);
        EXPECT_TRUE(charts && charts->manager());
        EXPECT_TRUE(services.logOff(false).empty());
        // The test's own reference keeps the manager alive past the log-off, so its store can
        // still be asked.
        EXPECT_TRUE(owner->keyStore()->isLocked()) << "stopping locks the key store it used";
    }
}

TEST_F(UserServicesWipeTest, LogOffWithoutWipeKeepsTheFilesForTheNextSignIn) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(fillEveryStore());
    // The whole home is listed here, not just what is new since sign-in, so the device's own files
    // must survive as well.
    const auto filled = homeFiles();
    // Fetched before the log-off, so that the lock can be checked afterwards without a lookup in
    // services_.
    auto keyStore = object<Tarvo::Key::Store>(services_);
    ASSERT_TRUE(keyStore);

    EXPECT_TRUE(services_.logOff(false).empty());
    EXPECT_TRUE(keyStore->isLocked()) << "stopping locks the key store";
    EXPECT_EQ(terminalToken(), std::optional<std::string>("terminal-token"));
    // Write-ahead logs go with their connections; the files they belong to stay.
    for (const auto& file : filled) {
        // So "x.db-wal" and "x.db-shm" may vanish while "x.db" must still be there. Files that
        // appear during the log-off are not looked at.
        if (file.ends_with("-wal") || file.ends_with("-shm")) continue;
        EXPECT_TRUE(homeFiles().count(file)) << file;
    }
}

}  // namespace
