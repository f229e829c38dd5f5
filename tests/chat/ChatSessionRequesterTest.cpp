// The session's sixteen requests, byte for byte as they leave.

#include <gtest/gtest.h>

#include "platform/text/TimeZone.h"
#include "src/chat/core/session/SessionId.h"
#include "src/chat/core/session/ZQSessionRequester.h"
#include "src/foundation/WqsGen/Entity.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Checks what a ZQSessionRequester hands to its pull requester, call by call. The fixture pins the
// local time zone and builds the requester over recording collaborators; a test then makes a call
// and compares the newest recorded line with the expected text. Because last() sees just the
// newest line, neighbouring expectations have to differ, or a call that sent nothing would pass on
// the line before it. Some bodies are fields closed by pipes, the others are JSON.
class ChatSessionRequesterTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // These 3600 seconds come back in the history requests as timezoneOffsetMinutes 60;
        // without a fixed zone that number would follow the machine.
        platform::text::TimeZone::setLocal(platform::text::TimeZone::forSecondsFromGMT(3600));
        pull = std::make_shared<RecordingPullRequester>();
        responses = std::make_shared<RecordingResponseFactory>();
        wire = std::make_shared<ZQSessionRequester>(pull, messageFactory, responses);
    }
    // The zone is set through a static call and would outlive the fixture, so it is cleared here
    // before other tests in the process run.
    void TearDown() override { platform::text::TimeZone::setLocal(std::nullopt); }

    std::string last() const {
        const auto all = pull->sent();
        return all.empty() ? "nothing" : all.back().line;
    }
    // The oldestEventTime expected from history calls that are given no start time: 300 seconds
    // after kStart.
    static std::string inAWhile() { return WqsGen::Entity::formatDate(static_cast<long>(kStart) + 300); }

    std::shared_ptr<RecordingPullRequester> pull;
    std::shared_ptr<RecordingResponseFactory> responses;
    std::shared_ptr<ZQSessionRequester> wire;
};

TEST_F(ChatSessionRequesterTest, FieldRequests) {
    const ChatRoomId room("CHAT-9");
    wire->requestPersistentChatRooms(roomFactory, nullptr);
    EXPECT_EQ(last(), "101/3800 3800|1|");
    wire->sendHeartbeat(nullptr);
    EXPECT_EQ(last(), "101/2200 2200|0|");
    // Room ids travel as length, pipe, text, so CHAT-9 becomes 6|CHAT-9|. The user number has no
    // length and keeps its sign when negative.
    wire->sendTransientChatInvite(42, room);
    EXPECT_EQ(last(), "101/3700 3700|1|1|42|6|CHAT-9|");
    wire->sendTransientChatInvite(-42, room);
    EXPECT_EQ(last(), "101/3700 3700|1|1|-42|6|CHAT-9|");
    wire->desubscribeFromTransientChatRoom(room);
    EXPECT_EQ(last(), "101/1600 1600|6|CHAT-9||0||");
    wire->acknowledgeChatInvite(room);
    EXPECT_EQ(last(), "101/1500 1500|6|CHAT-9|");
    wire->ignoreChatInvite(room);
    EXPECT_EQ(last(), "101/1501 1501|6|CHAT-9|");
    wire->testRoomStatus(room, nullptr);
    EXPECT_EQ(last(), "101/3200 3200|6|CHAT-9|");
}

TEST_F(ChatSessionRequesterTest, TextsCarryTheLanguageTagAndAreSentOnce) {
    auto persistent = persistentRoom("PCHAT-1");
    auto text = std::make_shared<ChatMessage>(-3, 5, localUser, "Me", "a|b", 100, 0, ChatMessageState::Pending);
    // The text's length includes the language tag: 10 characters of tag and 3 of a|b give 13. With
    // that length in front, the pipe inside the text needs no escaping. An empty text still
    // carries the tag, hence 10 further down.
    wire->sendTextMessage(0, persistent, text, false, std::make_shared<SessionId>(-5));
    EXPECT_EQ(last(), "101/1300 1300|0|7|PCHAT-1|0||13|<_LANG 12>a|b|0|-3|-5| [once]");
    auto empty = std::make_shared<ChatMessage>(8, 5, localUser, "Me", "", 100, 0, ChatMessageState::Pending);
    auto transient = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-9"), info(42, "Ann"));
    wire->sendTextMessage(42, transient, empty, true, std::make_shared<SessionId>(1700000000));
    EXPECT_EQ(last(), "101/1300 1300|42|6|CHAT-9|0||10|<_LANG 12>|1|8|1700000000| [once]");
}

TEST_F(ChatSessionRequesterTest, RoomServiceRequests) {
    wire->createOrRestoreSessionRequest(roomFactory, nullptr);
    EXPECT_EQ(last(), R"(323/0 {"createOrRestoreSessionRequest":{}})");
    auto pending = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-1-0-5"), info(42, "Ann"));
    // The line break must leave as a backslash and an n. The pending room's own id does not appear
    // in the request.
    wire->createTransientChatRoom(pending, "hi\nthere", {5, -7}, {"SPD"}, true);
    EXPECT_EQ(last(),
              R"(323/0 {"createTransientChatRoomRequest":{"addMobileTag":true,"message":"hi\nthere","spdls":["SPD"],"uuids":[5,-7]}})");
    // Empty lists drop their keys altogether instead of going out as empty arrays.
    wire->createTransientChatRoom(pending, "x", {}, {}, false);
    EXPECT_EQ(last(), R"(323/0 {"createTransientChatRoomRequest":{"addMobileTag":false,"message":"x"}})");
    wire->inviteTransientChatUsers({5}, {}, ChatRoomId("CHAT-9"));
    EXPECT_EQ(last(), R"(323/0 {"inviteTransientChatRoomUsersRequest":{"chatRoomId":"CHAT-9","uuids":[5]}})");
    wire->requestQueryRoomDetails(persistentRoom("PCHAT-1"), true);
    EXPECT_EQ(last(), R"(323/0 {"queryRoomDetailsRequest":"PCHAT-1"})");
    wire->sendTypingNotification(ChatRoomId("CHAT-9"), IZQSessionRequester::TypingStarted);
    EXPECT_EQ(last(), R"(323/0 {"notifyStartedTypingRequest":{"roomId":"CHAT-9"}})");
    wire->sendTypingNotification(ChatRoomId("CHAT-9"), static_cast<IZQSessionRequester::TypingType>(3));
    EXPECT_EQ(last(), R"(323/0 {"notifyStoppedTypingRequest":{"roomId":"CHAT-9"}})");
    for (const auto& sent : pull->sent()) EXPECT_EQ(sent.body.find('\n'), std::string::npos) << sent.line;
}

TEST_F(ChatSessionRequesterTest, HistoryRequestsPerKind) {
    auto persistent = persistentRoom("PCHAT-1");
    wire->requestPersistentChatHistory(persistent, persistent->chatTranscript(), true, true, nullptr);
    EXPECT_EQ(last(), "319/0 {\"persistentChatHistoryRequest\":{\"oldestEventTime\":\"" + inAWhile() +
                          "\",\"roomId\":\"PCHAT-1\",\"supportedEvents\":[\"INVITE_USER\",\"REMOVE_USER\",\"TEXT\","
                          "\"NEWS_ATTACHMENT\"],\"timezoneOffsetMinutes\":60,\"type\":\"INTERACTIVE\"}}");
    const long from = 1000;
    persistent->chatTranscript()->updateHistory({}, 0, false, "tok-1");
    // The start counts seconds from 1970: 1000 is 16 minutes and 40 seconds, written as 00:16:40
    // in GMT although the local zone is an hour ahead. The token stored just above returns as
    // responseMetadata.
    wire->requestPersistentChatHistory(persistent, persistent->chatTranscript(), false, false, &from);
    EXPECT_EQ(last(), "319/0 {\"persistentChatHistoryRequest\":{\"oldestEventTime\":\"1970-01-01T00:16:40.000+00:00\","
                      "\"responseMetadata\":\"tok-1\",\"roomId\":\"PCHAT-1\",\"supportedEvents\":[\"INVITE_USER\","
                      "\"REMOVE_USER\",\"TEXT\",\"NEWS_ATTACHMENT\"],\"timezoneOffsetMinutes\":60,\"type\":\"INITIAL\"}} "
                      "[background]");

    auto group = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-9"), info(42, "Ann"));
    // A group room asks for ENTER and LEAVE on top of the four kinds a persistent room asks for.
    wire->requestGroupTransientChatHistory(group, group->chatTranscript(), true, false);
    EXPECT_EQ(last(), "319/0 {\"groupTransientChatHistoryRequest\":{\"oldestEventTime\":\"" + inAWhile() +
                          "\",\"roomId\":\"CHAT-9\",\"supportedEvents\":[\"INVITE_USER\",\"REMOVE_USER\",\"TEXT\","
                          "\"NEWS_ATTACHMENT\",\"ENTER\",\"LEAVE\"],\"timezoneOffsetMinutes\":60,\"type\":\"INTERACTIVE\"}}");

    auto pending = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-1-0-5"), info(42, "Ann"));
    // A pending room is addressed by the other user's number, 42, and this request carries neither
    // a zone offset nor a type.
    wire->requestOneOnOneChatHistory(pending, pending->chatTranscript(), true, false);
    EXPECT_EQ(last(), "319/0 {\"oneOnOneTransientChatHistoryRequest\":{\"oldestEventTime\":\"" + inAWhile() +
                          "\",\"otherUuid\":42,\"supportedEvents\":[\"INVITE_USER\",\"REMOVE_USER\",\"TEXT\","
                          "\"NEWS_ATTACHMENT\"]}}");
    // For an active room the same call names the room id. The previous line has no roomId, so a
    // stale line cannot satisfy the search.
    wire->requestOneOnOneChatHistory(group, group->chatTranscript(), true, false);
    EXPECT_NE(last().find("\"roomId\":\"CHAT-9\""), std::string::npos) << last();
}

}  // namespace
}  // namespace chat_test
