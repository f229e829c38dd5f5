// The list and detail services: request bodies, then the services against the demo events
// service over the test gateway (replies, truncation, error replies, the kept copy with and
// without force on the virtual clock, cancel), and the bounded wait of the fetchers.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/text/TimeZone.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/events/API/F2EVTSEventDetailRequest.h"
#include "src/events/API/F2EVTSGetEventsListRequest.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSDelivery.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventDetails.h"
#include "src/events/Model/F2EVTSEventFilter.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/Model/F2EVTSEventParameters.h"
#include "src/events/Model/F2EVTSProvider.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "testing/gateway/events/EventsServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using platform::text::TimeZone;

// Reads the body back out of requestKey(), which is the JSON text itself, and unwraps the outer
// object. The checks thus look at the same text that tells one query from another.
platform::Value bodyOf(const F2EVTSEventListParameters& parameters) {
    return platform::JsonSerialization::parse(F2EVTSGetEventsListRequest::initWithParameters(parameters)->requestKey())["GetEventListVX"];
}

// Collects the codes into a set, so their order in the request does not matter and a repeated code
// does not show. Anything but an array gives an empty set, which lets a body without filters be
// checked the same way.
std::set<std::string> codes(const platform::Value& filters) {
    std::set<std::string> out;
    if (const auto* items = filters.arrayPtr()) {
        for (const auto& item : *items) out.insert(item.stringValue());
    }
    return out;
}

// The local time zone and the clock are process wide. The tests here set them as they need, and
// TearDown puts both back even when a test stops early, so no later test runs in a foreign zone or
// on a frozen clock.
class EventRequestBodyTest : public ::testing::Test {
protected:
    void TearDown() override {
        TimeZone::setLocal(std::nullopt);
        platform::Clock::useReal();
    }
};

TEST_F(EventRequestBodyTest, SecurityFilterRangeAndTypes) {
    // The zone has to be set before the clock, because the day's midnight is worked out in the
    // local zone. The clock then stands at 00:30 in New York; taken from a UTC midnight it would
    // still be the evening of 2 March there, and the dates below would be a day off.
    TimeZone::setLocal(*TimeZone::named("America/New_York"));
    platform::Clock::useVirtual(NSDateKXAdditions::dateWithKXDate(20140303).addingTimeInterval(30 * 60.0));

    F2EVTSEventListParameters single;
    single.setSingleTicker("ABC US Equity");
    auto body = bodyOf(single);
    // The whole dictionary is compared, so an extra key in the filter would fail as well.
    EXPECT_EQ(body["SecurityFilter"], platform::Value::dictionary({{"Single", "ABC US Equity"}}));
    EXPECT_FALSE(body.contains("CompanyNameLang"));
    EXPECT_EQ(body["DateStart"].stringValue(), "2013-03-03T00:00:00.000-05:00");
    // One year ahead of 3 March 2014 is 3 March 2015, and the shift makes it the 4th. The start is
    // not shifted.
    EXPECT_EQ(body["DateEnd"].stringValue(), "2015-03-04T00:00:00.000-05:00") << "west of UTC the end moves a day on";
    EXPECT_EQ(body["IsNow"], platform::Value(false));
    EXPECT_FALSE(body.contains("EventFilters"));
    // None of these were set on the query, so they have to come from the request itself.
    for (const auto& [key, value] : std::vector<std::pair<const char*, platform::Value>>{
             {"PwhoId", std::int64_t{1407670}}, {"SkipCount", std::int64_t{0}}, {"RecordCount", std::int64_t{1500}},
             {"DescriptionType", "Full"}, {"SortOrder", "Ascending"}, {"Transcribed", false}, {"Consolidation", "Both"},
             {"Confirmation", "All"}, {"IndustryClass", "ICB"}, {"IndustryCode", std::int64_t{0}}, {"Region", "Global"},
             {"Country", std::int64_t{0}}, {"MeasurementType", "EPS"}, {"Periodicity", "ER"}, {"UserTimeZone", std::int64_t{23}},
             {"SortBy", "Time"}}) {
        EXPECT_EQ(body[key], value) << key;
    }

    F2EVTSEventListParameters both = single;  // both set: only the ticker
    // Writing through securityFilter is allowed here because setSingleTicker has already created
    // it; on fresh parameters it is empty.
    both.securityFilter->pramble = "USR:1";
    EXPECT_EQ(bodyOf(both)["SecurityFilter"], platform::Value::dictionary({{"Single", "ABC US Equity"}}));
    EXPECT_FALSE(bodyOf(both).contains("CompanyNameLang")) << "the list's company names go with the list filter only";
    F2EVTSEventListParameters list;
    list.setPrambleList("USR:1");
    body = bodyOf(list);
    EXPECT_EQ(body["SecurityFilter"], platform::Value::dictionary({{"Pramble", "USR:1"}}));
    EXPECT_EQ(body["CompanyNameLang"], platform::Value(std::int64_t{1}));
    F2EVTSEventListParameters none;
    // The now range is the one that turns IsNow on; the ticker query above sent the key too, but
    // as false.
    none.setDateRangeTo(F2EVTSDateFilter::kNow);
    body = bodyOf(none);
    EXPECT_FALSE(body.contains("SecurityFilter"));
    EXPECT_EQ(body["IsNow"], platform::Value(true));

    // An incomplete range: a year back and ahead of the day's start, no "IsNow", the same all day.
    F2EVTSEventListParameters incomplete;
    // The end is missing, so the whole range is replaced and not just completed: the start given
    // is today, yet the body starts a year back. The end stays on 3 March, without the extra day a
    // complete range gets in this zone.
    incomplete.dateRange = F2EVTSDateRange{NSDateKXAdditions::today(), std::nullopt, true};
    body = bodyOf(incomplete);
    EXPECT_EQ(body["DateStart"].stringValue(), "2013-03-03T00:00:00.000-05:00");
    EXPECT_EQ(body["DateEnd"].stringValue(), "2015-03-03T00:00:00.000-05:00");
    EXPECT_FALSE(body.contains("IsNow"));
    const auto morning = F2EVTSGetEventsListRequest::initWithParameters(incomplete)->requestKey();
    // From 00:30 to 23:30, still the same local day. The text must not change, since a body built
    // from the current moment would make each refresh a new query and the kept copy would never be
    // found.
    platform::Clock::advance(23 * 3600.0);
    EXPECT_EQ(F2EVTSGetEventsListRequest::initWithParameters(incomplete)->requestKey(), morning);

    struct Types {
        std::vector<int> types;
        std::set<std::string> codes;
    };
    // The numbers are sent as type codes, and 12, which has no code, goes out as UK together with
    // 0. An empty selection leaves the key out altogether instead of sending an empty array.
    const Types types[] = {
        {{7, 3, 6, 8, 5, 0}, {"CD", "GU", "MA", "SD", "SR", "UK"}},
        {{1, 1}, {"ER"}},
        {{12, 0}, {"UK"}},
        {{}, {}},
    };
    for (const auto& t : types) {
        F2EVTSEventListParameters p;
        p.eventTypes = t.types;
        const auto b = bodyOf(p);
        EXPECT_EQ(codes(b["EventFilters"]), t.codes);
        EXPECT_EQ(b.contains("EventFilters"), !t.codes.empty());
    }
    // Queries that differ only in what the service is not told share one request text.
    F2EVTSEventListParameters other = single;
    // Where the back button leads and the name of the range are left out of the body. The dates
    // themselves are unchanged here, as assigning dateRangeType directly does not touch dateRange.
    other.backGoesTo = 2;
    other.dateRangeType = F2EVTSDateFilter::kCustom;
    EXPECT_EQ(F2EVTSGetEventsListRequest::initWithParameters(other)->requestKey(),
              F2EVTSGetEventsListRequest::initWithParameters(single)->requestKey());
}

TEST_F(EventRequestBodyTest, DetailBodyAndReplyTests) {
    const auto request = F2EVTSEventDetailRequest::initWithParameters({"ABC-3"});
    // Compared as text, because the key is the identity of the request: the members have to come
    // out in a fixed order, or equal queries would look different.
    EXPECT_EQ(request->requestKey(), R"({"GetDetailsV8":{"Keys":["ABC-3"],"ProvideCallDetails":true,"ProvideDocDetails":true,)"
                                     R"("ProvideEventInfoDetails":true,"ProvideGroupDetails":true}})");
    EXPECT_EQ(request->requestKey(), F2EVTSEventDetailRequest::initWithParameters({"ABC-3"})->requestKey());
    EXPECT_EQ(request->appId(), 340);
    // A day, far longer than the 300 s after which a copy counts as stale. In between, the copy is
    // no longer given out at once but is still there to fall back on when a live request fails.
    EXPECT_EQ(request->responseCacheExpiryTimeInSeconds(), 86400.0);
    const auto error = platform::JsonSerialization::parse(R"({"ErrorResponse":{"Code":1}})");
    EXPECT_FALSE(request->isSuccessResponse(error));
    // An error reply must not be stored, or it would replace a good copy and be given out as an
    // answer later.
    EXPECT_FALSE(request->canStoreOfflineResponse(error));
    const auto good = platform::JsonSerialization::parse(R"({"EventListVX":{}})");
    const auto listRequest = F2EVTSGetEventsListRequest::initWithParameters(F2EVTSEventListParameters{});
    EXPECT_FALSE(listRequest->isSuccessResponse(error));
    EXPECT_FALSE(listRequest->canStoreOfflineResponse(error));
    EXPECT_TRUE(listRequest->isSuccessResponse(good));
    EXPECT_TRUE(listRequest->canStoreOfflineResponse(good));
    EXPECT_EQ(listRequest->appId(), 340);
    EXPECT_EQ(listRequest->responseCacheExpiryTimeInSeconds(), 86400.0);
}

// Without an outcome a fetch fails after a minute of platform time; what comes later is dropped.
TEST_F(EventRequestBodyTest, DeliveryEndsAWaitWithoutAnswer) {
    // The wait is measured on the platform clock, so the test moves through the minute by hand
    // instead of sitting through it.
    platform::Clock::useVirtual(platform::Date{1.4e9});
    auto task = F2AsyncTaskBlock::task();
    auto delivery = F2EVTSDelivery::create();
    int timedOut = 0, delivered = 0;
    delivery->watch(task, [&] { ++timedOut; });
    platform::Clock::advance(59);
    // Gives the main loop a short real time to run a timeout that was wrongly due; without it the
    // count would be 0 simply because nothing had a chance to run.
    platform::RunLoop::main().runFor(0.05);
    EXPECT_EQ(timedOut, 0);
    // 59 s and 1 s make the full 60, so the limit itself already counts as timed out.
    platform::Clock::advance(1);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return timedOut == 1; }, 5));
    EXPECT_FALSE(task->isPending());
    // Two ways for a late answer to come in: through the task, which has ended, and straight to
    // the delivery on the next line, which has to refuse it by itself.
    task->execute([&] { delivery->deliver([&] { ++delivered; }); });
    delivery->deliver([&] { ++delivered; });
    EXPECT_EQ(delivered, 0);

    // An outcome in time: delivered once, and the clock running out later changes nothing.
    auto answered = F2AsyncTaskBlock::task();
    auto second = F2EVTSDelivery::create();
    int late = 0;
    second->watch(answered, [&] { ++late; });
    answered->execute([&] { second->deliver([&] { ++delivered; }); });
    // One second more than the limit, so a timeout still armed after the delivery would fire here.
    platform::Clock::advance(61);
    platform::RunLoop::main().runFor(0.05);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(late, 0);

    // A cancelled fetch is not failed by the clock either.
    auto cancelled = F2AsyncTaskBlock::task();
    auto third = F2EVTSDelivery::create();
    third->watch(cancelled, [&] { ++late; });
    // Cancels the watched task and not the delivery, which has to notice by itself that the wait
    // is over.
    cancelled->cancel();
    platform::Clock::advance(61);
    platform::RunLoop::main().runFor(0.05);
    EXPECT_EQ(late, 0);
}

// The requesters read a reply on a worker and, inside their task's block, hand the outcome to the
// main thread; the request's task ends only once the block returns. The worker is held inside the
// block until the main thread has shown the outcome and asked, as a screen's refresh asks, whether
// its fetch is still under way: the handle the fetch returned has ended, the request's task has
// not. (A screen that asked the request's task dropped the refresh a person asked for then.)
TEST(EventDeliveryTest, TheOutcomeShownFindsTheFetchEnded) {
    auto request = F2AsyncTaskBlock::task();
    auto fetch = F2EVTSDelivery::create();
    // An empty timeout callback is accepted; this test needs the watch only to tie the delivery to
    // its request.
    fetch->watch(request, {});
    EXPECT_TRUE(fetch->isPending());
    std::mutex mutex;
    std::condition_variable changed;
    bool shown = false;  // guarded by mutex
    // Optional, so that "never asked" stays apart from "asked and false". Both are written in the
    // delivered block and read after the wait has seen that block finish.
    std::optional<bool> fetchPending, requestPending;
    std::thread worker([&] {
        request->execute([&] {
            fetch->deliver([&] {
                // Asked inside the delivered block, at the moment a screen would show the outcome.
                // Asking after the join would find both ended and prove nothing.
                fetchPending = fetch->isPending();
                requestPending = request->isPending();
                {
                    // The lock covers just the flag and is let go before the notify, so the woken
                    // worker does not run straight into a held mutex.
                    std::lock_guard lock(mutex);
                    shown = true;
                }
                changed.notify_all();
            });
            std::unique_lock lock(mutex);
            // Holds the request's block open. The predicate covers a notify that comes before the
            // wait starts, and the ten seconds keep the join below from hanging if the outcome is
            // never shown.
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return shown; });
        });
    });
    // The main thread has to keep its loop turning here, as the delivered block runs on it; a
    // plain wait on the condition would block the very thread that sets the flag.
    const bool ran = waitFor([&] {
        std::lock_guard lock(mutex);
        return shown;
    });
    // Joined before the fatal check: a failed ASSERT returns at once, and destroying a thread that
    // is still joinable ends the whole program.
    worker.join();
    ASSERT_TRUE(ran);
    EXPECT_EQ(requestPending, std::optional<bool>(true)) << "the order this guards against";
    EXPECT_EQ(fetchPending, std::optional<bool>(false));

    // Cancelling the fetch cancels its request, and nothing is delivered after.
    auto second = F2AsyncTaskBlock::task();
    auto cancelled = F2EVTSDelivery::create();
    cancelled->watch(second, {});
    // Cancels through the handle a screen holds. The cancel has to reach the request behind it,
    // and the delivery must refuse an outcome that was already on its way.
    cancelled->cancel();
    EXPECT_FALSE(cancelled->isPending());
    EXPECT_TRUE(second->canceled());
    int delivered = 0;
    cancelled->deliver([&] { ++delivered; });
    EXPECT_EQ(delivered, 0);
}

// Runs the real provider, fetchers and requesters over the test gateway with a logged in owner.
// Queries go through list() and details(), which note the callbacks in a Heard; a test then waits
// with heard() and reads the lines. How often the service was asked is read from events_, and that
// tells a kept copy from a live answer.
class EventServicesTest : public dataservices_test::TransactionLayerScenario {
protected:
    static constexpr std::int64_t kOwner = 3401;

    void SetUp() override {
        TransactionLayerScenario::SetUp();
        // The service is installed on the gateway before the login and before the provider exists,
        // so it is in place for the first request.
        events_ = testgateway::EventsServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a provider that was never built.
        ASSERT_TRUE(login());
        provider_ = providerOver(F2DataRequester::create(transport_, owner_));
    }
    void TearDown() override {
        // Goes from the outside in: the provider lets go of the requester, which was built over
        // the transport and the owner, before the databases are wiped and the base class takes the
        // transport layer down.
        provider_.reset();
        // Kept copies are stored under the owner. Left behind, they could answer the next test's
        // first query as "cached" where it expects "live".
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }
    // Both fetchers share one data requester, so lists and details go over the same transport and
    // owner.
    static std::shared_ptr<F2EVTSProvider> providerOver(const std::shared_ptr<F2DataRequester>& requester) {
        return F2EVTSProvider::initWithEventListFetcher(
            F2EVTSEventListFetcher::initWithEventListRequester(F2EVTSGetEventListRequester::initWithDataRequester(requester)),
            F2EVTSEventDetailFetcher::initWithRequester(F2EVTSEventDetailRequester::initWithDataRequester(requester)));
    }

    // What the callbacks of one query reported. There is a line per callback, so a second answer
    // or a silent query shows in the count. The callbacks keep a reference to it, so it has to
    // live as long as one of them may still run.
    struct Heard {
        std::vector<std::string> lines;
        std::shared_ptr<F2EVTSEventList> list;
        std::shared_ptr<F2EVTSEventDetails> details;
        // Starts true and can only turn false, so one callback off the main thread is remembered.
        // It is also true when nothing was called, so it means something only once a line has been
        // heard.
        bool onMain = true;
    };
    std::shared_ptr<F2AsyncTask> list(const F2EVTSEventListParameters& parameters, bool force, Heard& heard) {
        return provider_->getEventListForParameters(
            parameters, force,
            [&heard](const std::shared_ptr<F2EVTSEventList>& list, bool fromCache, platform::Date) {
                heard.onMain = heard.onMain && platform::isMainThread();
                heard.list = list;
                // The line says where the answer came from and how many rows it has, as in "cached
                // 14", so one comparison checks both.
                heard.lines.push_back(std::string(fromCache ? "cached " : "live ") + std::to_string(list->eventList().size()));
            },
            [&heard](const platform::Error& error) {
                heard.onMain = heard.onMain && platform::isMainThread();
                // Domain and code in one line: code 0 in the list error's domain reads "failed to
                // request event list 0".
                heard.lines.push_back(error.domain + " " + std::to_string(error.code));
            });
    }
    std::shared_ptr<F2AsyncTask> details(const std::string& id, bool force, Heard& heard) {
        return provider_->getEventDetailsForEventParameters(
            {id}, force,
            [&heard](const std::shared_ptr<F2EVTSEventDetails>& details, bool fromCache, platform::Date) {
                heard.onMain = heard.onMain && platform::isMainThread();
                heard.details = details;
                heard.lines.push_back(std::string(fromCache ? "cached " : "live ") + details->eventDesc.value_or("-"));
            },
            [&heard](const platform::Error& error) {
                heard.onMain = heard.onMain && platform::isMainThread();
                heard.lines.push_back(error.domain + " " + std::to_string(error.code));
            });
    }
    // Past the 300 s stale time in steps the heartbeat keeps up with.
    void passStaleTime() {
        // The jump is made only after the tick succeeded, so a lost connection stops the loop at
        // once. The ASSERT leaves this helper but not the test that called it.
        for (int i = 0; i < 31; ++i) ASSERT_TRUE(liveTick() && jump(9));
    }
    // Returns on the first line, whether answer or error, so the caller still has to check which
    // one it was before using the list or the details.
    bool heard(const Heard& h) { return waitFor([&] { return !h.lines.empty(); }); }
    static F2EVTSEventListParameters ticker(const char* t) {
        F2EVTSEventListParameters p;
        p.setSingleTicker(t);
        return p;
    }

    std::shared_ptr<testgateway::EventsServices> events_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2EVTSProvider> provider_;
};

TEST_F(EventServicesTest, ListsOfTheDemoServiceFilteredAndTruncated) {
    Heard all;
    auto t1 = list(ticker("ABC US Equity"), false, all);
    ASSERT_TRUE(heard(all));
    // Fatal because an error would leave the list null, and the next lines dereference it.
    ASSERT_EQ(all.lines[0], "live 14");
    EXPECT_FALSE(all.list->eventsTruncated());
    const auto& rows = all.list->eventList();
    // Ascending, as the request asks with its SortOrder; equal times are allowed. Starting at 1
    // gives each row a predecessor and skips the loop for an empty list.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1]->dateTime->secondsSince1970, rows[i]->dateTime->secondsSince1970);

    auto calls = ticker("ABC US Equity");
    calls.setEventFilterToFilterType(F2EVTSEventFilter::kEarningsCalls);
    Heard onlyCalls;
    auto t2 = list(calls, false, onlyCalls);
    ASSERT_TRUE(heard(onlyCalls));
    // The type filter is applied by the service: 3 of the 14 events come back, and the loop below
    // checks that they are calls, type 2.
    EXPECT_EQ(onlyCalls.lines[0], "live 3");
    for (const auto& e : onlyCalls.list->eventList()) EXPECT_EQ(e->eventType, 2);

    F2EVTSEventListParameters portfolio;
    portfolio.setPrambleList("U1001");
    // Has to follow setPrambleList, which sets the next seven days and would otherwise overwrite
    // the longer range.
    portfolio.setDateRangeTo(F2EVTSDateFilter::kOneYear);
    Heard large;
    auto t3 = list(portfolio, false, large);
    ASSERT_TRUE(heard(large));
    // 1500 is the RecordCount every list request asked for above, so the reply is full, and the
    // service reports a larger total than it sent.
    EXPECT_EQ(large.lines[0], "live 1500");
    EXPECT_TRUE(large.list->eventsTruncated());
    EXPECT_TRUE(all.onMain && onlyCalls.onMain && large.onMain);
}

TEST_F(EventServicesTest, DetailsOfADemoEventAndErrorReplies) {
    Heard past;
    auto t1 = details("ABC-1", false, past);
    ASSERT_TRUE(heard(past));
    // Set by the success callback alone, so this also rules out an error line before the fields
    // are read.
    ASSERT_TRUE(past.details);
    EXPECT_EQ(past.details->eventType, 2);
    EXPECT_TRUE(past.details->domesticReplayPhone);
    EXPECT_EQ(past.details->CFDocid, "EVTS-ABC-1");
    // Within the stale time the same event comes from the kept copy, without asking again.
    const auto askedOnce = events_->requests().size();
    Heard kept;
    auto t1b = details("ABC-1", false, kept);
    ASSERT_TRUE(heard(kept));
    // Only the start is compared, since the event's description follows the word. Whether the
    // content is right is checked through the document id on the next line.
    EXPECT_EQ(kept.lines[0].rfind("cached ", 0), 0u) << kept.lines[0];
    EXPECT_EQ(kept.details->CFDocid, "EVTS-ABC-1");
    EXPECT_EQ(events_->requests().size(), askedOnce);
    EXPECT_EQ(past.details->transcriptStatus, F2EVTSEventDetails::kResourceFinal);

    // The demo's other shapes: a "Webcast…" domestic text, a webcast of another scheme, a venue.
    struct Shape {
        const char* id;
        bool domesticPhone, replay;
        const char* liveScheme;
        const char* venue;
    };
    // XYZ-7 has the text that is no phone number, XYZ-5 a live address that is not https. The
    // venues of XYZ-5 and XYZ-6 differ by the city, which drops out together with its comma.
    const Shape shapes[] = {
        {"XYZ-7", false, false, "https", ""},
        {"XYZ-5", true, false, "ftp", "1 Market Street, San Francisco, California, United States"},
        {"XYZ-3", true, true, "https", ""},
        {"XYZ-6", false, false, "", "1 Market Street, California, United States"},
    };
    for (const auto& shape : shapes) {
        Heard h;
        auto t = details(shape.id, false, h);
        ASSERT_TRUE(heard(h)) << shape.id;
        ASSERT_TRUE(h.details) << h.lines[0];
        EXPECT_EQ(h.details->domesticPhone.has_value(), shape.domesticPhone) << shape.id;
        EXPECT_EQ(h.details->domesticReplayPhone.has_value(), shape.replay) << shape.id;
        // Compares just as many characters as the expected scheme has, so the rest of the address
        // is left open.
        EXPECT_EQ(h.details->urlLive.value_or("").substr(0, std::string(shape.liveScheme).size()), shape.liveScheme) << shape.id;
        // Events without venue details and those whose venue text is empty are treated alike.
        EXPECT_EQ(h.details->eventInformationDetail ? h.details->eventInformationDetail->asString() : "", shape.venue) << shape.id;
    }
    // Counted again after the shapes, as each of them asked the service too.
    const auto asked = events_->requests().size();

    Heard unknown;
    auto t2 = details("NOPE-1", false, unknown);
    ASSERT_TRUE(heard(unknown));
    EXPECT_EQ(unknown.lines[0], "failed to request event list 0");
    Heard again;  // nothing was kept: asked again
    auto t3 = details("NOPE-1", false, again);
    ASSERT_TRUE(heard(again));
    // Both queries reached the service, so the error reply was not kept as an answer; a stored one
    // would have given a count of asked + 1.
    EXPECT_EQ(events_->requests().size(), asked + 2);

    // A well formed error reply and one that is no JSON at all end in the same error for the
    // caller.
    for (const char* fault : {"error", "nonjson"}) {
        events_->setFault(fault);
        Heard failed;
        // No list for this ticker has been fetched in this test, so there is no kept copy to hide
        // the failure.
        auto t = list(ticker("XYZ US Equity"), true, failed);
        ASSERT_TRUE(heard(failed)) << fault;
        EXPECT_EQ(failed.lines[0], "failed to request event list 0") << fault;
        EXPECT_TRUE(failed.onMain) << fault;
    }
}

TEST_F(EventServicesTest, KeptCopyWithAndWithoutForce) {
    const auto query = ticker("XYZ US Equity");
    Heard first;
    auto t1 = list(query, false, first);
    ASSERT_TRUE(heard(first));
    EXPECT_EQ(first.lines[0], "live 14");

    Heard fresh;  // within 300 s: the kept copy alone
    auto t2 = list(query, false, fresh);
    ASSERT_TRUE(heard(fresh));
    EXPECT_EQ(fresh.lines[0], "cached 14");
    // Still the one request of the first query, so the service was not asked in the background
    // either.
    EXPECT_EQ(events_->requests().size(), 1u);

    passStaleTime();
    Heard stale;  // older: asked live again
    auto t3 = list(query, false, stale);
    ASSERT_TRUE(heard(stale));
    EXPECT_EQ(stale.lines[0], "live 14");
    EXPECT_EQ(events_->requests().size(), 2u);

    // Set after the second live answer, so a good copy is in store when the failures begin.
    events_->setFault("error");
    // The clock has to move on again, because the live answer just received renewed the copy;
    // without this the next query would be answered without trying the service.
    passStaleTime();
    Heard staleFailing;  // older and the live request fails: the kept copy instead of an error
    auto t4 = list(query, false, staleFailing);
    ASSERT_TRUE(heard(staleFailing));
    EXPECT_EQ(staleFailing.lines[0], "cached 14");
    Heard forcedFailing;
    // Force does not switch off the fallback: a failed live request still ends with the kept copy.
    auto t5 = list(query, true, forcedFailing);
    ASSERT_TRUE(heard(forcedFailing));
    EXPECT_EQ(forcedFailing.lines[0], "cached 14");
    Heard nothingKept;
    // A ticker not asked for before, so nothing can stand in for the failed request and the error
    // comes through.
    auto t6 = list(ticker("AAPL US Equity"), true, nothingKept);
    ASSERT_TRUE(heard(nothingKept));
    // Once, and on the main thread, as every answer above.
    EXPECT_FALSE(waitFor([&] { return nothingKept.lines.size() > 1; }, 0.3));
    // The whole vector is compared, so a second line, answer or error, would fail here.
    EXPECT_EQ(nothingKept.lines, std::vector<std::string>{"failed to request event list 0"});
    EXPECT_TRUE(first.onMain && fresh.onMain && stale.onMain && staleFailing.onMain && forcedFailing.onMain && nothingKept.onMain);
}

TEST_F(EventServicesTest, CancelledFetchStaysSilent) {
    // The answer is kept back until after the cancel, so it does arrive, later.
    events_->setFault("hold");
    Heard cancelled;
    auto task = list(ticker("ABC US Equity"), false, cancelled);
    EXPECT_TRUE(task->isPending());
    // The request has to have reached the service before the cancel. Cancelled earlier, it might
    // never be sent, and the test would pass without a late answer.
    ASSERT_TRUE(waitFor([&] { return events_->heldCount() == 1; }));
    task->cancel();
    EXPECT_FALSE(task->isPending());
    // Lifted before the release and the later query, which would otherwise be held as well and
    // never answered.
    events_->setFault("");
    events_->releaseHeld();
    // A later query's answer follows the held one on the same connection.
    Heard later;
    // Another ticker, and forced, so it has to go to the service and cannot be answered from a
    // copy.
    auto t2 = list(ticker("XYZ US Equity"), true, later);
    ASSERT_TRUE(heard(later));
    // With the later answer in, the held one has had its turn, so silence now means it was dropped
    // and not that it is still on the way. The extra 0.3 s leaves room for a callback queued late.
    EXPECT_FALSE(waitFor([&] { return !cancelled.lines.empty(); }, 0.3));
    // The held answer was read and kept: the cancelled query is now answered from the kept copy.
    const auto asked = events_->requests().size();
    Heard again;
    auto t3 = list(ticker("ABC US Equity"), false, again);
    ASSERT_TRUE(heard(again));
    EXPECT_EQ(again.lines[0], "cached 14");
    // Cancelling silences the callbacks but does not undo the work: the count is unchanged, so the
    // 14 rows can only come from the answer that was released after the cancel.
    EXPECT_EQ(events_->requests().size(), asked);
    // Checked once more at the end, as the repeated query must not wake the callbacks of the
    // cancelled one.
    EXPECT_TRUE(cancelled.lines.empty());
}

}  // namespace
