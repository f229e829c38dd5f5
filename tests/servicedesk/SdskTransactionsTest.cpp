/*
 * Checks the service desk's transactions at three depths: the text of a request, how a hand-made
 * result or reply turns into a report to the caller, and the round trip to a demo service behind a
 * test gateway. A transaction is started with a completion block and a failure block. An Outcome
 * supplies both and counts their calls, so a second report is noticed as well as a missing one.
 * Reports come over the main run loop, which a test has to run before it reads the Outcome. The
 * local time zone is shared by the whole process, so the tests that set it clear it at their end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/text/TimeZone.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/servicedesk/F2SdskApprTransaction.h"
#include "src/servicedesk/F2SdskCommon.h"
#include "src/servicedesk/F2SdskTicketTransaction.h"
#include "src/servicedesk/F2SdskTransactionRequest.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionResult.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/servicedesk/ServiceDeskServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using testgateway::ServiceDeskServices;

// What one transaction reported.
struct Outcome {
    std::optional<std::string> completed;  // the description, or "" for a status action
    std::optional<std::string> failed;
    // Counts calls of both kinds. A transaction that completed and then failed too would show 2
    // here, while the optionals alone could not tell how often a block was called.
    int reports = 0;
    // The blocks made here and by the two methods below hold a bare pointer to this Outcome. It
    // has to stay at its address, neither copied elsewhere nor destroyed, until the transaction
    // has reported or has been cancelled.
    F2SdskTransaction::Failure failure() {
        return [this](const std::string& message) {
            failed = message;
            ++reports;
        };
    }
    std::function<void()> done() {
        return [this] {
            completed = "";
            ++reports;
        };
    }
    std::function<void(const std::string&)> described() {
        return [this](const std::string& text) {
            completed = text;
            ++reports;
        };
    }
};

// A field goes out as name, length and value, so 12345 becomes TICKETNUM|5|12345. The length
// counts bytes, not letters: the accented "e" of the third note takes two bytes in UTF-8, so its
// four letters are sent with length 5. An empty note keeps its field, with length 0.
TEST(SdskRequestTextTest, RequestTexts) {
    // The representative's date is written in local time, so the zone is fixed before the table is
    // built. New York is at -05:00 on that day in March, and the finished date has 29 characters,
    // which is the length its field announces.
    platform::text::TimeZone::setLocal(*platform::text::TimeZone::named("America/New_York"));
    Outcome o;
    // Made without a transaction layer: they fail later, on the main queue; their texts are set.
    const std::pair<std::shared_ptr<F2SdskTransaction>, std::string> cases[] = {
        {F2SdskTicketTransaction::retrieveTicketWithSdskNumber(12345, nullptr, nullptr), "16|CMD|4|VIEW|TICKETNUM|5|12345"},
        {F2SdskDisputeTransaction::disputeSdskNumber(12345, nullptr, nullptr), "16|CMD|7|DISPUTE|TICKETNUM|5|12345|"},
        {F2SdskAddNoteTransaction::addNoteToSdskNumber(12345, "Done", nullptr, nullptr), "16|CMD|7|ADDNOTE|TICKETNUM|5|12345|NOTE|4|Done"},
        {F2SdskAddNoteTransaction::addNoteToSdskNumber(1, "", nullptr, nullptr), "16|CMD|7|ADDNOTE|TICKETNUM|1|1|NOTE|0|"},
        {F2SdskAddNoteTransaction::addNoteToSdskNumber(1, "caf\xC3\xA9", nullptr, nullptr), "16|CMD|7|ADDNOTE|TICKETNUM|1|1|NOTE|5|caf\xC3\xA9"},
        {F2SdskSubscribeTransaction::subscribeToSdskNumber(1234567, "3002", nullptr, nullptr), "16|CMD|9|SUBSCRIBE|TICKETNUM|7|1234567|SUBUUID|4|3002|"},
        // 2014-03-05 14:30 UTC is 09:30 in New York.
        {F2SdskAddRepTransaction::addRepToSdskNumber(12345, "3002", platform::Date{1394029800}, nullptr, nullptr),
         "16|CMD|6|ADDREP|TICKETNUM|5|12345|REPUUID|4|3002|ISO8601DATE|29|2014-03-05T09:30:00.000-05:00|"},
        {F2SdskApprTransaction::retrieveApprWithSdskNumber(12345, nullptr, nullptr), "33|TICKETLOOKUP|5|12345|"},
        {F2SdskApproveAllTransaction::approveAllWithSdskNumber(45, nullptr, nullptr), "33|APPROVEALL|2|45|"},
        {F2SdskRejectAllTransaction::rejectAllWithSdskNumber(45, nullptr, nullptr), "33|REJECTALL|2|45|"},
    };
    // The text is read from the transaction and again from the request object it made, so the two
    // cannot drift apart unnoticed.
    for (const auto& [transaction, text] : cases) {
        EXPECT_EQ(transaction->requestText(), text);
        EXPECT_EQ(transaction->request()->requestText()->toString(), text);
    }
    // Only views and look-ups may come from the cache.
    EXPECT_TRUE(cases[0].first->request()->isCachable());
    // These are positions in the table above, so adding a row in its middle shifts them. Position
    // 7 is the approval look-up. The loop covers the dispute (1), a note (2), the subscriber (5),
    // the representative (6) and the two decisions (8 and 9): answering one of those from a store
    // would mean that the action was never sent.
    EXPECT_TRUE(cases[7].first->request()->isCachable());
    for (int i : {1, 2, 5, 6, 8, 9}) EXPECT_FALSE(cases[i].first->request()->isCachable()) << cases[i].second;
    // Without a transaction layer the caller still hears of it, later, on the main queue.
    F2SdskDisputeTransaction::disputeSdskNumber(12345, o.done(), o.failure());
    // Nothing may be reported from inside the starting call, before the caller has the transaction
    // in hand. The returned pointer is dropped here, and the report has to come all the same.
    EXPECT_EQ(o.reports, 0);
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return o.reports > 0; }, 10));
    EXPECT_EQ(o.failed, std::optional<std::string>("Failed to retrieve data from server."));
    // The condition is never true, so the loop runs for the full 0.05 seconds. A second report
    // would arrive in that time and raise the count checked next.
    platform::RunLoop::main().runUntil([] { return false; }, 0.05);
    EXPECT_EQ(o.reports, 1);
    platform::text::TimeZone::setLocal(std::nullopt);
}

// Results are passed to onResponse by hand, so the reply, error code and flags of a case are
// exactly those in its row. The rows differ in which message the caller gets, or in completing
// without one.
TEST(SdskRequestTextTest, RepliesOfTheTransactionLayer) {
    // Each case: a result handed to a view, before anything else could report.
    const auto request = F2SdskTransactionRequest::create(1);
    // The response is made for the request passed in, and the payload is given with its size,
    // because some of the test bytes are NUL and would end a C string early.
    const auto withBytes = [](const std::shared_ptr<Request>& owner, const std::string& bytes) {
        auto response = F2SdskTransactionResponse::create(owner);
        response->initWithPayload(bytes.data(), bytes.size(), "TrSv");
        return response;
    };
    struct Case {
        const char* name;
        // A function rather than a finished result, because the owner is not known yet: the loop
        // builds the same case once for a foreign request and once for the request of the view
        // under test.
        std::function<std::shared_ptr<TransactionResult>(const std::shared_ptr<Request>& own)> result;
        std::optional<std::string> failure;  // none: completes
    };
    // The counts 12, 6 and 15 cover literals with NUL bytes inside; without them a std::string
    // would stop at the first NUL. An error's text reaches the caller in the row with code 3 and a
    // text, "Ticket locked". The rows with -1 and -3 carry texts too, but give the general
    // message. A result without a response object and a response without bytes also end in
    // different messages.
    const Case cases[] = {
        {"a screen", [&](auto& own) { return std::make_shared<TransactionResult>(own, withBytes(own, std::string("0|Z\0\0\0\0\0\0\0\0\x18", 12)), false, true, 0, "", false, "TrSv"); }, std::nullopt},
        {"an error screen", [&](auto& own) { return std::make_shared<TransactionResult>(own, withBytes(own, std::string("5|\0\x02no", 6)), false, true, 0, "", false, "TrSv"); }, std::nullopt},
        {"a screen that is not UTF-8", [&](auto& own) { return std::make_shared<TransactionResult>(own, withBytes(own, std::string("0|Z\0\0\0\0\0\0\0\0\x24\0\x01\xFF", 15)), false, true, 0, "", false, "TrSv"); }, "Failed to load SDSK ticket."},
        {"not a screen", [&](auto& own) { return std::make_shared<TransactionResult>(own, withBytes(own, "0|Q"), false, true, 0, "", false, "TrSv"); }, "Failed to load SDSK ticket."},
        {"no response object", [](auto& own) { return std::make_shared<TransactionResult>(own, nullptr, false, true, 0, "", false, "TrSv"); }, "Failed to retrieve data from server."},
        {"connection error", [](auto& own) { return std::make_shared<TransactionResult>(own, nullptr, false, true, -1, "Not connected", true, "TrSv"); }, "Failed to retrieve data from server."},
        {"server error with text", [](auto& own) { return std::make_shared<TransactionResult>(own, nullptr, false, true, 3, "Ticket locked", false, "TrSv"); }, "Ticket locked"},
        {"server error without text", [](auto& own) { return std::make_shared<TransactionResult>(own, nullptr, false, true, 3, "", false, "TrSv"); }, "Failed to retrieve data from server."},
        {"empty reply", [](auto& own) { return std::make_shared<TransactionResult>(own, nullptr, false, true, -1, "No response from server", false, "TrSv"); }, "Failed to retrieve data from server."},
        {"wrong kind", [](auto& own) { return std::make_shared<TransactionResult>(own, nullptr, false, true, -3, "Bad response", false, "TrSv"); }, "Failed to retrieve data from server."},
        {"no bytes", [](auto& own) { return std::make_shared<TransactionResult>(own, F2SdskTransactionResponse::create(own), false, true, 0, "", false, "TrSv"); }, "No response from server"},
    };
    for (const auto& k : cases) {
        // Declared before the view, so it is destroyed after it and the view's blocks keep a valid
        // target.
        Outcome o;
        auto view = F2SdskTicketTransaction::retrieveTicketWithSdskNumber(1, o.described(), o.failure());
        // An incomplete (stale) result and an error of another request are not this view's.
        view->onResponse(CocoaTransactionResult::create(std::make_shared<TransactionResult>(view->request(), nullptr, true, false, 0, "", false, "TrSv")));
        // The foreign result follows the kind of the case. Where the case carries an error code,
        // such as 3 for "Ticket locked", the intruder is an error 5 of the other request. Where
        // the code is 0, it is a result of the other request with no error and both flags false. A
        // view that did not compare the request would report here.
        view->onResponse(CocoaTransactionResult::create(k.result(request)->getErrorCode() != 0
                                                            ? std::make_shared<TransactionResult>(request, nullptr, false, true, 5, "other", false, "TrSv")
                                                            : std::make_shared<TransactionResult>(request, nullptr, false, false, 0, "", false, "TrSv")));
        EXPECT_EQ(o.reports, 0) << k.name;
        view->onResponse(CocoaTransactionResult::create(k.result(view->request())));
        // Gives anything still queued on the main loop its turn, so the count of 1 also rules out
        // a late second report.
        platform::RunLoop::main().runUntil([] { return false; }, 0.02);
        EXPECT_EQ(o.reports, 1) << k.name;
        // Two optionals are compared, so a case that should complete passes only if no failure
        // text was set at all, not even an empty one.
        EXPECT_EQ(o.failed, k.failure) << k.name;
    }
    // The response's own checks.
    auto response = F2SdskTransactionResponse::create(request);
    // Three bad inputs: no bytes with a length of 3, bytes with a length of 0, and good bytes
    // without an owning request. The first two count as an empty answer, code -1, the third as a
    // bad response, code -3.
    for (const auto& [bytes, length, owner] : {std::tuple<const char*, std::size_t, std::shared_ptr<Request>>{nullptr, 3, request},
                                               {"abc", 0, request}, {"abc", 3, nullptr}}) {
        try {
            F2SdskTransactionResponse::create(owner)->initWithPayload(bytes, length, "TrSv");
            // Reached only if the call did not throw, which would let a faulty payload through in
            // silence.
            ADD_FAILURE();
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), owner ? -1 : -3);
            EXPECT_EQ(e.reason(), owner ? "No response from server" : "Bad response");
        }
    }

    // The approval actions: what their replies make of the caller's blocks.
    std::string header;
    // The nine keys are complete and in order, and just the last value holds the byte 0xFF, which
    // cannot occur in UTF-8. So the look-up cannot fail for its structure, only for its text.
    for (const std::string name : {"SDSKTICKETID", "REQUESTORNAME", "REQUESTORUUID", "PROBLEMID", "PROBLEMNAME", "SUMMARY", "TICKETCREATEDATETIME",
                                   "TICKETAPPROVALDECISION", "TOTALCOST"})
        header += name + (name == "TOTALCOST" ? "|1|\xFF|" : "|1|v|");
    struct Approval {
        const char* name;
        // Takes the Outcome because the blocks must point to the one of the running case, which is
        // made inside the loop.
        std::function<std::shared_ptr<F2SdskTransaction>(Outcome&)> start;
        std::string reply;
        std::optional<std::string> failure;
    };
    const Approval approvals[] = {
        {"a description that is not UTF-8", [](Outcome& o) { return F2SdskApprTransaction::retrieveApprWithSdskNumber(45, o.described(), o.failure()); },
         "0|" + header, "Loading APPR failed."},
        {"approve all refused", [](Outcome& o) { return F2SdskApproveAllTransaction::approveAllWithSdskNumber(45, o.done(), o.failure()); },
         "3|Not an approver", "Not an approver"},
        {"reject all refused", [](Outcome& o) { return F2SdskRejectAllTransaction::rejectAllWithSdskNumber(45, o.done(), o.failure()); }, "7|Closed",
         "Closed"},
        {"reject all done", [](Outcome& o) { return F2SdskRejectAllTransaction::rejectAllWithSdskNumber(45, o.done(), o.failure()); }, "0", std::nullopt},
    };
    for (const auto& k : approvals) {
        Outcome o;
        const auto transaction = k.start(o);
        // The response and the result are both made for the transaction's own request, since a
        // result of another request would be ignored, as shown above. For a refusal the text
        // behind the status becomes the message: "7|Closed" fails with "Closed", while a bare "0"
        // completes.
        transaction->onResponse(CocoaTransactionResult::create(std::make_shared<TransactionResult>(
            transaction->request(), withBytes(transaction->request(), k.reply), false, true, 0, "", false, "TrSv")));
        platform::RunLoop::main().runUntil([] { return false; }, 0.02);
        EXPECT_EQ(o.reports, 1) << k.name;
        EXPECT_EQ(o.failed, k.failure) << k.name;
    }
}

// The parsers are called directly here, without a transaction or the run loop, so what they report
// can be checked as soon as the call returns.
TEST(SdskRequestTextTest, StatusAndApprovalReplies) {
    struct Status {
        std::string reply;
        std::optional<std::string> failure;
    };
    // A status of 0 completes with or without the bar behind it. Any other number in the table
    // fails with the text after the bar, and "3" alone fails with an empty text, so a failure must
    // not be recognised by its message being non-empty. A status that is no number fails with the
    // parser's own message.
    const Status statuses[] = {{"0", std::nullopt}, {"0|", std::nullopt}, {"3|Ticket locked", "Ticket locked"}, {"3", ""},
                               {"x|y", "Integer expected"}};
    for (const auto& s : statuses) {
        std::optional<std::string> failed;
        bool done = false;
        F2SdskTicketTransaction::reportStatus(s.reply.data(), s.reply.size(), [&] { done = true; }, [&](const std::string& m) { failed = m; });
        EXPECT_EQ(done, !s.failure) << s.reply;
        EXPECT_EQ(failed, s.failure) << s.reply;
    }

    // Builds one reply field with its length worked out: ITEMCOST and "12.5" give
    // ITEMCOST|4|12.5|.
    const auto field = [](const std::string& name, const std::string& value) { return name + "|" + std::to_string(value.size()) + "|" + value + "|"; };
    std::string header;
    for (const char* name : {"SDSKTICKETID", "REQUESTORNAME", "REQUESTORUUID", "PROBLEMID", "PROBLEMNAME", "SUMMARY", "TICKETCREATEDATETIME",
                             "TICKETAPPROVALDECISION", "TOTALCOST"})
        header += field(name, std::string(name) == "SUMMARY" ? "a \"b\"\n%22\\" : "v");
    const std::string item = field("ITEMNAME", "n") + field("ITEMID", "i") + field("ITEMCOST", "12.5") + field("APPROVERUUID", "1") +
                             field("APPROVERNAME", "A") + field("STATUS", "s");
    // The closing brace is left off so that a case can add its lists before it. In the summary the
    // quotes, the line break and the backslash come out as %22, %0A and %5C. A "%22" that was in
    // the text already stays as it is, so afterwards it looks just like an escaped quote.
    const std::string nine = "{\"SDSKTICKETID\":\"v\",\"REQUESTORNAME\":\"v\",\"REQUESTORUUID\":\"v\",\"PROBLEMID\":\"v\",\"PROBLEMNAME\":\"v\","
                             "\"SUMMARY\":\"a %22b%22%0A%22%5C\",\"TICKETCREATEDATETIME\":\"v\",\"TICKETAPPROVALDECISION\":\"v\",\"TOTALCOST\":\"v\"";
    const std::string itemJson = "{\"ITEMNAME\":\"n\",\"ITEMID\":\"i\",\"ITEMCOST\":\"12.5\",\"APPROVERUUID\":\"1\",\"APPROVERNAME\":\"A\",\"STATUS\":\"s\"}";
    struct Case {
        const char* name;
        std::string reply;
        std::optional<std::string> json;
        // Empty: the parse succeeds. "-": it returns no text but does not throw. "?": it throws,
        // with a message that is not checked. Anything else must occur in the message thrown.
        std::string failure;
    };
    // The lists follow the reply's order and a repeated list gives a repeated key. An unknown
    // field is skipped without its value being looked at, so 0xFF in OTHER does no harm while 0xFF
    // in TOTALCOST leaves no result. A tab is written as %09, but a carriage return as a JSON
    // escape. Cutting the header at 40 leaves two whole fields, 17 and 18 characters long, and
    // "REQUE" of the third.
    const Case cases[] = {
        {"nine keys", "0|" + header, nine + "}", ""},
        {"a count of 0", "0|" + header + "TICKETITEMSLISTSIZE|1|0|", nine + ",\"TICKETITEMSLIST\":[]}", ""},
        {"a list twice, a field skipped", "0|" + header + "TICKETITEMSLISTSIZE|1|1|" + item + "OTHER|1|x|TICKETITEMSLISTSIZE|1|0|",
         nine + ",\"TICKETITEMSLIST\":[" + itemJson + "],\"TICKETITEMSLIST\":[]}", ""},
        {"approvers", "0|" + header + "ADDITIONALAPPRLISTSIZE|1|1|" + field("ADDAPPROVERUUID", "7") + field("ADDAPPROVERNAME", "B") + field("ADDNOTE", "\t") + field("ADDSTATUS", "\r"),
         nine + ",\"ADDITIONALAPPRLIST\":[{\"ADDAPPROVERUUID\":\"7\",\"ADDAPPROVERNAME\":\"B\",\"ADDNOTE\":\"%09\",\"ADDSTATUS\":\"\\u000D\"}]}", ""},
        {"wrong header order", "0|" + field("REQUESTORNAME", "v") + field("SDSKTICKETID", "v"), std::nullopt, "Invalid response"},
        {"error status", "3|No approval", std::nullopt, "No approval"},
        {"cut in the header", "0|" + header.substr(0, 40), std::nullopt, "?"},
        {"cut in an item", "0|" + header + "TICKETITEMSLISTSIZE|1|2|" + item, std::nullopt, "?"},
        {"a count that is no number", "0|" + header + "TICKETITEMSLISTSIZE|1|x|", std::nullopt, "Integer expected"},
        {"not UTF-8", "0|" + header + "OTHER|1|\xFF|", nine + "}", ""},
        {"not UTF-8 in a value", "0|" + header.substr(0, header.size() - 2) + "\xFF|", std::nullopt, "-"},
    };
    for (const auto& k : cases) {
        ByteArrayTokenizer tokenizer(k.reply.data(), static_cast<int>(k.reply.size()));
        try {
            const auto json = F2SdskApprTransaction::parsePayload(tokenizer);
            if (k.failure == "-") {
                EXPECT_FALSE(json) << k.name;
                continue;
            }
            EXPECT_EQ(json, k.json) << k.name;
            // Catches a case that should have failed but returned quietly.
            EXPECT_TRUE(k.failure.empty()) << k.name;
        } catch (const KXException& e) {
            // An exception is right only where no JSON is expected.
            EXPECT_FALSE(k.json) << k.name << ": " << e.reason();
            if (k.failure != "?") {
                EXPECT_NE(e.reason().find(k.failure), std::string::npos) << k.name << ": " << e.reason();
            }
        }
    }
}

// With the local zone at UTC, 09:30 at -05:00 has to be shown as 2:30, which proves that the
// offset is used and not just the digits of the text.
TEST(SdskRequestTextTest, TextHelpers) {
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    EXPECT_EQ(F2SdskCommon::unescapeString("%5C%22"), "\\\"");
    // A percent sign that starts no known escape stays.
    EXPECT_EQ(F2SdskCommon::unescapeString("50% of %0A%09"), "50% of \n\t");
    // "%25" is not turned into a percent sign. If it were, the remaining "%0A" could be taken for
    // a line break.
    EXPECT_EQ(F2SdskCommon::unescapeString("%250A"), "%250A");
    EXPECT_EQ(F2SdskCommon::formatTimestampString("", true), "");
    // An offset without a colon comes back untouched, and so does the date in front of it. In the
    // next case the offset has its colon but the time cannot be read: the text comes back too,
    // though with the colon already taken out.
    EXPECT_EQ(F2SdskCommon::formatTimestampString("2014-03-05T09:30:00.000-0500", false), "2014-03-05T09:30:00.000-0500");
    EXPECT_EQ(F2SdskCommon::formatTimestampString("2014-03-05Tnotadate.000-05:00", false), "2014-03-05Tnotadate.000-0500");
    const std::string oneLine = F2SdskCommon::formatTimestampString("2014-03-05T09:30:00.000-05:00", false);
    const std::string twoLines = F2SdskCommon::formatTimestampString("2014-03-05T09:30:00.000-05:00", true);
    EXPECT_NE(oneLine.find("3/5/14"), std::string::npos) << oneLine;
    EXPECT_NE(oneLine.find("2:30"), std::string::npos) << oneLine;
    // "3/5/14" is 6 characters long, so the line break must stand directly behind the date.
    EXPECT_EQ(twoLines.find('\n'), twoLines.find("3/5/14") + 6) << twoLines;
    platform::text::TimeZone::setLocal(std::nullopt);
}

// Against the demo service over the gateway.
class SdskGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The base class brings up the gateway, the shared services are installed on it and the
    // service desk on those. The login comes last, when there is something behind the gateway to
    // answer.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        services_ = ServiceDeskServices::install(*shared_);
        ASSERT_TRUE(login());
    }
    // Waits up to 10 seconds for the first report of either kind. It does not say which one came,
    // so callers check that themselves.
    bool reported(const Outcome& o) {
        return platform::RunLoop::main().runUntil([&] { return o.reports > 0; }, 10);
    }
    // Counts requests whose whole text is equal, as the service received them. An answer from the
    // store therefore adds nothing.
    std::size_t sent(const std::string& text) {
        const auto all = services_->requests();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
    }

    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<ServiceDeskServices> services_;
};

TEST_F(SdskGatewayTest, ViewsComeFromTheStoreWithinTheSecondAndActionsAreAlwaysSent) {
    const std::string view = "16|CMD|4|VIEW|TICKETNUM|5|12345";
    Outcome first;
    F2SdskTicketTransaction::retrieveTicketWithSdskNumber(12345, first.described(), first.failure());
    ASSERT_TRUE(reported(first));
    ASSERT_TRUE(first.completed);
    EXPECT_NE(first.completed->find("\"value\":\"Open\""), std::string::npos);
    Outcome again;
    F2SdskTicketTransaction::retrieveTicketWithSdskNumber(12345, again.described(), again.failure());
    ASSERT_TRUE(reported(again));
    EXPECT_EQ(again.completed, first.completed);
    // Both look-ups completed with the same text, yet the service saw one request: the second
    // answer came from the store.
    EXPECT_EQ(sent(view), 1u);

    // A note twice within the second: both are sent, and the next view (a second later) shows them.
    for (int i = 0; i < 2; ++i) {
        Outcome note;
        F2SdskAddNoteTransaction::addNoteToSdskNumber(12345, "Done", note.done(), note.failure());
        ASSERT_TRUE(reported(note));
        EXPECT_EQ(note.completed, std::optional<std::string>(""));
    }
    EXPECT_EQ(sent("16|CMD|7|ADDNOTE|TICKETNUM|5|12345|NOTE|4|Done"), 2u);
    // Moves the clock past the second for which a view may be answered from the store.
    platform::Clock::advance(2);
    Outcome later;
    F2SdskTicketTransaction::retrieveTicketWithSdskNumber(12345, later.described(), later.failure());
    // Waits for the second request as well as for a report, so the check cannot pass on a stored
    // answer alone. The count of 1 below then shows that the caller was told once.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return later.reports > 0 && sent(view) == 2; }, 10));
    ASSERT_TRUE(later.completed);
    EXPECT_EQ(later.reports, 1);
    EXPECT_NE(later.completed->find("\"text\":\"Done\""), std::string::npos);
    // The 4 includes the two notes just sent, so neither of two equal notes was dropped as a
    // repeat.
    EXPECT_EQ(services_->ticket(12345)->notes.size(), 4u);

    // Errors of the service: an unknown ticket's screen is its error form; an action fails with the text.
    Outcome unknown;
    F2SdskTicketTransaction::retrieveTicketWithSdskNumber(99, unknown.described(), unknown.failure());
    ASSERT_TRUE(reported(unknown));
    // For a view the service's error is a completed answer that carries the error text. The
    // dispute below gets the same text as a failure.
    EXPECT_EQ(unknown.completed, std::optional<std::string>("{\"error\":\"SDSK 99 not found\"}"));
    Outcome dispute;
    F2SdskDisputeTransaction::disputeSdskNumber(99, dispute.done(), dispute.failure());
    ASSERT_TRUE(reported(dispute));
    EXPECT_EQ(dispute.failed, std::optional<std::string>("SDSK 99 not found"));
    Outcome noScreen;
    F2SdskTicketTransaction::retrieveTicketWithSdskNumber(ServiceDeskServices::kNoScreenTicket, noScreen.described(), noScreen.failure());
    ASSERT_TRUE(reported(noScreen));
    EXPECT_EQ(noScreen.failed, std::optional<std::string>("Failed to load SDSK ticket."));
}

TEST_F(SdskGatewayTest, ApprovalsDecisionsAndFaults) {
    Outcome lookUp;
    F2SdskApprTransaction::retrieveApprWithSdskNumber(45, lookUp.described(), lookUp.failure());
    ASSERT_TRUE(reported(lookUp));
    ASSERT_TRUE(lookUp.completed) << lookUp.failed.value_or("");
    EXPECT_NE(lookUp.completed->find("\"TICKETAPPROVALDECISION\":\"Pending\""), std::string::npos);
    EXPECT_NE(lookUp.completed->find("\"ADDITIONALAPPRLIST\":[{"), std::string::npos);
    Outcome approve;
    F2SdskApproveAllTransaction::approveAllWithSdskNumber(45, approve.done(), approve.failure());
    ASSERT_TRUE(reported(approve));
    EXPECT_TRUE(approve.completed);
    // Counted from 0 in the order of the reply's keys, 7 is TICKETAPPROVALDECISION.
    EXPECT_EQ(services_->approval(45)->header[7].second, "Approved");

    services_->setFault("order");
    platform::Clock::advance(2);
    Outcome order;
    F2SdskApprTransaction::retrieveApprWithSdskNumber(45, order.described(), order.failure());
    // Waits for the failure itself and not for the first report. The clock was moved before, so
    // that the look-up is not answered from the store and does meet the changed key order.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return order.failed.has_value(); }, 10));
    EXPECT_EQ(order.failed, std::optional<std::string>("Invalid response"));

    services_->setFault("empty");
    Outcome empty;
    F2SdskRejectAllTransaction::rejectAllWithSdskNumber(45, empty.done(), empty.failure());
    ASSERT_TRUE(reported(empty));
    EXPECT_EQ(empty.failed, std::optional<std::string>("Failed to retrieve data from server."));

    // A cancelled transaction reports nothing, not even when its answer arrives: the answer is
    // held until the cancel, and a later look-up's answer, sent after it on the same connection,
    // tells that it has been through.
    services_->setFault("");
    gateway_->setHoldReplies(true);
    Outcome cancelled;
    auto transaction = F2SdskRejectAllTransaction::rejectAllWithSdskNumber(45, cancelled.done(), cancelled.failure());
    // The fifth request: the look-up, the approval, the look-up with the keys out of order, the
    // reject answered with nothing, and now this one. Cancelling has to wait for it, or the
    // request might never have left.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return services_->requests().size() == 5; }, 10));
    transaction->cancel();
    transaction.reset();
    platform::Clock::advance(2);
    Outcome after;
    F2SdskApprTransaction::retrieveApprWithSdskNumber(45, after.described(), after.failure(), true);
    // The sixth request is in while both answers are still held. The clock was moved beforehand so
    // that this look-up is really sent.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return services_->requests().size() == 6; }, 10));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(reported(after));
    ASSERT_TRUE(after.completed) << after.failed.value_or("");
    // The decision went from Approved to Rejected at the service, although neither reject was
    // reported to its caller as done.
    EXPECT_NE(after.completed->find("\"TICKETAPPROVALDECISION\":\"Rejected\""), std::string::npos);
    EXPECT_EQ(cancelled.reports, 0);
}

}  // namespace
