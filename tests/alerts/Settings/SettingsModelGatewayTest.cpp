/*
 * Runs the alert settings model against preferences that sync with the test gateway, and its
 * definition and content requests against the scripted alert service. The fixture records posted
 * notifications and metrics as lines of text, so the tests compare whole sequences, order
 * included. Changes enter either through the model's setters and a commit or from the service side
 * through a sync. The request tests script the reply, wait for whichever callback comes, then run
 * the loop a little longer to catch a second one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/Settings/F2ACGetAlertContentDelegate.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/Settings/F2ACSettingsModelAlertDefinition.h"
#include "src/alerts/Settings/F2ACSettingsModelAppPushOptions.h"
#include "src/alerts/Settings/ServerRequesterGetAlertContent.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/Utils/F2AlertsMetricsSink.h"
#include "tests/alerts/Gateway/AlertsGatewayTestSupport.h"

// The alert settings model over the synced preferences, and the two requesters over the alert
// service of the test gateway.

namespace {

using namespace alerts_gateway_test;
using Lines = std::vector<std::string>;

// Both kinds of call go into one list, which keeps their relative order. An empty argument leaves
// a trailing colon, as in "usage:14:ALERTS_SUGGESTED_ALERTS_OFF:".
class MetricsEar : public F2AlertsMetricsSink {
public:
    void logEvent(const std::string& name) override { lines.push_back("event:" + name); }
    void logUsageEvent(int type, const std::string& name, const std::string& argument) override {
        lines.push_back("usage:" + std::to_string(type) + ":" + name + ":" + argument);
    }
    Lines lines;
};

// Results pile up over several fetches, so a test waits for a list to reach a size and then looks
// at the newest element.
class ContentEar : public F2ACGetAlertContentDelegate {
public:
    void OnGetAlertContentSuccess(std::shared_ptr<Alert> alert) override { alerts.push_back(alert); }
    void OnGetAlertContentError(const std::string& message) override { errors.push_back(message); }
    std::vector<std::shared_ptr<Alert>> alerts;
    Lines errors;
};

class SettingsModelTest : public AlertsGatewayTest {
protected:
    // Needs prefs_, and signs in if the test has not. It uses a fatal assertion and so returns
    // void; callers wrap it to stop when it fails.
    void makeModel() {
        if (!prefs_) {
            ASSERT_NO_FATAL_FAILURE(startPrefs());
        }
        // The observers are added before the model is made, because its creation already posts and
        // those first notifications are part of what the tests check.
        for (const char* name : {F2ACSettingsModelPersonalChanged, F2ACSettingsModelSuggestedChanged,
                                 F2ACSettingsModelFlowLevelChanged, F2ACSettingsModelAlertDefinitionsUpdated}) {
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, name](const platform::Notification&) { posted_.push_back(name); }));
        }
        metrics_ = std::make_shared<MetricsEar>();
        model_ = F2ACSettingsModel::initWithTarvoPrefManager(prefs_, metrics_);
    }
    // The observers capture this and write to posted_, so their tokens are given up first. The
    // model goes next, while the preferences it was built over still exist.
    void TearDown() override {
        tokens_.clear();
        model_.reset();
        AlertsGatewayTest::TearDown();
    }
    // The true flag is part of the key and matches the one used in the writes below. No value
    // comes back for a preference that was never set.
    std::optional<std::string> pref(const std::string& name) {
        return prefs_->valueForPrefKey({name, true});
    }

    std::vector<platform::ObserverToken> tokens_;
    Lines posted_;
    std::shared_ptr<MetricsEar> metrics_;
    std::shared_ptr<F2ACSettingsModel> model_;
};

TEST_F(SettingsModelTest, DefaultsCommitOrderAndDroppedLevels) {
    ASSERT_NO_FATAL_FAILURE(makeModel());
    EXPECT_TRUE(model_->personalEnabled());
    EXPECT_TRUE(model_->suggestedEnabled());
    EXPECT_EQ(model_->flowLevel(), 2);
    EXPECT_EQ(model_->flowLevelPriority(), 3);
    // Creating the model posts the three value notifications once, even though nothing is stored
    // yet and the values are defaults.
    EXPECT_EQ(posted_, (Lines{"F2ACSettingsModelPersonalChanged", "F2ACSettingsModelSuggestedChanged",
                              "F2ACSettingsModelFlowLevelChanged"}));
    posted_.clear();

    model_->commitChanges();  // nothing pending
    EXPECT_TRUE(posted_.empty());
    // Levels 5 and -1 are dropped: committing them posts nothing and writes no preference. The
    // model can still hold a level outside the range when it comes from the service, as the next
    // test shows with 7.
    for (const int level : {5, -1}) {
        model_->setNewFlowLevelValue(level);
        model_->commitChanges();
    }
    EXPECT_TRUE(posted_.empty());
    EXPECT_FALSE(pref(F2ACSettingsModel::kFlowLevelPref));

    // The setters are called with suggested before personal, but the commit posts personal first.
    // The order belongs to commitChanges, not to the caller.
    model_->setNewSuggestedEnabledValue(false);
    model_->setNewPersonalEnabledValue(false);
    model_->setNewFlowLevelValue(3);
    // Moves the pending level into flowLevel ahead of the commit. The commit must still see it as
    // a change, writing the preference and posting as usual.
    model_->updateFlowLevelToDirtyValue();
    EXPECT_EQ(model_->flowLevel(), 3);
    model_->commitChanges();
    EXPECT_EQ(posted_, (Lines{"F2ACSettingsModelPersonalChanged", "F2ACSettingsModelSuggestedChanged",
                              "F2ACSettingsModelFlowLevelChanged"}));
    EXPECT_EQ(pref(F2ACSettingsModel::kPersonalPref), "0");
    EXPECT_EQ(pref(F2ACSettingsModel::kSuggestedPref), "0");
    EXPECT_EQ(pref(F2ACSettingsModel::kFlowLevelPref), "3");
    // The personal switch leaves no line here. Level 3 is logged as VOLUME_LEVEL_4, one higher,
    // whereas metricsVolume(3) itself yields LEVEL_3, so the shift is not made in that function.
    EXPECT_EQ(metrics_->lines, (Lines{"event:ALERTS_SUGGESTED_ALERTS_OFF", "usage:14:ALERTS_SUGGESTED_ALERTS_OFF:",
                                      "event:ALERTS_SELECT_VOLUME_LEVEL_4", "usage:14:ALERTS_SELECT_VOLUME_LEVEL_4:"}));
    // Within the range the priority is the level plus one, as 0 gives 1 and 4 gives 5; a level
    // such as 7 falls back to 1.
    EXPECT_EQ(F2ACSettingsModel::priorityForFlowLevel(7), 1);
    EXPECT_EQ(F2ACSettingsModel::priorityForFlowLevel(0), 1);
    EXPECT_EQ(F2ACSettingsModel::priorityForFlowLevel(4), 5);
}

TEST_F(SettingsModelTest, OutsideChangesArriveOnTheMainThreadInOrder) {
    ASSERT_NO_FATAL_FAILURE(makeModel());
    posted_.clear();
    // What an observer sees at each post: the value the model holds, and the thread it is told on.
    Lines seen;
    // Tags each line with the thread the observer was called on, so the comparison below checks
    // value, order and thread together.
    const auto where = [] { return platform::RunLoop::main().isCurrent() ? "@main" : "@other"; };
    std::vector<platform::ObserverToken> tokens;
    tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        F2ACSettingsModelFlowLevelChanged,
        [&](const platform::Notification&) { seen.push_back("level " + std::to_string(model_->flowLevel()) + where()); }));
    tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        F2ACSettingsModelPersonalChanged, [&](const platform::Notification&) {
            seen.push_back(std::string("personal ") + (model_->personalEnabled() ? "on" : "off") + where());
        }));
    // Two changes made one after the other reach the model in that order.
    prefService_->setPreference(kOwner, F2ACSettingsModel::kFlowLevelPref, true, prefs_->deviceId(), "7");
    prefService_->setPreference(kOwner, F2ACSettingsModel::kPersonalPref, true, prefs_->deviceId(), "0");
    // Both changes are made on the service, so they reach the model through a sync. The wait is
    // for two observer calls, not for two stored values.
    ASSERT_TRUE(syncUntil(first_, [&] { return seen.size() >= 2; }));
    // The level is read inside the observer, which shows that the model already holds the new
    // value when it posts. The raw 7 is kept as the level, and its priority becomes 1.
    EXPECT_EQ(seen, (Lines{"level 7@main", "personal off@main"}));
    EXPECT_EQ(model_->flowLevelPriority(), 1);
    EXPECT_EQ(posted_, (Lines{"F2ACSettingsModelFlowLevelChanged", "F2ACSettingsModelPersonalChanged"}));
}

TEST_F(SettingsModelTest, PushOptionsReadWriteAndCounts) {
    ASSERT_NO_FATAL_FAILURE(makeModel());
    // Just strings with the DEF: prefix count as rules, and the prefix is removed: "18" and the
    // number 5 are skipped, which leaves 17 and 19.
    prefs_->setValueForKey({"notifications.eco.filter.rules", true}, R"({"allow":["DEF:17","18","DEF:19",5]})", true);
    prefs_->setValueForKey({"notifications.eco.filter.enabled", true}, "true", true);
    auto eco = model_->ecoReadPushOptions();
    EXPECT_EQ(eco->ruleIds(), (std::set<std::string>{"17", "19"}));
    EXPECT_FALSE(eco->enabled());  // only "1" is on
    // The count is of rules in force, so it is 0 while the options are off even though two rules
    // are listed.
    EXPECT_EQ(model_->enabledECORulesCount(), 0u);

    // Clears earlier lines so that front() below is the first event of this write.
    metrics_->lines.clear();
    eco->setEnabled(true);
    model_->ecoWritePushOptions(eco);
    // Writing builds the list again from the parsed ids, so the entries skipped on reading are
    // gone from the stored preference.
    EXPECT_EQ(pref("notifications.eco.filter.rules"), R"({"allow":["DEF:17","DEF:19"]})");
    EXPECT_EQ(pref("notifications.eco.filter.enabled"), "1");
    EXPECT_EQ(model_->enabledECORulesCount(), 2u);
    EXPECT_EQ(metrics_->lines.front(), "event:ALERTS_PUSH_NOTIFICATIONS_ON_ECO");

    // Disabled options keep their rules; an outside change drops the cached object.
    eco->setEnabled(false);
    model_->ecoWritePushOptions(eco);
    // Turning push off must not lose the user's choice of rules: the count falls to 0 while the
    // stored list stays as it was.
    EXPECT_EQ(pref("notifications.eco.filter.rules"), R"({"allow":["DEF:17","DEF:19"]})");
    EXPECT_EQ(model_->enabledECORulesCount(), 0u);
    auto nlrt = model_->nlrtReadPushOptions();
    EXPECT_TRUE(nlrt->ruleIds().empty());
    // Compares pointers: a second read without a change in between returns the same cached object.
    EXPECT_EQ(model_->nlrtReadPushOptions(), nlrt);
    prefService_->setPreference(kOwner, "notifications.nlrt.filter.rules", true, prefs_->deviceId(), R"({"allow":["DEF:99"]})");
    // The predicate pumps the main loop itself, because the model learns of outside changes there
    // and would otherwise go on returning the cached options.
    ASSERT_TRUE(syncUntil(first_, [&] {
        platform::RunLoop::main().pump();
        return model_->nlrtReadPushOptions()->ruleIds() == std::set<std::string>{"99"};
    }));
    // The earlier object is not updated in place. A holder of the old pointer keeps the old rules
    // and has to read again.
    EXPECT_NE(model_->nlrtReadPushOptions(), nlrt);
}

TEST_F(SettingsModelTest, DefinitionsOfAllThreeApplicationsCompleteOneGroup) {
    ASSERT_NO_FATAL_FAILURE(makeModel());
    posted_.clear();
    int successes = 0;
    Lines failures;
    model_->refreshAlertDefinitions([&] { ++successes; }, [&](const std::string& m) { failures.push_back(m); });
    // Waits for either outcome, so a failure ends the wait at once and shows in the checks below
    // instead of as a timeout.
    ASSERT_TRUE(waitFor([&] { return successes + static_cast<int>(failures.size()) > 0; }));
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(failures.empty());
    // The notification is posted once per application, three times here, while the success block
    // runs once for the whole group.
    EXPECT_EQ(std::count(posted_.begin(), posted_.end(), "F2ACSettingsModelAlertDefinitionsUpdated"), 3);
    ASSERT_EQ(model_->alrtAlertDefinitions()->size(), 2u);
    EXPECT_EQ((*model_->alrtAlertDefinitions())[0]->header(), "ABC US Equity\nLast Price >= 101.00");
    EXPECT_EQ((*model_->alrtAlertDefinitions())[0]->description(), "Breakout watch");
    EXPECT_EQ((*model_->nlrtAlertDefinitions())[1]->description(), "");
    // Rule ids keep the type they had in the reply: 501 is compared as a number, not as text.
    EXPECT_EQ((*model_->nlrtAlertDefinitions())[0]->ruleIds()[0], platform::Value(501));
    EXPECT_EQ((*model_->ecoAlertDefinitions())[0]->header(), "United States\nNFP TCH Index");
    EXPECT_EQ((*model_->ecoAlertDefinitions())[0]->description(), "Release, Surprise, Survey");
    EXPECT_EQ(alerts_->requests()[0], "{\"GetAlertDefinitions\":\"ALRT\"}\n");
}

TEST_F(SettingsModelTest, FailedDefinitionsRequestsFailTheGroupOnce) {
    ASSERT_NO_FATAL_FAILURE(makeModel());
    // Fills the cache first, so that the failures below have something they could wrongly replace.
    model_->refreshAlertDefinitions([] {}, [](const std::string&) {});
    ASSERT_TRUE(waitFor([&] { return model_->ecoAlertDefinitions() != nullptr; }));
    const auto cached = model_->ecoAlertDefinitions();
    struct Case {
        testgateway::AlertServices::Script script;
        const char* error;
        const char* expected;
    } cases[] = {
        {testgateway::AlertServices::Script::NotJson, "", "Failed parsing response"},
        {testgateway::AlertServices::Script::Empty, "", "No response from server"},
        {testgateway::AlertServices::Script::Error, "Definitions unavailable", "Definitions unavailable"},
    };
    // One model goes through all three failures in turn. The cached list is compared by pointer,
    // so even an equal list put in its place would be noticed.
    for (const auto& c : cases) {
        alerts_->setScript("GetAlertDefinitions", c.script, c.error);
        int successes = 0;
        Lines failures;
        model_->refreshEcoAlertDefinitions([&] { ++successes; }, [&](const std::string& m) { failures.push_back(m); });
        ASSERT_TRUE(waitFor([&] { return successes + static_cast<int>(failures.size()) > 0; })) << c.expected;
        // The wait ends at the first callback; this extra time lets a second one arrive and break
        // the exact comparison of failures.
        platform::RunLoop::main().runFor(0.1);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, (Lines{c.expected}));
        EXPECT_EQ(model_->ecoAlertDefinitions(), cached);
    }
    // A reply without its member succeeds and keeps the cache.
    alerts_->setScript("GetAlertDefinitions", testgateway::AlertServices::Script::NoMember);
    int successes = 0;
    model_->refreshEcoAlertDefinitions([&] { ++successes; }, [](const std::string&) {});
    ASSERT_TRUE(waitFor([&] { return successes == 1; }));
    EXPECT_EQ(model_->ecoAlertDefinitions(), cached);
    // A model released meanwhile: the reply is dropped, the group's blocks still run.
    alerts_->setScript("GetAlertDefinitions", testgateway::AlertServices::Script::Normal);
    successes = 0;
    model_->refreshNlrtAlertDefinitions([&] { ++successes; }, [](const std::string&) {});
    // Released right after the request is submitted, with the callback held by the group alone.
    // The success block must run without the model.
    model_.reset();
    ASSERT_TRUE(waitFor([&] { return successes == 1; }));
}

TEST_F(SettingsModelTest, AlertContentByQueueAndId) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    auto ear = std::make_shared<ContentEar>();
    auto requester = std::make_shared<F2ACSettingsModelInternal::ServerRequesterGetAlertContent>(ear);
    using F2ACSettingsModelInternal::ServerRequesterGetAlertContent;
    // A true result means that the request was accepted; the content or the error arrives later
    // through the delegate.
    ASSERT_TRUE(ServerRequesterGetAlertContent::fetch(requester, "NLRT-0003", "NOTIFICATIONS.NLRT.0"));
    ASSERT_TRUE(waitFor([&] { return !ear->alerts.empty() || !ear->errors.empty(); }));
    ASSERT_EQ(ear->alerts.size(), 1u);
    // The alert's own id differs from the id it was asked for by: NLRT-0003 is the queue entry,
    // which GetTarvoQId returns, while GetAlertId comes from the content.
    EXPECT_EQ(ear->alerts[0]->GetAlertId(), "NLRT:S-1003-P");
    EXPECT_EQ(ear->alerts[0]->GetTarvoQId(), "NLRT-0003");

    ASSERT_TRUE(ServerRequesterGetAlertContent::fetch(requester, "NLRT-0404", "NOTIFICATIONS.NLRT.0"));
    ASSERT_TRUE(waitFor([&] { return ear->errors.size() == 1; }));
    EXPECT_EQ(ear->errors[0], "Unknown alert");
    alerts_->setScript("AlertContentRequest", testgateway::AlertServices::Script::NoMember);
    ASSERT_TRUE(ServerRequesterGetAlertContent::fetch(requester, "NLRT-0003", "NOTIFICATIONS.NLRT.0"));
    ASSERT_TRUE(waitFor([&] { return ear->errors.size() == 2; }));
    EXPECT_EQ(ear->errors[1], "Invalid response (cannot process alert data)");
    // An unrecognised queue name is refused by the return value, and no request is sent, as the
    // count of 4 further down confirms.
    EXPECT_FALSE(ServerRequesterGetAlertContent::fetch(requester, "X", "NOTIFICATIONS.FOO.0"));

    // A requester released before the reply is never called.
    alerts_->setScript("AlertContentRequest", testgateway::AlertServices::Script::Normal);
    // A separate delegate is used so that the earlier results cannot hide a late call.
    auto late = std::make_shared<ContentEar>();
    auto lateRequester = std::make_shared<ServerRequesterGetAlertContent>(late);
    ASSERT_TRUE(ServerRequesterGetAlertContent::fetch(lateRequester, "NLRT-0003", "NOTIFICATIONS.NLRT.0"));
    lateRequester.reset();
    // Three requests were sent above and this one makes four. Waiting for the service to see it
    // proves that the request did go out before silence is taken as the result.
    ASSERT_TRUE(waitFor([&] { return alerts_->countRequests("AlertContentRequest") == 4; }));
    platform::RunLoop::main().runFor(0.2);
    EXPECT_TRUE(late->alerts.empty());
    EXPECT_TRUE(late->errors.empty());
}

// These helpers work from their arguments alone, so the test needs no gateway and stays outside
// the fixture.
TEST(AlertsMetricsTest, EventNames) {
    EXPECT_EQ(F2AlertsMetrics::metricsSuggested(false), "ALERTS_SUGGESTED_ALERTS_OFF");
    EXPECT_EQ(F2AlertsMetrics::metricsPush(true, "ECO"), "ALERTS_PUSH_NOTIFICATIONS_ON_ECO");
    EXPECT_EQ(F2AlertsMetrics::metricsVolume(3), "ALERTS_SELECT_VOLUME_LEVEL_3");
}


// One request of the group fails: the other two still replace their definitions, and the group
// reports that failure once, never a success.
TEST_F(SettingsModelTest, OneFailedRequestOfThreeFailsTheGroupOnce) {
    ASSERT_NO_FATAL_FAILURE(makeModel());
    posted_.clear();
    // The suffix limits the script to the NLRT request; the bare name used in the earlier test
    // covers the request whatever its application.
    alerts_->setScript("GetAlertDefinitions:NLRT", testgateway::AlertServices::Script::Error, "News rules unavailable");
    int successes = 0;
    Lines failures;
    model_->refreshAlertDefinitions([&] { ++successes; }, [&](const std::string& m) { failures.push_back(m); });
    ASSERT_TRUE(waitFor([&] { return successes + static_cast<int>(failures.size()) > 0; }));
    platform::RunLoop::main().runFor(0.1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, (Lines{"News rules unavailable"}));
    EXPECT_EQ(std::count(posted_.begin(), posted_.end(), "F2ACSettingsModelAlertDefinitionsUpdated"), 2);
    ASSERT_NE(model_->alrtAlertDefinitions(), nullptr);
    EXPECT_EQ(model_->alrtAlertDefinitions()->size(), 2u);
    ASSERT_NE(model_->ecoAlertDefinitions(), nullptr);
    EXPECT_FALSE(model_->ecoAlertDefinitions()->empty());
    // Null means that no definitions have ever been received, which is distinct from a received
    // but empty list. This model had no earlier success to fall back on.
    EXPECT_EQ(model_->nlrtAlertDefinitions(), nullptr);
}

}  // namespace
