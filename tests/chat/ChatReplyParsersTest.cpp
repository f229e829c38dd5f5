// Every reply parser of the session: reply (or failure) in, command out.

#include <gtest/gtest.h>

#include "src/chat/core/connection/NullCommand.h"
#include "src/chat/core/network/pull/IZQResponseParser.h"
#include "src/chat/core/session/FetchChatHistoryWqsResponseParser.h"
#include "src/chat/core/session/ZQRoomListParsers.h"
#include "src/chat/core/session/ZQSessionResponseParsers.h"
#include "src/foundation/WqsGen/Entity.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Feeds canned server replies to the chat parsers and compares the command that comes out, written
// as text, with the expected one. Through of, a parser, a reply and the recording factory go to
// outcome, which returns that text. Where the text is too coarse, a test reads the rooms or
// messages the factory holds, or asks the repository for a user through known, and it does so
// before the next reply is parsed. The history tests add helpers that build JSON pages, and the
// last tests call handleError, handleTransportError or parse directly.
class ChatReplyParsersTest : public ChatFixture {
protected:
    // The base fixture goes first, then a new recording factory is made for every test, so no
    // rooms or history recorded by one test can satisfy the checks of another.
    void SetUp() override {
        ChatFixture::SetUp();
        responses = std::make_shared<RecordingResponseFactory>();
    }
    // The result stays null when the repository has no such uuid, and callers dereference it
    // unchecked. Use it for users that a reply has just introduced.
    std::shared_ptr<const ChatUser> known(int uuid) {
        std::shared_ptr<const ChatUser> user;
        repository->tryGetUser(uuid, &user);
        return user;
    }
    // A parser that takes a factory must have been built with this same responses object, or the
    // last... lists read after the call would not come from its reply.
    std::string of(IZQResponseParser& parser, const std::string& reply) { return outcome(parser, *responses, reply); }
    std::shared_ptr<RecordingResponseFactory> responses;
};

// The text that goes with code -4 in these tests. Truncated pipe replies and malformed or
// incomplete JSON both end in it.
const char* const kEnd = "Unexpected end of response data - possibly due to bad coverage";

// Pipe replies start with a status. After status 0 comes the message type, which has to match the
// one the parser was built with: the text parser for 1300 turns 0|2200| into -3 Bad response.
// After another status comes the reason, and -56 adds or selects the signed-out-elsewhere command.
TEST_F(ChatReplyParsersTest, FieldReplies) {
    const ChatRoomId room("CHAT-9");
    auto persistent = persistentRoom();
    // The field after the type is optional. Just -100 gives heartbeat 1, with or without the
    // closing bar; a missing field, 7 and the non-numeric x all give heartbeat 0 and are no
    // failure.
    HeartbeatResponseParser heartbeat(responses, 2200, nullptr);
    SendTextMessageResponseParser text(persistent, nullptr, responses, 1300);
    TransientChatInviteResponseParser invite(room, 42, responses, 3700);
    AcknowledgeChatInviteResponseParser ack(responses, 1500, room);
    IgnoreChatInviteResponseParser ignore(responses, 1501, room);
    // This parser tells three failures apart: -102 means the room is gone, -56 means signed out,
    // and anything else, such as 7 or a reply of the wrong type, counts as a connection failure
    // that says nothing about the room.
    TestRoomStatusResponseParser status(responses, 3200, nullptr);
    // Ignores its input altogether: even -56 and text that is no reply at all give the null
    // command.
    NullResponseParser leave;
    const struct {
        IZQResponseParser* parser;
        const char* reply;
        std::string expected;
    } cases[] = {
        {&heartbeat, "0|2200|", "heartbeat 0"},
        {&heartbeat, "0|2200|-100|", "heartbeat 1"},
        {&heartbeat, "0|2200|-100", "heartbeat 1"},
        {&heartbeat, "0|2200|7|", "heartbeat 0"},
        {&heartbeat, "0|2200|x|", "heartbeat 0"},
        {&heartbeat, "5|Busy|", "null then heartbeatFailed 5 Busy"},
        {&heartbeat, "-56|Elsewhere|", "signedOutElsewhere then heartbeatFailed -56 Elsewhere"},
        {&heartbeat, "", "null then heartbeatFailed -1 No response from server"},
        {&text, "0|1300|", "sent"},
        {&text, "-16|Blocked|", "sendFailed -16 Blocked then null"},
        {&text, "-56|Elsewhere|", "sendFailed -56 Elsewhere then signedOutElsewhere"},
        {&text, "0|2200|", "sendFailed -3 Bad response then null"},
        {&invite, "0|3700|", "inviteSent CHAT-9 42"},
        {&invite, "3|Offline|", "inviteFailed CHAT-9 42 Offline then null"},
        {&ack, "0|1500|", "acknowledged CHAT-9"},
        {&ack, "-56|x|", "signedOutElsewhere"},
        {&ack, "4|x|", "null"},
        {&ignore, "0|1501|", "ignored CHAT-9"},
        {&status, "0|3200|", "roomOk"},
        {&status, "-102|Gone|", "null then roomGone"},
        {&status, "-56|Elsewhere|", "signedOutElsewhere"},
        {&status, "7|Later|", "roomConnectionFailure"},
        {&status, "0|1500|", "roomConnectionFailure"},
        {&leave, "-56|Elsewhere|", "null"},
        {&leave, "anything", "null"},
    };
    // The text also fixes the order of paired commands. Heartbeat runs the general command before
    // its own failure, while text sending reports its own failure first.
    for (const auto& c : cases) EXPECT_EQ(of(*c.parser, c.reply), c.expected) << c.reply;
    // A failure to reach the server takes another path than a failure reply, and the word
    // transport in the result shows that the command can tell them apart.
    EXPECT_EQ(responses->describe(text.handleTransportError(-1, "Not connected")),
              "sendFailed -1 Not connected transport then null");
    EXPECT_EQ(responses->describe(leave.handleTransportError(-56, "x")), "null");
}

// JSON replies are recognised by their top-level key. When the expected key is present it wins,
// even beside an errorResponse; otherwise the error's message is reported with -1, and a reply
// with neither gives Unknown response.
TEST_F(ChatReplyParsersTest, RoomServiceReplies) {
    auto room = persistentRoom();
    // The first uuid below, 4294967298, is 2^32 + 2 and is cut to 32 bits, so Ann appears as user
    // 2. An absent users list is an empty one, but a user without isInRoom, a uuid in quotes or a
    // users value that is not an array fails the whole reply.
    QueryRoomDetailsWqsResponseParser details(responses, room, true);
    // The result names two rooms: the id given here and the one the server assigned, CHAT-77.
    // Users are split into those in the room and those not yet in it, and 2023-11-14T22:13:20 UTC
    // becomes 1700000000 seconds.
    CreateTransientChatRoomWqsResponseParser created(ChatRoomId("CHAT-1-0-5"), responses);
    InviteTransientChatUsersWqsResponseParser invited(ChatRoomId("CHAT-9"), responses);
    const std::string failed = std::string("null then usersFailed -4 ") + kEnd + " user";
    const struct {
        IZQResponseParser* parser;
        std::string reply;
        std::string expected;
    } cases[] = {
        {&details,
         R"({"queryRoomDetailsResponse":{"users":[{"uuid":4294967298,"isInRoom":true,"name":"Ann","customerName":"Firm"},{"uuid":3,"isInRoom":false,"name":"Bob"}]}})",
         "users [2:Ann+,3:Bob-]"},
        {&details, R"({"queryRoomDetailsResponse":{}})", "users []"},
        {&details, R"({"queryRoomDetailsResponse":{},"errorResponse":{"message":"Gone"}})", "users []"},
        {&details, R"({"errorResponse":{"message":"Gone"}})", "null then usersFailed -1 Gone user"},
        {&details, R"({"error":"Denied"})", "null then usersFailed -1 Denied user"},
        {&details, R"({"other":1})", "null then usersFailed -1 Unknown response user"},
        {&details, "not json", failed},
        {&details, R"({"queryRoomDetailsResponse":{"users":[{"uuid":3,"name":"Bob"}]}})", failed},
        {&details, R"({"queryRoomDetailsResponse":{"users":{"uuid":3}}})", failed},
        {&details, R"({"queryRoomDetailsResponse":{"users":[{"uuid":"x","isInRoom":true,"name":"Bob"}]}})", failed},
        {&details, "", "null then usersFailed -1 No response from server user"},
        {&created,
         R"({"createTransientChatRoomResponse":{"chatRoom":{"roomId":"CHAT-77","users":[{"uuid":1,"isInRoom":true,"name":"Me"},{"uuid":5,"isInRoom":false,"name":"Eve"}]},"messageTime":"2023-11-14T22:13:20.000+00:00"}})",
         "created CHAT-1-0-5 CHAT-77 [1:Me+] [5:Eve-] 1700000000"},
        {&created,
         R"({"createTransientChatRoomResponse":{"chatRoom":{"roomId":"CHAT-77"},"messageTime":"2023-11-14T22:13:20Z"}})",
         std::string("allInvitesFailed CHAT-1-0-5 ") + kEnd + " then null"},
        {&created, R"({"errorResponse":{"message":"No"}})", "allInvitesFailed CHAT-1-0-5 No then null"},
        {&invited,
         R"({"inviteTransientChatRoomUsersResponse":{"users":[{"uuid":5,"isInRoom":false,"name":"Eve"},{"uuid":6,"isInRoom":false,"name":"Fay"}]}})",
         "invited CHAT-9 [] [5:Eve-,6:Fay-]"},
    };
    for (const auto& c : cases) EXPECT_EQ(of(*c.parser, c.reply), c.expected) << c.reply;
}

// Strings in this format carry their length in front, as in 7|PCHAT-A and 5|Rates, and lists carry
// their count. One field read too many or too few shifts everything after it, so the second room
// also proves that the first was consumed exactly.
TEST_F(ChatReplyParsersTest, LegacyRoomList) {
    FetchPersistentChatRoomsResponseParser parser(roomFactory, responses, 3800, nullptr);
    // After the type, 1 says a list follows and 2 is the number of rooms. In the first room the 2
    // before 10 is the number of users, each with uuid, name length, name, status and one more
    // field; the second room ends with a user count of 0.
    EXPECT_EQ(of(parser,
                 "0|3800|1|2|0|7|PCHAT-A|5|Rates|0|0|1|2|10|3|Ann|1|0|11|3|Bob|7|0|0|7|PCHAT-B|2|FX|0|0|0|0|"),
              "refresh T[] P[PCHAT-A:Rates PCHAT-B:FX ]");
    ASSERT_EQ(responses->lastPersistent.size(), 2u);
    const auto& rates = responses->lastPersistent[0];
    EXPECT_TRUE(rates->isChatNonCopyable());
    EXPECT_FALSE(responses->lastPersistent[1]->isChatNonCopyable());
    // Users inside the room entries reach the repository too. Ann's status 1 reads as Online and
    // Bob's 7 as Unknown.
    EXPECT_EQ(known(10)->status(), ChatUserStatus::Online);
    EXPECT_EQ(known(11)->status(), ChatUserStatus::Unknown);
    // No 255 occurs in the reply, so this colour does not come from the server.
    EXPECT_EQ(rates->summaryColour().red, 255);

    // A 0 in place of the list flag means nothing to refresh, whereas a list of 0 rooms refreshes
    // to an empty one. The huge counts, 1000000000 rooms and 2000000000 users, must end in the
    // ordinary end-of-data failure when the fields run out, without the count being taken at its
    // word.
    const struct {
        const char* reply;
        std::string expected;
    } cases[] = {
        {"0|3800|0|", "null"},
        {"0|3800|1|0|", "refresh T[] P[]"},
        {"0|3800|1|-1|", "refreshFailed -2 Server returned invalid number of uuids then null"},
        {"0|3800|1|1|0|7|PCHAT-A|0||0|0|0|0|", "refreshFailed -3 Bad response then null"},
        {"0|3800|1|1000000000|0|7|PCHAT-A|", std::string("refreshFailed -4 ") + kEnd + " then null"},
        {"0|3800|1|1|0|7|PCHAT-A|1|R|0|0|0|2000000000|10|", std::string("refreshFailed -4 ") + kEnd + " then null"},
    };
    for (const auto& c : cases) EXPECT_EQ(of(parser, c.reply), c.expected) << c.reply;
}

// Rooms are filtered as they are read. CHAT-FWD, which carries forwarding info, chat-left and the
// merely INVITED PCHAT-OLD do not reach the refresh command; the rest keep the server's order.
TEST_F(ChatReplyParsersTest, SessionRestore) {
    const std::string reply = R"({"createOrRestoreSessionResponse":{
        "transientChatRooms":[
          {"roomId":"CHAT-FWD","users":[{"uuid":7,"isInRoom":true,"name":"Gil"}],
           "forwardingInfo":{"originallyIntendedRecipient":{"uuid":7,"isInRoom":true,"name":"Gil"},
                             "forwardee":{"uuid":1,"isInRoom":true,"name":"Me"},"sender":{"uuid":7,"isInRoom":true,"name":"Gil"}}},
          {"roomId":"chat-left","users":[{"uuid":8,"isInRoom":true,"name":"Hal"}]},
          {"roomId":"CHAT-INV","users":[{"uuid":2,"isInRoom":true,"name":"Bob"}],
           "inviteInfo":{"sender":{"uuid":2,"isInRoom":true,"name":"Bob"},"inviteTime":"2023-11-14T22:13:20.000+00:00","text":"Join us"}},
          {"roomId":"CHAT-QUIET","inviteInfo":{"sender":{"uuid":3,"isInRoom":true,"name":"Cara"},"inviteTime":"2023-11-14T22:13:20.000+00:00","text":""}},
          {"roomId":"CHAT-SELF","users":[{"uuid":1,"isInRoom":true,"name":"Me"}]},
          {"roomId":"CHAT-ANN","users":[{"uuid":1,"isInRoom":true,"name":"Me"},{"uuid":4,"isInRoom":false,"name":"Ann","customerName":"Lee Co"}]}],
        "persistentChatRooms":[
          {"isCopyable":false,"roomName":"Rates Desk","roomId":"PCHAT-RATES","userStatusInRoom":"ACCEPTED_IN_ROOM","summaryColour":{"r":300,"g":1,"b":2}},
          {"isCopyable":true,"roomName":"FX","roomId":"PCHAT-FX","userStatusInRoom":"ACCEPTED_NOT_IN_ROOM","summaryColour":{"r":0,"g":0,"b":0}},
          {"isCopyable":true,"roomName":"Old","roomId":"PCHAT-OLD","userStatusInRoom":"INVITED","summaryColour":{"r":0,"g":0,"b":0}}]}})";
    // The last argument lists rooms the user has left. The reply spells the id chat-left, so the
    // match has to ignore case.
    CreateOrRestoreSessionWqsResponseParser parser(roomFactory, responses, nullptr, {ChatRoomId("CHAT-LEFT")});
    EXPECT_EQ(of(parser, reply),
              "refresh T[CHAT-INV CHAT-QUIET CHAT-SELF CHAT-ANN ] P[PCHAT-RATES:Rates Desk PCHAT-FX:FX ]");
    ASSERT_EQ(responses->lastTransient.size(), 4u);
    const auto& invitedRoom = responses->lastTransient[0];
    // The invitation text becomes a first message in the room. CHAT-QUIET has an invitation with
    // empty text and therefore gets no message.
    ASSERT_EQ(invitedRoom->messages().size(), 1u);
    EXPECT_EQ(invitedRoom->messages()[0]->type(), IChatMessageFactory::MessageType::Invitation);
    EXPECT_EQ(invitedRoom->messages()[0]->text(), "Join us");
    EXPECT_EQ(invitedRoom->messages()[0]->state(), ChatMessageState::Sent);  // not shown as ours, sending
    EXPECT_FALSE(invitedRoom->isAcknowledged());
    EXPECT_TRUE(responses->lastTransient[1]->messages().empty());
    // The destination is the other user where there is one, 4 for CHAT-ANN. A room that holds
    // nobody but the local user falls back to that user.
    EXPECT_EQ(responses->lastTransient[2]->destinationUserId(), kLocalUuid);
    EXPECT_EQ(responses->lastTransient[3]->destinationUserId(), 4);
    EXPECT_TRUE(responses->lastTransient[3]->isAcknowledged());
    EXPECT_EQ(known(4)->customerName(), "Lee Co");
    const auto& rates = responses->lastPersistent[0];
    // The reply says 300, which does not fit a byte: 300 - 256 = 44.
    EXPECT_EQ(rates->summaryColour().red, 44);
    EXPECT_TRUE(rates->isChatNonCopyable());
    EXPECT_FALSE(responses->lastPersistent[1]->isChatNonCopyable());

    // Failures of this parser are marked legacy, unlike those of the pipe-format room list.
    EXPECT_EQ(of(parser, R"({"errorResponse":{"message":"Down"}})"), "refreshFailed -1 Down legacy then null");
    EXPECT_EQ(of(parser, R"({"createOrRestoreSessionResponse":{"persistentChatRooms":[{"roomId":"PCHAT-X"}]}})"),
              std::string("refreshFailed -4 ") + kEnd + " legacy then null");
}

class ChatHistoryParserTest : public ChatReplyParsersTest {
protected:
    // The events go in as raw JSON, so a caller can pass an empty string for no events or a broken
    // entry such as {}.
    std::string page(const std::string& events, const std::string& start, const std::string& end) {
        return R"({"chatHistoryResponse":{"chatHistoryEvents":[)" + events + R"(],"range":{"startTime":")" + start +
               R"(","endTime":")" + end + R"("},"metadata":"tok-2"}})";
    }
    // Returns a complete object. Enter and leave events use it as their value, the other kinds
    // nest it as commonData. Times are in milliseconds, and uuid is wide enough to pass a value
    // beyond 32 bits.
    static std::string basic(const std::string& name, long long ms, long long uuid = 2) {
        return R"({"authorName":")" + name + R"(","eventTime":)" + std::to_string(ms) + R"(,"authorUuid":)" +
               std::to_string(uuid) + "}";
    }
    std::string texts() {
        std::string out;
        for (const auto& m : responses->lastHistory) out += messageText(m) + "\n";
        return out;
    }
};

// Eight events give seven messages, since an invitation without text is dropped. Messages keep the
// order of the page and are not sorted by time: the entry at 6.500 stays ahead of the one at 4.0.
TEST_F(ChatHistoryParserTest, EveryEventKind) {
    auto room = persistentRoom();
    // A value found nowhere in the page, so the oldest time of 1 below must come from the page's
    // range.
    room->chatTranscript()->setLastHistoryTime(555);
    FetchChatHistoryWqsResponseParser parser(messageFactory, responses, room->chatTranscript(), true, true);
    const std::string events =
        R"({"leave":)" + basic("Ann", 1500) + "}," +
        R"({"inviteUser":{"commonData":)" + basic("Ann", 2000) + R"(,"text":"come in","invitees":["Bob"]}},)" +
        R"({"inviteUser":{"commonData":)" + basic("Ann", 2000) + R"(,"text":"","invitees":["Bob"]}},)" +
        R"({"removeUser":{"removeeUuid":2,"removeeName":"Ann","commonData":)" + basic("Ann", 3000) + "}}," +
        R"({"removeUser":{"removeeUuid":9,"removeeName":"Bob","commonData":)" + basic("Ann", 3001) + "}}," +
        R"({"enter":)" + basic("Ann", 6500) + "}," +
        R"({"newsAttachment":{"uploader":"x","commonData":)" + basic("Ann", 4000) +
        R"(,"suid":"S1}{GO","headline":"Rates {X}\nUp"}},)" +
        R"({"text":{"text":"hello","commonData":)" + basic("Ann", 5000, 4294967298LL) + "}}";
    EXPECT_EQ(of(parser, page(events, "1970-01-01T00:00:01.000+00:00", "1970-01-01T00:00:05.000+00:00")),
              "history 7 oldest 1 latest token tok-2 end 5");
    // A removal whose removeeUuid equals the author's, 2 here, reads as leaving; with 9 it names
    // Bob as removed. Braces and line breaks are stripped from the headline and the suid, so that
    // S1}{GO cannot end the {NSN ...} marker early. The part after the point is unpadded
    // milliseconds, 3001 giving 3.1.
    EXPECT_EQ(texts(),
              "4/Ann/ has left.@1.500\n"
              "2/Ann/come in@2.0\n"
              "4/Ann/ has left@3.0\n"
              "4/Ann/ has removed the following user(s) from this room: Bob@3.1\n"
              "3/Ann/ has entered@6.500\n"
              "5/Ann/Rates XUp {NSN S1GO<GO>}@4.0\n"
              "5/Ann/hello@5.0\n");
    // The text event was sent with uuid 4294967298, of which the low 32 bits are 2.
    EXPECT_EQ(responses->lastHistory.back()->userUuid(), 2);
}

TEST_F(ChatHistoryParserTest, OldestTimeAndFailures) {
    auto room = persistentRoom();
    room->chatTranscript()->setLastHistoryTime(555);
    // Differs from the parser in EveryEventKind by the false, and the results here lack the word
    // latest.
    FetchChatHistoryWqsResponseParser parser(messageFactory, responses, room->chatTranscript(), false, true);
    const std::string t1 = "1970-01-01T00:00:10.000+00:00";
    const std::string t2 = "1970-01-01T00:00:20.000+00:00";
    const std::string emptyInvite =
        R"({"inviteUser":{"commonData":)" + basic("Ann", 2000) + R"(,"text":"","invitees":["Bob"]}})";
    const std::string failed = std::string("historyFailed -4 ") + kEnd + " user then null";
    // A range whose start equals its end moves nothing, so the transcript's 555 is kept; from 10
    // to 20 the oldest time becomes 10, even if no event yields a message. An event of no known
    // kind fails the whole page, as does an empty author name, with a different error.
    const struct {
        std::string reply;
        std::string expected;
    } cases[] = {
        {page("", t2, t2), "history 0 oldest 555 token tok-2 end 20"},
        {page("", t1, t2), "history 0 oldest 10 token tok-2 end 20"},
        {page(emptyInvite, t1, t2), "history 0 oldest 10 token tok-2 end 20"},
        {page("{}", t1, t2), failed},
        {page(R"({"text":{"text":"x","commonData":)" + basic("", 1) + "}}", t1, t2),
         "historyFailed -1 Unknown error user then null"},
        {R"({"chatHistoryResponse":{"metadata":"m"}})", failed},
        {R"({"errorResponse":"Room unknown"})", "historyFailed -1 Room unknown user then null"},
        {"{", failed},
    };
    for (const auto& c : cases) EXPECT_EQ(of(parser, c.reply), c.expected) << c.reply;
}

// A parser that reads replies only: its failures, delivered or not, give a command that does nothing.
TEST(ChatReplyParserDefaultsTest, FailuresGiveACommandThatDoesNothing) {
    // Overrides parse alone, so both failure handlers called below are the base class's own. The
    // codes tried include -56 and 0, which get no special treatment.
    struct ReadOnly : IZQResponseParser {
        std::shared_ptr<ICommand> parse(const ByteBuffer&) override { return nullptr; }
    } parser;
    for (const int code : {-56, -1, 0, 7}) {
        const auto failed = parser.handleError(code, "failed");
        ASSERT_TRUE(failed) << code;
        EXPECT_TRUE(std::dynamic_pointer_cast<NullCommand>(failed)) << code;
        failed->process();
        EXPECT_TRUE(std::dynamic_pointer_cast<NullCommand>(parser.handleTransportError(code, "unreachable"))) << code;
    }
}

// A typing notice's reply does nothing either way, so what tells success from failure is whether
// the reading failed (and with what), not the command it gives.
TEST_F(ChatReplyParsersTest, TypingReplyIsReadNotIgnored) {
    TypingNotificationWqsResponseParser typing(responses);
    const struct {
        const char* reply;
        const char* expected;
    } cases[] = {
        {R"({"successResponse":{}})", "null"},
        {R"({"errorResponse":{"message":"Unknown room"}})", "-1 Unknown room"},
        {R"({"other":{}})", "-1 Unknown response"},
    };
    for (const auto& c : cases) {
        std::string got;
        try {
            // Calls parse directly instead of going through of, because the exception itself has
            // to reach the catch below.
            got = responses->describe(typing.parse(ByteBuffer(std::string(c.reply))));
        } catch (const BackendErrorException& e) {
            got = std::to_string(e.errorCode()) + " " + e.reason();
        }
        EXPECT_EQ(got, c.expected) << c.reply;
    }
}

}  // namespace
}  // namespace chat_test
