// The chat's composition root and settings.

#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"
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
