// The version manager against the test gateway's update service: throttling by the dictated
// period (and none for a development build unless forced), each verdict and failure as the
// delegate and the cache see it, what's new once per session and since the version last seen,
// and requests abandoned at log-off.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/settings/Version/KXAVersionManagerDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "testing/gateway/UpdateService.h"
#include "testing/support/TempDir.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::UpdateService;

// Keeps a log of the manager's callbacks. A verdict appends to events and infos together, so equal
// indexes belong to the same call. An ending, whether completion or failure, raises one counter
// per kind of request, which gives the tests a single number to wait on.
class RecordingDelegate : public KXAVersionManagerDelegate {
public:
    void versionAvailable(const platform::Value& info) override { record("available", info); }
    void versionUpToDate(const platform::Value& info) override { record("upToDate", info); }
    void versionUnsupportedDevice(const platform::Value& info) override { record("unsupported", info); }
    void versionNonProductionAvailable(const platform::Value& info) override { record("nonProduction", info); }
    void versionWhatsNew(const platform::Value& info) override { record("whatsNew", info); }
    void versionCheckCompleted() override { ++checksEnded; }
    void versionCheckFailed(const platform::Error& error) override {
        ++checksEnded;
        errors.push_back(error);
    }
    void versionGetWhatsNewCompleted() override { ++whatsNewEnded; }
    void versionGetWhatsNewFailed(const platform::Error& error) override {
        ++whatsNewEnded;
        errors.push_back(error);
    }

    void record(const std::string& kind, const platform::Value& info) {
        events.push_back(kind);
        infos.push_back(info);
    }
    std::vector<std::string> events;
    std::vector<platform::Value> infos;
    std::vector<platform::Error> errors;
    int checksEnded = 0;
    int whatsNewEnded = 0;
};

class VersionManagerTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The update service goes onto the gateway before the login. The manager is a singleton, so it
    // is reset before it is fetched; otherwise a test would start with the delegate and session
    // state of the one before.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        service_ = UpdateService::install(*gateway_);
        ASSERT_TRUE(login());
        KXAVersionManager::resetForTesting();
        manager_ = KXAVersionManager::instance();
        delegate_ = std::make_shared<RecordingDelegate>();
        manager_->setDelegate(delegate_);
    }
    // Resets the singleton and drops the fixture's own reference while the scenario is still up,
    // and only then takes the scenario down.
    void TearDown() override {
        KXAVersionManager::resetForTesting();
        manager_.reset();
        TransactionLayerScenario::TearDown();
    }

    // A cached verdict checked `minutesAgo` minutes ago with the given period.
    void seedCache(double minutesAgo, std::int64_t period) {
        // The entry carries the running application's version, because cachedInfo drops one of
        // another version. The date is the current time less the given minutes: 59 becomes 3540
        // seconds ago, and -30 becomes 1800 seconds ahead.
        platform::UserDefaults::standard().set(
            "VersionInfo",
            platform::Value::dictionary(
                {{"Version", KestrolanUIApplication::sharedApplication().versionString()},
                 {"Response", platform::Value::dictionary({{"Freshness", 0},
                                                           {"CheckPeriodInMinutes", period},
                                                           {"LastCheckDate", platform::Date::now().addingTimeInterval(-minutesAgo * 60)}})}}));
    }
    // The count runs over the whole test, since checksEnded is not set back between checks. A loop
    // therefore passes a running total and not 1 each time.
    bool checkEnds(int count = 1) {
        return waitFor([&] { return delegate_->checksEnded >= count; });
    }

    std::shared_ptr<UpdateService> service_;
    std::shared_ptr<KXAVersionManager> manager_;
    std::shared_ptr<RecordingDelegate> delegate_;
};

TEST_F(VersionManagerTest, ThePeriodDictatedByTheServiceThrottlesUnforcedChecks) {
    struct Case {
        double minutesAgo;
        std::int64_t period;
        bool force;
        bool runs;
    };
    // The bound is inclusive: with a period of 60, a check 59 minutes old holds the next one back
    // and one 60 minutes old does not. A period of 0 holds nothing back.
    const Case cases[] = {
        {59, 60, false, false},
        {60, 60, false, true},
        {59, 60, true, true},
        {-30, 60, false, true},  // a last check "in the future" does not block
        {5, 0, false, true},
    };
    // Counts only the rows that send a check; a throttled row leaves the loop early and adds
    // nothing.
    int ended = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutesAgo << " minutes ago, period " << c.period << (c.force ? ", forced" : ""));
        seedCache(c.minutesAgo, c.period);
        // Taken before the call, so that the request of this row shows up as a difference of one,
        // whatever earlier rows have sent.
        const std::size_t before = service_->checkCount();
        EXPECT_EQ(manager_->checkForUpdates(c.force), c.runs);
        if (!c.runs) {
            EXPECT_FALSE(manager_->isCheckingForUpdates());
            continue;
        }
        EXPECT_TRUE(manager_->isCheckingForUpdates());
        // In the first row that runs, the throttle would allow this second call anyway; what
        // matters is that it joins the running check and does not send another, as the count below
        // shows.
        EXPECT_TRUE(manager_->checkForUpdates(false)) << "a running check answers YES";
        ASSERT_TRUE(checkEnds(++ended));
        EXPECT_EQ(service_->checkCount(), before + 1) << "the second call sent nothing";
    }
    // The body is compared as text, so the order of the two fields and the absence of spaces are
    // part of what is checked.
    EXPECT_EQ(service_->requests().front(), R"({"checkForUpdates":{"deviceModel":")" + TarvoTransportDeviceInfo::deviceModel() +
                                                R"(","osVersion":")" + TarvoTransportDeviceInfo::deviceOSVersion() + R"("}})");
}

TEST_F(VersionManagerTest, EachVerdictReachesTheDelegateAndTheCache) {
    // The plain columns are what the delegate is told; the cached ones are what cachedInfo returns
    // afterwards. They differ only for an expired version.
    struct Case {
        const char* reply;
        const char* event;
        const char* message;
        const char* html;  // none: no "MessageHtml"
        std::int64_t freshness;
        std::int64_t period;
        std::int64_t cachedFreshness;
        std::int64_t cachedPeriod;
        const char* url;
    };
    // An expired verdict is reported as freshness 2 with its period, but cached as freshness 1
    // with period 0. The second row shows it: 2 and 30 are seen, 1 and 0 are kept. An upgrade
    // takes its message from shortDescription and the latest-version reply from message; the "not
    // this" texts sit in the field that has to be passed over.
    const Case cases[] = {
        {R"({"upgradeNotification":{"upgradeUrl":"https://updates.example.test/a","shortDescription":"New","longDescriptionHtml":"<p>x</p>","currentVersionFreshness":"CURRENT","checkPeriodInMinutes":30,"message":"not this"}})",
         "available", "New", "<p>x</p>", 1, 30, 1, 30, "https://updates.example.test/a"},
        {R"({"upgradeNotification":{"upgradeUrl":"https://updates.example.test/b","shortDescription":"Now","currentVersionFreshness":"EXPIRED","checkPeriodInMinutes":30}})",
         "available", "Now", nullptr, 2, 30, 1, 0, "https://updates.example.test/b"},
        {R"({"latestVersionConfirmation":{"message":"Latest","checkPeriodInMinutes":60,"shortDescription":"not this"}})", "upToDate",
         "Latest", nullptr, 0, 60, 0, 60, nullptr},
        {R"({"unsupportedDevice":{"message":"Old","isExpired":true,"checkPeriodInMinutes":10}})", "unsupported", "Old", nullptr, 2, 10,
         1, 0, nullptr},
        {R"({"unsupportedDevice":{"message":"Old","isExpired":false,"checkPeriodInMinutes":10}})", "unsupported", "Old", nullptr, 0,
         10, 0, 10, nullptr},
        {R"({"nonProductionVersionAvailable":{"url":"https://beta.example.test","message":"Beta","checkPeriodInMinutes":5}})",
         "nonProduction", "Beta", nullptr, 3, 5, 3, 5, "https://beta.example.test"},
    };
    int ended = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        service_->setCheckReply(c.reply);
        // Emptied for each row, so that the single event expected and the front of infos belong to
        // this reply.
        delegate_->events.clear();
        delegate_->infos.clear();
        // Forced, because the row before has just cached a fresh check date, mostly with a period
        // that would hold back an unforced check.
        ASSERT_TRUE(manager_->checkForUpdates(true));
        ASSERT_TRUE(checkEnds(++ended));
        ASSERT_EQ(delegate_->events, std::vector<std::string>{c.event});
        const platform::Value& seen = delegate_->infos.front();
        EXPECT_EQ(seen["Freshness"].intValue(), c.freshness);
        EXPECT_EQ(seen["Message"], platform::Value(c.message));
        EXPECT_EQ(seen.contains("MessageHtml"), c.html != nullptr);
        if (c.html) {
            EXPECT_EQ(seen["MessageHtml"], platform::Value(c.html));
        }
        EXPECT_EQ(seen["CheckPeriodInMinutes"].intValue(), c.period);
        EXPECT_TRUE(seen["LastCheckDate"].isDate());
        const platform::Value cached = manager_->cachedInfo();
        EXPECT_EQ(cached["Freshness"].intValue(), c.cachedFreshness);
        EXPECT_EQ(cached["CheckPeriodInMinutes"].intValue(), c.cachedPeriod);
        // The third row has no address although the second cached one, so a new verdict replaces
        // the cached entry as a whole and is not merged into it.
        EXPECT_EQ(cached.contains("LatestVersionUrl"), c.url != nullptr);
        if (c.url) {
            EXPECT_EQ(cached["LatestVersionUrl"].stringValue(), c.url);
        }
    }
    EXPECT_TRUE(delegate_->errors.empty());

    // An expired verdict leaves nothing to wait for: the next unforced check runs at once.
    service_->setCheckReply(R"({"unsupportedDevice":{"message":"Old","isExpired":true,"checkPeriodInMinutes":10}})");
    ASSERT_TRUE(manager_->checkForUpdates(true));
    ASSERT_TRUE(checkEnds(++ended));
    // The last check is only moments old, but the cached period is 0, so any time passed is
    // enough.
    EXPECT_TRUE(manager_->checkForUpdates(false));
    ASSERT_TRUE(checkEnds(++ended));

    // A cache of another application version is dropped.
    platform::UserDefaults::standard().set("VersionInfo", platform::Value::dictionary({{"Version", "0.0-other"}, {"Response", platform::Value::dictionary({{"Freshness", 1}})}}));
    // This read is what removes the entry, so it has to come before the look into the user
    // defaults below.
    EXPECT_TRUE(manager_->cachedInfo().isNull());
    EXPECT_TRUE(platform::UserDefaults::standard().object("VersionInfo").isNull());
}

TEST_F(VersionManagerTest, FailedRepliesReachTheDelegateAsVersionManagerErrors) {
    struct Case {
        const char* reply;
        const char* message;
    };
    // An error text is passed on as it stands, and an error object as its compact JSON text. "[1,
    // 2]" is valid JSON but no object, and counts as a parsing failure like plain text. An empty
    // reply has a message of its own.
    const Case cases[] = {
        {R"({"error":"Service closed"})", "Service closed"},
        {R"({"error":{"reason":"closed","until":"Monday"}})", R"({"reason":"closed","until":"Monday"})"},
        {"this is not json", "Failed parsing response"},
        {"[1, 2]", "Failed parsing response"},
        {"", "No response from server"},
    };
    int ended = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        service_->setCheckReply(c.reply);
        delegate_->errors.clear();
        ASSERT_TRUE(manager_->checkForUpdates(true));
        // A failed check raises the same counter as a completed one, so the wait is the same as
        // for a verdict.
        ASSERT_TRUE(checkEnds(++ended));
        ASSERT_EQ(delegate_->errors.size(), 1u);
        EXPECT_EQ(delegate_->errors[0].domain, "Version Manager Error");
        EXPECT_EQ(delegate_->errors[0].code, -1);
        if (c.message) {
            EXPECT_EQ(delegate_->errors[0].userInfo[platform::Error::kLocalizedDescriptionKey].stringValue(), c.message);
        }
        // A failure ends the check, so the manager is free for the next row.
        EXPECT_FALSE(manager_->isCheckingForUpdates());
    }
    EXPECT_TRUE(delegate_->events.empty());
    EXPECT_TRUE(manager_->cachedInfo().isNull()) << "a failure caches nothing";

    // An unknown reply is no verdict but no failure either.
    service_->setCheckReply(R"({"somethingElse":{}})");
    delegate_->errors.clear();
    ASSERT_TRUE(manager_->checkForUpdates(true));
    // The wait succeeds because the completion callback still comes, although no verdict goes with
    // it.
    ASSERT_TRUE(checkEnds(++ended));
    EXPECT_TRUE(delegate_->events.empty());
    EXPECT_TRUE(delegate_->errors.empty());
}

TEST_F(VersionManagerTest, WhatsNewIsAskedForOncePerInstallationThenTheSessionChecks) {
    EXPECT_TRUE(manager_->userIsNewUser());
    // The session's request needs both reports, authentication and user interface, in either
    // order. Here authentication comes first; the next session below reports them the other way
    // round.
    manager_->onUserStatusChanged(KXAVersionUserStatusAuthenticated);
    EXPECT_FALSE(manager_->isGettingWhatsNew()) << "nothing until the user interface is up as well";
    manager_->onUserStatusChanged(KXAVersionUserStatusUILaunched);
    ASSERT_TRUE(waitFor([&] { return delegate_->whatsNewEnded == 1; }));
    ASSERT_EQ(delegate_->events, std::vector<std::string>{"whatsNew"});
    EXPECT_NE(delegate_->infos[0]["MessageHtml"].stringValue().find("What's New"), std::string::npos);
    // No version is on record yet, so the notes are asked for since version 0.
    EXPECT_EQ(service_->requests().back(), R"({"getWhatsNewSinceVersion":{"transportVersion":0}})");
    EXPECT_EQ(service_->checkCount(), 0u) << "no check in the session that showed what's new";
    EXPECT_EQ(platform::UserDefaults::standard().object("VersionInfo.upgradedFromTransportVersion"), platform::Value(0))
        << "a new user is recorded as coming from version 0";
    EXPECT_TRUE(manager_->userIsNewUser());
    // The running version is recorded once the notes have arrived. This record is what makes the
    // next session check for updates and not ask again.
    EXPECT_EQ(platform::UserDefaults::standard().integer("VersionInfo.obtainedWhatsNewForTransportVersion"),
              TarvoTransportDeviceInfo::transportVersion());

    // Repeated reports change nothing; the next session checks instead.
    manager_->onUserStatusChanged(KXAVersionUserStatusUILaunched);
    EXPECT_FALSE(manager_->isGettingWhatsNew());
    // Log-off ends the session, so the reports that follow start a new one and may send a request
    // again.
    manager_->onUserStatusChanged(KXAVersionUserStatusLoggedOff);
    manager_->onUserStatusChanged(KXAVersionUserStatusUILaunched);
    manager_->onUserStatusChanged(KXAVersionUserStatusAuthenticated);
    // Nothing is cached at this point, so no period holds back this unforced check.
    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(service_->whatsNewCount(), 1u);
    EXPECT_EQ(service_->checkCount(), 1u);

    // A failed request stores nothing, so the next session asks again.
    platform::UserDefaults::standard().remove("VersionInfo.obtainedWhatsNewForTransportVersion");
    // With the record removed above, the next session takes this as an installation that has not
    // had its notes, and this time the request fails.
    service_->setWhatsNewReply(R"({"error":"down"})");
    manager_->onUserStatusChanged(KXAVersionUserStatusLoggedOff);
    manager_->onUserStatusChanged(KXAVersionUserStatusAuthenticated);
    manager_->onUserStatusChanged(KXAVersionUserStatusUILaunched);
    ASSERT_TRUE(waitFor([&] { return delegate_->whatsNewEnded == 2; }));
    EXPECT_EQ(delegate_->errors.size(), 1u);
    // Still 0: the record is written on success only, which leaves the request open for the
    // session after.
    EXPECT_EQ(platform::UserDefaults::standard().integer("VersionInfo.obtainedWhatsNewForTransportVersion"), 0);
}

// An installation that had the notes of another version (here a later one: the build running
// now is older) asks for those since that version, and its user is no new user. Asked again by
// hand (the information screen), the notes are those since a version below the running one only.
TEST_F(VersionManagerTest, NotesOfAnotherVersionAreAskedForSinceThatVersion) {
    // Derived from the running version, so that the two differ whatever version the build has.
    const std::int64_t other = TarvoTransportDeviceInfo::transportVersion() + 4;
    platform::UserDefaults::standard().set("VersionInfo.obtainedWhatsNewForTransportVersion", other);
    manager_->onUserStatusChanged(KXAVersionUserStatusAuthenticated);
    manager_->onUserStatusChanged(KXAVersionUserStatusUILaunched);
    ASSERT_TRUE(waitFor([&] { return delegate_->whatsNewEnded == 1; }));
    EXPECT_EQ(service_->requests().back(), R"({"getWhatsNewSinceVersion":{"transportVersion":)" + std::to_string(other) + "}}");
    // The version on record becomes the one upgraded from. In the first test that was 0 and the
    // user stayed a new user; here it is another version and the user is not.
    EXPECT_EQ(platform::UserDefaults::standard().integer("VersionInfo.upgradedFromTransportVersion"), other);
    EXPECT_FALSE(manager_->userIsNewUser());

    // Called by hand, it starts from the version upgraded from only if that lies below the running
    // one. Here it lies 4 above, so 0 is sent.
    ASSERT_TRUE(manager_->getWhatsNew());
    ASSERT_TRUE(waitFor([&] { return delegate_->whatsNewEnded == 2; }));
    EXPECT_EQ(service_->requests().back(), R"({"getWhatsNewSinceVersion":{"transportVersion":0}})");
}

// A development build checks only when asked by hand.
TEST_F(VersionManagerTest, ADevelopmentBuildChecksOnlyWhenForced) {
    const auto original = platform::Bundle::main().path();
    testing_support::TempDir bundle;
    // A copy of the running bundle's information in which only the identifier changes, so any
    // difference in behaviour comes from the identifier.
    platform::Value info = platform::Bundle::main().infoDictionary();
    info["CFBundleIdentifier"] = std::string("com.example.kxa.dev");
    platform::PropertyList::writeFile(bundle.path() / "Info.plist", info);
    platform::Bundle::setMain(bundle.path());
    // The unforced call has to come first: once the forced check runs, an unforced call would
    // answer true as well.
    const bool unforced = manager_->checkForUpdates(false);
    const bool forced = manager_->checkForUpdates(true);
    // The main bundle is process-wide, so it is put back before the first assertion that could
    // leave the test. That is why both answers are kept in variables.
    platform::Bundle::setMain(original);
    EXPECT_FALSE(unforced);
    EXPECT_TRUE(forced);
    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(service_->checkCount(), 1u);
}

// Log-off abandons a running check and a running what's-new request: neither reply reaches the
// delegate, and the next ones start. The replies come in the order the requests went, so once a
// later request's reply is in, the abandoned ones' are long gone.
TEST_F(VersionManagerTest, LogOffAbandonsRunningRequestsSilently) {
    ASSERT_TRUE(manager_->checkForUpdates(true));
    manager_->onUserStatusChanged(KXAVersionUserStatusLoggedOff);
    // The flag drops within the log-off call itself, without waiting for the reply.
    EXPECT_FALSE(manager_->isCheckingForUpdates());
    ASSERT_TRUE(manager_->getWhatsNewSinceVersion(0));
    ASSERT_TRUE(waitFor([&] { return delegate_->whatsNewEnded == 1; }));
    // Neither completion nor failure was reported for the abandoned check; the finished what's-new
    // request shows that its reply had time to come in.
    EXPECT_EQ(delegate_->checksEnded, 0);
    EXPECT_EQ(delegate_->events, std::vector<std::string>{"whatsNew"});

    // The same with the roles changed: now the what's-new request is abandoned and a check serves
    // as the later request.
    ASSERT_TRUE(manager_->getWhatsNewSinceVersion(0));
    manager_->onUserStatusChanged(KXAVersionUserStatusLoggedOff);
    EXPECT_FALSE(manager_->isGettingWhatsNew());
    ASSERT_TRUE(manager_->checkForUpdates(true));
    ASSERT_TRUE(checkEnds());
    EXPECT_EQ(delegate_->whatsNewEnded, 1);
    // One "whatsNew" from the first half and none from the abandoned request; "upToDate" is the
    // verdict of the service's preset reply, as this test sets none.
    EXPECT_EQ(delegate_->events, (std::vector<std::string>{"whatsNew", "upToDate"}));
}

}  // namespace
