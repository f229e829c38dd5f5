#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/chat/core/ArgumentEmptyException.h"
#include "src/chat/core/ArgumentInvalidException.h"
#include "src/chat/core/ArgumentNullException.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/core/users/ChatUserRepository.h"
#include "src/chat/core/users/ChatUserSpdlInfo.h"
#include "src/chat/core/users/IChatUserListener.h"
#include "src/shell/core/ChatUserStatus.h"

// The chat model's value types and text helpers.

namespace {

TEST(ChatRoomIdValues, CaseRewriteAndPersistentPrefix) {
    EXPECT_EQ(ChatRoomId("PCHAT-12"), ChatRoomId("pchat-12"));
    EXPECT_FALSE(ChatRoomId("PCHAT-12") < ChatRoomId("pchat-12"));
    EXPECT_FALSE(ChatRoomId("pchat-12") < ChatRoomId("PCHAT-12"));
    EXPECT_TRUE(ChatRoomId("pchat-12").isPersistentRoomId());
    EXPECT_FALSE(ChatRoomId("PCHAT").isPersistentRoomId());
    EXPECT_FALSE(ChatRoomId("CHAT-1").isPersistentRoomId());
    EXPECT_EQ(ChatRoomId("CHAT-FS:ab").str(), "CHAT-fs:ab");
    EXPECT_EQ(ChatRoomId("xCHAT-FS:aCHAT-FS:b").str(), "xCHAT-fs:aCHAT-FS:b");
    EXPECT_EQ(ChatRoomId("chat-ab").upperCaseStr(), "CHAT-AB");
    // Bytewise over the common part, the shorter first; letters compare upper-cased.
    EXPECT_TRUE(ChatRoomId("abc") < ChatRoomId("ABCD"));
    EXPECT_TRUE(ChatRoomId("ABC_") < ChatRoomId("abc~"));
    // Upper-cased before comparing: 'c' becomes 'C' (0x43), which sorts before '_' (0x5F).
    EXPECT_TRUE(ChatRoomId("abc") < ChatRoomId("ab_"));
    EXPECT_FALSE(ChatRoomId("ab_") < ChatRoomId("abc"));
}

TEST(ChatRoomIdValues, EmptyIdIsRefusedWithItsArgumentName) {
    try {
        ChatRoomId id{""};
        FAIL() << "accepted an empty id";
    } catch (const ArgumentEmptyException& error) {
        EXPECT_STREQ(error.what(), "Argument is an empty string: roomId");
    }
}

TEST(ChatUserStatusValues, PresenceWordsMatchExactly) {
    const std::vector<std::pair<std::string, ChatUserStatus::Value>> cases = {
        {"OFFLINE", ChatUserStatus::Offline}, {"ONLINE", ChatUserStatus::Online}, {"AWAY", ChatUserStatus::Away},
        {"IDLE", ChatUserStatus::Idle},       {"MOBILE", ChatUserStatus::Mobile}, {"PRIVATE", ChatUserStatus::Private},
        {"online", ChatUserStatus::Unknown},  {"", ChatUserStatus::Unknown},      {"BUSY", ChatUserStatus::Unknown},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ChatUserStatus::fromPersonageStatus(text), expected) << text;
}

// Each construction that must fail, with the exact description it fails with.
TEST(ChatUserChecks, RefusalsNameTheArgument) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"user uuid 0", [] { ChatUser(0, "a", "", ChatUserStatus::Online); },
         "Argument 'uuid' is equal to specified value '0'"},
        {"createWithName empty", [] { ChatUser::createWithName(3, "", ChatUserStatus::Online); },
         "Argument is an empty string: name"},
        {"createWithSpdl empty", [] { ChatUser::createWithSpdl(3, "", ChatUserStatus::Online); },
         "Argument is an empty string: spdl"},
        {"name info uuid first", [] { ChatUserNameInfo(0, "", "", ChatUserStatus::Online, true); },
         "Argument 'uuid' is equal to specified value '0'"},
        {"name info empty name", [] { ChatUserNameInfo(4, "", "", ChatUserStatus::Online, true); },
         "Argument is an empty string: name"},
        {"spdl info empty entry", [] { ChatUserSpdlInfo(4, "", ChatUserStatus::Online, true); },
         "Argument is an empty string: spdl"},
        {"tryGetUser null", [] { ChatUserRepository().tryGetUser(1, nullptr); }, "Argument is null: outUser"},
    };
    for (const auto& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message) << c.what;
        }
    }
    EXPECT_THROW(ChatUser(0, "a", "", ChatUserStatus::Online), ArgumentInvalidException);
    EXPECT_THROW(ChatUserRepository().tryGetUser(1, nullptr), ArgumentNullException);
}

class StatusRecorder : public IChatUserListener {
public:
    std::vector<ChatUserStatus::Value> seen;
    void onStatusChanged(ChatUserStatus::Value status) override { seen.push_back(status); }
};

TEST(ChatUserRepositoryTest, KeepsOneUserPerUuidAndTellsStatusChanges) {
    auto repository = std::make_shared<ChatUserRepository>();
    auto first = repository->addOrUpdateWithName(7, "Ann", "Acme", ChatUserStatus::Online);
    // A newly met user keeps the firm's name it came with.
    EXPECT_EQ(first->customerName(), "Acme");
    auto recorder = std::make_shared<StatusRecorder>();
    first->addListener(recorder);

    auto again = repository->addOrUpdateWithName(7, "Ann B", "Other", ChatUserStatus::Unknown);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->name(), "Ann B");
    EXPECT_EQ(first->customerName(), "Other");
    EXPECT_EQ(first->status(), ChatUserStatus::Online);  // Unknown keeps the status
    EXPECT_TRUE(recorder->seen.empty());

    repository->addOrUpdateWithName(7, "Ann B", "Other", ChatUserStatus::Away);
    repository->addOrUpdateWithName(7, "Ann B", "Other", ChatUserStatus::Away);
    EXPECT_EQ(recorder->seen, (std::vector<ChatUserStatus::Value>{ChatUserStatus::Away}));

    // An update without a firm name (a pushed message knows only the sender's name) keeps it.
    repository->addOrUpdateWithName(7, "Ann B", "", ChatUserStatus::Unknown);
    EXPECT_EQ(first->customerName(), "Other");

    // A known user takes an empty address-book entry; a new one refuses it.
    repository->addOrUpdateWithSpdl(7, "ann@x", ChatUserStatus::Unknown);
    EXPECT_EQ(first->spdl(), "ann@x");
    repository->addOrUpdateWithSpdl(7, "", ChatUserStatus::Unknown);
    EXPECT_EQ(first->spdl(), "");
    EXPECT_THROW(repository->addOrUpdateWithSpdl(8, "", ChatUserStatus::Online), ArgumentEmptyException);

    std::shared_ptr<const ChatUser> out;
    EXPECT_TRUE(repository->tryGetUser(7, &out));
    EXPECT_EQ(out, first);
    EXPECT_FALSE(repository->tryGetUser(8, &out));
    EXPECT_EQ(out, first);  // a miss leaves what the pointer held

    // A second user under a known uuid is dropped.
    repository->addUser(std::make_shared<ChatUser>(7, "Impostor", "", ChatUserStatus::Online));
    EXPECT_TRUE(repository->tryGetUser(7, &out));
    EXPECT_EQ(out->name(), "Ann B");
}

TEST(ChatMessageText, EscapeHTML) {
    EXPECT_EQ(ChatMessage::escapeHTML(R"(a&b<c>d"e'f\g)"), "a&amp;b&lt;c&gt;d&quot;e&#039;f&#092;g");
    EXPECT_EQ(ChatMessage::escapeHTML("plain é"), "plain é");
}

TEST(ChatMessageText, StripUnderscoreTags) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a<_X>b<_LANG 12>c", "abc"},
        {"<_LANG 12>hello", "hello"},
        {"keep <b>bold</b>", "keep <b>bold</b>"},
        {"open <_tag without end", "open <_tag without end"},
        {"x<_a>y<_b", "xy<_b"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ChatMessage::stripUnderscoreTags(text), expected) << text;
}

TEST(ChatMessageText, ReplaceAll) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    const std::vector<Case> cases = {
        {"one\ntwo\n", "\n", " / ", "one / two / "},
        {"a\nb", "\n", "<br/>", "a<br/>b"},
        {"aab", "ab", "b", "b"},          // a replacement that forms a new occurrence is replaced too
        {"xaaay", "aa", "a", "xay"},
        {"none", "zz", "y", "none"},
        {"abc", "", "x", "abc"},          // an empty search changes nothing
        {"a-a", "a", "aa", "aa-aa"},      // a replacement holding the search: once per occurrence, and it ends
    };
    for (auto c : cases) {
        ChatMessage::replaceAll(c.text, c.search, c.replacement);
        EXPECT_EQ(c.text, c.expected) << c.search << " -> " << c.replacement;
    }
}

TEST(ChatMessageText, LanguageTags) {
    EXPECT_EQ(ChatMessage::createLanguageTagForCode(7), "<_LANG 7>");
    EXPECT_EQ(ChatMessage::unicodeLanguageTag(), "<_LANG 12>");
    EXPECT_EQ(&ChatMessage::unicodeLanguageTag(), &ChatMessage::unicodeLanguageTag());
}

}  // namespace
