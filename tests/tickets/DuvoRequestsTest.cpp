/*
 * Checks both directions of the ticket exchange: the exact text each request sends and how reply
 * bytes become tickets, notes and subscribers. A reply starts with a status number and a bar.
 * After status 0 comes binary data, and after another status the server's message. The two helpers
 * at the top build that binary data, so a payload can be written field by field and cut or
 * falsified at a chosen place. Bad replies surface as exceptions carrying a code, and a separate
 * function picks out the messages meant for display.
 */
#include <gtest/gtest.h>

#include <functional>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// Puts a two-byte length, high byte first, in front of the text: "IN" becomes 00 02 49 4E. Texts
// must stay below 65536 bytes.
std::string u16(const std::string& text) {
    return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xff)} + text;
}
// Four bytes, high byte first. The change to unsigned keeps the bit pattern of negative numbers,
// so -1 becomes FF FF FF FF.
std::string i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

// What goes to the server: the body each request hands the transport for application 140
// (the demo service reads the same text back, so `text()` must be it).
std::string sent(const Request& request, bool once) {
    // A request that does not offer this transport gives "(none)", which then shows up as a text
    // mismatch instead of a crash.
    const auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(request.getServerRequest(TransactionServerRequest::TYPE_NAME));
    if (!server) return "(none)";
    EXPECT_EQ(server->getAppId(), 140);
    EXPECT_EQ(server->flagOnce(), once);
    return server->serialise()->toString();
}

TEST(DuvoRequestsTest, RequestTexts) {
    using S = DuvoSubscribersRequest;
    auto note = DuvoAddNoteRequest::create(5, "1234");
    auto lined = DuvoAddNoteRequest::create(5, "1234");
    lined->addLine("ab");
    // An empty line is kept and sent with length 0, as "note|0|".
    lined->addLine("");
    auto many = DuvoAddNoteRequest::create(5, "9");
    // Twelve lines go in but the request carries the first nine, 0 to 8, and the rest are left
    // out.
    for (int i = 0; i < 12; ++i) many->addLine(std::to_string(i));
    struct Case {
        std::shared_ptr<const Request> request;
        std::string text;
        bool once;
    };
    // Each field is a name, the length of its value and the value: 1234567 has length 7, and -3
    // has length 2 because the sign counts. Requests that add a note carry the once flag; the
    // others do not.
    const Case cases[] = {
        {DuvoRequest::create(1234567), "1|duvo|7|1234567", false},
        {DuvoRequest::create(-3), "1|duvo|2|-3", false},
        {S::create(5, S::GetSubscribers, 0), "3|duvo|1|5", false},
        {S::create(5, S::AddSubscriber, 42), "4|duvo|1|5|uuid|2|42|action|1|0", false},
        {S::create(5, S::RemoveSubscriber, 42), "4|duvo|1|5|uuid|2|42|action|1|1", false},
        {note, "2|#1234|duvo|1|5", true},
        {lined, "2|#1234|duvo|1|5|note|2|ab|note|0|", true},
        {many, "2|#9|duvo|1|5|note|1|0|note|1|1|note|1|2|note|1|3|note|1|4|note|1|5|note|1|6|note|1|7|note|1|8", true},
    };
    for (const auto& c : cases) EXPECT_EQ(sent(*c.request, c.once), c.text);
    EXPECT_FALSE(DuvoRequest::create(1)->getServerRequest("other"));
    // Requests that change something must not be answered from a cache, while reading the
    // subscribers may be.
    EXPECT_FALSE(note->isCachable());
    EXPECT_FALSE(S::create(5, S::AddSubscriber, 42)->isCachable());
    EXPECT_TRUE(S::create(5, S::GetSubscribers, 0)->isCachable());
}

TEST(DuvoRequestsTest, TicketReplies) {
    // The eight strings of a ticket in the order they are sent, from the heading at the front to
    // the requestor at the end.
    const std::string eight = u16("Printer broken") + u16("IN") + u16("O") + u16("fn") + u16("STAFF") + u16("Desk") + u16("Ann") + u16("Bob");
    struct Case {
        const char* name;
        std::string payload;
        int code;  // 0: parses
        std::function<void(const DuvoResponse&)> check;
    };
    // Sixteen zero bytes are eight empty strings, as each length takes two bytes. Bytes after the
    // last note are ignored. The string cut short promises 5 bytes and brings 2, and its size is
    // passed explicitly because a zero byte would end the literal. A count of 3 with one note
    // sent, or of -1, fails just like missing data.
    const Case cases[] = {
        {"empty fields, no notes", "0|" + std::string(16, '\0') + i32(0), 0,
         [](const DuvoResponse& r) { EXPECT_TRUE(r.heading.empty() && r.notes.empty()); }},
        {"header and notes", "0|" + eight + i32(2) + i32(7) + u16("first \"note\"") + i32(8) + u16("<b>x</b>") + "extra", 0,
         [](const DuvoResponse& r) {
             EXPECT_EQ(r.heading, "Printer broken");
             EXPECT_EQ(r.requestor, "Bob");
             ASSERT_EQ(r.notes.size(), 2u);
             EXPECT_EQ(r.notes[0]->number, 7);
             EXPECT_EQ(r.notes[1]->text, "<b>x</b>");
         }},
        {"server error", "7|Ticket not found", 7, nullptr},
        {"empty", "", -1, nullptr},
        {"cut inside the fifth string", "0|" + u16("a") + u16("b") + u16("c") + u16("d") + std::string("\0\x05St", 4), -1, nullptr},
        {"more notes than sent", "0|" + eight + i32(3) + i32(1) + u16("only"), -1, nullptr},
        {"negative note count", "0|" + eight + i32(-1), -1, nullptr},
    };
    for (const auto& c : cases) {
        auto response = DuvoResponse::create(DuvoRequest::create(1));
        try {
            response->initWithPayload(c.payload.data(), c.payload.size(), TransactionServerRequest::TYPE_NAME);
            // Reached when nothing was thrown, so a row that expects an error fails here.
            EXPECT_EQ(c.code, 0) << c.name;
            if (c.check) c.check(*response);
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), c.code) << c.name;
            // An empty payload also gives -1, but its message is not held to this wording.
            if (c.code == -1 && !c.payload.empty()) {
                EXPECT_NE(std::string(e.what()).find("Unexpected end of response data - possibly due to bad coverage"), std::string::npos)
                    << c.name;
            }
        }
    }
    // The status must be a number.
    auto bad = DuvoResponse::create(DuvoRequest::create(1));
    EXPECT_ANY_THROW(bad->initWithPayload("x|", 2, TransactionServerRequest::TYPE_NAME));
}

TEST(DuvoRequestsTest, SubscriberRepliesAndMessages) {
    auto list = DuvoSubscribersResponse::create(DuvoSubscribersRequest::create(5, DuvoSubscribersRequest::GetSubscribers, 0));
    // No count comes before the entries, so pairs of number and name are read until the data ends.
    // That is why "0|" alone is a valid empty list.
    const std::string body = "0|" + i32(3001) + u16("Staff User") + i32(1004) + u16("Demo Two");
    list->initWithPayload(body.data(), body.size(), TransactionServerRequest::TYPE_NAME);
    ASSERT_EQ(list->subscribers.size(), 2u);
    EXPECT_EQ(list->subscribers[1]->name, "Demo Two");
    auto empty = DuvoSubscribersResponse::create(nullptr);
    empty->initWithPayload("0|", 2, TransactionServerRequest::TYPE_NAME);
    EXPECT_TRUE(empty->subscribers.empty());
    auto cut = DuvoSubscribersResponse::create(nullptr);
    // A number without its name is a broken entry and must throw rather than be dropped.
    const std::string cutBody = "0|" + i32(3001);
    EXPECT_THROW(cut->initWithPayload(cutBody.data(), cutBody.size(), TransactionServerRequest::TYPE_NAME), BackendErrorException);

    // Varies just the three values that matter here: the code, the message and the connection
    // flag.
    auto result = [](int code, const std::string& message, bool connection) {
        return std::make_shared<TransactionResult>(nullptr, nullptr, false, true, code, message, connection, "TrSv");
    };
    // A message comes back for a server error with text. Code -1, an empty message, a connection
    // error and a null result all give nothing.
    EXPECT_EQ(getDuvoErrorMessage(result(7, "Ticket not found", false)), std::optional<std::string>("Ticket not found"));
    EXPECT_FALSE(getDuvoErrorMessage(result(-1, "local", false)));
    EXPECT_FALSE(getDuvoErrorMessage(result(7, "", false)));
    EXPECT_FALSE(getDuvoErrorMessage(result(7, "x", true)));
    EXPECT_FALSE(getDuvoErrorMessage(nullptr));
}

}  // namespace
