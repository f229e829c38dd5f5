/*
 * Tests the mail account's settings from request bytes to stored changes, in three stages.
 * Requests are compared with exact bodies, then reply classes are fed hand-written payloads, and
 * last a fixture sends requests through a transaction manager to a test gateway and reads the
 * changes back. The first two stages need no server: small helpers turn a request into bytes and a
 * parse into an error code. In the gateway stage each send bypasses the cache, so a read after a
 * change shows what the gateway holds. The internal mail domain and the transaction factory are
 * process-wide state, which the fixture sets before logging in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/Communication/Requests/MSG/MSGSettingsRequest.h"
#include "src/transport/Communication/Requests/MSG9/GetMsg9SettingsRequest.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9Request.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9SettingsRequest.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/Communication/Responses/MSG/MSGSettingsResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9AutoFwdResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9OutCopyResponse.h"
#include "src/transport/Communication/Responses/MSG9/Msg9Response.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"
#include "testing/gateway/MailSettingsServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

// The mail account's settings requests: their exact bodies, their replies (good, every setting
// code, malformed and cut short), and changes read back through the transaction layer over the
// test gateway.

namespace {

constexpr const char* kMailTrSv = TransactionServerRequest::TYPE_NAME;

std::shared_ptr<const TransactionServerRequest> mailServerRequest(const Request& request,
                                                                  const std::string& serverType = kMailTrSv) {
    return std::dynamic_pointer_cast<const TransactionServerRequest>(request.getServerRequest(serverType));
}

std::string mailBodyOf(const Request& request) {
    auto serverRequest = mailServerRequest(request);
    // A request without a server request yields a marker text, so the comparison fails with a
    // readable difference instead of a null dereference.
    return serverRequest ? serverRequest->serialise()->toString() : std::string("<none>");
}

// Big-endian binary, written here by hand so that the expectations do not share the writer.
struct MailBinary {
    // Calls are chained, and their order is the order on the wire. The text may hold zero bytes,
    // so it is passed on with its size, not as a C string.
    std::string bytes;
    // Keeps the low 16 bits, high byte first. A negative length can be written too: -2 becomes FF
    // FE.
    MailBinary& i16(int value) {
        bytes += static_cast<char>((value >> 8) & 0xFF);
        bytes += static_cast<char>(value & 0xFF);
        return *this;
    }
    // Writes the low four bytes from the top down: 11 becomes 00 00 00 0B. Higher bits of the
    // argument are dropped.
    MailBinary& i32(std::int64_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
        return *this;
    }
    MailBinary& i64(std::int64_t value) {
        for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
        return *this;
    }
    // The length prefix has 16 bits and counts bytes, not characters: "bob" becomes 00 03 and
    // three bytes of text, and an empty text is just 00 00.
    MailBinary& utf(const std::string& text) {
        i16(static_cast<int>(text.size()));
        bytes += text;
        return *this;
    }
};

// The code of the BackendErrorException that parsing raises, or 0 when it parses.
template <typename ResponseT>
int mailParseCode(ResponseT& response, const std::string& payload, std::string* message = nullptr,
                  const std::string& serverType = kMailTrSv) {
    // Only BackendErrorException is turned into a code; another exception leaves the helper and
    // fails the test. The response is passed by reference, so the caller can inspect what was
    // filled in before a failure. The message is written only on failure, so a text from an
    // earlier call stays in place after a good parse.
    try {
        response.initWithPayload(payload.data(), payload.size(), serverType);
        return 0;
    } catch (const BackendErrorException& e) {
        if (message) *message = e.reason();
        return e.errorCode();
    }
}

// ---------------------------------------------------------------------------------------------
// Request bodies

TEST(MailSettingsRequestTest, TextBodiesAreExact) {
    auto uuidUser = MessageUser::createUUIDUser(42, "Alice", 0);
    auto emailUser = MessageUser::createEmailUser("bob@mail.test", "Bob", 0);
    auto listUser = MessageUser::createSPDLUser(9, "TRADERS", 0);
    auto kxUserWithUuid = MessageUser::createKXUser(1, 77, 3, "carol@kestrolan.net", "Carol", "x", 0);
    auto kxUserWithoutUuid = MessageUser::createKXUser(1, 0, 3, "dave@kestrolan.net", "Dave", "x", 0);

    auto outCopy = [](std::shared_ptr<MessageUser> recipient, bool enabled, bool internet) {
        auto request = SetMsg9SettingsRequest::createOutCopyRequest(std::move(recipient));
        request->enabled = enabled;
        request->includeInternetMessages = internet;
        return request;
    };
    auto autoFwd = [](std::vector<std::shared_ptr<MessageUser>> recipients, bool enabled) {
        auto request = SetMsg9SettingsRequest::createAutoFwdRequest(
            std::make_shared<std::vector<std::shared_ptr<MessageUser>>>(std::move(recipients)));
        request->enabled = enabled;
        return request;
    };

    struct Case {
        const char* name;
        std::shared_ptr<Request> request;
        int appId;
        std::string body;
    };
    // The expected bodies pin the length prefixes by hand: the two mail addresses sent as out-copy
    // recipients have 13 and 18 characters. In the auto-forward body the 3 after the enabled flag
    // is the number of entries, each being kind, length and text; with two null entries around
    // uuid 42 that number is 1. The list's id 9 does not appear, as a list goes out by kind 2 and
    // its name.
    const std::vector<Case> cases = {
        {"greeting", SetMsg9Request::create("Hello"), 155, "63|5|Hello|"},
        {"greeting with separator", SetMsg9Request::create("a|b"), 155, "63|3|a|b|"},
        {"read out-copy", GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY), 155, "65|"},
        {"read auto-forward", GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::AUTO_FWD), 155, "67|"},
        {"out-copy to uuid 42", outCopy(uuidUser, true, true), 155, "64|1|1|1|2|42|"},
        {"out-copy without internet", outCopy(emailUser, true, false), 155, "64|1|0|3|13|bob@mail.test|"},
        {"out-copy off", outCopy(nullptr, false, false), 155, "64|0|"},
        {"out-copy enabled without recipient", outCopy(nullptr, true, true), 155, "64|0|"},
        {"out-copy disabled with recipient", outCopy(uuidUser, false, true), 155, "64|0|"},
        {"out-copy to user with uuid", outCopy(kxUserWithUuid, true, false), 155, "64|1|0|1|2|77|"},
        {"out-copy to user without uuid", outCopy(kxUserWithoutUuid, true, false), 155,
         "64|1|0|3|18|dave@kestrolan.net|"},
        {"auto-forward to three", autoFwd({emailUser, listUser, uuidUser}, true), 155,
         "66|1|3|3|13|bob@mail.test|2|7|TRADERS|1|2|42|"},
        {"auto-forward skips empty entries", autoFwd({nullptr, uuidUser, nullptr}, true), 155, "66|1|1|1|2|42|"},
        {"auto-forward off", autoFwd({}, false), 155, "66|0|"},
        {"auto-forward enabled but empty", autoFwd({}, true), 155, "66|0|"},
        {"compose settings", MSGSettingsRequest::create(), 350, "{\"msgComposeSettings\":{} }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto serverRequest = mailServerRequest(*c.request);
        ASSERT_TRUE(serverRequest);
        EXPECT_EQ(serverRequest->serialise()->toString(), c.body);
        EXPECT_EQ(serverRequest->getAppId(), c.appId);
        EXPECT_FALSE(serverRequest->flagOnce());
        EXPECT_EQ(serverRequest->getRequest(), c.request);
        // Only the gateway's server type is served.
        EXPECT_EQ(c.request->getServerRequest("HTTP"), nullptr);
    }
    // The space before the last brace is part of the expected body: 24 characters come before it,
    // and the space and brace make 26.
    EXPECT_EQ(mailBodyOf(*MSGSettingsRequest::create()).size(), 26u);
}

TEST(MailSettingsRequestTest, GreetingRequestIsBinaryWithAnIdentityText) {
    Msg9Request::setInternalEmailDomain("kestrolan.net");
    auto single = Msg9Request::create(42);
    EXPECT_EQ(mailBodyOf(*single), MailBinary().i32(11).i32(1).i32(42).i32(0).bytes);
    EXPECT_EQ(single->getCachedRequestString(kMailTrSv), "11||1|42|0");
    EXPECT_EQ(mailServerRequest(*single)->getAppId(), 120);
    // The greeting request is served for any server type.
    EXPECT_TRUE(single->getServerRequest("HTTP"));

    auto addresses = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "ann@kestrolan.net", "outsider@example.com", "bo@b@kestrolan.net", "kestrolan.net@example.com"});
    auto byAddress = Msg9Request::create(nullptr, addresses);
    ASSERT_EQ(*byAddress->names(), (std::vector<std::string>{"ann", "bo@b"}));
    EXPECT_EQ(mailBodyOf(*byAddress), MailBinary().i32(11).i32(0).i32(2).utf("ann").utf("bo@b").bytes);
    EXPECT_EQ(byAddress->getCachedRequestString(kMailTrSv), "11||2|3|ann|4|bo@b");

    auto both = Msg9Request::create(std::make_shared<std::vector<long>>(std::vector<long>{7, 8}),
                                    std::make_shared<std::vector<std::string>>(1, "zed@kestrolan.net"));
    EXPECT_EQ(mailBodyOf(*both), MailBinary().i32(11).i32(2).i32(7).i32(8).i32(1).utf("zed").bytes);
    EXPECT_EQ(both->getCachedRequestString(kMailTrSv), "11||2|7|8|1|3|zed");
    // A text remembered for the server type wins over the computed one.
    both->setCachedRequestString("remembered", kMailTrSv);
    EXPECT_EQ(both->getCachedRequestString(kMailTrSv), "remembered");
}

// Each request states its own caching policy and creates the response object that will parse its
// reply; a wrong class would make dynamic_pointer_cast return null and fail the check.
TEST(MailSettingsRequestTest, PoliciesAndReplyClassesFollowTheSettingCode) {
    auto greeting = Msg9Request::create(1);
    EXPECT_EQ(greeting->getAppVersion(), 1);
    EXPECT_TRUE(greeting->isCachable());
    EXPECT_EQ(greeting->cacheRefreshTime(), 3600);
    EXPECT_TRUE(std::dynamic_pointer_cast<Msg9Response>(greeting->createResponse()));

    auto setGreeting = SetMsg9Request::create("x");
    EXPECT_EQ(setGreeting->getAppVersion(), 0);
    EXPECT_FALSE(setGreeting->isCachable());
    EXPECT_EQ(setGreeting->cacheRefreshTime(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<GenericResponse>(setGreeting->createResponse()));

    auto readOutCopy = GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY);
    EXPECT_EQ(readOutCopy->getAppVersion(), 1);
    EXPECT_TRUE(readOutCopy->isCachable());
    EXPECT_EQ(readOutCopy->cacheRefreshTime(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9OutCopyResponse>(readOutCopy->createResponse()));
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9AutoFwdResponse>(
        GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::AUTO_FWD)->createResponse()));
    // Built directly because the constructor accepts a code this class does not answer. For 64,
    // the code of a change, createResponse gives null.
    EXPECT_EQ(std::make_shared<GetMsg9SettingsRequest>(64)->createResponse(), nullptr);

    auto setOutCopy = SetMsg9SettingsRequest::createOutCopyRequest(nullptr);
    EXPECT_FALSE(setOutCopy->isCachable());
    EXPECT_EQ(setOutCopy->cacheRefreshTime(), 59);
    // The reply to a change is parsed by the same class as the reply to a read.
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9OutCopyResponse>(setOutCopy->createResponse()));
    EXPECT_TRUE(std::dynamic_pointer_cast<GetMsg9AutoFwdResponse>(
        SetMsg9SettingsRequest::createAutoFwdRequest(nullptr)->createResponse()));
    EXPECT_EQ(std::make_shared<SetMsg9SettingsRequest>(65, nullptr)->createResponse(), nullptr);

    auto compose = MSGSettingsRequest::create();
    EXPECT_TRUE(compose->isCachable());
    EXPECT_EQ(compose->cacheRefreshTime(), 600);
    EXPECT_TRUE(std::dynamic_pointer_cast<MSGSettingsResponse>(compose->createResponse()));
}

// ---------------------------------------------------------------------------------------------
// Replies

struct MailRecipientView {
    // Plain copy of the fields the tests compare. MessageUser objects are held by shared pointer,
    // and comparing those would test identity, not content.
    int type;
    int uuid;
    std::string address;
    std::string displayName;
};

MailRecipientView mailViewOf(const MessageUser& user) {
    return {user.type(), user.uuid(), user.email(), user.displayName()};
}

bool operator==(const MailRecipientView& a, const MailRecipientView& b) {
    return a.type == b.type && a.uuid == b.uuid && a.address == b.address && a.displayName == b.displayName;
}

// gtest uses this operator to print both sides of a failed EXPECT_EQ; without it the failure would
// show only raw bytes.
std::ostream& operator<<(std::ostream& out, const MailRecipientView& v) {
    return out << "{" << v.type << "," << v.uuid << "," << v.address << "," << v.displayName << "}";
}

// The reply holds a status, a second code, the enabled flag, the internet flag and the recipient
// kind in that order, then the fields of that kind. The expected flags in failing rows show that
// fields read before the error keep their values.
TEST(MailSettingsReplyTest, OutCopyReplies) {
    struct Case {
        const char* payload;
        int code;
        bool enabled;
        bool internet;
        std::vector<MailRecipientView> recipient;  // zero or one
    };
    // In the third row, kind 4 is followed by 1, uuid 77, 3, then three texts with lengths 11, 5
    // and 1. A non-zero status is raised as it stands, and a non-zero second code gives -1. Kinds
    // 2 and 5 give -2, a bad number or a length past the end gives -3, and data that stops too
    // early gives -4.
    const std::vector<Case> cases = {
        {"0|0|1|1|1|42|5|Alice|", 0, true, true, {{MessageUser::UUID, 42, "", "Alice"}}},
        {"0|0|1|0|3|9|e@mail.ex|1|E|", 0, true, false, {{MessageUser::EMAIL, 0, "e@mail.ex", "E"}}},
        {"0|0|1|1|4|1|77|3|11|c@kestrolan|5|Carol|1|x|", 0, true, true,
         {{MessageUser::USER, 77, "c@kestrolan", "Carol"}}},
        {"0|0|0|1|1|42|5|Alice|", 0, false, false, {}},  // flag 0: the rest is not read
        {"0|0|1|1|0|", 0, true, true, {}},                 // kind 0: no recipient, no error
        {"0|0|1|1|2|7|TRADERS|", -2, true, true, {}},
        {"0|0|1|1|5|", -2, true, true, {}},
        {"17|oops|", 17, false, false, {}},
        {"0|3|1|", -1, false, false, {}},
        {"0|0|1|1|1|abc|5|Alice|", -3, true, true, {}},
        {"0|0|1|1|1|42|50|Alice|", -3, true, true, {}},
        {"0|0|1|1|1|42|", -4, true, true, {}},
        {"0|0|", -4, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        GetMsg9OutCopyResponse response(nullptr);
        EXPECT_EQ(mailParseCode(response, c.payload), c.code);
        EXPECT_EQ(response.enabled, c.enabled);
        EXPECT_EQ(response.includeInternetMessages, c.internet);
        if (c.recipient.empty()) {
            EXPECT_FALSE(response.recipient);
        } else {
            ASSERT_TRUE(response.recipient);
            EXPECT_EQ(mailViewOf(*response.recipient), c.recipient[0]);
        }
    }
    std::string message;
    GetMsg9OutCopyResponse failed(nullptr);
    // The server's own text, oops, is not passed on: the code is the status and the message is a
    // fixed one.
    EXPECT_EQ(mailParseCode(failed, "17|oops|", &message), 17);
    EXPECT_EQ(message, "Server gave an error");
}

TEST(MailSettingsReplyTest, AutoForwardReplies) {
    struct Case {
        const char* payload;
        int code;
        bool enabled;
        // Whether the field after the last entry was 0. It stays false when that field is never
        // reached, as in the disabled reply or a failed one.
        bool lastFieldZero;
        std::vector<MailRecipientView> recipients;
    };
    // The entry count follows the enabled flag. Here an address is not preceded by a length,
    // unlike in the out-copy reply: a mail entry is kind, address, name length and name. A list
    // takes its display name from the list name, so zzz is dropped. Entries completed before an
    // error stay: in the row that announces two and ends after Alice, the result is -4 with one
    // recipient.
    const std::vector<Case> cases = {
        {"0|0|1|2|1|42|5|Alice|1|43|3|Bob|0|", 0, true, true,
         {{MessageUser::UUID, 42, "", "Alice"}, {MessageUser::UUID, 43, "", "Bob"}}},
        {"0|0|1|2|3|e@mail.ex|1|E|2|TRADERS|3|zzz|1|", 0, true, false,
         {{MessageUser::EMAIL, 0, "e@mail.ex", "E"}, {MessageUser::SPDL, 0, "TRADERS", "TRADERS"}}},
        {"0|0|1|0|0|", 0, true, true, {}},
        {"0|0|0|", 0, false, false, {}},
        // An entry of a kind the reader does not know fails the reply: its fields would otherwise
        // be read as the next entry.
        {"0|0|1|2|4|1|77|3|1|c|1|C|0||1|43|3|Bob|0|", -2, true, false, {}},
        {"0|0|1|1|9|1|43|3|Bob|0|", -2, true, false, {}},
        {"0|0|1|1|0|0|", -2, true, false, {}},
        {"0|0|1|2|1|42|5|Alice|", -4, true, false, {{MessageUser::UUID, 42, "", "Alice"}}},
        {"0|0|1|1|1|x|5|Alice|0|", -3, true, false, {}},
        {"5|busy|", 5, false, false, {}},
        {"0|1|", -1, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        GetMsg9AutoFwdResponse response(nullptr);
        EXPECT_EQ(mailParseCode(response, c.payload), c.code);
        EXPECT_EQ(response.enabled, c.enabled);
        EXPECT_EQ(response.lastFieldZero, c.lastFieldZero);
        // The list must exist even after a failed or disabled reply. Its size is checked fatally
        // because the loop below indexes both lists.
        ASSERT_TRUE(response.recipients);
        ASSERT_EQ(response.recipients->size(), c.recipients.size());
        for (std::size_t i = 0; i < c.recipients.size(); ++i)
            EXPECT_EQ(mailViewOf(*response.recipients->at(i)), c.recipients[i]);
    }
}

// For another server type the two classes return without reading the payload, so even text that is
// no valid reply gives 0 and the fields keep their initial values. A code of 0 therefore does not
// prove that anything was parsed.
TEST(MailSettingsReplyTest, CopySettingRepliesOfAnotherServerTypeKeepTheirDefaults) {
    GetMsg9OutCopyResponse outCopy(nullptr);
    EXPECT_EQ(mailParseCode(outCopy, "0|0|1|1|1|42|5|Alice|", nullptr, "HTTP"), 0);
    EXPECT_FALSE(outCopy.enabled);
    GetMsg9AutoFwdResponse autoFwd(nullptr);
    EXPECT_EQ(mailParseCode(autoFwd, "garbage", nullptr, "HTTP"), 0);
    EXPECT_FALSE(autoFwd.enabled);
    EXPECT_TRUE(autoFwd.recipients->empty());
}

TEST(MailSettingsReplyTest, GreetingReplies) {
    const std::string good =
        MailBinary().i32(0).i64(2).i64(42).utf("alice").utf("Out until Monday").i64(43).utf("bob").utf("").bytes;
    Msg9Response response(nullptr);
    ASSERT_EQ(mailParseCode(response, good), 0);
    ASSERT_TRUE(response.items);
    ASSERT_EQ(response.items->size(), 2u);
    EXPECT_EQ(response.items->at(0).id, 42);
    EXPECT_EQ(response.items->at(0).firstText, "alice");
    EXPECT_EQ(response.items->at(0).greeting, "Out until Monday");
    EXPECT_EQ(response.items->at(1).greeting, "");

    Msg9Response none(nullptr);
    ASSERT_EQ(mailParseCode(none, MailBinary().i32(0).i64(0).bytes), 0);
    EXPECT_FALSE(none.items);

    // Only the low 32 bits count: 2^32 + 0 is no item, -1 is an empty list.
    Msg9Response high(nullptr);
    ASSERT_EQ(mailParseCode(high, MailBinary().i32(0).i64(std::int64_t{1} << 32).bytes), 0);
    EXPECT_FALSE(high.items);
    Msg9Response negative(nullptr);
    ASSERT_EQ(mailParseCode(negative, MailBinary().i32(0).i64(-1).bytes), 0);
    ASSERT_TRUE(negative.items);
    EXPECT_TRUE(negative.items->empty());

    std::string message;
    Msg9Response refused(nullptr);
    // In this reply the text after a non-zero status becomes the exception's message, unlike the
    // fixed text of the out-copy reply.
    EXPECT_EQ(mailParseCode(refused, MailBinary().i32(31).utf("No such user").bytes, &message), 31);
    EXPECT_EQ(message, "No such user");

    // A count far beyond the data ends at the data's end, without reserving room for the count.
    Msg9Response huge(nullptr);
    EXPECT_EQ(mailParseCode(huge, MailBinary().i32(0).i64(0x7FFFFFFF).i64(1).utf("a").utf("b").bytes, &message), -1);
    EXPECT_EQ(message, "Unexpected end of response data - possibly due to bad coverage");
    ASSERT_TRUE(huge.items);
    EXPECT_EQ(huge.items->size(), 1u);

    Msg9Response negativeText(nullptr);
    EXPECT_EQ(mailParseCode(negativeText, MailBinary().i32(0).i64(1).i64(1).i16(-2).bytes), -1);
}

TEST(MailSettingsReplyTest, ComposeSettingsReplies) {
    auto json = [](const std::string& members) { return "{\"msgComposeSettings\":{" + members + "}}"; };
    const std::string allFive =
        "\"composeUiShowTo\":%TO%,\"composeUiShowCc\":%CC%,\"composeUiShowBcc\":true,"
        "\"composeEmailModeDefaultBcc\":%BCC%,\"autoForwardRestricted\":%FWD%";
    auto settings = [&](const char* to, const char* cc, const char* bcc, const char* fwd, const std::string& extra) {
        std::string members = allFive;
        const std::vector<std::pair<std::string, std::string>> values = {
            {"%TO%", to}, {"%CC%", cc}, {"%BCC%", bcc}, {"%FWD%", fwd}};
        // A marker is replaced over its full length, so a value may be longer or shorter than it.
        // The extra members are appended right after the last fixed one and need their own leading
        // comma.
        for (const auto& [key, value] : values) members.replace(members.find(key), key.size(), value);
        return json(members + extra);
    };
    struct Case {
        std::string payload;
        int code;
        bool emailMode, defaultsToBcc, expn, autoFwd;
    };
    // Showing Cc alone is enough for email mode in the second row; with both off in the third, Bcc
    // is the default though its flag is false. The fifth row lacks only composeUiShowBcc, and that
    // gives -2. A leading comment is accepted. The rows with -2 expect false, true, false, false,
    // the values of an untouched response.
    const std::vector<Case> cases = {
        {settings("true", "false", "false", "true", ""), 0, true, false, false, true},
        {settings("false", "true", "true", "false", ",\"expnMsgBlocked\":true"), 0, true, true, true, false},
        {settings("false", "false", "false", "false", ",\"expnMsgBlocked\":1"), 0, false, true, false, false},
        {"/* comment */" + settings("true", "true", "true", "false", ""), 0, true, true, false, false},
        {json("\"composeUiShowTo\":true,\"composeUiShowCc\":true,\"composeEmailModeDefaultBcc\":true,"
              "\"autoForwardRestricted\":false"),
         -2, false, true, false, false},
        {settings("1", "false", "false", "false", ""), -2, false, true, false, false},
        {json(""), -2, false, true, false, false},
        {"{\"msgComposeSettings\":[true]}", -2, false, true, false, false},
        {"[1,2]", -2, false, true, false, false},
        {"{\"msgCompose", -2, false, true, false, false},
        {std::string(5000, '['), -2, false, true, false, false},  // JsonCpp throws on such nesting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        MSGSettingsResponse response(nullptr);
        EXPECT_EQ(mailParseCode(response, c.payload), c.code);
        EXPECT_EQ(response.emailModeEnabled(), c.emailMode);
        EXPECT_EQ(response.defaultsToBcc(), c.defaultsToBcc);
        EXPECT_EQ(response.expnTortureEnabled(), c.expn);
        EXPECT_EQ(response.autoFwdRestricted(), c.autoFwd);
    }
}

// Every reply class, given every prefix of a good reply and a null or empty payload, either
// parses or fails with a BackendErrorException: never another exception, never a read past the
// data (the sanitizers watch the copy made for each prefix).
TEST(MailSettingsReplyTest, EveryCutShortReplyFailsCleanly) {
    using Factory = std::function<std::shared_ptr<Response>()>;
    // The out-copy reply carries the full user record and the auto-forward reply one entry of each
    // kind it accepts, so the cuts fall inside each of those forms.
    const std::vector<std::pair<Factory, std::string>> replies = {
        {[] { return GetMsg9OutCopyResponse::create(nullptr); }, "0|0|1|1|4|1|77|3|11|c@kestrolan|5|Carol|1|x|"},
        {[] { return GetMsg9AutoFwdResponse::create(nullptr); }, "0|0|1|3|1|42|5|Alice|3|e@x|1|E|2|L|1|L|0|"},
        {[] { return Msg9Response::create(nullptr); },
         MailBinary().i32(0).i64(2).i64(42).utf("alice").utf("hi").i64(43).utf("bob").utf("yo").bytes},
        {[] { return MSGSettingsResponse::create(nullptr); },
         "{\"msgComposeSettings\":{\"composeUiShowTo\":true,\"composeUiShowCc\":true,\"composeUiShowBcc\":true,"
         "\"composeEmailModeDefaultBcc\":true,\"autoForwardRestricted\":false}}"},
    };
    for (const auto& [factory, good] : replies) {
        for (std::size_t cut = 0; cut <= good.size(); ++cut) {
            SCOPED_TRACE(good.substr(0, cut));
            const std::string prefix = good.substr(0, cut);
            auto copy = std::make_unique<char[]>(cut + 1);
            std::copy(prefix.begin(), prefix.end(), copy.get());
            auto response = factory();
            try {
                response->initWithPayload(cut == 0 ? nullptr : copy.get(), cut, kMailTrSv);
                EXPECT_NE(cut, 0u);
            } catch (const BackendErrorException&) {
            } catch (const std::exception& e) {
                // Handlers are tried in order, so this one sees only what is not a
                // BackendErrorException. The loop goes on, and the trace shows the prefix that
                // failed.
                ADD_FAILURE() << "not a clean failure: " << e.what();
            }
        }
        std::string message;
        auto response = factory();
        EXPECT_EQ(mailParseCode(*response, std::string(), &message), -1);
        EXPECT_EQ(message, "No response from server");
    }
}

// Parsing logs sizes and positions, never what people wrote or who they are.
class MailSettingsLogTest : public transport_test::TransportTestBase {};

TEST_F(MailSettingsLogTest, RepliesAreNotCopiedIntoTheLog) {
    Msg9Response greeting(nullptr);
    const std::string payload = MailBinary().i32(0).i64(1).i64(42).utf("alice").utf("SECRET-GREETING").bytes;
    ASSERT_EQ(mailParseCode(greeting, payload), 0);
    GetMsg9OutCopyResponse outCopy(nullptr);
    // Both text replies fail with -3 on a length past the end: in this one the private name comes
    // right after the bad length, in the next the private address comes before it.
    EXPECT_EQ(mailParseCode(outCopy, "0|0|1|1|1|42|90|PRIVATE-NAME|"), -3);
    GetMsg9AutoFwdResponse autoFwd(nullptr);
    EXPECT_EQ(mailParseCode(autoFwd, "0|0|1|1|3|who@PRIVATE|99|x|0|"), -3);

    ASSERT_TRUE(waitForLines("Msg9Response::initWithPayload(): length: " + std::to_string(payload.size())));
    // Two parses failed above, so two such lines are awaited. Only when these have arrived do the
    // checks that follow say something about the text that was logged.
    ASSERT_TRUE(waitForLines("ParsingException at position", 2));
    expectNeverLogged("SECRET-GREETING");
    expectNeverLogged("PRIVATE");
}

// ---------------------------------------------------------------------------------------------
// Over the gateway

class MailRecorder : public TransactionCallback {
public:
    // Results may arrive on another thread than the one that polls last(), so both take the lock.
    // Results that are not complete are ignored, so last() stays null until a complete one has
    // come. The override is const, which is why the fields are mutable.
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        std::lock_guard guard(mutex_);
        if (result->getComplete()) results_.push_back(result);
    }
    std::shared_ptr<TransactionResult> last() const {
        std::lock_guard guard(mutex_);
        return results_.empty() ? nullptr : results_.back();
    }

private:
    mutable std::mutex mutex_;  // guards results_
    mutable std::vector<std::shared_ptr<TransactionResult>> results_;
};

// Runs each test against a gateway with two members: kUser with uuid 4242 and bob with uuid 4343.
// Requests go through manager_, a raw pointer obtained from factory_, so the factory is held for
// as long as the test sends.
class MailSettingsGatewayTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        Msg9Request::setInternalEmailDomain("kestrolan.net");
        services_ = testgateway::MailSettingsServices::install(*gateway_);
        services_->addMember(kUser, 4242, "alice@kestrolan.net", "Alice Example");
        services_->addMember("bob", 4343, "bob@kestrolan.net", "Bob Example");
        // The database manager and the factory are process-wide, so what an earlier test left is
        // dropped before this one sets up its own instance.
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        // The instance is created before getInstance looks it up by server type. The transport
        // wrapper is handed over as a unique_ptr, so the fixture keeps no hold on it.
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        manager_ = factory_->getInstance(kMailTrSv);
        // A failed assertion here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(login());
    }

    void TearDown() override {
        // The transport is stopped first, before the objects that use it are replaced. It may be
        // null when SetUp ended early.
        if (transport_) transport_->stop();
        // Replacing the process-wide factory and then resetting factory_ drops both references to
        // the one used by this test; manager_ must not be used after that.
        TransactionManagerFactory::replaceFactoryForTesting(
            std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
    }

    // Sends `request` past the cache and waits for its final result.
    std::shared_ptr<TransactionResult> send(const std::shared_ptr<Request>& request) {
        auto recorder = std::make_shared<MailRecorder>();
        // Without this option a cachable read could be answered from the cache and hide what the
        // gateway holds. A transaction that does not start gives null.
        if (!manager_->startTransaction(request, recorder, {.allowCachedResponse = false})) return nullptr;
        transport_test::waitFor([&] { return recorder->last() != nullptr; });
        // The outcome of the wait is not looked at: if nothing arrived, last() is null and the
        // caller sees the same null as for a failed start.
        return recorder->last();
    }
    template <typename T>
    std::shared_ptr<T> sendOk(const std::shared_ptr<Request>& request) {
        // An error code is reported but does not end the test; the response is still cast and
        // returned. Null means no result or a response of another class, so callers assert on the
        // pointer before using it.
        auto result = send(request);
        if (!result) {
            ADD_FAILURE() << "no result";
            return nullptr;
        }
        EXPECT_EQ(result->getErrorCode(), 0) << result->getErrorMessage();
        return std::dynamic_pointer_cast<T>(result->getResponse());
    }

    std::shared_ptr<testgateway::MailSettingsServices> services_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    TransactionManager* manager_ = nullptr;
};

TEST_F(MailSettingsGatewayTest, GreetingSetIsReadBackByUuidAndByAddress) {
    // The text holds a separator and still comes back whole, because the body carries its length:
    // 63|24|Back on Monday | ask Bob|.
    ASSERT_TRUE(sendOk<GenericResponse>(SetMsg9Request::create("Back on Monday | ask Bob")));
    auto byUuid = sendOk<Msg9Response>(Msg9Request::create(4242));
    ASSERT_TRUE(byUuid && byUuid->items);
    ASSERT_EQ(byUuid->items->size(), 1u);
    EXPECT_EQ(byUuid->items->at(0).id, 4242);
    EXPECT_EQ(byUuid->items->at(0).greeting, "Back on Monday | ask Bob");

    // The address in the other domain is dropped from the request, so two items come back for
    // three addresses, in the order asked.
    auto byAddress = sendOk<Msg9Response>(Msg9Request::create(
        nullptr, std::make_shared<std::vector<std::string>>(
                     std::vector<std::string>{"alice@kestrolan.net", "alice@example.com", "bob@kestrolan.net"})));
    ASSERT_TRUE(byAddress && byAddress->items);
    ASSERT_EQ(byAddress->items->size(), 2u);
    EXPECT_EQ(byAddress->items->at(0).greeting, "Back on Monday | ask Bob");
    EXPECT_EQ(byAddress->items->at(1).id, 4343);

    // An unknown uuid is not an error: the reply succeeds with no items, which leaves the list
    // null.
    auto unknown = sendOk<Msg9Response>(Msg9Request::create(999));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->items);
}

TEST_F(MailSettingsGatewayTest, OutCopyChangesAreReadBack) {
    auto initial = sendOk<GetMsg9OutCopyResponse>(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY));
    ASSERT_TRUE(initial);
    EXPECT_FALSE(initial->enabled);

    auto change = SetMsg9SettingsRequest::createOutCopyRequest(MessageUser::createUUIDUser(4343, "", 0));
    change->enabled = true;
    change->includeInternetMessages = true;
    // A change is answered with the resulting setting, and the separate read below shows that it
    // was stored.
    auto changed = sendOk<GetMsg9OutCopyResponse>(change);
    ASSERT_TRUE(changed && changed->recipient);
    // A member of the directory comes back as a full user record, sent on as a uuid.
    EXPECT_EQ(changed->recipient->type(), MessageUser::USER);
    EXPECT_EQ(changed->recipient->getSupportedType(), MessageUser::UUID);

    auto read = sendOk<GetMsg9OutCopyResponse>(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY));
    ASSERT_TRUE(read && read->recipient);
    EXPECT_TRUE(read->enabled);
    EXPECT_TRUE(read->includeInternetMessages);
    EXPECT_EQ(read->recipient->uuid(), 4343);
    EXPECT_EQ(read->recipient->displayName(), "Bob Example");

    // includeInternetMessages is not set here and comes back false although the previous change
    // had set it, so a change replaces the whole setting.
    auto toOutside = SetMsg9SettingsRequest::createOutCopyRequest(MessageUser::createEmailUser("x@y.test", "", 0));
    toOutside->enabled = true;
    auto outside = sendOk<GetMsg9OutCopyResponse>(toOutside);
    ASSERT_TRUE(outside && outside->recipient);
    EXPECT_EQ(outside->recipient->type(), MessageUser::EMAIL);
    EXPECT_EQ(outside->recipient->email(), "x@y.test");
    EXPECT_FALSE(outside->includeInternetMessages);

    // The service refuses a list as out-copy recipient; the setting stays as it was.
    auto toList = SetMsg9SettingsRequest::createOutCopyRequest(MessageUser::createSPDLUser(0, "DESK", 0));
    toList->enabled = true;
    // Uses send, since sendOk would report the expected error code as a failure.
    auto refused = send(toList);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->getErrorCode(), testgateway::MailSettingsServices::kBadRecipientStatus);
    EXPECT_EQ(refused->getErrorMessage(), "Server gave an error");

    // A new change request has enabled false, so this sends 64|0|, and the reply shows the setting
    // off and without a recipient.
    auto off = SetMsg9SettingsRequest::createOutCopyRequest(nullptr);
    auto offReply = sendOk<GetMsg9OutCopyResponse>(off);
    ASSERT_TRUE(offReply);
    EXPECT_FALSE(offReply->enabled);
    EXPECT_FALSE(offReply->recipient);
}

TEST_F(MailSettingsGatewayTest, AutoForwardChangesAreReadBack) {
    auto list = std::make_shared<std::vector<std::shared_ptr<MessageUser>>>(std::vector<std::shared_ptr<MessageUser>>{
        MessageUser::createEmailUser("bob@kestrolan.net", "", 0), MessageUser::createSPDLUser(0, "DESK", 0),
        MessageUser::createUUIDUser(4242, "", 0)});
    auto change = SetMsg9SettingsRequest::createAutoFwdRequest(list);
    change->enabled = true;
    ASSERT_TRUE(sendOk<GetMsg9AutoFwdResponse>(change));
    // Looks at the last body the gateway received, so this must come before the next settings
    // request. The lengths are 17, 4 and 4.
    EXPECT_EQ(services_->settingsRequests().back(), "66|1|3|3|17|bob@kestrolan.net|2|4|DESK|1|4|4242|");

    auto read = sendOk<GetMsg9AutoFwdResponse>(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::AUTO_FWD));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->enabled);
    EXPECT_TRUE(read->lastFieldZero);
    ASSERT_EQ(read->recipients->size(), 3u);
    // The names were empty in the request and are filled in by the gateway. Unlike in out-copy, a
    // directory member keeps the kind it was sent with, mail address or uuid.
    EXPECT_EQ(mailViewOf(*read->recipients->at(0)),
              (MailRecipientView{MessageUser::EMAIL, 0, "bob@kestrolan.net", "Bob Example"}));
    EXPECT_EQ(mailViewOf(*read->recipients->at(1)), (MailRecipientView{MessageUser::SPDL, 0, "DESK", "DESK"}));
    EXPECT_EQ(mailViewOf(*read->recipients->at(2)), (MailRecipientView{MessageUser::UUID, 4242, "", "Alice Example"}));

    auto off = SetMsg9SettingsRequest::createAutoFwdRequest(nullptr);
    auto offReply = sendOk<GetMsg9AutoFwdResponse>(off);
    ASSERT_TRUE(offReply);
    EXPECT_FALSE(offReply->enabled);
    EXPECT_TRUE(offReply->recipients->empty());
}

TEST_F(MailSettingsGatewayTest, ComposeSettingsFollowTheUser) {
    auto defaults = sendOk<MSGSettingsResponse>(MSGSettingsRequest::create());
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->emailModeEnabled());
    EXPECT_FALSE(defaults->defaultsToBcc());
    EXPECT_FALSE(defaults->autoFwdRestricted());

    testgateway::MailSettingsServices::ComposeSettings restricted;
    // Hiding both To and Cc turns email mode off, and with it off Bcc becomes the default, which
    // is what the checks below expect.
    restricted.showTo = false;
    restricted.showCc = false;
    restricted.autoForwardRestricted = true;
    restricted.expnBlocked = true;
    services_->setComposeSettings(kUser, restricted);
    auto changed = sendOk<MSGSettingsResponse>(MSGSettingsRequest::create());
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->emailModeEnabled());
    EXPECT_TRUE(changed->defaultsToBcc());
    EXPECT_TRUE(changed->autoFwdRestricted());
    EXPECT_TRUE(changed->expnTortureEnabled());
}

}  // namespace
