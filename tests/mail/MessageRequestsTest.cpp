/*
 * Checks the JSON bodies of the mail requests, the alarm for too many calls, and the settings read
 * from the preferences. Request texts are compared as whole strings, which works because jsoncpp
 * keeps the members of an object sorted by name. The settings tests write a preference and read it
 * back through the model, first with no preference manager and then with a running one, where
 * startPrefs() has to succeed first. The last tests check how the display preference decides the
 * form in which the service fetches message content.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/Message/API/F2MessageRequests.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

// READ has a request for setting but none for clearing, STARRED has one for each, and REPLIED has
// none. Outside the inbox the same flags give no request, so the caller gets null and has nothing
// to send.
TEST(MessageRequestsTest, FlagUpdatesOnlyForTheInbox) {
    const struct {
        const char* flag;
        bool value;
        const char* mailbox;
        const char* name;  // nullptr: no request
    } cases[] = {
        {"READ", true, "INBOX", "markRead"},     {"READ", false, "INBOX", nullptr},
        {"STARRED", true, "INBOX", "star"},      {"STARRED", false, "INBOX", "unstar"},
        {"REPLIED", true, "INBOX", nullptr},     {"READ", true, "OUTBOX", nullptr},
        {"STARRED", true, "LOCAL_DRAFT", nullptr},
    };
    for (const auto& c : cases) {
        auto request = F2MessageUpdateRequest::messageUpdateRequestForFlag(c.flag, c.value, c.mailbox);
        if (!c.name) {
            EXPECT_FALSE(request) << c.flag << " " << c.mailbox;
            continue;
        }
        ASSERT_TRUE(request) << c.flag;
        request->setOwnerAndIds(1000, {"m1", "m2"});
        EXPECT_EQ(request->text(), std::string(R"({")") + c.name + R"(":{"id":["m1","m2"],"owner":1000}})");
    }
}

TEST(MessageRequestsTest, DeleteRetractBackfillAndRefreshBodies) {
    auto remove = F2MessageDeleteRequest::deleteRequest();
    remove.params()["folder"] = "INBOX";
    remove.setOwnerAndIds(2001, {"a\"b"});  // set after construction, escaped on the wire
    EXPECT_EQ(remove.text(), R"({"delete":{"folder":"INBOX","id":["a\"b"],"owner":2001}})");
    EXPECT_EQ(F2MessageDeleteRequest::deleteRequest(true).name(), "deleteSuspicious");

    auto retract = F2MessageRetractRequest::retractRequest();
    retract.setOwnerAndIds(1000, {"m1"});
    EXPECT_EQ(retract.text(), R"({"retract":{"fetchContentRecipientLimit":100,"id":["m1"],"owner":1000}})");

    const struct {
        const char* mailbox;
        const char* tag;
        const char* body;  // nullptr: none
    } backfills[] = {
        {"INBOX", "", R"({"backfillInbox":{"goingBack":5,"owner":1000}})"},
        {"INBOX", "T7", R"({"backfillInbox":{"goingBack":5,"owner":1000,"tag":"T7"}})"},
        {"OUTBOX", "T7", R"({"backfillOutbox":{"goingBack":5,"owner":1000}})"},
        {"LOCAL_DRAFT", "", nullptr},
        {"LOCAL_UNSENT", "", nullptr},
    };
    // The tag goes out for the inbox only: with T7 the inbox body carries it and the outbox body
    // does not, and an empty tag leaves the member out. The local mailboxes have no such request.
    for (const auto& b : backfills) {
        const auto request = F2MessageBackfillRequest::backfillRequestForMailboxIdPath({b.mailbox, 1000}, b.tag);
        if (b.body) {
            ASSERT_TRUE(request) << b.mailbox;
            EXPECT_EQ(request->text(), b.body);
        } else {
            EXPECT_FALSE(request) << b.mailbox;
        }
    }
    EXPECT_EQ(F2TarvoQRefreshStateRequest("q\"1", {"x"}).text(), R"({"refreshState":{"id":["x"],"queueId":"q\"1"}})");
}

TEST(MessageRequestsTest, InvocationAlarmFiresOnTheCallOverTheCount) {
    // With the virtual clock the spacing of the calls is exact and no real time is spent. The
    // clock belongs to the process, so the test switches back to the real one at the end.
    platform::Clock::useVirtual(platform::Date{1552555800});
    auto alarm = F2InvocationAlarm::alarmForInvocationCount(5, 1);
    // Five calls come at 0.0 to 0.4 s and are allowed. The sixth, at 0.5 s, is the first to make
    // more than five within one second and fires the alarm.
    for (int i = 0; i < 5; ++i) {
        alarm->invoke();
        platform::Clock::advance(0.1);
    }
    EXPECT_FALSE(alarm->fired());
    alarm->invoke();
    EXPECT_TRUE(alarm->fired());
    platform::Clock::advance(10);
    alarm->invoke();
    EXPECT_TRUE(alarm->fired());  // stays fired
    alarm->setFired(false);
    // Even if the call just before is counted in, the first second holds calls at 0, 0, 0.3, 0.6
    // and 0.9 s, which is five and not over the count.
    for (int i = 0; i < 6; ++i) {
        alarm->invoke();
        platform::Clock::advance(0.3);  // six calls over 1.8 s: never more than five within 1 s
    }
    EXPECT_FALSE(alarm->fired());
    platform::Clock::useReal();
}

TEST(MessageServiceSettingsTest, TextsReadAsBooleansAndIntegers) {
    const struct {
        const char* text;
        bool yes;
        std::int64_t number;
    } cases[] = {{"YES", true, 0},  {"true", true, 0}, {"  +007", true, 7}, {"-00", false, 0}, {"0", false, 0},
                 {"no", false, 0},  {"12abc", true, 12}, {"-5", true, -5}, {"", false, 0}};
    // For the boolean, spaces, a sign and leading zeros are passed over and the next character
    // decides: "  +007" is true by its 7, "-00" has nothing left and is false. The number is read
    // from the leading digits and is 0 when there are none, so 12abc gives 12 and YES gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(F2MessageServiceSettingsModel::boolValue(std::string(c.text)), c.yes) << c.text;
        EXPECT_EQ(F2MessageServiceSettingsModel::integerValue(std::string(c.text)), c.number) << c.text;
    }
    // Without preferences: the defaults.
    const F2MessageServiceSettingsModel none{std::weak_ptr<KXATarvoPrefManager>()};
    EXPECT_EQ(none.source(), -1);
    EXPECT_EQ(none.slidingWindowSize(), 300);
    EXPECT_EQ(none.slidingWindowPrefetchPercentage(), 20);
    EXPECT_EQ(none.throttleRefreshHeader(), 60);
    // This is 15 × 1024 × 1024.
    EXPECT_EQ(none.attachmentUploadMaxSize(), 15728640);
    EXPECT_EQ(none.deleteHoldTime(), 15);
    EXPECT_FALSE(none.useIndexForListing() || none.showFilterBar() || none.pullToSearch() || none.showMSGYSettings());
    EXPECT_TRUE(none.recentRecipients().empty());
}

class MessageServiceSettingsGatewayTest : public pref_test::PrefGatewayTest {};

TEST_F(MessageServiceSettingsGatewayTest, LookupsClampsSettersAndRecentRecipients) {
    // An ASSERT that fails inside startPrefs() leaves that function only, so this wrapper is
    // needed to end the test as well.
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    auto model = F2MessageServiceSettingsModel::initWithTarvoPrefManager(prefs_);
    // The second part of the key is false for the user's value and true for this device's.
    prefs_->setValueForKey({"default.msg.slidingWindow.size", false}, "1000");
    EXPECT_EQ(model->slidingWindowSize(), 1000);
    prefs_->setValueForKey({"default.msg.slidingWindow.size", true}, "500");
    EXPECT_EQ(model->slidingWindowSize(), 500);  // this device's value wins
    prefs_->setValueForKey({"default.msg.throttleRefreshHeader.ios", true}, "5");
    EXPECT_EQ(model->throttleRefreshHeader(), 60);  // the user's value only

    // Clamped where read.
    const struct {
        const char* key;
        const char* value;
        int (F2MessageServiceSettingsModel::*read)() const;
        int expected;
    } clamps[] = {
        {"default.msg.slidingWindow.size", "0", &F2MessageServiceSettingsModel::slidingWindowSize, 300},
        {"default.msg.slidingWindow.size", "-4", &F2MessageServiceSettingsModel::slidingWindowSize, 300},
        {"default.msg.slidingWindow.size", "99999999999", &F2MessageServiceSettingsModel::slidingWindowSize, 5000},
        {"default.msg.slidingWindow.prefetchPercentage", "250", &F2MessageServiceSettingsModel::slidingWindowPrefetchPercentage, 100},
        {"default.msg.slidingWindow.prefetchPercentage", "-1", &F2MessageServiceSettingsModel::slidingWindowPrefetchPercentage, 0},
        {"default.msg.deleteHoldTime.ios", "86400", &F2MessageServiceSettingsModel::deleteHoldTime, 3600},
        {"default.msg.throttleRefreshHeader.ios", "0", &F2MessageServiceSettingsModel::throttleRefreshHeader, 1},
        {"default.msg.throttleRefreshHeader.ios", "7200", &F2MessageServiceSettingsModel::throttleRefreshHeader, 3600},
    };
    for (const auto& c : clamps) {
        // This device's value goes first: the 500 stored above would otherwise win over the user's
        // value under test, and the window size would read 500 in the first row instead of 300.
        prefs_->deletePreferenceForKey({c.key, true});
        prefs_->setValueForKey({c.key, false}, c.value);
        // Out of range is treated in two ways: a window size of 0 or -4 falls back to the default
        // 300, while 99999999999, too large for 32 bits, is cut to 5000 and a percentage of -1 is
        // raised to 0.
        EXPECT_EQ(((*model).*(c.read))(), c.expected) << c.key << "=" << c.value;
    }
    prefs_->setValueForKey({"default.msg.attachment.upload.maxSize.ios", false}, "-3");
    EXPECT_EQ(model->attachmentUploadMaxSize(), 0);

    // Setters write this device's value.
    model->setShowFilterBar(false);
    EXPECT_EQ(prefs_->valueForPrefKey({"pref.msg.ui.showFilterBar", true}), "0");
    model->setSource(2);
    EXPECT_EQ(model->source(), 2);

    // Recent recipients: the latest first, once each, at most 500; an unreadable value is empty.
    prefs_->setValueForKey({"pref.msg.recentRecipients", false}, "not json");
    EXPECT_TRUE(model->recentRecipients().empty());
    const auto record = [](int uuid) {
        Json::Value r(Json::objectValue);
        r["uuid"] = uuid;
        return r;
    };
    model->setRecentRecipients({record(2), record(3)});  // [3, 2]
    model->setRecentRecipients({record(1), record(3)});
    // The records go to the front one at a time: 1 gives [1, 3, 2], then 3 moves from the middle
    // to the front, [3, 1, 2].
    EXPECT_EQ(model->recentRecipients(), (std::vector<Json::Value>{record(3), record(1), record(2)}));
    std::vector<Json::Value> many;
    for (int i = 100; i < 700; ++i) many.push_back(record(i));
    model->setRecentRecipients(many);
    const auto kept = model->recentRecipients();
    // Of 600 records given the last 500 stay, so 699 comes first and the oldest fall off.
    ASSERT_EQ(kept.size(), 500u);
    EXPECT_EQ(kept.front(), record(699));
}

}  // namespace

namespace {

TEST_F(MessageServiceSettingsGatewayTest, RichTextFormFollowsTheDisplayPreference) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    // Read instead of assumed: HTML is wanted when rich text is enabled and the preference does
    // not refuse it, so the checks compare with this value.
    const bool enabled = KXARteSettings::isRichTextEnabled(prefs_);
    // No queue manager: no mailboxes, but the preference still decides the form.
    const auto service = F2MessageService::messageServiceWithTransport(nullptr, 4242, nullptr, prefs_, {});
    EXPECT_EQ(service->shouldFetchRTMessageContent(), enabled);  // no preference: HTML wanted
    const KXATarvoPrefPreferenceKeyPair key(KXARteSettings::F2KVSKeyNameForDevice(), false);
    prefs_->setValueForKey(key, R"({"HTMLMessageDisplayV2":false})");
    ASSERT_TRUE(transport_test::waitFor([&] { return !service->shouldFetchRTMessageContent(); }));
    EXPECT_FALSE(service->fetchDisplayInHTMLPref());
    prefs_->setValueForKey(key, R"({"HTMLMessageDisplayV2":true})");
    ASSERT_TRUE(transport_test::waitFor([&] { return service->shouldFetchRTMessageContent() == enabled; }));
    EXPECT_FALSE(service->mailboxForPath({"INBOX", 4242}));
}

// The display preference lives under the kind of device, whatever its machine identifier says.
TEST_F(MessageServiceSettingsGatewayTest, TheDisplayPreferenceIsKeptPerKindOfDevice) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    prefs_->setValueForKey({KXARteSettings::kEnabledKey, false}, "YES");
    const KXATarvoPrefPreferenceKeyPair phoneKey("F2KVS-iPhone.MSGRTLocalUserPrefsContext", false);
    const KXATarvoPrefPreferenceKeyPair padKey("F2KVS-iPad.MSGRTLocalUserPrefsContext", false);
    const struct {
        const char* name;
        platform::Device::Idiom idiom;
        const char* machine;
        const KXATarvoPrefPreferenceKeyPair* own;
        const KXATarvoPrefPreferenceKeyPair* other;
    } cases[] = {
        {"phone", platform::Device::Idiom::Phone, "iPhone10,4", &phoneKey, &padKey},
        {"pad", platform::Device::Idiom::Pad, "iPad8,1", &padKey, &phoneKey},
        {"pad with another identifier", platform::Device::Idiom::Pad, "x86_64", &padKey, &phoneKey},
    };
    const auto service = F2MessageService::messageServiceWithTransport(nullptr, 4242, nullptr, prefs_, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Device::current().setIdiom(c.idiom);
        platform::Device::current().setHardwareModel(c.machine);
        // The other kind's key holds the opposite value, so a service that read the wrong key
        // would keep seeing true and the first wait would fail.
        prefs_->setValueForKey(*c.other, R"({"HTMLMessageDisplayV2":true})");
        prefs_->setValueForKey(*c.own, R"({"HTMLMessageDisplayV2":false})");
        EXPECT_TRUE(transport_test::waitFor([&] { return !service->fetchDisplayInHTMLPref(); }));
        prefs_->setValueForKey(*c.own, R"({"HTMLMessageDisplayV2":true})");
        EXPECT_TRUE(transport_test::waitFor([&] { return service->fetchDisplayInHTMLPref(); }));
    }
    // Idiom and model belong to the process and would carry over into later tests.
    platform::Device::resetForTesting();
}

}  // namespace
