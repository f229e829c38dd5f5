// The JSON autocomplete service: request bodies, the reply's error member and sections read, and
// queries against the test gateway's people directory with each kind of failure.

#include <gtest/gtest.h>

#include <json/json.h>

#include "platform/foundation/Thread.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCQuery.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCRequest.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCRequestBuilder.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCService.h"
#include "tests/home/autocomplete/AutoCompleteTestSupport.h"

namespace {

using autocomplete_test::AutoCompleteScenario;
using autocomplete_test::waitFor;

// A text that fails to parse marks the test as failed but does not stop it, because EXPECT_TRUE is
// not fatal; the text is printed to tell which literal was bad. newCharReader returns a raw
// pointer that the caller owns, hence the unique_ptr.
Json::Value json(const std::string& text) {
    Json::Value value;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

TEST(MobAutoCQuery, BodiesCarryOnlyWhatIsSet) {
    auto plain = F2MobAutoCQuery::create("ann", "FON", 60);
    EXPECT_EQ(plain->cacheTTL(), 60);
    // The comparison is exact, so member order and spacing count as well as content. With no limit
    // set, maxResults still goes out as an empty string, while the unset section filter and extra
    // keys are left out altogether. The cache time of 60 does not appear in the body.
    EXPECT_EQ(plain->requestString(), R"({"autocompleteRequest":{"context":"FON","maxResults":"","queryString":"ann"}})");

    auto full = F2MobAutoCQuery::create("ann", std::nullopt);
    full->setMaxResults(5);
    full->setSectionFilter("people");
    full->addExtraKey("firm");
    full->addExtraKey("phone");
    EXPECT_EQ(full->requestString(),
              R"({"autocompleteRequest":{"extraKeys":["firm","phone"],"maxResults":5,"queryString":"ann","sectionFilter":"people"}})");
    const auto data = full->requestData();
    EXPECT_EQ(std::string(data.begin(), data.end()), full->requestString());

    // A limit of 0 is sent like a missing one, as an empty string and not as the number 0. A
    // missing query string drops its member.
    auto zero = F2MobAutoCQuery::create(std::nullopt, "FON");
    zero->setMaxResults(0);
    EXPECT_EQ(zero->requestString(), R"({"autocompleteRequest":{"context":"FON","maxResults":""}})");

    // Setting a null Value takes the key out again, so "a" goes from "x" to absent. Removing "b"
    // hands back its 2, and removing it once more gives a null Value. That leaves "c" alone in the
    // body, under the request name "lookup".
    auto builder = F2MobAutoCRequestBuilder::builderForMobAutoCRequest("lookup");
    builder->setValue("x", "a");
    builder->setValue(2, "b");
    builder->setValue(platform::Value(), "a");
    EXPECT_EQ(builder->removeValueForKey("b"), platform::Value(2));
    EXPECT_EQ(builder->removeValueForKey("b"), platform::Value());
    builder->setValue(true, "c");
    EXPECT_EQ(builder->requestString(), R"({"lookup":{"c":true}})");
}

TEST(MobAutoCReply, TheErrorMemberDecidesFailure) {
    struct Case {
        const char* reply;
        std::optional<std::int64_t> code;
        const char* message;
    };
    // A non-null error member means failure, whatever its type. A code or message of the wrong
    // type is not converted: the string "7" gives -1, the number 5 gives the default text, and so
    // does an error that is a bare string. A null error counts as none.
    const Case cases[] = {
        {R"({"error":{"errorCode":7,"errorMsg":"Directory closed"}})", 7, "Directory closed"},
        {R"({"error":{"errorMsg":5}})", -1, "Unkown Error"},
        {R"({"error":{"errorCode":"7"}})", -1, "Unkown Error"},
        {R"({"error":"Unknown request"})", -1, "Unkown Error"},
        {R"({"error":null,"autocompleteResults":{}})", std::nullopt, nullptr},
        {R"({"autocompleteResults":{}})", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto error = F2MobAutoCRequest::responseErrorFromJson(json(c.reply));
        // This has to be fatal, since *c.code below is read on the strength of it. The cases
        // without an error carry a null message and leave the loop before a Value is built from
        // it.
        ASSERT_EQ(error.has_value(), c.code.has_value());
        if (!error) continue;
        EXPECT_EQ(error->domain, "F2 MobAutoC Error");
        EXPECT_EQ(error->code, *c.code);
        EXPECT_EQ(error->userInfo["F2 MobAutoC Error"], platform::Value(c.message));
    }
}

TEST(MobAutoCReply, SectionsKeepTheirOrderAndOnlyObjectRecords) {
    // The first section mixes five record entries, of which the two objects P1 and P2 survive in
    // their order. In the second, an empty heading and a numeric section name both read as absent,
    // a missing "more" reads as false, and a record member that is an object instead of a list
    // gives no records. The section itself is still kept.
    const auto sections = F2MobAutoCRequest::sectionsFromJson(json(
        R"({"autocompleteResults":{"autocompleteResult":[)"
        R"({"heading":"People","section":"people","more":true,"record":[{"keyword":"P1","extraData":{"firm":"F"}},3,"x",[1],{"keyword":"P2"}]},)"
        R"({"heading":"","section":7,"record":{}}]}})"));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].heading, "People");
    EXPECT_EQ(sections[0].sectionName, "people");
    EXPECT_TRUE(sections[0].hasMore);
    ASSERT_EQ(sections[0].records.size(), 2u);
    EXPECT_EQ(sections[0].records[0]["extraData"]["firm"], platform::Value("F"));
    EXPECT_EQ(sections[0].records[1]["keyword"], platform::Value("P2"));
    EXPECT_FALSE(sections[1].heading);
    EXPECT_FALSE(sections[1].sectionName);
    EXPECT_FALSE(sections[1].hasMore);
    EXPECT_TRUE(sections[1].records.empty());

    EXPECT_TRUE(F2MobAutoCRequest::sectionsFromJson(json(R"({"autocompleteResults":{}})")).empty());
    EXPECT_TRUE(F2MobAutoCRequest::sectionsFromJson(json(R"({"other":1})")).empty());
}

// Records what the service delivers. Both callbacks raise the same counter, so a test can wait for
// one more outcome without knowing which kind it will be. The counter goes up last, when the other
// fields are already filled.
class PeoplePicker : public F2MobAutoCServiceDelegate {
public:
    void didGetAutoCompleteData(const std::vector<F2MobAutoCSection>& got, const std::shared_ptr<F2MobAutoCQuery>& query) override {
        // Once false, this stays false, so one check at the end of a test covers the earlier
        // callbacks too.
        onMain = onMain && platform::isMainThread();
        sections = got;
        answered = query;
        ++outcomes;
    }
    void mobAutoCQueryFailed(const std::shared_ptr<F2MobAutoCQuery>& query, const platform::Error& failure) override {
        onMain = onMain && platform::isMainThread();
        error = failure;
        answered = query;
        ++outcomes;
    }
    std::vector<F2MobAutoCSection> sections;
    std::optional<platform::Error> error;
    std::shared_ptr<F2MobAutoCQuery> answered;
    int outcomes = 0;
    bool onMain = true;
};

using MobAutoCService = AutoCompleteScenario;

// The alias above gives the shared fixture a suite name of its own, because TEST_F uses the
// fixture's class name for the suite.
TEST_F(MobAutoCService, ThePeopleDirectoryAnswersOnTheMainThread) {
    auto picker = std::make_shared<PeoplePicker>();
    auto service = F2MobAutoCService::create(picker, transport_);
    auto query = F2MobAutoCQuery::create("a", "FON");
    query->setMaxResults(1);
    service->getDataForQuery(query);
    // The request is counted before getDataForQuery returns, and it is off the count again once
    // the answer has been delivered.
    EXPECT_EQ(service->requestsInFlight(), 1u);
    ASSERT_TRUE(waitFor([&] { return picker->outcomes == 1; }));
    EXPECT_TRUE(picker->onMain);
    // This compares pointers: the delegate gets back the very query object that was passed in,
    // which lets a caller tell its answers apart.
    EXPECT_EQ(picker->answered, query);
    ASSERT_EQ(picker->sections.size(), 1u);
    EXPECT_EQ(picker->sections[0].heading, "People");
    // The limit of 1 cuts the list to one record, and hasMore reports that the directory holds
    // further matches.
    EXPECT_TRUE(picker->sections[0].hasMore);
    ASSERT_EQ(picker->sections[0].records.size(), 1u);
    EXPECT_EQ(picker->sections[0].records[0]["keyword"], platform::Value("PEOPLE 1003"));
    EXPECT_EQ(service->requestsInFlight(), 0u);
    EXPECT_EQ(services_->mobAutoCRequests().back(), query->requestString());
}

TEST_F(MobAutoCService, EachFailureReachesTheDelegateWithItsCode) {
    struct Case {
        std::optional<std::string> raw;
        const char* context;
        std::int64_t code;
    };
    const Case cases[] = {
        {std::nullopt, "PROSPECTS", 3},            // the service's error member
        {std::string("not json"), "FON", 1},       // unreadable reply: the transaction failed
        {std::string("42"), "FON", 2},             // JSON, but no object
    };
    auto picker = std::make_shared<PeoplePicker>();
    auto service = F2MobAutoCService::create(picker, transport_);
    int outcomes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        services_->setMobAutoCReply(c.raw);
        service->getDataForQuery(F2MobAutoCQuery::create("ann", c.context));
        // The outcomes add up over the cases because one picker serves them all, so a round waits
        // for exactly one more than before. A failed wait ends the test, or a late answer would be
        // taken for the next case's.
        ASSERT_TRUE(waitFor([&] { return picker->outcomes == outcomes + 1; }));
        ++outcomes;
        ASSERT_TRUE(picker->error);
        EXPECT_EQ(picker->error->domain, "F2 MobAutoC Error");
        // The picker keeps its error from round to round. The code differs in each case, so it is
        // what shows that this round's failure has arrived.
        EXPECT_EQ(picker->error->code, c.code);
    }
    EXPECT_TRUE(picker->onMain);
    EXPECT_EQ(service->requestsInFlight(), 0u);

    // Without a connection.
    auto offline = F2MobAutoCService::create(picker, nullptr);
    // With a null transport the query still ends in a callback to the delegate, with code 0, so a
    // caller needs no separate path for being offline.
    offline->getDataForQuery(F2MobAutoCQuery::create("ann", "FON"));
    ASSERT_TRUE(waitFor([&] { return picker->outcomes == outcomes + 1; }));
    EXPECT_EQ(picker->error->code, 0);
}

TEST_F(MobAutoCService, QueriesOfAServiceThatWentDeliverNothing) {
    auto picker = std::make_shared<PeoplePicker>();
    gateway_->setHoldReplies(true);
    auto service = F2MobAutoCService::create(picker, transport_);
    service->getDataForQuery(F2MobAutoCQuery::create("dana", "FON"));
    // The gateway must have received the request before the service goes away; otherwise the test
    // would cover a query that was not yet sent.
    ASSERT_TRUE(waitFor([&] { return services_->mobAutoCRequests().size() == 1; }));
    service.reset();
    gateway_->setHoldReplies(false);
    // A second service's answer comes after the first reply, which found nobody.
    auto other = std::make_shared<PeoplePicker>();
    auto second = F2MobAutoCService::create(other, transport_);
    second->getDataForQuery(F2MobAutoCQuery::create("lena", "FON"));
    ASSERT_TRUE(waitFor([&] { return other->outcomes == 1; }));
    // The first reply was released before the second query was made, so by the time the second
    // picker has its answer, a delivery to the first would have shown up here.
    EXPECT_EQ(picker->outcomes, 0);
}

}  // namespace
