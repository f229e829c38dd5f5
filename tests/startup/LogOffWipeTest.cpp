// The log-off wipe through the run levels: whichever way the session began (a password at the
// login screen, or a stored session at the next launch) and whichever way it ends, nothing named
// for the user is left in the device home but logs and crash reports, and no key of the user in
// the keychain. And the authentication level's own wipe steps, each in its place.

#include "tests/startup/StartupScenario.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/app/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/security/Keychain.h"
#include "platform/ui/AlertView.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/foundation/UserService/KXAFunctionUserService.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Auth/F2RunLevelAuthLock.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Auth/F2RunLevelAuthMarketData.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/transport/TarvoTransport/TarvoTransportKeychain.h"
#include "src/transport/TarvoTransport/TarvoTransportStateStartup.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/transport/profile/ProfileManager.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/upload/F2FileUploadService.h"
#include "src/upload/F2FileUploadServiceStore.h"
#include "src/upload/TarvoWidebandTransport.h"

namespace startup_test {
namespace {

namespace fs = std::filesystem;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Files under the device home whose path names the user (id or name), logs and crash reports aside.
std::vector<std::string> filesNamedFor(std::int64_t uuid, const std::string& name) {
    std::vector<std::string> named;
    const fs::path home = platform::DeviceHome::current().root();
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file()) continue;
        // Lexically: the live session's journals come and go while the walk runs, and
        // fs::relative would look each one up again.
        const std::string relative = entry.path().lexically_relative(home).string();
        const std::string path = lowered(relative);
        if (path.find("/logs/") != std::string::npos || path.find("crash") != std::string::npos) continue;
        if (path.find(std::to_string(uuid)) != std::string::npos || path.find(lowered(name)) != std::string::npos)
            named.push_back(relative);
    }
    return named;
}

// Every file under the device home, logs and crash reports aside.
std::set<std::string> filesInTheHome() {
    std::set<std::string> files;
    const fs::path home = platform::DeviceHome::current().root();
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = entry.path().lexically_relative(home).string();
        const std::string path = lowered(relative);
        if (path.find("/logs/") != std::string::npos || path.find("crash") != std::string::npos) continue;
        files.insert(relative);
    }
    return files;
}

// The device's own files, kept through a wipe (the wipe empties the user's rows of the shared
// databases, which the steps test below checks): its defaults, its identity and push token, the
// shared databases with their journals.
bool keptByTheDevice(const std::string& relative) {
    static const char* const kept[] = {"Library/Preferences/defaults.plist", "System/identifierForVendor", "System/pushDeviceToken",
                                       "Library/Caches/cache.sqlite", "Library/Private Documents/persistentdb.sqlite",
                                       "Library/Private Documents/databaseVersion.sqlite",
                                       "Library/Private Documents/profileSettings.sqlite"};
    for (const char* file : kept) {
        const std::string name = file;
        if (relative == name || relative == name + "-wal" || relative == name + "-shm" || relative == name + "-journal") return true;
    }
    return false;
}

// The device's own user defaults, kept through a wipe; every other key the session had goes.
// The user store keeps the last user's full name and letter case and the start-up state the name
// of the last user seen, for the next sign-in's screens. The version check's record (the cached
// check, the release notes obtained, the version upgraded from) belongs to the installation.
bool defaultKeptByTheDevice(const std::string& key) {
    static const std::set<std::string> kept = {
        "DocumentLocation", "F2BackgroundFetchInterval", "F2SettingsVersion", "TarvoPrefEnabled",
        "TarvoWidebandTransportPersistedRequests", "diagnosticsAutosendEnabledKey", "diagnosticsLoggingKey", "gatewayAddressKey",
        "initialAboutScreenShown", "f2AppVersion", "fullNameKey", "uppercaseKey", TarvoTransportStateStartup::kLastSeenUserKey,
        "VersionInfo", "VersionInfo.obtainedWhatsNewForTransportVersion", "VersionInfo.upgradedFromTransportVersion"};
    return kept.count(key) > 0;
}

bool fileExists(const std::string& relative) { return fs::exists(platform::DeviceHome::current().root() / relative); }

// The user's items in the keychain: the session secret, password hash and salt under the user's
// name, and the per-user key stores.
std::vector<std::string> keychainItemsOf(const std::string& username) {
    std::vector<std::string> items;
    for (const char* key : {"secretKey", "passwordHashKey", "passwordSaltKey"}) {
        if (TarvoTransportKeychain::getItemForUser(username, key)) items.push_back(key);
    }
    for (const auto& item : platform::security::Keychain::shared()->findAll(Tarvo::Key::Store::kKeychainService))
        items.push_back(std::string(Tarvo::Key::Store::kKeychainService) + ":" + item.account);
    return items;
}

enum class Launch { Password, StoredSession };
// Level: the session's own log-off with the wipe. LauncherOff: "OFF", then the wipe at the login
// screen. LockLogOut: the session expired at a launch, and the lock screen's log-out. VFobAtTheLock:
// the lock's last wrong password, which signs off for the V-Fob code, then the wipe at the login
// screen. Refused: the service refuses the next login, then the wipe at the login screen.
enum class LogOff { Level, LauncherOff, LockLogOut, VFobAtTheLock, Refused };

struct WipeCase {
    Launch launch;
    LogOff logOff;
    const char* name;
};

class LogOffWipeTest : public StartupScenario, public ::testing::WithParamInterface<WipeCase> {
protected:
    // Signs in the way the case says, up to the running application.
    void signInByCase() {
        ASSERT_NO_FATAL_FAILURE(signInFresh());
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        if (GetParam().launch == Launch::StoredSession) {
            restart();
            ASSERT_TRUE(waitForTop<F2RunLevelApplication>()) << "the stored session did not reach the application";
            ASSERT_TRUE(loginScreens_.empty()) << "a stored session needs no login screen";
        }
    }

    std::shared_ptr<F2UserContext> context() {
        auto service = level<F2RunLevelService>();
        return service ? service->userContext() : nullptr;
    }

    // The launcher's command "OFF", confirmed with "Log Out": a log-off that keeps the stored data.
    void logOffThroughTheLauncher() {
        auto userContext = context();
        ASSERT_TRUE(userContext);
        auto segue = userContext->commandSystem()->segueForCommand(F2Command::commandWithString("OFF"));
        ASSERT_TRUE(segue) << "no parser takes OFF";
        userContext->performSegue(segue, false);
        std::shared_ptr<platform::ui::AlertView> question;
        ASSERT_TRUE(transport_test::waitFor([&] {
            for (const auto& alert : platform::ui::AlertView::visibleAlerts()) {
                for (long i = 0; i < alert->numberOfButtons(); ++i)
                    if (alert->buttonTitleAtIndex(i) == "Log Out") question = alert;
            }
            return question != nullptr;
        }));
        for (long i = 0; i < question->numberOfButtons(); ++i) {
            if (question->buttonTitleAtIndex(i) == "Log Out") question->dismissWithClickedButtonIndex(i, false);
        }
    }

    // The next launch comes after the stored session expired: the lock screen, for the same user.
    void lockAtTheNextLaunch() {
        shutDown();
        platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
        launch();
        ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
        ASSERT_TRUE(transport_test::waitFor([&] { return !lockScreens_.empty() && lockScreens_.back()->actions(); }));
    }

    // The login screen with a level behind it, after a log-off that kept the data.
    void atTheLoginScreen() {
        ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
        ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));
    }
};

TEST_P(LogOffWipeTest, NothingOfTheUserIsLeftAfterTheWipe) {
    ASSERT_NO_FATAL_FAILURE(signInByCase());
    const std::string username = TarvoTransportUserStore::username().value_or("");
    ASSERT_FALSE(username.empty());
    const std::string bars = "Library/Caches/" + std::string(Tarvo::Tick::Manager::kFilePrefix) + std::to_string(kUuid) +
                             ".sqlite";
    ASSERT_TRUE(transport_test::waitFor([&] { return fileExists(bars); })) << "the chart-bar cache was made";
    // An upload saved by the user's upload service, with its reserved file.
    const fs::path reserved = platform::DeviceHome::current().documents() / "FileUpload" / "20260101_120000.jpeg";
    {
        const auto uploads = context()->fileUploadService();
        ASSERT_TRUE(uploads) << "the message-service level makes the upload service";
        fs::create_directories(reserved.parent_path());
        std::ofstream(reserved) << "jpeg";
        uploads->findOrCreateUploadDocumentFromURL(platform::Url::fileUrl(reserved).string(),
                                                   std::make_shared<const F2MessageFileUploadLink>(1, "m1"));
    }
    ASSERT_TRUE(platform::UserDefaults::standard().dictionary(F2FileUploadServiceStore::kDefaultsKey));
    const auto before = filesNamedFor(kUuid, username);
    // The features' own stores of this composition, whatever their names: the mail engine's
    // queues, the news store, the key-value stores, the research documents, the chart bars.
    const auto everything = filesInTheHome();
    std::set<std::string> defaultsBefore;
    for (const auto& [key, value] : platform::UserDefaults::standard().dictionaryRepresentation()) defaultsBefore.insert(key);
    for (const char* store : {"Library/Private Documents/F2NewsLocalModel.sqlite", "Library/Private Documents/KeyValueStore.sqlite"})
        EXPECT_TRUE(everything.count(store)) << store << " was not made: the check below would not see it go";
    ASSERT_FALSE(keychainItemsOf(username).empty());

    // A log-off deletes each of the user's keychain items once and finds each one it looks for:
    // the transport logs no ERROR line.
    struct Errors {
        std::mutex mutex;  // guards lines
        std::vector<std::string> lines;
    };
    auto errors = std::make_shared<Errors>();
    kxConsole_installTap([errors](LogLevelType level, const std::string& text) {
        if (level != LogLevelType::ERROR || !text.starts_with("TRANSPORT: ")) return;
        std::lock_guard guard(errors->mutex);
        errors->lines.push_back(text);
    });
    // Something of the session may outlive its log-off and hold the news model a while (a screen
    // still going, a queued block, a worker): the wipe must not wait for it to let go.
    std::shared_ptr<F2NewsModel> heldNewsModel;
    if (const auto& services = context()->userServices())
        if (const auto news = services->find<KXAObjectUserService<F2NewsModel>>()) heldNewsModel = news->object();
    ASSERT_TRUE(heldNewsModel) << "the session has a news model";
    switch (GetParam().logOff) {
    case LogOff::Level:
        context()->logoffAndWipe();
        break;
    case LogOff::LockLogOut:
        ASSERT_NO_FATAL_FAILURE(lockAtTheNextLaunch());
        lockScreens_.back()->actions()->logoffAndWipeData();
        break;
    case LogOff::VFobAtTheLock: {
        ASSERT_NO_FATAL_FAILURE(lockAtTheNextLaunch());
        lockScreens_.back()->actions()->passwordGuessLimitReached(username);
        ASSERT_NO_FATAL_FAILURE(atTheLoginScreen());
        ASSERT_FALSE(loginScreen()->errors.empty());
        EXPECT_TRUE(loginScreen()->errors.back().vfobRequired);
        loginScreen()->actions()->logoffAndWipeData();
        break;
    }
    case LogOff::Refused: {
        // Logged off keeping the data; the service then refuses the stored session when the
        // person signs in again.
        level<F2RunLevelAuth>()->handleLogoffAndWipe(false);
        ASSERT_NO_FATAL_FAILURE(atTheLoginScreen());
        gateway_->setRefuseChallenge(true);
        const auto refusedLevel = level<F2RunLevelAuthLogin>();
        const std::size_t errorsBefore = loginScreen()->errors.size();
        loginScreen()->login(kUser, kPassword, kVfob);
        ASSERT_TRUE(waitWhileTimePasses([&] { return loginScreen() && loginScreen()->errors.size() > errorsBefore; }))
            << "the login was not refused";
        EXPECT_FALSE(level<F2RunLevelAuthMarketData>());
        gateway_->setRefuseChallenge(false);
        // The refusal logs off: a fresh login level takes the screen over, where the person wipes.
        ASSERT_TRUE(waitWhileTimePasses([&] {
            auto now = level<F2RunLevelAuthLogin>();
            return now && now != refusedLevel && loginScreen()->actions() == now;
        }));
        loginScreen()->actions()->logoffAndWipeData();
        break;
    }
    case LogOff::LauncherOff: {
        ASSERT_NO_FATAL_FAILURE(logOffThroughTheLauncher());
        ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
        ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));
        // The launcher's log-off keeps the user: the login screen is the same user's, and the
        // session's files (the chart bars among them) wait for the next sign-in.
        EXPECT_EQ(loginScreen()->username, username);
        // Every file the session had made is still there (journals come and go with their
        // transactions, write-ahead logs with their connections; the session may have made more
        // since the look).
        const auto after = filesNamedFor(kUuid, username);
        for (const auto& file : before) {
            if (file.ends_with("-journal") || file.ends_with("-wal") || file.ends_with("-shm")) continue;
            EXPECT_NE(std::find(after.begin(), after.end(), file), after.end()) << file << " went at the log-off";
        }
        EXPECT_TRUE(fileExists(bars));
        // Then the person chooses to wipe at the login screen.
        loginScreen()->actions()->logoffAndWipeData();
        break;
    }
    }
    ASSERT_TRUE(waitWhileTimePasses([&] {
        return level<F2RunLevelAuthLogin>() && TarvoTransportUserStore::userUuid() == 0;
    })) << "the wipe did not end at the login screen";
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());

    EXPECT_EQ(filesNamedFor(kUuid, username), std::vector<std::string>{}) << "before: " << before.size() << " files";
    for (const auto& [key, value] : platform::UserDefaults::standard().dictionaryRepresentation()) {
        EXPECT_TRUE(defaultKeptByTheDevice(key) || !defaultsBefore.count(key)) << "the user default " << key << " of the session is left";
    }
    if (const auto requests = platform::UserDefaults::standard().dictionary("TarvoWidebandTransportPersistedRequests")) {
        EXPECT_TRUE(requests->empty()) << "the upload channel's requests of the session are left";
    }
    for (const auto& file : filesInTheHome()) {
        EXPECT_TRUE(keptByTheDevice(file) || !everything.count(file)) << file << " of the session is still in the home";
        EXPECT_TRUE(keptByTheDevice(file)) << file << " was made after the wipe";
    }
    EXPECT_FALSE(fileExists(bars));
    EXPECT_FALSE(platform::UserDefaults::standard().dictionary(F2FileUploadServiceStore::kDefaultsKey));
    EXPECT_FALSE(fs::exists(reserved));
    EXPECT_EQ(keychainItemsOf(username), std::vector<std::string>{});
    EXPECT_EQ(TarvoTransportUserStore::username(), std::nullopt);
    kxConsole_installTap(KXConsoleTap());
    std::lock_guard guard(errors->mutex);
    EXPECT_EQ(errors->lines, std::vector<std::string>{});
    // Let go only now: nothing it holds wrote behind the wipe.
    heldNewsModel.reset();
    EXPECT_FALSE(fileExists("Library/Private Documents/F2NewsLocalModel.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(
    LaunchAndLogOff, LogOffWipeTest,
    ::testing::Values(WipeCase{Launch::Password, LogOff::Level, "PasswordThenLevelLogOff"},
                      WipeCase{Launch::StoredSession, LogOff::Level, "StoredSessionThenLevelLogOff"},
                      WipeCase{Launch::Password, LogOff::LauncherOff, "PasswordThenLauncherOff"},
                      WipeCase{Launch::StoredSession, LogOff::LauncherOff, "StoredSessionThenLauncherOff"},
                      WipeCase{Launch::Password, LogOff::LockLogOut, "ExpiredSessionThenTheLocksLogOut"},
                      WipeCase{Launch::Password, LogOff::VFobAtTheLock, "ExpiredSessionThenTheVFobPath"},
                      WipeCase{Launch::Password, LogOff::Refused, "RefusedLoginThenTheWipe"}),
    [](const ::testing::TestParamInfo<WipeCase>& info) { return std::string(info.param.name); });

// The authentication level's own wipe steps and their order, seen from probes that run at fixed
// points of the wipe: the news store's slot (right after the metrics), a module service of each
// stage, and the uploads' slot.
class LogOffWipeStepsTest : public StartupScenario {
protected:
    struct Seen {
        bool metricsFile = false;
        bool notificationsRegistered = false;
        bool profiles = false;
        bool cachedReply = false;
        bool diagnosticsFiles = false;
        bool username = false;
        bool secret = false;
        bool widebandKeys = false;
        int badge = -1;
    };

    void SetUp() override {
        StartupScenario::SetUp();
        slots_->wipeNewsStore = [this] { seen_.emplace_back("news store", look()); };
        slots_->wipeFileUploads = [this] { seen_.emplace_back("uploads", look()); };
        for (const auto& [name, stage] : {std::pair{"probe: stores", KXAWipeStage::Stores},
                                          std::pair{"probe: sign-in record", KXAWipeStage::SignInRecord},
                                          std::pair{"probe: documents", KXAWipeStage::Documents}}) {
            const std::string probe = name;
            const auto probeStage = stage;
            slots_->modules->addUserService(probe, [this, probe, probeStage](const KXAUserSignIn&,
                                                                             const KXAUserServiceRegistry&) {
                return KXAFunctionUserService::create(probe, {.wipe = [this, probe] { seen_.emplace_back(probe, look()); }},
                                                      probeStage);
            });
        }
    }

    Seen look() {
        Seen seen;
        seen.metricsFile = metricsFile_ && fs::exists(*metricsFile_);
        seen.notificationsRegistered = platform::Application::shared().isRegisteredForRemoteNotifications();
        seen.profiles = !ProfileManager::instance()->settings().empty();
        seen.cachedReply = rows(DatabaseManager::CACHE_DB, "SELECT count(*) FROM cache WHERE request = 'probe'") > 0;
        std::vector<std::string> files;
        if (provider_) provider_->files(DiagnosticsProvider::General, files);
        seen.diagnosticsFiles = !files.empty();
        seen.username = TarvoTransportUserStore::username().has_value();
        seen.secret = TarvoTransportKeychain::getItemForUser(username_, "secretKey").has_value();
        auto wideband = wideband_.lock();
        seen.widebandKeys = wideband && wideband->hasKeys();
        seen.badge = static_cast<int>(platform::Application::shared().applicationIconBadgeNumber());
        return seen;
    }

    static int rows(const char* database, const char* sql) {
        auto db = DatabaseManager::getDatabase(database);
        sqlite3_stmt* statement = nullptr;
        int count = -1;
        if (sqlite3_prepare_v2(*db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return count;
    }
    static void execute(const char* database, const char* sql) {
        auto db = DatabaseManager::getDatabase(database);
        ASSERT_EQ(sqlite3_exec(*db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    std::vector<std::pair<std::string, Seen>> seen_;
    std::optional<fs::path> metricsFile_;
    std::shared_ptr<DiagnosticsProvider> provider_;
    std::weak_ptr<TarvoWidebandTransport> wideband_;
    std::string username_;
};

TEST_F(LogOffWipeStepsTest, EachStepRunsInItsPlace) {
    // A relaunched stored session, where most log-offs happen.
    ASSERT_NO_FATAL_FAILURE(signInFresh());
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    restart();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    auto auth = level<F2RunLevelAuth>();
    username_ = TarvoTransportUserStore::username().value_or("");
    wideband_ = auth->services().widebandTransport;
    auto diagnostics = auth->services().diagnosticsManager.lock();
    ASSERT_TRUE(diagnostics);
    provider_ = diagnostics->diagnosticsProvider();

    // Something in every place a step empties.
    for (const auto& entry : fs::recursive_directory_iterator(platform::DeviceHome::current().root())) {
        if (entry.path().filename() == F2Metrics::kDatabaseName) metricsFile_ = entry.path();
    }
    ASSERT_TRUE(metricsFile_) << "the session's metrics database";
    ASSERT_TRUE(platform::Application::shared().isRegisteredForRemoteNotifications());
    ASSERT_NO_FATAL_FAILURE(execute(DatabaseManager::PROFILE_SETTINGS_DB,
                                    "INSERT OR REPLACE INTO ProfileSetting (key, value) VALUES ('probe', '1')"));
    ProfileManager::instance()->readFromDatabase();
    ASSERT_NO_FATAL_FAILURE(execute(DatabaseManager::CACHE_DB,
                                    "INSERT OR REPLACE INTO cache VALUES ('probe', x'00', 0, 0, 1, 'probe')"));
    // A general log file, as a running session writes them.
    const fs::path general = platform::DeviceHome::current().root() / "Library/Caches/logs/logs_general";
    fs::create_directories(general);
    std::ofstream(general / "2026-01-01_00-00-00_000-GMT.log") << "a line of the session";
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_.lock() && wideband_.lock()->hasKeys(); }));
    platform::Application::shared().setApplicationIconBadgeNumber(5);
    const Seen start = look();
    ASSERT_TRUE(start.profiles);
    ASSERT_TRUE(start.cachedReply);
    ASSERT_TRUE(start.diagnosticsFiles);
    ASSERT_TRUE(start.username && start.secret);

    level<F2RunLevelService>()->userContext()->logoffAndWipe();
    ASSERT_TRUE(waitWhileTimePasses([&] { return seen_.size() == 5 && level<F2RunLevelAuthLogin>(); }));

    std::vector<std::string> order;
    for (const auto& [name, seen] : seen_) order.push_back(name);
    ASSERT_EQ(order, (std::vector<std::string>{"news store", "probe: stores", "probe: sign-in record", "uploads",
                                               "probe: documents"}));
    const Seen& news = seen_[0].second;
    const Seen& stores = seen_[1].second;
    const Seen& record = seen_[2].second;
    const Seen& uploads = seen_[3].second;
    // Badge 0 comes before the wipe; the metrics go first, right before the news store.
    EXPECT_EQ(news.badge, 0);
    EXPECT_FALSE(news.metricsFile);
    EXPECT_TRUE(news.notificationsRegistered);
    // Then the notification registration, the profiles and the transaction caches, before the stores.
    EXPECT_FALSE(stores.notificationsRegistered);
    EXPECT_FALSE(stores.profiles);
    EXPECT_FALSE(stores.cachedReply);
    EXPECT_TRUE(stores.diagnosticsFiles);
    EXPECT_TRUE(stores.username && stores.secret);
    // Diagnostics, then the secret while the user's name is still known, then the sign-in record.
    EXPECT_FALSE(record.diagnosticsFiles);
    EXPECT_FALSE(record.secret);
    EXPECT_TRUE(record.widebandKeys);
    // The upload channel's keys before the uploads.
    EXPECT_FALSE(uploads.widebandKeys);
    EXPECT_FALSE(uploads.username);
}

}  // namespace
}  // namespace startup_test
