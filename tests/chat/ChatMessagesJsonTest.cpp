// The generated messages of the room and history services.

#include <gtest/gtest.h>

#include "src/chat/core/parsing/MzqCT_ChatHistoryEvent.h"
#include "src/chat/core/parsing/MzqCT_ChatHistoryRequest.h"
#include "src/chat/core/parsing/MzqCT_ChatHistoryResponse.h"
#include "src/chat/core/parsing/MzqCT_EventType.h"
#include "src/chat/core/parsing/MzqCT_InviteUserEvent.h"
#include "src/chat/core/parsing/MzqCT_OneOnOneRequest.h"
#include "src/chat/core/parsing/MzqCT_Service.h"
#include "src/chat/core/parsing/MzqRT_ChatRoomInviteInfo.h"
#include "src/chat/core/parsing/MzqRT_Colour.h"
#include "src/chat/core/parsing/MzqRT_Error.h"
#include "src/chat/core/parsing/MzqRT_NewTransientChatRoom.h"
#include "src/chat/core/parsing/MzqRT_PersistentChatRoom.h"
#include "src/chat/core/parsing/MzqRT_RoomDetails.h"
#include "src/chat/core/parsing/MzqRT_Service.h"
#include "src/chat/core/parsing/MzqRT_TransientChatRoom.h"
#include "src/chat/core/parsing/MzqRT_TransientChatRoomArgs.h"
#include "src/chat/core/parsing/MzqRT_UserEventInRoom.h"
#include "src/chat/core/parsing/WqsJson.h"

namespace chat_test {
namespace {

Json::Value json(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(WqsJson::parse(text, value)) << text;
    return value;
}

std::string text(const Json::Value& value) {
    std::string out = WqsJson::write(value);
    out.pop_back();  // the newline
    return out;
}

template <typename T>
std::string failure(const std::string& input) {
    T value;
    try {
        value.fromJson(json(input));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "read";
}

TEST(ChatMessagesJson, Dates) {
    EXPECT_EQ(WqsGen::Entity::formatDate(0), "1970-01-01T00:00:00.000+00:00");
    EXPECT_EQ(WqsGen::Entity::formatDate(-1), "1969-12-31T23:59:59.000+00:00");
    const struct {
        const char* text;
        long seconds;
    } goods[] = {{"1970-01-01T00:00:00.000+00:00", 0},          {"1970-01-01T00:00:00.000-00:00", 0},
                 {"1970-01-01T00:00:00.999+00:00", 0},          {"1969-12-31T23:59:59.000+00:00", -1},
                 {"2024-02-29T23:59:59.000+00:00", 1709251199}, {"2023-12-31T00:00:00.000+00:00", 1703980800}};
    for (const auto& good : goods) {
        long seconds = 7;
        WqsGen::Entity::parseDate(seconds, good.text);
        EXPECT_EQ(seconds, good.seconds) << good.text;
    }
    for (const char* bad : {"1970-01-01T00:00:00.000Z", "1970-01-01T00:00:00+00:00", "1970-01-01T00:00:00.000+01:00",
                            "short", "1970-01-01T00:00:00.000+00:00x", "1970-00-01T00:00:00.000+00:00",
                            "1970-02-30T00:00:00.000+00:00", "1970-01-01T23:59:60.000+00:00"}) {
        long seconds = 7;
        try {
            WqsGen::Entity::parseDate(seconds, bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Entity: Unable to parse time ") + bad);
        }
        EXPECT_EQ(seconds, 7);
    }
}

TEST(ChatMessagesJson, RoomServiceReadingAndWriting) {
    MzqRT::TransientChatRoom room;
    room.fromJson(json(R"({"roomId":"CHAT-1","users":[{"uuid":1,"isInRoom":true,"name":"A"},{"uuid":2,"isInRoom":false,"name":"B"},{"uuid":4294967299,"isInRoom":true,"name":"C","customerName":"F"}]})"));
    EXPECT_EQ(room.getUsers().size(), 3u);
    EXPECT_EQ(room.getUsers()[2].getUuid(), 4294967299LL);
    EXPECT_EQ(room.getUsers()[2].getCustomerName().get(), "F");
    EXPECT_TRUE(room.getUsers()[0].getCustomerName().isNull());
    room.fromJson(json(R"({"roomId":"CHAT-2"})"));
    EXPECT_TRUE(room.getUsers().empty());  // the old users are not kept
    EXPECT_TRUE(room.getInviteInfo().isNull());
    EXPECT_EQ(text(room.toJson()), R"({"roomId":"CHAT-2"})");

    EXPECT_EQ(failure<MzqRT::PersistentChatRoom>(R"({"isCopyable":true,"roomName":"R","roomId":"PCHAT-1","userStatusInRoom":"X"})"),
              "Missing property summaryColour is not optional!");
    EXPECT_EQ(failure<MzqRT::ChatRoomInviteInfo>(R"({"sender":{"uuid":1,"isInRoom":true,"name":"A"},"inviteTime":"2023-11-14T22:13:20Z","text":"t"})"),
              "Entity: Unable to parse time 2023-11-14T22:13:20Z");
    EXPECT_EQ(failure<MzqRT::TransientChatRoom>(R"({"roomId":"C","forwardingInfo":{"originallyIntendedRecipient":{"uuid":1,"isInRoom":true,"name":"A"}}})"),
              "Missing property forwardee is not optional!");

    MzqRT::InviteTransientChatRoomUsersArgs args;
    args.setChatRoomId("CHAT-9");
    EXPECT_EQ(text(args.toJson()), R"({"chatRoomId":"CHAT-9"})");
    args.setUuids({4294967299LL});
    EXPECT_EQ(text(args.toJson()), R"({"chatRoomId":"CHAT-9","uuids":[4294967299]})");

    std::string request;
    MzqRT::Service::writeCreateOrRestoreSessionRequest(MzqRT::Void(), request);
    EXPECT_EQ(request, "{\"createOrRestoreSessionRequest\":{}}\n");
    MzqRT::Success success;
    EXPECT_TRUE(MzqRT::Service::readSuccessResponse(json(R"({"successResponse":[1,2]})"), success));
}

TEST(ChatMessagesJson, RoomServiceRequestsAndReplies) {
    std::string request;
    MzqRT::Service::writeQueryRoomDetailsRequest("CHAT-3", request);
    EXPECT_EQ(request, "{\"queryRoomDetailsRequest\":\"CHAT-3\"}\n");  // the bare id, not an object
    MzqRT::UserEventInRoom typing;
    typing.setRoomId("CHAT-3");
    MzqRT::Service::writeNotifyStartedTypingRequest(typing, request);
    EXPECT_EQ(request, "{\"notifyStartedTypingRequest\":{\"roomId\":\"CHAT-3\"}}\n");
    MzqRT::Service::writeNotifyStoppedTypingRequest(typing, request);
    EXPECT_EQ(request, "{\"notifyStoppedTypingRequest\":{\"roomId\":\"CHAT-3\"}}\n");

    MzqRT::TransientChatRoomArgs creation;
    creation.setMessage("hi");
    creation.setAddMobileTag(true);
    EXPECT_EQ(text(creation.toJson()), R"({"addMobileTag":true,"message":"hi"})");  // no invitee lists
    creation.setUuids({1002});
    creation.setSpdls({"ann"});
    MzqRT::Service::writeCreateTransientChatRoomRequest(creation, request);
    EXPECT_EQ(request,
              "{\"createTransientChatRoomRequest\":{\"addMobileTag\":true,\"message\":\"hi\",\"spdls\":[\"ann\"],"
              "\"uuids\":[1002]}}\n");
    EXPECT_EQ(failure<MzqRT::TransientChatRoomArgs>(R"({"message":"hi"})"),
              "Missing property addMobileTag is not optional!");

    MzqRT::RoomDetails details;
    EXPECT_TRUE(MzqRT::Service::readQueryRoomDetailsResponse(
        json(R"({"queryRoomDetailsResponse":{"users":[{"uuid":1,"isInRoom":true,"name":"A","customerName":"F"},{"uuid":2,"isInRoom":false,"name":"B"}]}})"),
        details));
    ASSERT_EQ(details.getUsers().size(), 2u);
    EXPECT_EQ(text(details.getUsers()[0].toJson()), R"({"customerName":"F","isInRoom":true,"name":"A","uuid":1})");
    EXPECT_EQ(text(details.getUsers()[1].toJson()), R"({"isInRoom":false,"name":"B","uuid":2})");
    EXPECT_TRUE(MzqRT::Service::readQueryRoomDetailsResponse(json(R"({"queryRoomDetailsResponse":{}})"), details));
    EXPECT_TRUE(details.getUsers().empty());
    EXPECT_EQ(text(details.toJson()), "{}");
    EXPECT_FALSE(MzqRT::Service::readQueryRoomDetailsResponse(json(R"({"successResponse":{}})"), details));
    EXPECT_EQ(failure<MzqRT::ChatRoomUser>(R"({"uuid":1,"name":"A"})"), "Missing property isInRoom is not optional!");
    EXPECT_EQ(failure<MzqRT::Colour>(R"({"r":1,"b":3})"), "Missing property g is not optional!");

    // A reply with both members satisfies both readers.
    const Json::Value both = json(
        R"({"errorResponse":{"message":"No"},"createTransientChatRoomResponse":{"chatRoom":{"roomId":"CHAT-4"},"messageTime":"1970-01-01T00:01:40.000+00:00"}})");
    MzqRT::Error error;
    EXPECT_TRUE(MzqRT::Service::readErrorResponse(both, error));
    EXPECT_EQ(error.getMessage(), "No");
    MzqRT::NewTransientChatRoom created;
    EXPECT_TRUE(MzqRT::Service::readCreateTransientChatRoomResponse(both, created));
    EXPECT_EQ(created.getChatRoom().getRoomId(), "CHAT-4");
    EXPECT_EQ(created.getMessageTime(), 100);
    EXPECT_EQ(failure<MzqRT::NewTransientChatRoom>(R"({"chatRoom":{"roomId":"CHAT-4"},"messageTime":"soon"})"),
              "Entity: Unable to parse time soon");
    EXPECT_EQ(failure<MzqRT::NewTransientChatRoom>(R"({"chatRoom":{"roomId":"CHAT-4"}})"),
              "Missing property messageTime is not optional!");

    std::string message;
    EXPECT_FALSE(MzqRT::Service::readError(both, message));
    EXPECT_TRUE(MzqRT::Service::readError(json(R"({"error":"Bad"})"), message));
    EXPECT_EQ(message, "Bad");
}

TEST(ChatMessagesJson, HistoryEvents) {
    MzqCT::ChatHistoryEvent event;
    event.fromJson(json(R"({"leave":{"authorName":"A","eventTime":1500,"authorUuid":2},"text":{"text":"x","commonData":{"authorName":"A","eventTime":1,"authorUuid":2}}})"));
    EXPECT_EQ(event.type(), 1);
    EXPECT_TRUE(event.getText().isNull());
    event.fromJson(json("{}"));
    EXPECT_EQ(event.type(), 0);
    EXPECT_THROW(event.toJson(), std::runtime_error);
    try {
        event.toJson();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Choice ChatHistoryEvent has not data!");
    }
    MzqCT::ChatHistoryRequest request;
    request.setRoomId("PCHAT-1");
    try {
        request.toJson();
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Empty collection supportedEvents is not optional!");
    }
    request.getSupportedEvents().push_back(MzqCT::EventType::asString(MzqCT::EventType::TEXT));
    request.setResponseMetadata(WqsGen::NullableValue<std::string>());
    EXPECT_EQ(text(request.toJson()),
              R"({"oldestEventTime":"1970-01-01T00:00:00.000+00:00","roomId":"PCHAT-1","supportedEvents":["TEXT"]})");
    EXPECT_THROW(MzqCT::EventType::asString(static_cast<MzqCT::EventType::ENUMID>(7)), std::runtime_error);
    EXPECT_EQ(failure<MzqCT::ChatHistoryResponse>(R"({"range":{"endTime":"1970-01-01T00:00:00.000+00:00","startTime":"1970-01-01T00:00:00.000+00:00"}})"),
              "Missing property metadata is not optional!");
}

TEST(ChatMessagesJson, HistoryRequestsAndReplies) {
    MzqCT::OneOnOneRequest oneOnOne;
    oneOnOne.getSupportedEvents().push_back(MzqCT::EventType::asString(MzqCT::EventType::LEAVE));
    oneOnOne.setOtherUuid(1002);
    oneOnOne.setOldestEventTime(100);
    std::string request;
    MzqCT::Service::writeOneOnOneTransientChatHistoryRequest(oneOnOne, request);
    EXPECT_EQ(request,
              "{\"oneOnOneTransientChatHistoryRequest\":{\"oldestEventTime\":\"1970-01-01T00:01:40.000+00:00\","
              "\"otherUuid\":1002,\"supportedEvents\":[\"LEAVE\"]}}\n");  // no room id
    oneOnOne.setRoomId("CHAT-7");
    oneOnOne.setResponseMetadata(WqsGen::NullableValue<std::string>("m1"));
    EXPECT_EQ(text(oneOnOne.toJson()),
              R"({"oldestEventTime":"1970-01-01T00:01:40.000+00:00","otherUuid":1002,"responseMetadata":"m1","roomId":"CHAT-7","supportedEvents":["LEAVE"]})");
    EXPECT_EQ(failure<MzqCT::OneOnOneRequest>(R"({"supportedEvents":["TEXT"],"oldestEventTime":"1970-01-01T00:00:00.000+00:00"})"),
              "Missing property otherUuid is not optional!");

    MzqCT::ChatHistoryRequest group;
    group.getSupportedEvents().push_back("TEXT");
    group.setType(MzqCT::ChatHistoryType::asString(MzqCT::ChatHistoryType::INITIAL));
    group.setTimezoneOffsetMinutes(-300);
    MzqCT::Service::writeGroupTransientChatHistoryRequest(group, request);
    EXPECT_EQ(request,
              "{\"groupTransientChatHistoryRequest\":{\"oldestEventTime\":\"1970-01-01T00:00:00.000+00:00\","
              "\"roomId\":\"\",\"supportedEvents\":[\"TEXT\"],\"timezoneOffsetMinutes\":-300,\"type\":\"INITIAL\"}}\n");
    MzqCT::Service::writePersistentChatHistoryRequest(group, request);
    EXPECT_EQ(request.rfind("{\"persistentChatHistoryRequest\":{", 0), 0u) << request;
    EXPECT_THROW(MzqCT::ChatHistoryType::asString(static_cast<MzqCT::ChatHistoryType::ENUMID>(3)), std::runtime_error);

    MzqCT::ChatHistoryResponse reply;
    EXPECT_TRUE(MzqCT::Service::readChatHistoryResponse(
        json(R"({"chatHistoryResponse":{"range":{"endTime":"1970-01-01T00:00:02.000+00:00","startTime":"1970-01-01T00:00:01.000+00:00"},"metadata":"m2"}})"),
        reply));
    EXPECT_TRUE(reply.getChatHistoryEvents().empty());
    EXPECT_EQ(reply.getRange().getEndTime(), 2);
    EXPECT_EQ(reply.getRange().getStartTime(), 1);
    EXPECT_EQ(reply.getMetadata(), "m2");
    EXPECT_TRUE(MzqCT::Service::readChatHistoryResponse(
        json(R"({"chatHistoryResponse":{"chatHistoryEvents":[{"inviteUser":{"commonData":{"authorName":"A","eventTime":1500,"authorUuid":2},"text":"t","invitees":["B"]}},{}],"range":{"endTime":"1970-01-01T00:00:02.000+00:00","startTime":"1970-01-01T00:00:01.000+00:00"},"metadata":"m3"}})"),
        reply));
    ASSERT_EQ(reply.getChatHistoryEvents().size(), 2u);
    EXPECT_EQ(reply.getChatHistoryEvents()[0].type(), 2);
    EXPECT_EQ(reply.getChatHistoryEvents()[0].getInviteUser().get().getCommonData().getEventTime(), 1500);
    EXPECT_EQ(reply.getChatHistoryEvents()[1].type(), 0);  // an event with none of the keys keeps its place
    EXPECT_EQ(failure<MzqCT::ChatHistoryResponse>(R"({"metadata":"m"})"), "Missing property range is not optional!");
    EXPECT_EQ(failure<MzqCT::InviteUserEvent>(R"({"commonData":{"authorName":"A","eventTime":1,"authorUuid":2},"text":"t"})"),
              "Missing property invitees is not optional!");
    MzqCT::InviteUserEvent noInvitees;
    try {
        noInvitees.toJson();
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Empty collection invitees is not optional!");
    }

    std::string message;
    EXPECT_TRUE(MzqCT::Service::readErrorResponse(json(R"({"errorResponse":"No history"})"), message));
    EXPECT_EQ(message, "No history");
    EXPECT_FALSE(MzqCT::Service::readError(json(R"({"errorResponse":"No history"})"), message));
}

}  // namespace
}  // namespace chat_test
