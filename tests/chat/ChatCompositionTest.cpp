// The chat's composition root and settings.

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/factories/F2ZQDefaultSettingsProvider.h"
#include "src/chat/factories/F2ZQFactory.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Checks how the chat's settings, core factory and session factory are wired together, using fake
// pull requesters in place of a service. Settings answers come from a described plist, first
// against fixed expectations and then with one default inverted at a time. A core hands back the
// same manager and settings provider on repeated calls, while the session factory builds separate
// rooms and a separate user for each session. The heartbeat test drives virtual time, so the
// session must be created after the clock is switched and dropped before real time returns.
TEST(ChatComposition, SettingsReadTheirKeysWithTheDescribedDefaults) {
    auto store = F2SettingsStore::create("F2ZQSettingsDescription", platform::Bundle::main(), nullptr);
    auto settings = F2ZQDefaultSettingsProvider::create(store);
    EXPECT_FALSE(settings->isMobileTagEnabled());
    EXPECT_TRUE(settings->toastOnNewChatMessageNotification());
    EXPECT_TRUE(settings->audioOnNewChatMessageNotification());
    EXPECT_TRUE(settings->vibrateOnNewChatMessageNotification());
    EXPECT_TRUE(settings->toastOnNewPersistentChatMessageNotification());
    EXPECT_FALSE(settings->audioOnNewPersistentChatMessageNotification());
    EXPECT_FALSE(settings->vibrateOnNewPersistentChatMessageNotification());
    EXPECT_TRUE(settings->toastOnNewChatNotification());
    EXPECT_TRUE(settings->audioOnNewChatNotification());
    EXPECT_TRUE(settings->vibrateOnNewChatNotification());
    EXPECT_TRUE(settings->isTotalUnreadMessageCountEnabled());
}

TEST(ChatComposition, OneCorePerUserAndOneGraphPerSession) {
    auto core = F2ZQFactory::create(nullptr, nullptr, nullptr);
    const auto manager = core->resolveZQConnectionManager();
    EXPECT_EQ(core->resolveZQConnectionManager(), manager);
    const auto settings = core->resolveZQSettingsProvider();
    EXPECT_EQ(core->resolveZQSettingsProvider(), settings);

    auto queue = CommandQueue::create();
    ZQSessionFactory factory(std::make_shared<RecordingPullRequester>(), settings, queue, nullptr);
    // Both calls get identical arguments, so the differing pointers below can only come from a new
    // graph per call, not from a different user.
    const auto first = factory.createSession(1004, "Dana Park", 540);
    const auto second = factory.createSession(1004, "Dana Park", 540);
    EXPECT_NE(first->getPersistentChatRooms(), second->getPersistentChatRooms());
    EXPECT_NE(first->getTransientChatRooms(), second->getTransientChatRooms());
    EXPECT_NE(first->localUser(), second->localUser());
    EXPECT_EQ(first->localUser()->uuid(), 1004);
    EXPECT_EQ(first->localUser()->name(), "Dana Park");
    EXPECT_EQ(first->localUser()->status(), ChatUserStatus::Unknown);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// Records the body of each request. The lock lets the test poll count() while a request arrives on
// another thread.
class LockedPull : public IPullRequester {
public:
    std::mutex mutex;  // guards lines
    std::vector<std::string> lines;
    void sendRequest(std::shared_ptr<IZQRequestBuilder> builder, std::shared_ptr<IZQResponseParser>, bool, bool,
                     bool) override {
        // The body is built before the lock is taken, so the builder's code never runs while the
        // mutex is held.
        ByteBuffer body(64);
        builder->build(body);
        std::lock_guard guard(mutex);
        lines.push_back(body.toString());
    }
    std::size_t count() {
        std::lock_guard guard(mutex);
        return lines.size();
    }
};

TEST(ChatComposition, ASessionsHeartbeatRunsOnTheClock) {
    // Virtual time has to be in place before createSession, so that the session's heartbeat
    // interval is measured on the clock the test advances.
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    auto pull = std::make_shared<LockedPull>();
    ZQSessionFactory factory(pull, F2ZQDefaultSettingsProvider::create(nullptr), CommandQueue::create(), nullptr);
    auto session = factory.createSession(1000, "Demo User", 540);
    platform::Clock::advance(539);
    // One unit short of the interval of 540 nothing may be sent. False is the passing result here,
    // so the predicate has to stay false for the whole wait.
    EXPECT_FALSE(platform::RunLoop::main().runUntil([&] { return pull->count() > 0; }, 0.2));
    // 539 + 1 reaches 540 exactly, and the first request is now due.
    platform::Clock::advance(1);
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return pull->count() > 0; }, 5));
    session.reset();
    platform::Clock::useReal();
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// Each operation reads its own key: with one key's described default turned over, that operation
// alone answers the other way (an undescribed, misspelt or swapped key would read the old value or
// move another operation).
TEST(ChatComposition, EachSettingReadsItsOwnKey) {
    using Read = bool (IZQSettingsProvider::*)() const;
    using P = F2ZQDefaultSettingsProvider;
    // Pairs each key with the operation expected to read it. The order of the rows fixes the index
    // used in defaults and expected.
    const struct {
        const char* key;
        Read read;
    } rows[] = {
        {"DisplayMobileLabelToZQRecipients", &IZQSettingsProvider::isMobileTagEnabled},
        {"NewZQMessageToast", &IZQSettingsProvider::toastOnNewChatMessageNotification},
        {"NewZQMessageAudio", &IZQSettingsProvider::audioOnNewChatMessageNotification},
        {"NewZQMessageVibrate", &IZQSettingsProvider::vibrateOnNewChatMessageNotification},
        {"NewZQPersistentMessageToast", &IZQSettingsProvider::toastOnNewPersistentChatMessageNotification},
        {"NewZQPersistentMessageAudio", &IZQSettingsProvider::audioOnNewPersistentChatMessageNotification},
        {"NewZQPersistentMessageVibrate", &IZQSettingsProvider::vibrateOnNewPersistentChatMessageNotification},
        {"NewChatRoomToast", &IZQSettingsProvider::toastOnNewChatNotification},
        {"NewChatRoomAudio", &IZQSettingsProvider::audioOnNewChatNotification},
        {"NewChatRoomVibrate", &IZQSettingsProvider::vibrateOnNewChatNotification},
    };
    const auto path = platform::Bundle::main().pathForResource("F2ZQSettingsDescription", "plist");
    ASSERT_TRUE(path);
    const auto described = platform::PropertyList::tryReadFile(*path);
    ASSERT_TRUE(described && described->isDictionary());
    // Builds a new store and provider for each description, so no value read under an earlier one
    // can carry over into the next answers.
    const auto answers = [&](const platform::Value& descriptions) {
        const auto settings = P::create(F2SettingsStore::create(descriptions, nullptr));
        std::vector<bool> out;
        for (const auto& row : rows) out.push_back(((*settings).*row.read)());
        return out;
    };
    const auto defaults = answers(*described);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].key);
        // Starts again from the description as read, so exactly one key differs from the defaults
        // in each round.
        auto turned = *described;
        // A row whose key the description lacks stops the test here, before the indexing below
        // relies on that entry.
        ASSERT_TRUE(turned.find(rows[i].key));
        turned[rows[i].key]["DefaultValue"] = platform::Value(!defaults[i]);
        auto expected = defaults;
        expected[i] = !defaults[i];
        // Comparing the whole vector also catches an operation that moved when it should not. For
        // row 0 the default false becomes true, and the other nine answers must stay as they were.
        EXPECT_EQ(answers(turned), expected);
    }
}

}  // namespace
}  // namespace chat_test
