/*
 * Pins how presence words become ChatUserStatus values: six upper-case words match exactly, while
 * other case, a trailing space, an empty text or an unlisted word gives Unknown.
 */
#include "src/shell/core/ChatUserStatus.h"

#include <gtest/gtest.h>

TEST(ChatUserStatusTest, PresenceWordsMapExactly) {
    const struct {
        const char* text;
        ChatUserStatus::Value expected;
    } cases[] = {
        {"OFFLINE", ChatUserStatus::Offline}, {"ONLINE", ChatUserStatus::Online},
        {"AWAY", ChatUserStatus::Away},       {"IDLE", ChatUserStatus::Idle},
        {"MOBILE", ChatUserStatus::Mobile},   {"PRIVATE", ChatUserStatus::Private},
        {"online", ChatUserStatus::Unknown},  {"ONLINE ", ChatUserStatus::Unknown},
        {"", ChatUserStatus::Unknown},        {"BUSY", ChatUserStatus::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(ChatUserStatus::fromPersonageStatus(c.text), c.expected) << c.text;
    // Unknown being zero means a zero-initialised value reads as Unknown.
    EXPECT_EQ(static_cast<int>(ChatUserStatus::Unknown), 0);
    EXPECT_EQ(static_cast<int>(ChatUserStatus::Private), 6);
}
