// The release model's two input forms and the event detail service against the demo service:
// the request, the 300 s stale time, a forced request whose live half fails, "errorResponse".

#include <gtest/gtest.h>

#include "platform/foundation/Error.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/economic/F2ECOEventDetailRequest.h"
#include "src/economic/F2ECOEventDetailResponseParser.h"
#include "src/economic/Model/F2ECOEventDetailFetcher.h"
#include "src/economic/Model/F2ECOEventParameters.h"
#include "src/shell/core/F2ECOEventDetailModel.h"
#include "tests/economic/EconomicTestSupport.h"

namespace {

using economic_test::waitFor;

// Flattens the 17 fields into one string in a fixed order, so that a single comparison checks the
// whole model and a value landing in the wrong field shows up. An absent text prints "-" while an
// empty one prints nothing, which keeps the two apart. The subscription type has no absent form
// and prints its number, and a null model prints "nil".
std::string describe(const std::shared_ptr<F2ECOEventDetailModel>& m) {
    if (!m) return "nil";
    const auto t = [](const F2ECOEventDetailModel::Text& text) { return text ? *text : std::string("-"); };
    return t(m->eventName) + "|" + t(m->countryName) + "|" + t(m->countryCode) + "|" + t(m->ticker) + "|" +
           (m->time ? std::to_string(static_cast<long long>(m->time->secondsSince1970)) : "-") + "|" + t(m->observationPeriod) + "|" +
           t(m->survey) + "|" + t(m->actual) + "|" + t(m->prior) + "|" + t(m->revised) + "|" + t(m->relevance) + "|" +
           t(m->surveyMedian) + "|" + t(m->surprise) + "|" + std::to_string(m->subscriptionType) + "|" + t(m->surveyHigh) + "|" +
           t(m->surveyLow) + "|" + t(m->surpriseOneStdDev);
}

// The two forms differ in more than nesting. The command takes its time from "endDateTime", skips
// "countryName" and completes the ticker with " Index"; the reply takes "startDateTime", reads the
// country from its own object and leaves the ticker as sent.
TEST(EventDetailModelTest, CommandAndReplyForms) {
    struct Case {
        bool reply;
        const char* json;
        const char* model;
    };
    // Each full row carries a 2020 date in the field that must not be used; 1764941400 is
    // 2025-12-05 13:30 UTC, from the other one. The suffix check is case-sensitive, so "X index"
    // becomes "X index Index", and an empty ticker stays empty. The number 3 is read as the text
    // "3", while null and an unreadable date count as absent.
    const Case cases[] = {
        {false, R"({"event":"CPI","countryCode":"US","ticker":"CPI YOY","endDateTime":"2025-12-05T13:30:00Z",
                   "startDateTime":"2020-01-01T00:00:00Z","survey":"2.9%","actual":3,"prior":"3.0%","revised":null,
                   "relevanceScore":91.5,"observationPeriod":"Nov","countryName":"ignored"})",
         "CPI|-|US|CPI YOY Index|1764941400|Nov|2.9%|3|3.0%|-|91.5|-|-|0|-|-|-"},
        {false, R"({"ticker":"NFP TCH Index"})", "-|-|-|NFP TCH Index|-|-|-|-|-|-|-|-|-|0|-|-|-"},
        {false, R"({"ticker":"X index"})", "-|-|-|X index Index|-|-|-|-|-|-|-|-|-|0|-|-|-"},
        {false, R"({"ticker":""})", "-|-|-||-|-|-|-|-|-|-|-|-|0|-|-|-"},
        {false, R"({"endDateTime":"yesterday"})", "-|-|-|-|-|-|-|-|-|-|-|-|-|0|-|-|-"},
        {true, R"({"eventDetailResponse":{"eventDetails":{"event":"CPI","country":{"countryName":"United States","countryCode":"US"},
                   "ticker":"CPI YOY","startDateTime":"2025-12-05T13:30:00Z","endDateTime":"2020-01-01T00:00:00Z",
                   "survey":"2.9%","actual":"3.1%","prior":"3.0%","revised":"3.2%","relevanceScore":"91.5"}}})",
         "CPI|United States|US|CPI YOY|1764941400|-|2.9%|3.1%|3.0%|3.2%|91.5|-|-|0|-|-|-"},
        {true, R"({"eventDetailResponse":{}})", "nil"},
        {true, R"({"other":{}})", "nil"},
    };
    for (const auto& c : cases) {
        const auto value = platform::JsonSerialization::parse(c.json);
        // The reply parser may return null, which describe() turns into "nil"; a command
        // dictionary gives a model even when its fields are missing.
        const auto model = c.reply ? F2ECOEventDetailResponseParser::populateEventDetailFromDictionary(value)
                                   : F2ECOEventDetailModel::initWithDictionary(value);
        EXPECT_EQ(describe(model), c.model) << c.json;
    }
}

// The request key is compared as exact text, so the order of fields and the quoting of the id as a
// string matter here.
TEST(EventDetailModelTest, RequestBodyAndReplyTests) {
    auto request = F2ECOEventDetailRequest::initWithParameters({"17"});
    EXPECT_EQ(request->requestKey(), R"({"eventDetailRequest":{"scheduleId":"17"}})");
    EXPECT_EQ(request->appId(), 356);
    EXPECT_TRUE(request->canGetOfflineResponse());
    const auto error = platform::JsonSerialization::parse(R"({"errorResponse":{"code":1}})");
    // An error reply must fail both checks: the first makes the fetch fail, the second keeps the
    // error from being stored and served later as a release.
    EXPECT_FALSE(request->isSuccessResponse(error));
    EXPECT_FALSE(request->canStoreOfflineResponse(error));
    const auto good = platform::JsonSerialization::parse(R"({"eventDetailResponse":{}})");
    // A reply without details still passes both checks, although the parser above gives no model
    // for it.
    EXPECT_TRUE(request->isSuccessResponse(good));
    EXPECT_TRUE(request->canStoreOfflineResponse(good));
    // One day, a separate limit from the 300 s after which a kept copy counts as stale.
    EXPECT_EQ(request->responseCacheExpiryTimeInSeconds(), 86400.0);
}

class EventDetailServiceTest : public economic_test::EconomicScenario {
protected:
    // Records what the two callbacks deliver, in order of arrival. onMain is combined with its old
    // value on each call, so a single callback off the main thread leaves it false.
    struct Heard {
        std::vector<std::string> lines;
        bool onMain = true;
    };
    // Success becomes "live" or "cached" plus the event name, failure becomes the error's domain
    // and code. Both callbacks hold a reference to heard, so it must outlive the task. The task is
    // returned so that a test can cancel it.
    std::shared_ptr<F2AsyncTask> fetch(F2ECOEventDetailFetcher& fetcher, const std::string& id, bool force, Heard& heard) {
        return fetcher.fetchEventDetailsForEventParameters(
            {id}, force,
            [&heard](const std::shared_ptr<F2ECOEventDetailModel>& model, bool fromCache, platform::Date) {
                heard.onMain = heard.onMain && platform::isMainThread();
                heard.lines.push_back(std::string(fromCache ? "cached " : "live ") + (model && model->eventName ? *model->eventName : "nil"));
            },
            [&heard](const platform::Error& error) {
                heard.onMain = heard.onMain && platform::isMainThread();
                heard.lines.push_back(error.domain + " " + std::to_string(error.code));
            });
    }
    // Builds a new fetcher over the given requester, so a test can decide whether two fetches
    // share one or meet only in what the owner has stored.
    std::shared_ptr<F2ECOEventDetailFetcher> fetcher(const std::shared_ptr<F2DataRequester>& requester) {
        return F2ECOEventDetailFetcher::initWithRequester(F2ECOEventDetailRequester::initWithDataRequester(requester));
    }
};

TEST_F(EventDetailServiceTest, FreshCopyAnswersAloneForcedFallsBackAndErrorsAreNotKept) {
    auto shared = requester();
    auto f = fetcher(shared);
    Heard first;
    auto t1 = fetch(*f, "17", false, first);
    ASSERT_TRUE(waitFor([&] { return !first.lines.empty(); }));
    EXPECT_EQ(first.lines[0], "live Change in Nonfarm Payrolls");

    Heard again;  // within 300 s: the kept copy, no second request
    // A new fetcher and a new requester hold nothing from the first fetch, so "cached" here shows
    // that the copy lives in the owner's storage.
    auto t2 = fetch(*fetcher(requester()), "17", false, again);
    ASSERT_TRUE(waitFor([&] { return !again.lines.empty(); }));
    EXPECT_EQ(again.lines[0], "cached Change in Nonfarm Payrolls");
    EXPECT_EQ(events_->requests().size(), 1u);

    Heard forced;  // forced with the live half failing: the kept copy serves
    // Stopped only now, after the first fetch has stored its copy; otherwise the forced fetch
    // would have nothing to fall back on.
    transport_->stop();
    auto t3 = fetch(*fetcher(requester()), "17", true, forced);
    ASSERT_TRUE(waitFor([&] { return !forced.lines.empty(); }));
    EXPECT_EQ(forced.lines[0], "cached Change in Nonfarm Payrolls");
    EXPECT_TRUE(first.onMain && again.onMain && forced.onMain);
}

TEST_F(EventDetailServiceTest, UnknownScheduleFailsAndCancelledTaskStaysSilent) {
    auto f = fetcher(requester());
    Heard unknown;
    auto t1 = fetch(*f, "99", false, unknown);
    ASSERT_TRUE(waitFor([&] { return !unknown.lines.empty(); }));
    // The error's domain text and its code 0, joined by the callback in fetch().
    EXPECT_EQ(unknown.lines[0], "failed to request event list 0");
    Heard again;
    auto t2 = fetch(*f, "99", false, again);  // nothing was kept: asked again
    ASSERT_TRUE(waitFor([&] { return !again.lines.empty(); }));
    // Had the failed reply been stored, the second fetch would have been answered from it and the
    // count would have stayed at 1.
    EXPECT_EQ(events_->requests().size(), 2u);

    // The reply to a cancelled task arrives and is dropped: both requests below are answered and
    // held until the first has been cancelled; the twin's answer, sent after it, shows it came.
    gateway_->setHoldReplies(true);
    Heard cancelled, twin;
    auto t3 = fetch(*f, "18", false, cancelled);
    // Waiting for the third request before starting the fourth fixes their order at the gateway,
    // so the cancelled task's reply is not the later of the two.
    ASSERT_TRUE(waitFor([&] { return events_->requests().size() == 3; }));
    auto t4 = fetch(*fetcher(requester()), "18", false, twin);
    ASSERT_TRUE(waitFor([&] { return events_->requests().size() == 4; }));
    // Cancelled while its reply is still held, so the answer is certain to meet a cancelled task.
    t3->cancel();
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return !twin.lines.empty(); }));
    EXPECT_EQ(twin.lines[0], "live Unemployment Rate");
    // A wait that is expected to time out: it gives a stray callback 0.3 s to appear after the
    // twin has been answered.
    EXPECT_FALSE(waitFor([&] { return !cancelled.lines.empty(); }, 0.3));
    EXPECT_TRUE(unknown.onMain && again.onMain && twin.onMain);
}

}  // namespace
