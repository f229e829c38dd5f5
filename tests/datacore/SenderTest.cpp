#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../transport/TarvoTransportTestSupport.h"
#include "../transport/TransactionLayerTestSupport.h"
#include "platform/foundation/Thread.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "testing/gateway/JsonServices.h"

namespace {

using Tarvo::Sender;
using testgateway::JsonServices;
using transport_test::waitFor;

// Every call a request's two functions received, with the thread each ran on.
class SenderOutcome {
public:
    static std::shared_ptr<SenderOutcome> create() { return std::make_shared<SenderOutcome>(); }

    static Sender::ResponseFunction response(const std::shared_ptr<SenderOutcome>& outcome) {
        return [outcome](const Json::Value& reply) {
            std::lock_guard guard(outcome->mutex_);
            ++outcome->calls_;
            outcome->reply_ = reply;
            outcome->onMain_ = outcome->onMain_ || platform::Thread::isMain();
            outcome->onCaller_ = outcome->onCaller_ || std::this_thread::get_id() == outcome->caller_;
            outcome->at_ = platform::Date::now();
        };
    }
    static Sender::ErrorFunction error(const std::shared_ptr<SenderOutcome>& outcome) {
        return [outcome](Sender::Error error) {
            std::lock_guard guard(outcome->mutex_);
            ++outcome->calls_;
            outcome->error_ = error;
            outcome->onMain_ = outcome->onMain_ || platform::Thread::isMain();
            outcome->onCaller_ = outcome->onCaller_ || std::this_thread::get_id() == outcome->caller_;
            outcome->at_ = platform::Date::now();
        };
    }

    int calls() const {
        std::lock_guard guard(mutex_);
        return calls_;
    }
    std::optional<Json::Value> reply() const {
        std::lock_guard guard(mutex_);
        return reply_;
    }
    std::optional<Sender::Error> error() const {
        std::lock_guard guard(mutex_);
        return error_;
    }
    bool ranOnMainOrCaller() const {
        std::lock_guard guard(mutex_);
        return onMain_ || onCaller_;
    }
    platform::Date at() const {
        std::lock_guard guard(mutex_);
        return at_;
    }

private:
    mutable std::mutex mutex_;  // guards every field below
    const std::thread::id caller_ = std::this_thread::get_id();
    int calls_ = 0;
    std::optional<Json::Value> reply_;
    std::optional<Sender::Error> error_;
    bool onMain_ = false;
    bool onCaller_ = false;
    platform::Date at_;
};

Json::Value senderTestParse(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// Counts the times the transport's foreground requests go from none to some.
class ForegroundActivity : public platform::Object, public TarvoTransportRequestManagerActivityObserver {
public:
    void tarvoTransportRequestManagerHasForegroudActivity(TarvoTransportRequestManager&) override { ++started; }
    std::atomic<int> started{0};
};

// A sender over the transport, with the transaction layer of a signed-in session, against the
// test gateway with the demo JSON services.
class SenderTest : public transport_test::GatewayScenario {
protected:
    // Quoted in request bodies; failures hand such bodies back, which must never reach the log.
    static constexpr const char* kBodyMarker = "body-marker-5c1e";

    void SetUp() override {
        GatewayScenario::SetUp();
        JsonServices::install(*gateway_);
        layer_ = std::make_unique<transport_test::TransactionLayer>(transport_);
        sender_ = Sender::create(transport_);
    }
    void TearDown() override {
        sender_.reset();
        if (transport_) transport_->stop();
        layer_.reset();
        GatewayScenario::TearDown();
    }

    std::shared_ptr<Sender::Callback> request(std::int32_t applicationId, const std::string& text,
                                              const std::shared_ptr<SenderOutcome>& outcome) {
        return sender_->createWithCallback(applicationId, text, SenderOutcome::response(outcome),
                                           SenderOutcome::error(outcome));
    }
    bool waitForCall(const std::shared_ptr<SenderOutcome>& outcome, double seconds = 10) {
        return waitFor([&] { return outcome->calls() > 0; }, seconds);
    }
    // One more request answered end to end: anything the gateway answered before it has been
    // delivered by then (the transport hands replies over in order of arrival).
    void settle() {
        auto outcome = SenderOutcome::create();
        request(JsonServices::kEchoApplicationId, R"({"settle":true})", outcome)->send();
        ASSERT_TRUE(waitForCall(outcome));
        ASSERT_TRUE(outcome->reply());
    }
    static auto onApplication(std::int32_t applicationId, const std::string& body) {
        return [applicationId, body](const testgateway::GatewayFrame& f) {
            return f.applicationId == applicationId && f.bodyText() == body;
        };
    }
    // Where the frame of that body came among all the gateway received; -1 when it did not come.
    long frameIndex(const std::string& body) {
        const auto frames = gateway_->receivedFrames();
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].bodyText() == body) return static_cast<long>(i);
        return -1;
    }
    // Whatever was under way has gone as far as it goes.
    bool waitForQuiet() { return waitFor([&] { return isQuiet(); }); }

    std::unique_ptr<transport_test::TransactionLayer> layer_;
    std::shared_ptr<Sender> sender_;
};

TEST_F(SenderTest, ReplyReachesTheResponseFunctionOnceAwayFromTheMainThread) {
    EXPECT_FALSE(sender_->isConnected());
    ASSERT_TRUE(login());
    EXPECT_TRUE(sender_->isConnected());

    const std::string text = R"({"getQuote":{"ticker":"ABC","fields":[1,2,3]}})";
    auto outcome = SenderOutcome::create();
    auto handle = request(JsonServices::kEchoApplicationId, text, outcome);
    // Nothing goes out before send.
    settle();
    EXPECT_EQ(countFrames(onApplication(JsonServices::kEchoApplicationId, text)), 0u);

    handle->send();
    ASSERT_TRUE(waitForCall(outcome));
    ASSERT_TRUE(outcome->reply());
    EXPECT_EQ((*outcome->reply())["echo"], senderTestParse(text));
    EXPECT_FALSE(outcome->error());
    EXPECT_FALSE(outcome->ranOnMainOrCaller());
    EXPECT_FALSE(handle->isPending());

    // The body is exactly the request text, sent once, without the once flag.
    settle();
    EXPECT_EQ(countFrames(onApplication(JsonServices::kEchoApplicationId, text)), 1u);
    auto sent = frame(onApplication(JsonServices::kEchoApplicationId, text));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->flags & 0x8, 0);

    // A second send of the same handle sends nothing and calls nothing.
    handle->send();
    settle();
    EXPECT_EQ(countFrames(onApplication(JsonServices::kEchoApplicationId, text)), 1u);
    EXPECT_EQ(outcome->calls(), 1);
}

TEST_F(SenderTest, OnceAndBackgroundRequestsAndHandlesTheCallerDropped) {
    ASSERT_TRUE(login());
    auto activity = std::make_shared<ForegroundActivity>();
    transport_->addStateObserver(activity);
    const std::string text = R"({"once":1})";
    auto outcome = SenderOutcome::create();
    {
        auto handle = request(JsonServices::kEchoApplicationId, text, outcome);
        handle->setOnce();
        EXPECT_TRUE(handle->isOnce());
        handle->sendBackground();
        handle->setOnce(false);  // too late: already sent
        EXPECT_TRUE(handle->isOnce());
    }
    // The caller let go of the handle; the sender keeps the request until its outcome.
    ASSERT_TRUE(waitForCall(outcome));
    EXPECT_TRUE(outcome->reply());
    auto sent = frame(onApplication(JsonServices::kEchoApplicationId, text));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->flags & 0x8, 0x8);
    // Written and answered without counting as foreground activity; a plain send counts.
    EXPECT_EQ(activity->started.load(), 0);
    settle();
    EXPECT_EQ(activity->started.load(), 1);
    transport_->removeStateObserver(activity);
}

// The sender's requests are transactions of the manager: while ten are outstanding the next ones
// wait there, the one queued last going first, and one cancelled while waiting is never sent.
TEST_F(SenderTest, RequestsWaitInTheTransactionManagerBehindTenOutstanding) {
    ASSERT_TRUE(login());
    gateway_->setHoldReplies(true);
    // Ten outstanding: nine the service never answers, one whose reply the gateway holds back.
    std::vector<std::shared_ptr<SenderOutcome>> outstanding;
    for (int i = 0; i < 9; ++i) {
        outstanding.push_back(SenderOutcome::create());
        request(JsonServices::kFailingApplicationId, R"({"fail":"silent","n":)" + std::to_string(i) + "}",
                outstanding.back())
            ->send();
    }
    auto held = SenderOutcome::create();
    const std::string heldText = R"({"held":true})";
    request(JsonServices::kEchoApplicationId, heldText, held)->send();
    ASSERT_TRUE(frame(onApplication(JsonServices::kEchoApplicationId, heldText)));

    const std::string firstText = R"({"waiting":"first"})", secondText = R"({"waiting":"second"})",
                      cancelledText = R"({"waiting":"cancelled"})";
    auto first = SenderOutcome::create(), second = SenderOutcome::create(), cancelled = SenderOutcome::create();
    request(JsonServices::kEchoApplicationId, firstText, first)->send();
    request(JsonServices::kEchoApplicationId, secondText, second)->send();
    auto withdrawn = request(JsonServices::kEchoApplicationId, cancelledText, cancelled);
    withdrawn->send();
    withdrawn->cancel();
    ASSERT_TRUE(waitForQuiet());
    for (const auto& text : {firstText, secondText, cancelledText}) {
        EXPECT_EQ(countFrames(onApplication(JsonServices::kEchoApplicationId, text)), 0u) << text;
    }
    EXPECT_EQ(first->calls() + second->calls(), 0);

    // The held reply frees one place: the request queued last goes, and its reply frees the next.
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitForCall(held));
    ASSERT_TRUE(waitForCall(second));
    ASSERT_TRUE(waitForCall(first));
    EXPECT_TRUE(second->reply());
    EXPECT_TRUE(first->reply());
    EXPECT_LT(frameIndex(secondText), frameIndex(firstText));
    ASSERT_TRUE(waitForQuiet());
    EXPECT_EQ(countFrames(onApplication(JsonServices::kEchoApplicationId, cancelledText)), 0u);
    EXPECT_EQ(cancelled->calls(), 0);
    for (const auto& silent : outstanding) EXPECT_EQ(silent->calls(), 0);
}

// Identical requests in flight are requests of their own, each sent and answered: a caller sends
// the same text again when it takes the first for lost.
TEST_F(SenderTest, IdenticalRequestsInFlightEachGoOut) {
    ASSERT_TRUE(login());
    gateway_->setHoldReplies(true);
    const std::string text = R"({"same":"text"})";
    auto lost = SenderOutcome::create(), again = SenderOutcome::create();
    request(JsonServices::kEchoApplicationId, text, lost)->send();
    ASSERT_TRUE(frame(onApplication(JsonServices::kEchoApplicationId, text)));
    request(JsonServices::kEchoApplicationId, text, again)->send();
    ASSERT_TRUE(waitFor([&] { return countFrames(onApplication(JsonServices::kEchoApplicationId, text)) == 2; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitForCall(lost));
    ASSERT_TRUE(waitForCall(again));
    ASSERT_TRUE(again->reply());
    EXPECT_EQ((*again->reply())["echo"], senderTestParse(text));
    settle();
    EXPECT_EQ(lost->calls() + again->calls(), 2);
}

// Every way a sent request fails ends in exactly one call of the error function, with the kind of
// failure, never on the main thread; none of the bodies handed back reaches the log.
TEST_F(SenderTest, FailuresReachTheErrorFunctionOnceWithTheirKind) {
    ASSERT_TRUE(login());
    const std::string marker = kBodyMarker;
    struct Case {
        const char* what;
        std::int32_t applicationId;
        std::string text;
        Sender::Error expected;
    };
    const Case cases[] = {
        {"the service refuses (gateway error reply)", JsonServices::kFailingApplicationId,
         R"({"fail":"notice","note":")" + marker + R"("})", Sender::TransactionError},
        {"no service on the application id", 977, R"({"note":")" + marker + R"("})", Sender::TransactionError},
        {"empty reply", JsonServices::kFailingApplicationId, R"({"fail":"empty","note":")" + marker + R"("})",
         Sender::TransactionError},
        {"reply is no JSON text", JsonServices::kFailingApplicationId,
         R"({"fail":"garbage","note":")" + marker + R"("})", Sender::TransactionError},
        {"reply is a bare JSON value", JsonServices::kFailingApplicationId,
         R"({"fail":"scalar","note":")" + marker + R"("})", Sender::NotJsonReply},
        {"request is no JSON", JsonServices::kEchoApplicationId, std::string("not json ") + marker,
         Sender::TransactionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto outcome = SenderOutcome::create();
        request(c.applicationId, c.text, outcome)->send();
        ASSERT_TRUE(waitForCall(outcome));
        settle();
        EXPECT_EQ(outcome->calls(), 1);
        EXPECT_EQ(outcome->error(), c.expected);
        EXPECT_FALSE(outcome->reply());
        EXPECT_FALSE(outcome->ranOnMainOrCaller());
    }
    expectNeverLogged(marker);
}

TEST_F(SenderTest, UndeliveredRequestsAreConnectionErrors) {
    const std::string marker = kBodyMarker;
    // Before login: the transport takes no requests.
    auto early = SenderOutcome::create();
    request(JsonServices::kEchoApplicationId, R"({"early":")" + marker + R"("})", early)->send();
    ASSERT_TRUE(waitForCall(early));
    EXPECT_EQ(early->error(), Sender::ConnectionError);
    EXPECT_FALSE(early->ranOnMainOrCaller());

    // No transport at all: the sender still answers, and still not on the caller's thread.
    auto none = SenderOutcome::create();
    auto detached = Sender::create(nullptr);
    EXPECT_FALSE(detached->isConnected());
    detached->createWithCallback(5, "{}", SenderOutcome::response(none), SenderOutcome::error(none))->send();
    ASSERT_TRUE(waitForCall(none));
    EXPECT_EQ(none->error(), Sender::ConnectionError);
    EXPECT_FALSE(none->ranOnMainOrCaller());

    ASSERT_TRUE(login());

    // The manager sends over the logged-in transport; a sender over another transport, one that
    // has not logged in, does not borrow its connection.
    auto other = TarvoTransport::create(nullptr, false);
    other->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    auto elsewhere = SenderOutcome::create();
    const std::string elsewhereText = R"({"elsewhere":")" + marker + R"("})";
    Sender::create(other)
        ->createWithCallback(JsonServices::kEchoApplicationId, elsewhereText, SenderOutcome::response(elsewhere),
                             SenderOutcome::error(elsewhere))
        ->send();
    ASSERT_TRUE(waitForCall(elsewhere));
    EXPECT_EQ(elsewhere->error(), Sender::ConnectionError);
    other->stop();
    gateway_->setHoldReplies(true);

    // Logged in, the request written, then the transaction layer goes (log-off) before the reply:
    // the reply that still arrives reaches nobody.
    auto dropped = SenderOutcome::create();
    const std::string droppedText = R"({"dropped":")" + marker + R"("})";
    request(JsonServices::kEchoApplicationId, droppedText, dropped)->send();
    ASSERT_TRUE(frame(onApplication(JsonServices::kEchoApplicationId, droppedText)));
    layer_->signOff();
    ASSERT_TRUE(waitForCall(dropped));
    EXPECT_EQ(dropped->error(), Sender::ConnectionError);
    EXPECT_FALSE(dropped->ranOnMainOrCaller());
    gateway_->releaseHeldReplies();
    ASSERT_TRUE(waitForQuiet());
    EXPECT_EQ(dropped->calls(), 1);
    EXPECT_FALSE(dropped->reply());

    // The request written, then the transport stops before the reply, whose late release changes
    // nothing.
    layer_.reset();
    layer_ = std::make_unique<transport_test::TransactionLayer>(transport_);
    auto cut = SenderOutcome::create();
    const std::string text = R"({"held":")" + marker + R"("})";
    request(JsonServices::kEchoApplicationId, text, cut)->send();
    ASSERT_TRUE(frame(onApplication(JsonServices::kEchoApplicationId, text)));
    transport_->stop();
    ASSERT_TRUE(waitForCall(cut));
    EXPECT_EQ(cut->error(), Sender::ConnectionError);
    EXPECT_FALSE(sender_->isConnected());
    gateway_->releaseHeldReplies();
    ASSERT_TRUE(waitForQuiet());
    EXPECT_EQ(cut->calls(), 1);
    EXPECT_EQ(countFrames(onApplication(JsonServices::kEchoApplicationId, elsewhereText)), 0u);
    expectNeverLogged(marker);
}

// The transport's time-out: a request written and never answered fails 60 to 65 s of the
// platform clock later, once, as a transaction error.
TEST_F(SenderTest, UnansweredRequestTimesOutOnce) {
    ASSERT_TRUE(login());
    auto outcome = SenderOutcome::create();
    const std::string text = R"({"fail":"silent"})";
    auto handle = request(JsonServices::kFailingApplicationId, text, outcome);
    handle->send();
    ASSERT_TRUE(frame(onApplication(JsonServices::kFailingApplicationId, text)));
    const platform::Date written = platform::Date::now();
    ASSERT_TRUE(waitForLines("Heartbeat returned after"));
    for (int second = 1; second <= 70 && outcome->calls() == 0; ++second) {
        ASSERT_TRUE(tick());
        // Heartbeats keep the line up while time passes; each answer comes before the next tick.
        if (second % 15 == 0) {
            ASSERT_TRUE(waitForLines("Heartbeat returned after", 1 + second / 15)) << second;
        }
        if (second >= 60) waitFor([&] { return outcome->calls() > 0; }, 0.2);
    }
    ASSERT_EQ(outcome->calls(), 1);
    EXPECT_EQ(outcome->error(), Sender::TransactionError);
    EXPECT_GT(outcome->at().timeIntervalSince(written), 60);
    EXPECT_LE(outcome->at().timeIntervalSince(written), 65);
    EXPECT_FALSE(outcome->ranOnMainOrCaller());
    EXPECT_GE(handle->age(), 60);
    settle();
    EXPECT_EQ(outcome->calls(), 1);
}

TEST_F(SenderTest, NoCallAfterCancel) {
    ASSERT_TRUE(login());
    gateway_->setHoldReplies(true);

    // Cancelled while the reply is on its way: the functions, with what they hold, go at once.
    auto answered = SenderOutcome::create();
    auto keepAlive = std::make_shared<int>(7);
    std::weak_ptr<int> watch = keepAlive;
    const std::string answeredText = R"({"cancel":"answered later"})";
    auto handle = sender_->createWithCallback(
        JsonServices::kEchoApplicationId, answeredText,
        [keepAlive, response = SenderOutcome::response(answered)](const Json::Value& reply) { response(reply); },
        SenderOutcome::error(answered));
    keepAlive.reset();
    handle->send();
    EXPECT_TRUE(handle->isPending());

    // Cancelled while its failure (the service's refusal) is on its way.
    auto refused = SenderOutcome::create();
    const std::string refusedText = R"({"fail":"notice","cancel":"refused later"})";
    auto doomed = request(JsonServices::kFailingApplicationId, refusedText, refused);
    doomed->send();

    ASSERT_TRUE(frame(onApplication(JsonServices::kEchoApplicationId, answeredText)));
    ASSERT_TRUE(frame(onApplication(JsonServices::kFailingApplicationId, refusedText)));
    handle->cancel();
    doomed->cancel();
    EXPECT_FALSE(handle->isPending());
    EXPECT_TRUE(watch.expired());

    // Cancelled before send: nothing goes out.
    auto unsentOutcome = SenderOutcome::create();
    const std::string unsentText = R"({"cancel":"before send"})";
    auto unsent = request(JsonServices::kEchoApplicationId, unsentText, unsentOutcome);
    unsent->cancel();
    unsent->send();

    // The transaction layer lets go of a request once its outcome has been handed over (and dropped).
    std::weak_ptr<Sender::Callback> handleGone = handle, doomedGone = doomed;
    handle.reset();
    doomed.reset();
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return handleGone.expired() && doomedGone.expired(); }));
    settle();

    EXPECT_EQ(answered->calls(), 0);
    EXPECT_EQ(refused->calls(), 0);
    EXPECT_EQ(unsentOutcome->calls(), 0);
    EXPECT_EQ(countFrames(onApplication(JsonServices::kEchoApplicationId, unsentText)), 0u);
}

TEST_F(SenderTest, AThrowingFunctionEndsOnlyItsOwnCall) {
    ASSERT_TRUE(login());
    std::atomic<int> errors{0};
    std::atomic<bool> ran{false};
    sender_
        ->createWithCallback(
            JsonServices::kEchoApplicationId, R"({"throw":true})",
            [&ran](const Json::Value&) {
                ran = true;
                throw std::runtime_error("handler failed");
            },
            [&errors](Sender::Error) { ++errors; })
        ->send();
    ASSERT_TRUE(waitFor([&] { return ran.load(); }));
    settle();
    EXPECT_EQ(errors.load(), 0);
    EXPECT_TRUE(waitForLines("threw"));
}

TEST_F(SenderTest, AgeFollowsThePlatformClock) {
    auto handle = sender_->createForAppFrameWithCallback(JsonServices::kEchoApplicationId, "{}", nullptr, nullptr);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->applicationId(), JsonServices::kEchoApplicationId);
    EXPECT_DOUBLE_EQ(handle->age(), 0);
    platform::Clock::advance(12.5);
    EXPECT_DOUBLE_EQ(handle->age(), 12.5);
}

}  // namespace
