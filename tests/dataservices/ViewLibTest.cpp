/*
 * Drives a ViewLibDataProvider through a test gateway whose view service records the requests it
 * gets and can be scripted to answer with errors or raw payloads. A test starts a request, waits
 * until the client has recorded enough events, then compares those events with what the service
 * received. Replies the provider has stored outlive a single provider, so a test that needs a live
 * answer first picks a security that has not been answered yet. Replacing the provider also
 * replaces the client, which empties the event list and drops the client's hooks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/RowGroup.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"
#include "testing/gateway/ViewServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::ViewServices;

constexpr const char* kViewKey = ViewServices::kQuoteViewKey;
constexpr std::int32_t kAppId = ViewServices::kApplicationId;
constexpr const char* kDevice = "iPhone";

// What the provider told its client, in order. Main thread only (checked).
class ViewLibClient : public ViewLibDataProviderUICallback {
public:
    struct Event {
        bool failed = false;
        std::shared_ptr<ViewData> view;
        double timestamp = 0;
        // For a view this is the callback's own argument; for a failure it holds whether the
        // provider had stopped loading when it made the call.
        bool complete = false;
        // Stays at -1 for a delivered view, because 0 is a real failure type (market data locked).
        std::int32_t type = -1;
        std::string reason;
        bool onMain = false;
        // Lock notifications counted by the time the failure arrived, which shows whether the lock
        // was asked for before the client was told.
        std::size_t lockRequestsBefore = 0;
    };

    void dataProviderLoadedViewData(ViewLibDataProvider&, const std::shared_ptr<ViewData>& view, double timestamp,
                                    bool complete) override {
        Event event;
        event.view = view;
        event.timestamp = timestamp;
        event.complete = complete;
        event.onMain = platform::Thread::isMain();
        events.push_back(event);
    }
    void dataProviderLoadingFailedWithType(ViewLibDataProvider& provider, std::int32_t type,
                                           const std::string& reason) override {
        Event event;
        event.failed = true;
        event.type = type;
        event.reason = reason;
        event.onMain = platform::Thread::isMain();
        // Sampled inside the callback: read after the wait, the provider's state would not show
        // whether loading ended before or after the client was told.
        event.complete = !provider.loading();
        if (lockRequests) event.lockRequestsBefore = lockRequests();
        events.push_back(event);
    }
    void provideArgumentsForParameters(ParameterList& parameters) override {
        // Counted even when no hook is set; the parameters then stay as they were handed in.
        ++provideCalls;
        if (provide) provide(parameters);
    }

    std::vector<Event> events;
    int provideCalls = 0;
    std::function<void(ParameterList&)> provide;
    std::function<std::size_t()> lockRequests;
};

// Counts the market data lock notifications and declines retries, so that a locked answer reaches
// the client as a failure. The mutex lets a notification and count() run on different threads.
class ViewLibLockAdapter : public ITransactionManagerMarketDataLockAdapter {
public:
    bool shouldRetryMarketDataTransactions() override { return false; }
    int intervalSinceLastLockRequested() override { return 0; }
    void notifyNeedsMarketDataLock(const std::string& message) override {
        std::lock_guard guard(mutex_);
        messages_.push_back(message);
    }
    std::size_t count() const {
        std::lock_guard guard(mutex_);
        return messages_.size();
    }

private:
    mutable std::mutex mutex_;  // guards messages_
    std::vector<std::string> messages_;
};

// Builds the one-entry list the quote view takes. The name must stay "security", the name under
// which the service's own parameter is sent back.
ParameterList viewLibSecurity(const std::string& security) {
    auto parameter = TextParameter::createTextParameter("security", "", "", true, true);
    parameter->setCurrentValue(security);
    return {parameter};
}

// The demo quote view's first security row (the row labelled "Security", holding the ticker).
constexpr std::size_t kSecurityRow = 14;

// at() throws when the reply holds no table or too few rows, so a short reply fails the test
// instead of being read past its end.
std::string viewLibCell(const ViewData& view, std::size_t row, int column) {
    return view.tableModels().at(0)->rows().at(row)->dataCellAt(column)->displayString();
}

class ViewLibTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The service is installed before the login, so it is in place before any view request can be
    // sent. If the login fails, the fatal assertion leaves SetUp early and gtest skips the test
    // body; provider_ is then still null, which TearDown's reset() accepts.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        services_ = ViewServices::install(*gateway_);
        ASSERT_TRUE(login());
        newProvider();
    }
    void TearDown() override {
        // The provider is released while the transaction layer it sends through is still up.
        provider_.reset();
        TransactionLayerScenario::TearDown();
    }

    void newProvider() {
        // A fresh client starts with no events, so events[0] is again the first answer. Hooks such
        // as provide and lockRequests have to be set again afterwards.
        client_ = std::make_shared<ViewLibClient>();
        provider_ = ViewLibDataProvider::create();
        provider_->setUiCallback(client_);
    }
    // Counts from the creation of the client, not from this call: with two events already
    // recorded, waitForEvents(3) waits for one more. It accepts more than n, so a test that must
    // rule out extra events checks the size itself.
    bool waitForEvents(std::size_t n) {
        return waitFor([&] { return client_->events.size() >= n; });
    }
    // maxAge is in seconds. With 10, a reply stored less than ten seconds ago is the whole answer;
    // with 0, no stored reply is young enough and a live request always follows.
    void requestWithParameters(const std::string& security, int maxAge) {
        provider_->startViewRequestWithParameters(kViewKey, viewLibSecurity(security), 1, kAppId, kDevice, maxAge);
    }

    std::shared_ptr<ViewServices> services_;
    std::shared_ptr<ViewLibClient> client_;
    std::shared_ptr<ViewLibDataProvider> provider_;
};

TEST_F(ViewLibTest, QuoteViewGoesParametersThenViewAndReachesTheClientOnTheMainThread) {
    // Records each change of the loading flag; the handle is kept in a local so that the
    // observation lasts for the whole test.
    std::vector<bool> loadingSeen;
    auto observation = provider_->addObserver(ViewLibDataProvider::kLoadingKey,
                                              [&](bool loading) { loadingSeen.push_back(loading); });
    std::string offered;
    // Reads the value that came from the server before overwriting it, which is how the test sees
    // the default. The assertion returns from the lambda only, not from the test. The cast is
    // unchecked and relies on the quote view's single parameter being a TextParameter.
    client_->provide = [&](ParameterList& parameters) {
        ASSERT_EQ(parameters.size(), 1u);
        offered = parameters[0]->currentValueString();
        std::static_pointer_cast<TextParameter>(parameters[0])->setCurrentValue("XYZ US Equity");
    };

    provider_->startViewRequest(kViewKey, kAppId, kDevice, 10);
    EXPECT_TRUE(provider_->loading());
    ASSERT_TRUE(waitForEvents(1));

    // Read after the event: by then both the parameters request and the view request have been
    // answered.
    const auto received = services_->requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].functionId, ViewServices::kParametersFunctionId);
    EXPECT_EQ(received[0].deviceModel, kDevice);
    EXPECT_EQ(received[0].viewKey, kViewKey);
    EXPECT_EQ(received[1].functionId, ViewServices::kViewAndDataFunctionId);
    EXPECT_EQ(received[1].version, 1);
    ASSERT_EQ(received[1].arguments.size(), 1u);
    EXPECT_EQ(received[1].arguments[0], std::make_pair(std::string("security"), std::string("XYZ US Equity")));
    EXPECT_EQ(offered, "ABC US Equity");  // the server's default reached the client first
    EXPECT_EQ(client_->provideCalls, 1);

    const auto& event = client_->events[0];
    ASSERT_FALSE(event.failed);
    EXPECT_TRUE(event.complete);
    EXPECT_TRUE(event.onMain);
    EXPECT_GT(event.timestamp, 0);
    // The timestamp counts seconds since 1970 and may not lie ahead of the local clock.
    EXPECT_LE(event.timestamp, platform::Date::now().secondsSince1970);
    const ViewData& view = *event.view;
    EXPECT_EQ(view.name(), kViewKey);
    EXPECT_EQ(view.version(), 1);
    ASSERT_EQ(view.parameters().size(), 1u);
    EXPECT_EQ(view.parameters()[0]->currentValueString(), "XYZ US Equity");
    ASSERT_EQ(view.columnModels().size(), 1u);
    EXPECT_EQ(view.columnModels()[0]->numLeafNodes(), 2);
    ASSERT_EQ(view.tableModels().size(), 1u);
    const auto& table = *view.tableModels()[0];
    EXPECT_EQ(table.key(), "QUOTE");
    // Compares pointers: the table has to refer to the view's own column model, not to an equal
    // copy.
    EXPECT_EQ(table.columnModel(), view.columnModels()[0]);
    ASSERT_EQ(table.rows().size(), 23u);
    ASSERT_EQ(table.rowGroups().size(), 4u);
    EXPECT_EQ(table.rowGroups()[0]->name(), "Price");
    EXPECT_EQ(table.rowGroups()[1]->name(), "Today");
    EXPECT_EQ(table.rowGroups()[1]->startRow(), 3);
    EXPECT_EQ(table.rowGroups()[3]->name(), "");
    // Also confirms the row constant that the cell lookups in the other tests depend on.
    EXPECT_EQ(table.rowGroups()[3]->startRow(), static_cast<int>(kSecurityRow));
    EXPECT_EQ(viewLibCell(view, 0, 0), "Last");
    EXPECT_EQ(viewLibCell(view, kSecurityRow, 0), "Security");
    EXPECT_EQ(viewLibCell(view, kSecurityRow, 1), "XYZ US Equity");

    EXPECT_FALSE(provider_->loading());
    // One true and one false: the parameters request and the view request after it count as a
    // single load, with no idle moment between them.
    EXPECT_EQ(loadingSeen, (std::vector<bool>{true, false}));
}

// Four calls give five events but three sends: ABC live (1), ABC stored (2), QRS live (3), then
// the forced ABC gives the stored reply (4) and the live one (5).
TEST_F(ViewLibTest, ParameterRequestIsServedFromTheCacheWithinItsAgeAndRefreshedWhenForced) {
    requestWithParameters("ABC US Equity", 10);
    ASSERT_TRUE(waitForEvents(1));
    const double liveTime = client_->events[0].timestamp;

    // Within its age: delivered complete during the call, nothing sent, not loading.
    requestWithParameters("ABC US Equity", 10);
    ASSERT_EQ(client_->events.size(), 2u);
    EXPECT_TRUE(client_->events[1].complete);
    // An equal timestamp shows that a stored reply keeps the time of its live answer instead of
    // the time it was handed out again.
    EXPECT_EQ(client_->events[1].timestamp, liveTime);
    EXPECT_EQ(viewLibCell(*client_->events[1].view, kSecurityRow, 1), "ABC US Equity");
    EXPECT_FALSE(provider_->loading());

    // Another security is another reply.
    requestWithParameters("QRS LN Equity", 10);
    // Still two right after the call: the ABC reply is young enough, but it is not offered for
    // other arguments.
    EXPECT_EQ(client_->events.size(), 2u);
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_EQ(viewLibCell(*client_->events[2].view, kSecurityRow, 1), "QRS LN Equity");

    // Forced: the stored reply first, incomplete, then the live one.
    requestWithParameters("ABC US Equity", 0);
    ASSERT_EQ(client_->events.size(), 4u);
    EXPECT_FALSE(client_->events[3].complete);
    // The stored reply does not end the load, since the live one is still outstanding.
    EXPECT_TRUE(provider_->loading());
    ASSERT_TRUE(waitForEvents(5));
    EXPECT_TRUE(client_->events[4].complete);
    EXPECT_FALSE(provider_->loading());
    // Frames arrive in order, so the count proves the cached answer sent nothing.
    EXPECT_EQ(services_->countRequests(ViewServices::kViewAndDataFunctionId), 3u);
}

TEST_F(ViewLibTest, ReplyOlderThanTheAgeComesIncompleteThenTheLiveOne) {
    requestWithParameters("ABC US Equity", 2);
    ASSERT_TRUE(waitForEvents(1));
    const double liveTime = client_->events[0].timestamp;
    ASSERT_TRUE(tick());
    ASSERT_TRUE(tick());  // now two seconds old: not younger than 2

    // A copy of the handle, because the stored reply is appended to events during the call and
    // that may move the vector's elements.
    auto view = client_->events[0].view;
    // The earlier view stands in for the key and the parameters. Its age of 2 is measured against
    // a limit of 2, and the limit is exclusive, so the stored reply comes only as a stopgap.
    provider_->startDataRequest(view, kAppId, kDevice, 2);
    ASSERT_EQ(client_->events.size(), 2u);
    EXPECT_FALSE(client_->events[1].complete);
    EXPECT_EQ(client_->events[1].timestamp, liveTime);
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_TRUE(client_->events[2].complete);
    // Strictly later, because the clock moved on between the two live answers.
    EXPECT_GT(client_->events[2].timestamp, liveTime);
    EXPECT_EQ(services_->countRequests(ViewServices::kViewAndDataFunctionId), 2u);
    // The client's view is its own: its parameters are not those the provider hands out next.
    EXPECT_NE(client_->events[1].view->parameters()[0], client_->events[2].view->parameters()[0]);
}

// Age zero means something different here than in a request with parameters: startViewRequest
// delivers no stored view at all, where the other one first hands it out as incomplete.
TEST_F(ViewLibTest, ViewRequestUsesTheStoredViewForTheClientsArgumentsAndAgeZeroSkipsIt) {
    client_->provide = [](ParameterList& parameters) {
        std::static_pointer_cast<TextParameter>(parameters.at(0))->setCurrentValue("XYZ US Equity");
    };
    provider_->startViewRequest(kViewKey, kAppId, kDevice, 10);
    ASSERT_TRUE(waitForEvents(1));

    provider_->startViewRequest(kViewKey, kAppId, kDevice, 10);
    ASSERT_EQ(client_->events.size(), 2u);
    EXPECT_TRUE(client_->events[1].complete);
    EXPECT_FALSE(provider_->loading());

    provider_->startViewRequest(kViewKey, kAppId, kDevice, 0);
    EXPECT_EQ(client_->events.size(), 2u);  // nothing stored is delivered
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_TRUE(client_->events[2].complete);
    // The first and third calls each send one parameters request and one view request. The second
    // sends neither, so the parameters reply is served from the store too.
    EXPECT_EQ(services_->countRequests(ViewServices::kParametersFunctionId), 2u);
    EXPECT_EQ(services_->countRequests(ViewServices::kViewAndDataFunctionId), 2u);
}

TEST_F(ViewLibTest, ServerErrorsBecomeFailureTypes) {
    auto adapter = std::make_shared<ViewLibLockAdapter>();
    factory_->getInstance(TransactionServerRequest::TYPE_NAME)->setMarketDataLockAdapter(adapter);
    struct Case {
        int code;
        std::int32_t type;
        std::string reason;
    };
    // The scripted text is passed on as the reason, except for -5, where "Market Data Locked"
    // replaces "Reason -5". Codes 7 and -1 share type 1, which is also the type given to replies
    // that cannot be read.
    const std::vector<Case> cases = {
        {-5, 0, "Market Data Locked"}, {1, 4, "Reason 1"},   {6, 2, "Reason 6"},  {101, 5, "Reason 101"},
        {102, 3, "Reason 102"},        {7, 1, "Reason 7"},   {-1, 1, "Reason -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case needs its own event list. All of them can use the same security, since only
        // errors are answered here and no stored reply comes first.
        newProvider();
        client_->lockRequests = [adapter] { return adapter->count(); };
        // The adapter is shared by all cases, so the count is compared with its value before the
        // request. It only grows, which keeps the unsigned subtraction below from wrapping.
        const std::size_t locksBefore = adapter->count();
        services_->scriptError(c.code, "Reason " + std::to_string(c.code));
        requestWithParameters("ABC US Equity", 0);
        ASSERT_TRUE(waitForEvents(1));
        const auto& event = client_->events[0];
        ASSERT_TRUE(event.failed);
        EXPECT_EQ(event.type, c.type);
        EXPECT_EQ(event.reason, c.reason);
        EXPECT_TRUE(event.onMain);
        EXPECT_TRUE(event.complete);  // no longer loading when told
        // For -5 the difference is 1 at the moment of the failure, so the lock notification goes
        // out before the client hears of it.
        EXPECT_EQ(event.lockRequestsBefore - locksBefore, c.code == -5 ? 1u : 0u);
    }
}

TEST_F(ViewLibTest, CodeTwoAsksAgainSilentlyButNotForever) {
    // A scripted error answers one request. The silent second attempt therefore gets the service's
    // normal answer, and the client sees only a success.
    services_->scriptError(2, "Ask again");
    requestWithParameters("ABC US Equity", 0);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_FALSE(client_->events[0].failed);
    EXPECT_TRUE(client_->events[0].complete);
    // The request that failed is asked again as it was: the client's own arguments go again.
    const auto received = services_->requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].functionId, ViewServices::kViewAndDataFunctionId);
    EXPECT_EQ(received[1].deviceModel, kDevice);
    EXPECT_EQ(received[1].viewKey, received[0].viewKey);
    EXPECT_EQ(received[1].arguments, received[0].arguments);
    // Keeps the comparison above from passing on two empty lists.
    EXPECT_FALSE(received[1].arguments.empty());

    newProvider();
    // Queues kMaxSilentRetries + 1 errors: one for the first request and one for each retry. With
    // a limit of 3 that would be four; one fewer would let the last retry succeed.
    for (int i = 0; i <= ViewLibDataProvider::kMaxSilentRetries; ++i) services_->scriptError(2, "Still busy");
    requestWithParameters("XYZ US Equity", 0);  // nothing stored for it
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_TRUE(client_->events[0].failed);
    EXPECT_EQ(client_->events[0].type, 1);
    EXPECT_EQ(client_->events[0].reason, "Still busy");
    EXPECT_FALSE(provider_->loading());
}

// A start during a load is dropped, not queued: neither XYZ nor the view request is sent once ABC
// has finished.
TEST_F(ViewLibTest, StartsAreIgnoredWhileLoading) {
    requestWithParameters("ABC US Equity", 0);
    requestWithParameters("XYZ US Equity", 0);
    provider_->startViewRequest(kViewKey, kAppId, kDevice, 0);
    ASSERT_TRUE(waitForEvents(1));
    requestWithParameters("QRS LN Equity", 0);  // idle again: accepted
    ASSERT_TRUE(waitForEvents(2));

    // Read after the QRS answer. Had a dropped start been sent after all, its request would stand
    // between these two.
    const auto received = services_->requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].arguments.at(0).second, "ABC US Equity");
    EXPECT_EQ(received[1].arguments.at(0).second, "QRS LN Equity");
    EXPECT_EQ(client_->events.size(), 2u);
}

TEST_F(ViewLibTest, MalformedAndTruncatedRepliesFailCleanly) {
    requestWithParameters("ABC US Equity", 0);
    ASSERT_TRUE(waitForEvents(1));
    // The bytes of a genuine answer, from which the cut and extended payloads are made.
    const std::vector<std::uint8_t> good = services_->lastAnswer();
    ASSERT_GT(good.size(), 40u);

    auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    auto cut = [&](std::size_t keep) { return std::vector<std::uint8_t>(good.begin(), good.begin() + keep); };
    // A reply has to be used up exactly, so even a single trailing byte makes it invalid.
    auto withExtra = good;
    withExtra.push_back(0);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> payload;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"no code", bytes("garbage")},
        {"code only", bytes("0|")},
        {"cut after the parameters", cut(60)},
        {"cut in the last cell", cut(good.size() - 3)},
        {"a byte left over", withExtra},
        {"a parameter count far beyond the data", [&] {
             auto b = bytes("0|");
             const std::vector<std::uint8_t> tail = {0, 1, 'V', 0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF};
             b.insert(b.end(), tail.begin(), tail.end());
             return b;
         }()},
    };
    // Gives the cases the securities M1 to M7. ABC would not do, because its good reply from the
    // start of the test is stored.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newProvider();
        services_->scriptPayload(c.payload);
        // A security of its own: a stored reply would come first.
        requestWithParameters("M" + std::to_string(++index) + " US Equity", 0);
        ASSERT_TRUE(waitForEvents(1));
        EXPECT_TRUE(client_->events[0].failed);
        EXPECT_EQ(client_->events[0].type, 1);
        // Only the presence of a reason is required; its wording is left open.
        EXPECT_FALSE(client_->events[0].reason.empty());
        EXPECT_FALSE(provider_->loading());
    }

    // A parameters reply that does not read fails the view request the same way.
    newProvider();
    // The view request asks for its parameters first, so this payload answers that step and the
    // client is never asked for arguments.
    services_->scriptPayload(bytes("0|"));
    provider_->startViewRequest(kViewKey, kAppId, kDevice, 0);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_TRUE(client_->events[0].failed);
    EXPECT_EQ(client_->events[0].type, 1);
    EXPECT_EQ(client_->provideCalls, 0);
}

}  // namespace
