/*
 * Exercises the demo sales service without a screen or a network. `page` builds a request body
 * with `F2ZI21Request::argsFor`, `pairsOf` hands it to the demo and decodes the answer through
 * `F2TransactionReply`, and `plain` flattens the pairs for `F2ZI21Request::parsePairs`, so request
 * writer, demo and parser are tested as one chain. The script tests compare raw reply text
 * instead, and the last test feeds hand-made responses to the privilege rule alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/dataservices/Request/F2Pair.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/dataservices/Request/F2TransactionReply.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/salesstats/API/F2ZI21PrivilegeRequest.h"
#include "src/salesstats/API/F2ZI21Request.h"
#include "src/salesstats/Model/F2ZI21Data.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/salesstats/SalesStatsServices.h"

using testgateway::SalesStatsServices;

namespace {

// Counts days since 1970 by hand, so the expected dates do not lean on the code under test. `(year
// - 1969) / 4` counts the leap days of earlier years, and the current year's is added from March
// on. For 12 June 2013: 43 * 365 + 11 + 151 + 11 = 15868 days. The four-year rule holds from 1970
// to 2099.
platform::Date demoUtc(int year, int month, int day) {
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long days = (year - 1970) * 365 + (year - 1969) / 4 + before[month - 1] + day - 1;
    if (month > 2 && year % 4 == 0) ++days;
    return platform::Date{static_cast<double>(days) * 86400};
}

// The demo's reply to a body, read as the transaction layer reads it.
F2Pair::Array pairsOf(SalesStatsServices& services, const std::string& body, const std::string& user = "STAFF") {
    // Needs a script that gives an answer, as the text is read right after the check. A reply that
    // carries no pairs comes back as an empty array.
    const auto text = services.answer(body, user);
    EXPECT_TRUE(text);
    F2TransactionReply reply(nullptr);
    reply.initWithPayload(text->data(), text->size(), TransactionServerRequest::TYPE_NAME);
    return reply.pairs().value_or(F2Pair::Array{});
}

std::vector<std::pair<std::string, std::string>> plain(const F2Pair::Array& pairs) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& pair : pairs) out.emplace_back(pair->key().stringValue(), pair->value().stringValue());
    return out;
}

std::shared_ptr<F2ZI21TableData> page(SalesStatsServices& services, std::int32_t function, const std::string& type, platform::Date date,
                                      std::int32_t pageNumber, std::optional<std::string> region, std::optional<std::string> team) {
    // Orders (function 2) are asked for 20 to a page and the other levels 1000, the sizes the
    // screens use. The period type goes in twice: into the body, and to the parser, which records
    // it on the table.
    const auto args = F2ZI21Request::argsFor(function, type, date, pageNumber, function == 2 ? 20 : 1000, false, region, team);
    auto parsed = F2ZI21Request::parsePairs(plain(pairsOf(services, args->body())), true, false, {}, type);
    EXPECT_FALSE(parsed.failed);
    return parsed.table;
}

}  // namespace

// The three levels read as the screens read them: areas by net percentage with their totals, the
// teams of one area, the orders of a team page by page; the same period reads the same and
// another period differently.
TEST(ZI21DemoServiceTest, LevelsReadAsTheScreensReadThem) {
    auto gateway = testgateway::TestGateway::create({});
    auto services = SalesStatsServices::install(*gateway);
    // A Wednesday in the middle of its week and month, so the Saturday, the Friday and the month's
    // end expected below must all be worked out from it.
    const auto week = demoUtc(2013, 6, 12);

    const auto areas = page(*services, 4, "WEEK", week, 1, std::nullopt, std::nullopt);
    ASSERT_EQ(areas->regionData.size(), 4u);
    ASSERT_TRUE(areas->totalsData);
    ASSERT_TRUE(areas->startDate && areas->endDate);
    EXPECT_EQ(F2ZI21Request::formatDay(*areas->startDate), "2013-06-08");
    EXPECT_EQ(F2ZI21Request::formatDay(*areas->endDate), "2013-06-14");
    // The totals row has to equal the sum of the four areas; a demo that made up its totals
    // separately would fail here.
    long net = 0;
    for (const auto& row : areas->regionData) {
        EXPECT_TRUE(row->dataPairs.count("GlobalRegionId"));
        EXPECT_FALSE(row->dataPairs.count("NetPercent")) << "weeks have no net percentage";
        net += std::stol(row->dataPairs.at("NetCount"));
    }
    EXPECT_EQ(std::to_string(net), areas->totalsData->dataPairs.at("NetCount"));
    // Compares the contents of two separately parsed replies, so the demo's figures must not
    // change from one call to the next.
    EXPECT_EQ(page(*services, 4, "WEEK", week, 1, std::nullopt, std::nullopt)->regionData[0]->dataPairs,
              areas->regionData[0]->dataPairs);

    const auto month = page(*services, 4, "MONTH", week, 1, std::nullopt, std::nullopt);
    EXPECT_EQ(F2ZI21Request::formatDay(*month->endDate), "2013-06-30");
    // Starts above any real percentage so that the first row passes; after that each row may equal
    // the one before it but not exceed it.
    double previous = 1e9;
    for (const auto& row : month->regionData) {
        const double percent = std::stod(row->dataPairs.at("NetPercent"));
        EXPECT_LE(percent, previous) << "by net percentage";
        previous = percent;
    }

    // The area is asked for by its id, "1", while the rows that come back name it by its code,
    // "AMER".
    const auto teams = page(*services, 5, "MONTH", week, 1, std::string("1"), std::nullopt);
    ASSERT_EQ(teams->regionData.size(), 4u);
    for (const auto& row : teams->regionData) {
        EXPECT_EQ(row->dataPairs.at("GlobalRegionCode"), "AMER");
        EXPECT_TRUE(row->dataPairs.count("SalesTeam"));
    }

    const auto first = page(*services, 2, "MONTH", week, 1, std::string("1"), std::string("NY-1"));
    EXPECT_EQ(first->regionData.size(), 20u);
    EXPECT_EQ(first->totalPages, 3);
    // Two full pages of 20 and a last one of 5 make 45 orders, which is why the first page reports
    // three pages.
    const auto last = page(*services, 2, "MONTH", week, 3, std::string("1"), std::string("NY-1"));
    EXPECT_EQ(last->regionData.size(), 5u);
    EXPECT_EQ(last->pageNumber, 3);
    EXPECT_EQ(last->regionData[0]->dataPairs.at("City"), "New York");
    EXPECT_TRUE(last->regionData[0]->dataPairs.count("OrderNumber"));
    EXPECT_TRUE(last->totalsData);
}

// Scripts and malformed bodies answer as documented; the privilege is granted per user.
TEST(ZI21DemoServiceTest, ScriptsAndThePrivilege) {
    auto gateway = testgateway::TestGateway::create({});
    auto services = SalesStatsServices::install(*gateway);
    const std::string body = F2ZI21Request::argsFor(4, "WEEK", demoUtc(2013, 6, 12), 1, 1000, false, std::nullopt, std::nullopt)->body();
    EXPECT_EQ(services->answer("garbage", "STAFF"), "7|Malformed request|");
    // A field is written as key, length, value. Here the length says 9 but a single character
    // follows, so the demo must turn the body down instead of reading past its end.
    EXPECT_EQ(services->answer("4|PageInfo/PageNum|9|1", "STAFF"), "7|Malformed request|");
    // A script stays in force until the next `setScript`, so the order of these steps matters.
    // This one still yields readable pairs, and it is the parser that reports the failure.
    services->setScript(SalesStatsServices::Script::ErrorCode);
    EXPECT_TRUE(F2ZI21Request::parsePairs(plain(pairsOf(*services, body)), true, false, {}, "WEEK").failed);
    services->setScript(SalesStatsServices::Script::Refusal);
    EXPECT_EQ(services->answer(body, "STAFF"), "5|Not permitted|");
    // Silence is an empty optional, which differs from an answer with empty text.
    services->setScript(SalesStatsServices::Script::Silent);
    EXPECT_FALSE(services->answer(body, "STAFF"));

    // Function 6 takes no fields, so the body is just the function number and its separator.
    const std::string privilege = F2TransactionPipeDelimitedArgs::argsWithAppId(111, 6)->body();
    EXPECT_EQ(privilege, "6|");
    // The page script is still `Silent` here, yet the privilege is answered: the two are scripted
    // apart. The user name is matched in any case, since "staff" is granted as "STAFF" would be.
    EXPECT_EQ(services->answer(privilege, "staff"), "0|RESULT|4|TRUE");
    EXPECT_EQ(services->answer(privilege, "DEMO"), "0|RESULT|5|FALSE");
    // Counts the two privilege bodies alone; the page requests earlier in the test are not
    // included.
    EXPECT_EQ(services->privilegeRequests(), 2u);
}

// "RESULT" "TRUE" grants, another "RESULT" refuses, and anything else is no answer at all.
TEST(ZI21DemoServiceTest, PrivilegeAnswers) {
    using Answer = F2ZI21PrivilegeRequest::Answer;
    const auto pairs = [](std::vector<std::pair<std::string, std::string>> list) {
        F2Pair::Array array;
        for (auto& [key, value] : list) array.push_back(F2Pair::create(platform::Value(key), platform::Value(value)));
        return array;
    };
    // An absent list stands for a response that brought no pairs at all, an empty one for a reply
    // that arrived with nothing in it. Both must end as `NotAnswered`.
    const auto fields = [](std::optional<F2Pair::Array> list, int code = 0, bool connection = false) {
        F2TransactionResponse::Fields made;
        made.pairs = std::move(list);
        made.errorCode = code;
        made.connectionError = connection;
        return made;
    };
    struct Case {
        const char* what;
        F2TransactionResponse::Fields fields;
        Answer answer;
    };
    // The value is compared exactly, so "true" refuses. Only the first pair is looked at: with
    // "STATUS" in front, the "RESULT" "TRUE" behind it does not grant.
    const std::vector<Case> cases = {
        {"granted", fields(pairs({{"RESULT", "TRUE"}})), Answer::Granted},
        {"refused", fields(pairs({{"RESULT", "FALSE"}})), Answer::Refused},
        {"lower-case true", fields(pairs({{"RESULT", "true"}})), Answer::Refused},
        {"another first key", fields(pairs({{"STATUS", "TRUE"}, {"RESULT", "TRUE"}})), Answer::NotAnswered},
        {"no pairs", fields(F2Pair::Array{}), Answer::NotAnswered},
        {"a failure", fields(std::nullopt, 5), Answer::NotAnswered},
        {"the connection", fields(std::nullopt, -1, true), Answer::NotAnswered},
    };
    for (const auto& c : cases) EXPECT_EQ(F2ZI21PrivilegeRequest::answerOf(F2TransactionResponse(c.fields)), c.answer) << c.what;
}
