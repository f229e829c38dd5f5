/*
 * Checks both directions of the search protocol: how a message filter becomes the "search" object
 * of a request, and how reply text becomes messages and a date range. It also covers the step
 * between them, where the oldest result of one page sets the newer end of the next request. The
 * reply tests need a set clock, because whether a search has more depends on the distance from
 * now, and a log tap to see what is reported for unreadable input.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/lists/F2MessageSearchRequest.h"
#include "MailListsTestSupport.h"

namespace {

using mail_lists_test::kOwner;
using mail_lists_test::kNow;

// Equal arguments give the mailbox itself; different ones give a tag that lies within that
// mailbox.
F2MessageFolder::Ptr searchFolder(const std::string& mailbox, const std::string& id) {
    if (mailbox == id) return F2MessageFolder::mailboxWithIdPath({id, kOwner});
    Json::Value json(Json::objectValue);
    json["mailboxId"] = mailbox;
    return F2MessageFolder::tagWithIdPath({id, kOwner}, json);
}

// Parsed values are compared instead of text, so the order of members and the spacing play no
// part.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

TEST(MessageSearchRequestTest, ParametersFromTheFilter) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> folders;
        const char* expected;  // the "search" object
    };
    // The mailbox decides which direction is left out: incoming mail for OUTBOX, outgoing for
    // INBOX. Tags inside INBOX also limit the incoming mail to those tags, listed in the order of
    // the folders.
    const std::vector<Case> cases = {
        {{{"INBOX", "INBOX"}}, R"({"excludeOutgoing":true,"owner":1000})"},
        {{{"INBOX", "00000007"}, {"INBOX", "00000008"}}, R"({"excludeIncomingExceptByTag":["00000007","00000008"],"excludeOutgoing":true,"owner":1000})"},
        {{{"OUTBOX", "OUTBOX"}}, R"({"excludeIncoming":true,"owner":1000})"},
    };
    for (const auto& c : cases) {
        F2MessageFilter filter;
        filter.setOwner(kOwner);
        std::vector<F2MessageFolder::Ptr> folders;
        for (const auto& [mailbox, id] : c.folders) folders.push_back(searchFolder(mailbox, id));
        filter.setFolders(folders);
        EXPECT_EQ(parse(F2MessageSearchRequest::searchRequestWithFilter(filter).text())["search"], parse(c.expected)) << c.expected;
    }

    // Person by address, matcher words, then the phrase replacing them.
    F2MessageFilter filter;
    filter.setOwner(kOwner);
    filter.setFolder(searchFolder("INBOX", "INBOX"));
    Json::Value person(Json::objectValue);
    person["email"] = "broker@firm.example";
    filter.setPersonage(F2TarvoMsgPersonage(person));
    filter.setMessageListFilter(3);
    filter.setSimilarSubject("Re: Rates");
    auto params = F2MessageSearchRequest::bySearchFromFilter(filter);
    EXPECT_EQ(params.recipientOrSenderEmail(), "broker@firm.example");
    // The person has only an address, so the search must go by that and leave the uuid unset.
    EXPECT_FALSE(params.recipientOrSenderUuid());
    EXPECT_TRUE(params.excludeRead());
    // The reply prefix is dropped, so "Re: Rates" searches for "Rates".
    EXPECT_EQ(params.keywords(), "Rates");
    filter.setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords("swap \"curve\""));
    params = F2MessageSearchRequest::bySearchFromFilter(filter);
    // The similar subject is still set on the filter, but the phrase takes its place instead of
    // being joined to it.
    EXPECT_EQ(params.keywords(), "swap \"curve\"");
    EXPECT_TRUE(params.keywordsPartialMatch());
    // The words travel as a JSON string: quotes stay inside it.
    EXPECT_EQ(parse(F2MessageSearchRequest::searchRequestWithFilter(filter).text())["search"]["keywords"].asString(), "swap \"curve\"");
}

TEST(MessageSearchRequestTest, ContinuingBelowTheOldestResult) {
    struct Case {
        std::optional<std::int64_t> datesFrom;
        std::int64_t oldest;
        std::int64_t expected;
    };
    // The next search normally starts one second above the oldest result: 1002 with oldest 1000
    // gives 1001. If it already started at 1001, that would repeat the same request, so it steps
    // down to 1000. Results below zero are raised to 0, and 2147483647 must pass the 32-bit limit.
    // For INT64_MAX the limit has to be applied before the addition, which would otherwise
    // overflow.
    for (const Case& c : {Case{1001, 1000, 1000}, Case{1002, 1000, 1001}, Case{std::nullopt, 1000, 1001},
                          Case{std::nullopt, 2147483647, 2147483648}, Case{std::nullopt, 2182572900, 2182572901},
                          Case{0, -5, 0}, Case{std::nullopt, 99999999999, 100000000000},
                          Case{std::nullopt, kF2MessageSearchLatestTime, kF2MessageSearchLatestTime},
                          Case{std::nullopt, INT64_MAX, kF2MessageSearchLatestTime}}) {
        F2MessageSearchRequest request;
        request.search().setDatesFrom(c.datesFrom);
        request.continueWithOldestResultTimestamp(c.oldest);
        EXPECT_EQ(request.search().datesFrom(), c.expected) << c.oldest;
    }
}

// The clock and the log as they were, however the test ends.
struct VirtualNowAndLog {
    std::vector<std::string> errors;
    VirtualNowAndLog() {
        platform::Clock::useVirtual(platform::Date{static_cast<double>(kNow)});
        kxConsole_resetForTesting();
        platform::Value level = platform::Value::dictionary();
        level["stdoutLevel"] = "ERROR";
        level["logfileLevel"] = "NONE";
        kxConsole_overrideConfig(platform::Value::dictionary({{"MESSAGE", level}}));
        // The tap holds this object's address, so the object must not be copied or moved while the
        // tap is in place.
        kxConsole_installTap([this](LogLevelType, const std::string& text) { errors.push_back(text); });
    }
    ~VirtualNowAndLog() {
        // Taken out first: the errors vector it writes to is destroyed right after this body.
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        platform::Clock::useReal();
    }
};

TEST(MessageSearchRequestTest, Replies) {
    VirtualNowAndLog now;
    // Wraps a bare result in the envelope that the decoder expects, so the cases below show only
    // what matters to them.
    const auto reply = [](const std::string& result) {
        return F2MessageSearchResponse::searchResponseWithData(R"({"searchResult":)" + result + "}", kOwner);
    };
    // Unreadable bytes are logged with the parser's account (where, not what), on one line.
    EXPECT_FALSE(F2MessageSearchResponse::searchResponseWithData("not json", kOwner));
    ASSERT_EQ(now.errors.size(), 1u);
    EXPECT_NE(now.errors[0].find("JSONObjectWithData:Line 1, Column 1 "), std::string::npos) << now.errors[0];
    EXPECT_NE(now.errors[0].find("Syntax error"), std::string::npos) << now.errors[0];
    EXPECT_EQ(now.errors[0].find('\n'), std::string::npos) << now.errors[0];
    // Input can hold message content, so the log line must not repeat it.
    EXPECT_EQ(now.errors[0].find("not json"), std::string::npos) << now.errors[0];
    // Valid JSON is not enough: without a "searchResult" member, or with an array at the top,
    // there is no response object.
    EXPECT_FALSE(F2MessageSearchResponse::searchResponseWithData(R"({"other":{}})", kOwner));
    EXPECT_FALSE(F2MessageSearchResponse::searchResponseWithData("[1,2]", kOwner));

    // A year back exactly ends the search; a second less does not.
    const auto year = std::to_string(kNow - F2MessageSearchResult::kOneYear);
    const auto almost = std::to_string(kNow - F2MessageSearchResult::kOneYear + 1);
    EXPECT_FALSE(reply(R"({"datesTo":)" + year + "}")->result().hasMore());
    EXPECT_TRUE(reply(R"({"datesTo":)" + almost + "}")->result().hasMore());
    // Without datesTo there is no point to continue from, so the search counts as finished.
    EXPECT_FALSE(reply("{}")->result().hasMore());

    // Unequal lists: no messages, the range still counts.
    const auto unequal = reply(R"({"datesFrom":2000,"datesTo":1000,"folder":["INBOX"],"events":[]})");
    EXPECT_FALSE(unequal->result().messages());
    EXPECT_EQ(unequal->result().datesTo(), 1000);

    // An event without id, or whose folder is no text, is left out; the rest kept. Times clamped.
    const auto mixed = reply(R"({"datesFrom":999999999999,"datesTo":-7,"folder":["INBOX",5,"OUTBOX","INBOX"],
        "events":[{"id":"a","timestamp":1500},{"id":"b","timestamp":1400},{"timestamp":1300},{"id":"d","timestamp":-3}]})");
    ASSERT_TRUE(mixed && mixed->result().messages());
    const auto& messages = *mixed->result().messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->indexPath(), F2MessageIndexPath("a", "INBOX", kOwner));
    // This is "d": its timestamp of -3 is raised to 0, and the event is kept.
    EXPECT_EQ(messages[1]->timestamp(), 0);
    EXPECT_EQ(mixed->result().skippedEvents(), 2u);
    EXPECT_EQ(mixed->result().datesFrom(), kF2MessageSearchLatestTime);
    // Past January 2038 a time is itself, not the last 32-bit second.
    EXPECT_EQ(reply(R"({"datesFrom":2182572900})")->result().datesFrom(), 2182572900);
    EXPECT_EQ(mixed->result().datesTo(), 0);

    // The service's record underneath: members of another type read as absent.
    const auto odd = reply(R"({"datesTo":"1000","datesFrom":true,"events":{},"folder":["INBOX"]})");
    ASSERT_TRUE(odd);
    const F2TarvoMsgSearchResult& record = odd->result();
    EXPECT_EQ(record.datesTo(), std::nullopt);
    EXPECT_EQ(record.datesFrom(), std::nullopt);
    EXPECT_TRUE(record.events().isNull());
    EXPECT_EQ(record.folder().size(), 1u);
    // With events absent, the one folder has no partner, so there are no messages, though the
    // response itself exists.
    EXPECT_FALSE(odd->result().messages());
}

}  // namespace
