// The autocomplete transaction on its own: request bodies, replies read into rows (the news
// search's "PEOPLE" reshaping included) and replies that fail whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/AutoCompleteResponse.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// Keeps null apart from empty: null leaves a pair out of the body, "" sends it with length 0.
std::shared_ptr<const std::string> text(const char* value) {
    return value ? std::make_shared<const std::string>(value) : nullptr;
}

// Parses a payload as the reply to a request with the given fn. The entry "X" is only a filler; fn
// matters because the response takes the search context from the request that creates it.
std::vector<AutoCompleteRow> read(const std::string& payload, const char* fn) {
    auto request = AutoCompleteRequest::createAutoCompleteRequest("X", nullptr, text(fn));
    auto response = std::dynamic_pointer_cast<AutoCompleteResponse>(request->createResponse());
    EXPECT_TRUE(response);
    response->initWithPayload(payload.data(), payload.size(), TransactionServerRequest::TYPE_NAME);
    std::vector<AutoCompleteRow> rows;
    for (const auto& row : response->getAutoCompleteRows()) rows.push_back(*row);
    return rows;
}

// Joins the five fields the reply cases compare. The slashes keep empty fields visible, as in
// "Security/XYZ///Kestrolan", where description and run command are missing.
std::string describe(const AutoCompleteRow& row) {
    return row.heading + "/" + row.keyword + "/" + row.description + "/" + row.runCmd + "/" + row.type;
}

// Checks the serialised body byte for byte, since the service finds the end of each value by its
// length and not by the next '|'.
TEST(AutoCompleteTransaction, BodiesCountBytesSoAnyEntryArrivesWhole) {
    struct Case {
        const char* entry;
        const char* yk;
        const char* fn;
        const char* body;
    };
    // The pairs come in a fixed order, YK, FN, EN, each as name, length and value. "A|B" goes out
    // unescaped with length 3, and an empty entry is still sent, as "EN|0||".
    const Case cases[] = {
        {"ABC", nullptr, "", "1|FN|0||EN|3|ABC|"},
        {"ABC", nullptr, "NSE", "1|FN|3|NSE|EN|3|ABC|"},
        {"ABC", nullptr, nullptr, "1|EN|3|ABC|"},
        {"ABC", "EQUITY", "NSE", "1|YK|6|EQUITY|FN|3|NSE|EN|3|ABC|"},
        {"A|B", nullptr, nullptr, "1|EN|3|A|B|"},
        {"\xC3\x89T\xC3\x89", nullptr, nullptr, "1|EN|5|\xC3\x89T\xC3\x89|"},  // "ÉTÉ": 3 characters, 5 bytes
        {"", nullptr, nullptr, "1|EN|0||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto request = AutoCompleteRequest::createAutoCompleteRequest(c.entry, text(c.yk), text(c.fn));
        EXPECT_EQ(request->getEntry(), c.entry);
        auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(
            request->getServerRequest(TransactionServerRequest::TYPE_NAME));
        ASSERT_TRUE(server);
        EXPECT_EQ(server->getAppId(), 118);
        EXPECT_EQ(server->serialise()->toString(), c.body);
    }
}

// The refresh time is in seconds: 12 * 60 * 60 = 43200.
TEST(AutoCompleteTransaction, PolicyKeepsRepliesHalfADay) {
    auto one = AutoCompleteRequest::createAutoCompleteRequest("A", nullptr, nullptr);
    EXPECT_EQ(one->cacheRefreshTime(), 43200);
    EXPECT_TRUE(one->isCachable());
    EXPECT_FALSE(one->requireCompleteResponse());
    EXPECT_FALSE(one->isPersistent());
}

// Covers how pairs build up rows: SEC or FH opens a row, and the pairs after it fill that row
// until the next one opens.
TEST(AutoCompleteTransaction, RepliesBecomeRowsInReplyOrder) {
    struct Case {
        const char* name;
        std::string payload;
        const char* fn;
        std::vector<std::string> rows;  // heading/keyword/description/runCmd/type
    };
    // In the longest people case, "Person Name (Firm (Europe)) extra)x" is cut at the first '('
    // and the last ')'. The keyword becomes "Person Name ", the description "Firm (Europe))
    // extra", the "x" is dropped, and the old keyword "PEOPLE 1002" moves to the run command.
    // Without a ')' the firm runs to the end; without a '(' the row stays as it came. The heading
    // and the context must match exactly, capitals included.
    const Case cases[] = {
        {"only the code", "0|", nullptr, {}},
        {"two securities", "0|SEC|3|ABC|DES|8|ABC CORP|SEC|3|XYZ|", nullptr,
         {"Security/ABC/ABC CORP//Kestrolan", "Security/XYZ///Kestrolan"}},
        {"FK replaces the security's keyword", "0|SEC|3|ABC|FK|3|DEF|", nullptr, {"Security/DEF///Kestrolan"}},
        {"a function block", "0|FH|9|FUNCTIONS|FK|4|HIST|FD|17|Historical Prices|FR|10|CHART HIST|", nullptr,
         {"FUNCTIONS/HIST/Historical Prices/CHART HIST/"}},
        {"a description before any row is dropped", "0|DES|4|LOST|FD|4|GONE|SEC|1|A|", nullptr,
         {"Security/A///Kestrolan"}},
        {"hash and cache pairs are skipped", "0|RspHash|2|ab|SEC|1|A|CacheMatch|1|1|", nullptr,
         {"Security/A///Kestrolan"}},
        {"people reshaped for news search",
         "0|FH|6|PEOPLE|FK|11|PEOPLE 1002|FD|35|Person Name (Firm (Europe)) extra)x|", "NSE",
         {"PEOPLE/Person Name /Firm (Europe)) extra/PEOPLE 1002/"}},
        {"nested firm", "0|FH|6|PEOPLE|FK|2|P1|FD|27|Person Name (Firm (Europe))|", "NSE",
         {"PEOPLE/Person Name /Firm (Europe)/P1/"}},
        {"no closing parenthesis", "0|FH|6|PEOPLE|FK|2|P1|FD|9|Ann (Firm|", "NSE", {"PEOPLE/Ann /Firm/P1/"}},
        {"no parenthesis", "0|FH|6|PEOPLE|FK|2|P1|FD|3|Ann|", "NSE", {"PEOPLE/P1/Ann//"}},
        {"other headings untouched", "0|FH|6|People|FK|2|P1|FD|10|Ann (Firm)|", "NSE", {"People/P1/Ann (Firm)//"}},
        {"lower-case context", "0|FH|6|PEOPLE|FK|2|P1|FD|10|Ann (Firm)|", "nse", {"PEOPLE/P1/Ann (Firm)//"}},
        {"no context", "0|FH|6|PEOPLE|FK|2|P1|FD|10|Ann (Firm)|", nullptr, {"PEOPLE/P1/Ann (Firm)//"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (const auto& row : read(c.payload, c.fn)) got.push_back(describe(row));
        EXPECT_EQ(got, c.rows);
    }
}

// A reply is taken whole or not at all: each failure must throw and leave the response without
// rows, even those read before the bad pair.
TEST(AutoCompleteTransaction, MalformedRepliesFailWholeAndKeepNoRows) {
    struct Case {
        const char* payload;
        const char* message;  // a part of the failure's text
    };
    // An empty message is found in any text, so those cases check only that the reply is refused.
    // In "0|SEC|3|ABCD|" the three counted bytes are "ABC", and a "D" stands where the separator
    // belongs.
    const Case cases[] = {
        {"", "Empty reply"},
        {"5|Service busy|", "Service busy"},
        {"x|", "Failed to parse error code"},
        {"0|SEC|3|ABC|DES|", "No value for key 'DES'"},  // a key without a value
        {"0|SEC|3|ABC|DES|9|short|", ""},                 // a value shorter than its length
        {"0|SEC|3|ABC|ZZZ|1|a|", "Unrecognized field"},   // a key nobody knows
        {"0|SEC|3|ABCD|", ""},                            // a value longer than its length
        {"0|SEC|1|A|SEC|1|B|ZZZ|1|a|", "Unrecognized field"},  // row A already committed by the second SEC
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        const std::string payload = c.payload;
        auto request = AutoCompleteRequest::createAutoCompleteRequest("ABC", nullptr, nullptr);
        auto response = std::dynamic_pointer_cast<AutoCompleteResponse>(request->createResponse());
        try {
            response->initWithPayload(payload.data(), payload.size(), TransactionServerRequest::TYPE_NAME);
            // Records the missing exception without throwing, so the check for leftover rows below
            // still runs.
            ADD_FAILURE() << "no failure";
        } catch (const BackendErrorException& e) {
            EXPECT_NE(e.reason().find(c.message), std::string::npos) << e.reason();
        }
        // Checked after the exception has been handled, since a caller may still hold the response
        // then.
        EXPECT_TRUE(response->getAutoCompleteRows().empty());
    }
}

// The fallback happens on reading, so a run command set later takes over at once.
TEST(AutoCompleteTransaction, RunCommandFallsBackToTheKeyword) {
    AutoCompleteRow row;
    row.keyword = "WEI";
    EXPECT_EQ(row.getRunCmd(), "WEI");
    row.runCmd = "WEI EUROPE";
    EXPECT_EQ(row.getRunCmd(), "WEI EUROPE");
}

}  // namespace
