/*
 * Checks the events that mail reports to a metrics service and the sounds that mail pushes play. A
 * recording sink turns each metrics call into a line, so a whole sequence is compared at once. For
 * the sounds, a push is posted to the notification centre, the observer under test plays it if it
 * may, and the test reads the result from SystemSounds, which is shared by the process and
 * therefore reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/SystemSounds.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/mail/Message/API/F2MessageMetrics.h"
#include "src/mail/Message/API/F2MessageRemoteNotificationObserver.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"

namespace {

// The prefix tells which method was called. The slash is written only when an argument exists, so
// a usage event with an empty argument differs from one with none.
struct MetricsEar : F2MessageMetricsSink {
    void logEvent(const std::string& name) override { lines.push_back("event:" + name); }
    void logEventWithString(const std::string& name, const std::string& text) override {
        lines.push_back("event:" + name + "/" + text);
    }
    void logUsageEvent(int type, const std::string& name, const std::optional<std::string>& argument) override {
        lines.push_back("usage:" + std::to_string(type) + ":" + name + (argument ? "/" + *argument : ""));
    }
    std::vector<std::string> lines;
};

TEST(MessageMetricsTest, EventsAndUsageEventsWithViews) {
    auto ear = std::make_shared<MetricsEar>();
    const auto metrics = F2MessageMetrics::metricsWithF2Metrics(ear);
    metrics->logListConnected(true);
    metrics->logListConnected(false);
    metrics->logStarFromView("cell");
    // The connected call gives one pair of lines; the call with false gives the same pair and then
    // the offline pair, so the two list calls make six lines.
    EXPECT_EQ(ear->lines, (std::vector<std::string>{"event:MSG_LIST", "usage:6:MSG_LIST", "event:MSG_LIST", "usage:6:MSG_LIST",
                                                    "event:MSG_LIST_OFFLINE", "usage:6:MSG_LIST_OFFLINE",
                                                    "event:MSG_STAR/cell", "usage:6:MSG_STAR/cell"}));
    // The metrics service is not kept alive by the mail metrics; once it is gone, events go nowhere.
    const std::weak_ptr<MetricsEar> gone = ear;
    ear.reset();
    EXPECT_TRUE(gone.expired());
    // There is nothing left to record this; the test passes if the call simply returns.
    metrics->logFilterUnread();
}

class MessagePushSoundTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SystemSounds::resetForTesting(); }
    void TearDown() override { platform::SystemSounds::resetForTesting(); }
    static void push(const platform::Value& payload) {
        // The tests look at the played sounds right after this without waiting, so they rely on
        // the observer having been told when post returns.
        platform::NotificationCenter::defaultCenter().post(TarvoNotifyManager::kDidReceiveRemoteNotification, nullptr, payload);
    }
    static platform::Value mailPush(const std::string& command, const std::string& sound) {
        auto payload = platform::Value::dictionary({{"command", command}});
        // An empty sound leaves out aps altogether.
        if (!sound.empty()) payload["aps"] = platform::Value::dictionary({{"sound", sound}});
        return payload;
    }
};

TEST_F(MessagePushSoundTest, AMailPushPlaysItsSoundUnlessMailIsInFront) {
    ASSERT_TRUE(platform::Bundle::main().pathForResource("mail.caf")) << "the demo sound is in the bundle";
    auto observer = F2MessageRemoteNotificationObserver::observer();
    push(mailPush("MSG1 /ID m1", "mail.caf"));
    push(mailPush("MSG1 /ID m2", "mail.caf"));  // the same sound: one sound id
    push(mailPush("KLRT 5", "mail.caf"));       // not mail
    push(mailPush("MSG1 /ID m3", ""));          // no sound
    push(mailPush("MSG1 /ID m4", "missing.caf"));
    EXPECT_EQ(platform::SystemSounds::playedSoundNames(), (std::vector<std::string>{"mail.caf", "mail.caf"}));
    EXPECT_EQ(platform::SystemSounds::liveSoundIds(), 1u);
    // Another sound replaces the one sound id.
    push(mailPush("MSG1 /ID m8", "msg_chime_high.caf"));
    push(mailPush("MSG1 /ID m9", "mail.caf"));
    EXPECT_EQ(platform::SystemSounds::playedSoundNames(),
              (std::vector<std::string>{"mail.caf", "mail.caf", "msg_chime_high.caf", "mail.caf"}));
    EXPECT_EQ(platform::SystemSounds::liveSoundIds(), 1u);

    // The mail app in front: silent, unless the menu shows.
    bool menu = false;
    // Both queries are asked anew at a push, which is why changing menu alone brings the sound
    // back.
    observer->setAppStackStateQuery([] { return 2; });
    observer->setMenuShowingQuery([&menu] { return menu; });
    push(mailPush("MSG1 /ID m5", "mail.caf"));
    EXPECT_EQ(platform::SystemSounds::playedSoundNames().size(), 4u);
    menu = true;
    push(mailPush("MSG1 /ID m6", "mail.caf"));
    EXPECT_EQ(platform::SystemSounds::playedSoundNames().size(), 5u);

    observer.reset();  // the sound id goes with the observer
    EXPECT_EQ(platform::SystemSounds::liveSoundIds(), 0u);
    push(mailPush("MSG1 /ID m7", "mail.caf"));
    EXPECT_EQ(platform::SystemSounds::playedSoundNames().size(), 5u);
}

}  // namespace
