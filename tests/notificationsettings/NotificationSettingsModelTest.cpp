// The model over the synced preferences of the test gateway: loading, commits, server changes and
// two devices of one user.
#include <gtest/gtest.h>

#include <json/json.h>

#include "platform/foundation/UserDefaults.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;

class NotificationSettingsModelTest : public pref_test::PrefGatewayTest {
protected:
    std::shared_ptr<Model> makeModel(const std::shared_ptr<KXATarvoPrefManager>& prefs) {
        return Model::initWithTarvoPrefManager(prefs, nullptr, nullptr, nullptr, nullptr);
    }
    // The names of the device's writes and removals from request `from` on.
    std::vector<std::string> writesSince(std::size_t from) const {
        std::vector<std::string> names;
        const auto all = prefService_->requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            Json::Value body;
            std::istringstream(all[i]) >> body;
            for (const char* kind : {"setValueForKey", "removeValueForKey"}) {
                if (body.isMember(kind)) names.push_back(std::string(kind[0] == 's' ? "set " : "remove ") + body[kind]["name"].asString());
            }
        }
        return names;
    }
    std::optional<std::string> served(const std::string& name, const std::string& device) const {
        const auto p = prefService_->preference(kOwner, name, true, device);
        return p ? std::optional<std::string>(p->value) : std::nullopt;
    }
};

TEST_F(NotificationSettingsModelTest, FreshUserDefaultsAndTheDeviceCapabilities) {
    prefService_->clearDeviceSeeds(kOwner);
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto model = makeModel(prefs_);
    EXPECT_FALSE(model->showBadgeOnAppIcon());
    EXPECT_FALSE(model->enableMSGNotifications());
    EXPECT_EQ(model->deliveryOptionMSG(), 1);
    EXPECT_EQ(model->deliveryOptionZQ(), 1);
    EXPECT_TRUE(model->permittedMSGSenders().empty());
    EXPECT_FALSE(model->serverCoreBadgeCountsMSGEnabled());
    // Shared compliance of the demo user: mail banners may show the subject, chat only the name.
    EXPECT_EQ(model->serverMSGDeliveryOptionMaxLevel(), 2);
    EXPECT_EQ(model->serverZQDeliveryOptionMaxLevel(), 1);
    const auto device = prefs_->deviceId();
    ASSERT_TRUE(pref_test::waitFor([&] {
        return served("notifications.msg.commandSupport", device) == "1" && served("notifications.zq.commandSupport", device) == "1";
    }));
    // Declared once: a second model changes nothing.
    const auto before = prefService_->requests().size();
    makeModel(prefs_);
    EXPECT_TRUE(writesSince(before).empty());
}

TEST_F(NotificationSettingsModelTest, SeedsLoadAndACommitWritesOnlyChangesInAreaOrder) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto device = prefs_->deviceId();
    // A sound whose file the catalogue lacks reads as no sound; its key goes at the next commit.
    prefService_->setPreference(kOwner, "notifications.zq.signoffWarning.sound", true, device, R"({"file":"gone.caf"})");
    ASSERT_TRUE(syncUntil(first_, [&] { return prefs_->valueForPrefKey({"notifications.zq.signoffWarning.sound", true}).has_value(); }));
    const auto model = makeModel(prefs_);
    EXPECT_TRUE(model->serverCoreBadgeCountsMSGEnabled());
    EXPECT_TRUE(model->serverCoreBadgeCountsActivityEnabled());
    EXPECT_TRUE(model->serverMSGReplyNotificationsEnabled());
    ASSERT_EQ(model->permittedMSGSenders().size(), 1u);
    ASSERT_EQ(model->blockedMSGSenders().size(), 1u);
    EXPECT_EQ(model->blockedMSGSenders()[0]->email(), "offers@promo.example");
    EXPECT_EQ(model->selectedMSGCategories(), (std::set<std::string>{"T200"}));
    EXPECT_EQ(model->soundForFeature(4), nullptr);

    // Delivery options: mail may go to 2, chat is held at 1 and nothing is written for it.
    model->setDeliveryOptionForApp(2, F2ServiceNotificationsAppTypeZQ);
    EXPECT_EQ(model->deliveryOptionZQ(), 1);
    model->setShowBadgeOnAppIcon(true);
    model->setEnableZQNotifications(true);
    const auto mark = prefService_->requests().size();
    model->saveChangesForAppTypes(14);
    // The writes reach the gateway one by one, in order: the last of the commit is the persistent
    // chats' rule list.
    const auto removed = [&] {
        const auto all = writesSince(mark);
        return std::find(all.begin(), all.end(), "set notifications.zq.newPersistentMessages.filter.rules") != all.end();
    };
    ASSERT_TRUE(pref_test::waitFor([&] { return served("notifications.zq.filter.enabled", device) == "1" && removed(); }));
    const auto writes = writesSince(mark);
    auto position = [&](const std::string& entry) {
        const auto it = std::find(writes.begin(), writes.end(), entry);
        return it == writes.end() ? std::ptrdiff_t(-1) : it - writes.begin();
    };
    const auto core = position("set notifications.badgeCountDuration");
    const auto msg = position("set notifications.msg.filter.rules");
    const auto chat = position("set notifications.zq.filter.enabled");
    ASSERT_GE(core, 0);
    EXPECT_LT(core, position("set notifications.msg.filter.enabled"));
    EXPECT_LT(msg, chat);
    EXPECT_GE(position("remove notifications.zq.signoffWarning.sound"), 0);
    EXPECT_EQ(position("set notifications.msg.newMessage.sound"), -1);  // no sound, none stored
    // The category read while the folder list is unknown stands in both sets: written twice.
    EXPECT_EQ(served("notifications.msg.filter.rules", device).value_or(""),
              R"({"allow":["MSG:TAG:T200","MSG:TAG:T200","SENDER:UUID:1001"],"block":["SENDER:ADDRESS:offers@promo.example"]})");
    EXPECT_EQ(served(kF2NotificationSettingsShowBadgeCountOnIconKey, device), "1");

    // Nothing changed: nothing is sent. A cleared sound deletes its key.
    const auto again = prefService_->requests().size();
    model->saveChangesForAppTypes(14);
    EXPECT_TRUE(writesSince(again).empty()) << ::testing::PrintToString(writesSince(again));
    model->setMSGMessageSound(Model::soundFromJSON(std::string(R"({"file":"msg_chime_medium.caf"})")));
    model->saveChangesForAppTypes(F2ServiceNotificationsAppTypeMSG);
    ASSERT_TRUE(pref_test::waitFor([&] { return served("notifications.msg.newMessage.sound", device).has_value(); }));
    EXPECT_EQ(*served("notifications.msg.newMessage.sound", device), R"({"file":"msg_chime_medium.caf"})");
    model->setMSGMessageSound(nullptr);
    model->saveChangesForAppTypes(F2ServiceNotificationsAppTypeMSG);
    EXPECT_TRUE(pref_test::waitFor([&] { return !served("notifications.msg.newMessage.sound", device).has_value(); }));
}

TEST_F(NotificationSettingsModelTest, AThemeAppliesWithOneSave) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto model = makeModel(prefs_);
    for (const std::uint32_t f : {1u, 2u, 3u, 4u}) model->setEnabledForFeature(true, f);
    const auto mark = prefService_->requests().size();
    model->setSoundTheme(2, F2ServiceNotificationsAppTypeZQ);
    const char* keys[] = {"notifications.zq.newChatRequests.sound", "notifications.zq.newTransientMessages.sound",
                          "notifications.zq.newPersistentMessages.sound", "notifications.zq.signoffWarning.sound"};
    ASSERT_TRUE(pref_test::waitFor([&] {
        return std::all_of(std::begin(keys), std::end(keys), [&](const char* k) { return served(k, prefs_->deviceId()).has_value(); });
    }));
    const auto writes = writesSince(mark);
    for (const char* key : keys) EXPECT_EQ(std::count(writes.begin(), writes.end(), std::string("set ") + key), 1) << key;
    // Events without a sound before take the theme's sound without a loudness: stored as silence.
    EXPECT_EQ(model->commonThemeTagForApp(F2ServiceNotificationsAppTypeZQ), 2);
    EXPECT_EQ(*served("notifications.zq.signoffWarning.sound", prefs_->deviceId()), "{}");
    // Theme 0 writes nothing: the only write after it is the one that follows it. A sound stored
    // by its plain setter is written by the next commit.
    const auto mark0 = prefService_->requests().size();
    model->setSoundTheme(0, F2ServiceNotificationsAppTypeZQ);
    model->setZQLogoffWarningSound(Model::findSoundWithFileName("zq_request_classic_high.caf"));
    model->saveChangesForAppTypes(F2ServiceNotificationsAppTypeZQ);
    ASSERT_TRUE(pref_test::waitFor([&] { return served("notifications.zq.signoffWarning.sound", prefs_->deviceId()) != "{}"; }));
    EXPECT_EQ(writesSince(mark0), (std::vector<std::string>{"set notifications.zq.signoffWarning.sound"}));
    EXPECT_EQ(served("notifications.zq.signoffWarning.sound", prefs_->deviceId()), Model::JSONFromSound(model->ZQLogoffWarningSound()));
}

TEST_F(NotificationSettingsModelTest, ServerChangesApplyOnTheMainQueueWithoutKeyValueNotice) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto device = prefs_->deviceId();
    const auto model = makeModel(prefs_);
    int badgeNotices = 0;
    auto observation = model->keyValueObservable().observe("showBadgeOnAppIcon", [&](const platform::KeyValueChange&) { ++badgeNotices; });
    // The shared compliance level is a server control, not the user's delivery option.
    prefService_->setPreference(kOwner, "compliance.notifications.msg.deliveryOption", false, {}, "0");
    prefService_->setPreference(kOwner, kF2NotificationSettingsShowBadgeCountOnIconKey, true, device, "YES");
    prefService_->setPreference(kOwner, "notifications.zq.newChatRequests.filter.enabled", true, device, "1");
    prefService_->setPreference(kOwner, "notifications.msg.filter.rules", true, device, R"({"allow":["MSG:TAG:F9"]})");
    prefService_->setPreference(kOwner, "notifications.zq.newTransientMessages.sound", true, device,
                                R"({"file":"zq_message_soft_medium.caf"})");
    ASSERT_TRUE(syncUntil(first_, [&] {
        return prefs_->valueForPrefKey({"compliance.notifications.msg.deliveryOption", false}) == "0" && model->showBadgeOnAppIcon() && model->enabledForFeature(1) && model->selectedMSGFolders().count("F9") == 1 &&
               model->soundForFeature(2) != nullptr;
    }));
    EXPECT_EQ(badgeNotices, 0);
    EXPECT_EQ(model->deliveryOptionMSG(), 1);
    EXPECT_TRUE(model->permittedMSGSenders().empty());  // the new rules hold no sender
    EXPECT_EQ(model->soundFileNameForFeature(F2ServiceNotificationsFeature::TransientMessage), "zq_message_soft_medium.caf");
    model->setShowBadgeOnAppIcon(false);
    EXPECT_EQ(badgeNotices, 1);
    // Rules the server holds but that do not parse leave no rule standing: every list is emptied
    // and replies are off.
    model->permittedMSGSenders().push_back(KXAMessagePerson::personWithEmail("a@b.example", "A"));
    model->blockedMSGSenders().push_back(KXAMessagePerson::personWithEmail("c@d.example", "C"));
    model->setEnableReplyNotifications(true);
    prefService_->setPreference(kOwner, "notifications.msg.filter.rules", true, device, "[not json");
    ASSERT_TRUE(syncUntil(first_, [&] { return model->selectedMSGFolders().empty(); }));
    EXPECT_TRUE(model->selectedMSGCategories().empty());
    EXPECT_TRUE(model->permittedMSGSenders().empty());
    EXPECT_TRUE(model->blockedMSGSenders().empty());
    EXPECT_FALSE(model->enableReplyNotifications());
}

TEST_F(NotificationSettingsModelTest, OneDevicesValuesNeverReachTheOther) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto first = makeModel(prefs_);
    const auto firstDevice = prefs_->deviceId();
    ASSERT_NO_FATAL_FAILURE(startSecondClient());
    const auto second = makeModel(second_.prefs);
    const auto secondDevice = second_.prefs->deviceId();
    ASSERT_NE(firstDevice, secondDevice);
    first->setEnableMSGNotifications(true);
    first->saveChangesForAppTypes(F2ServiceNotificationsAppTypeMSG);
    ASSERT_TRUE(pref_test::waitFor([&] { return served("notifications.msg.filter.enabled", firstDevice) == "1"; }));
    // The other device syncs its queue: its own value stays absent and its model stays off.
    second_.prefs->syncQueues();
    ASSERT_TRUE(pref_test::waitFor([&] { return second_.ear->count("synched") >= 2; }));
    EXPECT_FALSE(second->enableMSGNotifications());
    EXPECT_FALSE(served("notifications.msg.filter.enabled", secondDevice).has_value());
    // Each device got the seeds once, under its own id.
    EXPECT_EQ(served("ios.notifications.ui.msg.replyNotifications", secondDevice), "true");
}

// The server-side controls read the service's preferences at every call: the device's own badge
// and reply controls, the delivery levels for every device; with the local override switch on the
// preferences are not consulted at all.
TEST_F(NotificationSettingsModelTest, ServerSideControlsFollowTheServicesPreferencesUnlessOverridden) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto device = prefs_->deviceId();
    const auto model = makeModel(prefs_);
    prefService_->setPreference(kOwner, "ios.notifications.ui.core.msgBadgeCounts", true, device, "YES");
    prefService_->setPreference(kOwner, "ios.notifications.ui.core.zqBadgeCounts", true, device, "0");
    prefService_->setPreference(kOwner, "ios.notifications.ui.core.badgeCountActivity", true, device, "true");
    prefService_->setPreference(kOwner, "ios.notifications.ui.msg.replyNotifications", true, device, "no");
    prefService_->setPreference(kOwner, "compliance.notifications.msg.deliveryOption", false, {}, "2");
    ASSERT_TRUE(syncUntil(first_, [&] {
        // Every value written has arrived (the device's seeds came before them).
        const auto value = [&](const char* name) { return prefs_->valueForPrefKey({name, true}).value_or(""); };
        return model->serverMSGDeliveryOptionMaxLevel() == 2 && value("ios.notifications.ui.msg.replyNotifications") == "no" &&
               value("ios.notifications.ui.core.zqBadgeCounts") == "0" && value("ios.notifications.ui.core.msgBadgeCounts") == "YES" &&
               value("ios.notifications.ui.core.badgeCountActivity") == "true";
    }));
    EXPECT_TRUE(model->serverCoreBadgeCountsMSGEnabled());
    EXPECT_FALSE(model->serverCoreBadgeCountsZQEnabled());
    EXPECT_TRUE(model->serverCoreBadgeCountsActivityEnabled()) << "the mail badge is on";
    EXPECT_FALSE(model->serverMSGReplyNotificationsEnabled());
    EXPECT_EQ(model->serverZQDeliveryOptionMaxLevel(), 1) << "not set: the sender's name only";

    auto& defaults = platform::UserDefaults::standard();
    defaults.set("iosSettingsNotificationsUI-EnableOverrides2", true);
    defaults.set("iosSettingsNotificationsUI-EnableMSGReplyNotifications2", true);
    EXPECT_FALSE(model->serverCoreBadgeCountsMSGEnabled()) << "its own override value is off";
    EXPECT_FALSE(model->serverCoreBadgeCountsActivityEnabled());
    EXPECT_TRUE(model->serverMSGReplyNotificationsEnabled());
    EXPECT_EQ(model->serverMSGDeliveryOptionMaxLevel(), 2) << "the levels have no override";
    defaults.remove("iosSettingsNotificationsUI-EnableOverrides2");
    defaults.remove("iosSettingsNotificationsUI-EnableMSGReplyNotifications2");
}

}  // namespace
