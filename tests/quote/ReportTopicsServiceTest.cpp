// The security report's topics service against the demo service on the test gateway: the wire
// bodies, the replies turned into topics, details and tokens, and every failure as the caller
// hears it.

#include <gtest/gtest.h>

#include "src/foundation/Utility/Security.h"
#include "src/quote/PIB/F2PIBCore.h"
#include "src/quote/PIB/F2PIBCoreService.h"
#include "src/quote/PIB/F2PIBGenerateAndSendReportRequest.h"
#include "src/quote/PIB/F2PIBServiceDelegate.h"
#include "src/quote/PIB/F2PIBServiceImpl.h"
#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"
#include "src/quote/PIB/F2PIBTopicDetailsRequest.h"
#include "src/quote/PIB/F2PIBTopicsRequest.h"
#include "testing/gateway/quote/ReportTopicsServices.h"
#include "tests/quote/QuoteTestSupport.h"

namespace {

using quote_test::waitFor;
using testgateway::ReportTopicsServices;

// Turns each answer of the service into one line in heard. Each callback also goes through note,
// so withService and securities have one entry per line, at the same index. The topics and details
// lists hold only the latest answer, since each new one replaces the last.
class Recorder : public F2PIBServiceDelegate {
public:
    void pibServiceDidGetTopics(const std::shared_ptr<F2PIBService>& service, const std::vector<std::shared_ptr<F2PIBTopic>>& t,
                                const std::shared_ptr<Security>& security) override {
        heard.push_back("topics " + std::to_string(t.size()));
        topics = t;
        note(service, security);
    }
    void pibServiceDidUpdateTopicDetails(const std::shared_ptr<F2PIBService>& service,
                                         const std::vector<std::shared_ptr<F2PIBTopicDetails>>& d,
                                         const std::shared_ptr<Security>& security) override {
        heard.push_back("details " + std::to_string(d.size()));
        details = d;
        note(service, security);
    }
    void pibServiceDidFinishWithError(const std::shared_ptr<F2PIBService>& service, const platform::Error& error,
                                      const std::shared_ptr<Security>& security) override {
        // Checked here for each error, because the recorded line carries only the code and the
        // text.
        EXPECT_EQ(error.domain, "kF2PIBCoreErrorDomain");
        heard.push_back("error " + std::to_string(error.code) + " " + error.localizedDescription());
        note(service, security);
    }
    void pibServiceDidGenerateReportForSecurity(const std::shared_ptr<F2PIBService>& service,
                                                const std::shared_ptr<Security>& security, const std::string& token) override {
        heard.push_back("token " + token);
        note(service, security);
    }
    // The service can be null when it was destroyed before the answer came. Only whether it was
    // there is stored, so the recorder does not keep the service alive and change what is being
    // tested.
    void note(const std::shared_ptr<F2PIBService>& service, const std::shared_ptr<Security>& security) {
        withService.push_back(service != nullptr);
        securities.push_back(security ? security->parsekeyable() : "");
    }

    std::vector<std::string> heard;
    std::vector<bool> withService;
    std::vector<std::string> securities;
    std::vector<std::shared_ptr<F2PIBTopic>> topics;
    std::vector<std::shared_ptr<F2PIBTopicDetails>> details;
};

class ReportTopicsServiceTest : public quote_test::QuoteScenario {
protected:
    void SetUp() override {
        QuoteScenario::SetUp();
        reports_ = ReportTopicsServices::install(*gateway_);
        // Needs the transport and the owner from the base SetUp, so it has to come after it.
        service_ = F2PIBServiceImpl::create(F2PIBCoreService::makeDataRequester(transport_, owner_));
    }
    // Starts a call with a fresh recorder and waits until it has heard at least count answers. On
    // a timeout the test is marked failed but goes on, so callers that index into the result
    // assert its size first. Answers beyond count also stay in the list, and the comparisons of
    // the whole list then show them.
    std::shared_ptr<Recorder> heard(std::size_t count, const std::function<void(const std::shared_ptr<Recorder>&)>& call) {
        auto recorder = std::make_shared<Recorder>();
        call(recorder);
        EXPECT_TRUE(waitFor([&] { return recorder->heard.size() >= count; })) << "heard " << recorder->heard.size();
        return recorder;
    }
    // Builds details the way a caller would hand them back: "A" gets the title "A title" and no
    // display name. Without records the value is empty, which leaves topicRecord out of the body.
    std::shared_ptr<F2PIBTopicDetails> Details(const std::string& id, platform::Value records = {}) {
        return F2PIBTopicDetails::initWithTopicID(id, std::nullopt, id + " title", "", std::move(records));
    }

    std::shared_ptr<ReportTopicsServices> reports_;
    std::shared_ptr<F2PIBServiceImpl> service_;
    std::shared_ptr<Security> equity_ = Security::create("ABC US Equity");
};

TEST_F(ReportTopicsServiceTest, RequestBodiesAsTheServiceReadsThem) {
    auto topics = F2PIBTopicsRequest::create();
    // The flag travels as the text "true", not as a JSON boolean, and the keys stand in
    // alphabetical order. The body is compared as text, so both matter.
    topics->prepareF2PIBTopicsRequest("ABC US Equity", true);
    EXPECT_EQ(topics->requestKey(), R"({"topicsRequest":{"fetchUserTemplate":"true","parseKey":"ABC US Equity"}})");
    EXPECT_EQ(topics->appId(), 346);
    EXPECT_TRUE(topics->canGetOfflineResponse());
    // The same request can be prepared again; the key then follows the new arguments.
    topics->prepareF2PIBTopicsRequest("ABC US Equity", false);
    EXPECT_NE(topics->requestKey().find(R"("fetchUserTemplate":"false")"), std::string::npos);

    auto details = F2PIBTopicDetailsRequest::create();
    // A missing ticker and exchange leave their keys out altogether, while an empty topic list is
    // still sent as [].
    details->prepareF2PIBTopicDetailsRequest("ABC US Equity", std::nullopt, std::nullopt, {"A", "B"});
    EXPECT_EQ(details->requestKey(), R"({"topicDetailsRequest":{"parseKey":"ABC US Equity","topicId":["A","B"]}})");
    details->prepareF2PIBTopicDetailsRequest("ABC US Equity", std::string("ABC"), std::string("US"), {});
    EXPECT_EQ(details->requestKey(),
              R"({"topicDetailsRequest":{"exchange":"US","parseKey":"ABC US Equity","ticker":"ABC","topicId":[]}})");
    // Unlike the topics, details are neither answered from the store nor kept in it, even when the
    // reply has the right key.
    EXPECT_FALSE(details->canGetOfflineResponse());
    EXPECT_FALSE(details->canStoreOfflineResponse(platform::Value::dictionary({{"topicDetailsResponse", 1}})));

    // Records only where there are some: none and an empty list both leave the key out.
    auto generate = F2PIBGenerateAndSendReportRequest::create();
    generate->prepareF2PIBGenerateAndSendReportRequest(
        "ABC US Equity", {Details("A"), Details("B", platform::Value::array()),
                          Details("C", platform::Value::array({platform::Value::dictionary({{"r", 1}})}))});
    EXPECT_EQ(generate->requestKey(),
              R"({"generateAndSendReportRequest":{"parseKey":"ABC US Equity","topicDetails":[)"
              R"({"title":"A title","topicId":"A"},{"title":"B title","topicId":"B"},)"
              R"({"title":"C title","topicId":"C","topicRecord":[{"r":1}]}]}})");
    // A refusal counts as an answer at this level, so that the service gets its code and text and
    // can tell the caller why. Only a reply with neither known key is no success.
    EXPECT_TRUE(generate->isSuccessResponse(platform::Value::dictionary({{"errorResponse", platform::Value::dictionary()}})));
    EXPECT_FALSE(generate->isSuccessResponse(platform::Value::dictionary({{"other", 1}})));
}

TEST_F(ReportTopicsServiceTest, TopicsOfAnEquityAndWhatElseEndsAsAFailure) {
    auto r = heard(1, [&](const auto& d) { service_->fetchTopicsForSecurity(equity_, true, d); });
    // Asserted, not just expected, because the lines below read four entries by index.
    ASSERT_EQ(r->heard, std::vector<std::string>{"topics 4"});
    EXPECT_EQ(r->securities, std::vector<std::string>{"ABC US Equity"});
    EXPECT_EQ(r->withService, std::vector<bool>{true});
    const auto& t = r->topics;
    EXPECT_EQ(t[0]->topicID(), "OVERVIEW");
    EXPECT_EQ(t[0]->displayName(), "Company Overview");
    EXPECT_TRUE(t[0]->selectByDefault());
    EXPECT_FALSE(t[0]->hasTopicDetails());
    EXPECT_TRUE(t[1]->hasTopicDetails());
    EXPECT_FALSE(t[3]->hasTopicDetails());  // no "hasTopicDetails": false
    EXPECT_FALSE(t[3]->selectByDefault());  // no "isEnabled": not pre-selected
    EXPECT_TRUE(t[0]->isEqual(*F2PIBTopic::initWithTopicID("OVERVIEW", "Company Overview", "Overview",
                                                           "Business description and key facts", true, true)));

    // An index has no topics; a reply that is no JSON is the service failing.
    auto none = heard(1, [&](const auto& d) { service_->fetchTopicsForSecurity(Security::create("ABC Index"), false, d); });
    // An empty list is reported as an error, not as "topics 0", so a caller never has to handle a
    // success without topics.
    EXPECT_EQ(none->heard, std::vector<std::string>{"error -1 Error no topics available"});
    reports_->setFault(ReportTopicsServices::Fault::Malformed);
    // Asks for a security not used so far. Topics replies are kept, and for the first equity the
    // kept one could answer in place of the malformed reply.
    auto bad = heard(1, [&](const auto& d) { service_->fetchTopicsForSecurity(Security::create("XYZ US Equity"), false, d); });
    EXPECT_EQ(bad->heard, std::vector<std::string>{"error -1 Error response from PIB service"});
}

TEST_F(ReportTopicsServiceTest, ATopicsCallIsAnsweredByTheKeptReplyThenTheLiveOne) {
    // Its only purpose is to have the reply kept for the second service below.
    heard(1, [&](const auto& d) { service_->fetchTopicsForSecurity(equity_, true, d); });
    // Another screen's service: its requester has not answered this body yet.
    auto other = F2PIBServiceImpl::create(F2PIBCoreService::makeDataRequester(transport_, owner_));
    // Waits for two answers, since one call is heard twice here: first from the kept reply, then
    // from the live one.
    auto r = heard(2, [&](const auto& d) { other->fetchTopicsForSecurity(equity_, true, d); });
    EXPECT_EQ(r->heard, (std::vector<std::string>{"topics 4", "topics 4"}));
    // Two calls made two requests but three answers were heard, so one of them came without a
    // request.
    EXPECT_EQ(reports_->requests().size(), 2u);
}

TEST_F(ReportTopicsServiceTest, DetailsKeepTheirRecordsAndCarryNoDisplayName) {
    // The gateway leaves this topic out of its reply, so two ids are asked for and one set of
    // details comes back. A missing topic is no error.
    reports_->setDroppedTopic(std::string("ESTIMATES"));
    auto r = heard(1, [&](const auto& d) {
        service_->fetchTopicsDetailsForSecurity(equity_, std::nullopt, std::nullopt, {"FINANCIALS", "ESTIMATES"}, d);
    });
    ASSERT_EQ(r->heard, std::vector<std::string>{"details 1"});
    const auto& details = *r->details[0];
    EXPECT_EQ(details.topicID(), "FINANCIALS");
    EXPECT_FALSE(details.displayName());
    ASSERT_TRUE(details.topicRecords().isArray());
    EXPECT_EQ(details.topicRecords()[0]["recordId"].stringValue(), "FINANCIALS-1");

    // The records go back to the service exactly as they came.
    auto token = heard(1, [&](const auto& d) { service_->generateReportForSecurity(equity_, r->details, d); });
    // The token is read by index next, so an empty list has to stop the test here.
    ASSERT_EQ(token->heard.size(), 1u);
    EXPECT_EQ(token->heard[0], "token " + reports_->tokens().at(0));
    // The last request is the report's body. Finding the record's id in it shows that records the
    // client does not interpret survive the round trip.
    EXPECT_NE(reports_->requests().back().find(R"("recordId":"FINANCIALS-1")"), std::string::npos);

    reports_->setFault(ReportTopicsServices::Fault::Malformed);
    auto bad = heard(1, [&](const auto& d) { service_->fetchTopicsDetailsForSecurity(equity_, std::nullopt, std::nullopt, {"A"}, d); });
    EXPECT_EQ(bad->heard, std::vector<std::string>{"error -1 Could not get topic metadata"});
}

TEST_F(ReportTopicsServiceTest, GeneratingRefusedOrFailedAsTheCallerHearsIt) {
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* heard;
    };
    // Code 1 has a fixed text of its own, so "Too big" is not shown. Another code becomes -1 and
    // passes the service's text on, or a general text when there is none.
    const Case cases[] = {
        {"over the mail limit", [&] { reports_->setErrorResponse(1, std::string("Too big")); }, "error 1 PIB Exceeds MSG Limit"},
        {"another refusal without text", [&] { reports_->setErrorResponse(7); }, "error -1 Report generation failed"},
        {"another refusal with text", [&] { reports_->setErrorResponse(7, std::string("Service busy")); }, "error -1 Service busy"},
        {"a reply that is no JSON", [&] { reports_->setFault(ReportTopicsServices::Fault::Malformed); },
         "error -1 Network connection was lost"},
        // The gateway's own error reply: the user was told the report is coming, so it must hear.
        {"the gateway's error reply", [&] { reports_->setFault(ReportTopicsServices::Fault::GatewayError); },
         "error -1 Report Generation Failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings stay at the gateway until changed. Without the reset the refusal with code
        // 7 would still be in force when the malformed reply is tried.
        reports_->setErrorResponse(std::nullopt);
        reports_->setFault(ReportTopicsServices::Fault::None);
        c.script();
        auto r = heard(1, [&](const auto& d) { service_->generateReportForSecurity(equity_, {Details("OVERVIEW")}, d); });
        EXPECT_EQ(r->heard, std::vector<std::string>{c.heard});
    }

    // Without a way to the service the request never got through.
    auto offline = F2PIBServiceImpl::create(nullptr);
    // The code is -2, which sets a request that never left apart from the failures above, which
    // have -1 or 1.
    auto r = heard(1, [&](const auto& d) { offline->generateReportForSecurity(equity_, {Details("OVERVIEW")}, d); });
    EXPECT_EQ(r->heard, std::vector<std::string>{"error -2 Network connection was lost"});
}

TEST_F(ReportTopicsServiceTest, ACallerIsAnsweredAfterTheServiceIsGone) {
    // Holding the reply fixes the order of events: the answer cannot arrive before the service has
    // been dropped.
    gateway_->setHoldReplies(true);
    auto recorder = std::make_shared<Recorder>();
    service_->fetchTopicsForSecurity(equity_, false, recorder);
    // The request has to be at the gateway before the service goes, or the test could drop it
    // before anything was sent.
    ASSERT_TRUE(waitFor([&] { return reports_->requests().size() == 1; }));
    service_.reset();
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return !recorder->heard.empty(); }));
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"topics 4"});
    // The topics are still delivered, but with a null service, so a delegate must not rely on that
    // argument.
    EXPECT_EQ(recorder->withService, std::vector<bool>{false});
}

}  // namespace
