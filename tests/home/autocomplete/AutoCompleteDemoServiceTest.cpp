// The test gateway's demo autocomplete (application 118) as the client's reader sees it: matching
// by word prefixes, functions only when asked, people for news search, malformed requests refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/AutoCompleteResponse.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "testing/gateway/home/AutoCompleteServices.h"

namespace {

using testgateway::AutoCompleteServices;

// Joins the client's request and response classes directly to the service's answer function, with
// no transport between. A null fn leaves the FN pair out of the body, while an empty one sends it
// with length 0. The response is created from the request, which is how it knows the fn when it
// reshapes people rows.
std::vector<std::string> keywords(const std::string& entry, const char* fn) {
    auto request = AutoCompleteRequest::createAutoCompleteRequest(
        entry, nullptr, fn ? std::make_shared<const std::string>(fn) : nullptr);
    const std::string reply = AutoCompleteServices::answerAutoComplete(request->body());
    auto response = std::dynamic_pointer_cast<AutoCompleteResponse>(request->createResponse());
    response->initWithPayload(reply.data(), reply.size(), "TrSv");
    std::vector<std::string> out;
    for (const auto& row : response->getAutoCompleteRows()) out.push_back(row->heading + ":" + row->keyword);
    return out;
}

TEST(AutoCompleteDemoService, MatchesWordPrefixesOfTickersAndNames) {
    struct Case {
        const char* entry;
        const char* fn;
        std::vector<std::string> rows;
    };
    // The pairs with the same entry show what fn changes: "wei" finds nothing without it and the
    // function WEI when it is empty, and "dana" finds a person only under NSE. The heading is
    // still "Security" because these are raw reply rows, and the person's keyword ends in a space
    // because the description is cut just before its parenthesis.
    const Case cases[] = {
        {"AAPL", nullptr, {"Security:AAPL US Equity"}},
        {"orch dev", nullptr, {"Security:AAPL US Equity"}},
        {"nova ln", "", {"Security:NOVA LN Equity"}},
        {"wei", nullptr, {}},
        {"wei", "", {"FUNCTIONS:WEI"}},
        {"world", "", {"FUNCTIONS:WEI"}},
        {"dana", "", {}},
        {"dana", "NSE", {"PEOPLE:Dana Whitfield "}},
        {"zzz", "NSE", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " / " << (c.fn ? c.fn : "no FN"));
        EXPECT_EQ(keywords(c.entry, c.fn), c.rows);
    }
}

TEST(AutoCompleteDemoService, RefusesMalformedRequests) {
    // In order: an empty body, a wrong leading number, a length of 5 with fewer bytes behind it,
    // no EN pair, and a length that is not a number.
    for (const char* body : {"", "2|EN|1|A|", "1|EN|5|A|", "1|FN|0||", "1|EN|x|A|"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(AutoCompleteServices::answerAutoComplete(body), "7|Malformed autocomplete request|");
    }
    // Length 3 covers "A|B", so the body is well formed. Nothing matches that entry, and a success
    // without rows is the bare code "0|".
    EXPECT_EQ(AutoCompleteServices::answerAutoComplete("1|EN|3|A|B|"), "0|") << "a counted '|' is part of the entry";
}

}  // namespace
