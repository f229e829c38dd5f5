#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/Request/F2Pair.h"
#include "src/dataservices/Request/F2TransactionJSONArgs.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/dataservices/Request/F2TransactionReply.h"
#include "src/dataservices/Request/F2TransactionRequest.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "testing/gateway/JsonServices.h"
#include "testing/gateway/TransactionServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::TransactionServices;

// Arguments whose body the test writes itself (the echo service's "raw|<payload>" script).
class TxnRawArgs : public F2TransactionArgs {
public:
    static std::shared_ptr<TxnRawArgs> create(std::int32_t appId, std::string body) {
        return std::shared_ptr<TxnRawArgs>(new TxnRawArgs(appId, std::move(body)));
    }
    std::string body() const override { return body_; }

private:
    TxnRawArgs(std::int32_t appId, std::string body) : F2TransactionArgs(appId), body_(std::move(body)) {}
    std::string body_;
};

// A feature's request class, as features derive them.
class TxnZivuRequest : public F2TransactionRequest {};

// Every response a completion block received, with whether it ran on the despatching thread.
class TxnRecorder {
public:
    static std::shared_ptr<TxnRecorder> create() { return std::make_shared<TxnRecorder>(); }

    template <typename Args>
    void attach(const std::shared_ptr<Args>& args) {
        std::weak_ptr<TxnRecorder> weak = shared_from();
        args->setComplete([weak](std::shared_ptr<F2TransactionResponse> response) {
            if (auto self = weak.lock()) self->record(std::move(response));
        });
    }
    std::shared_ptr<TxnRecorder> shared_from() { return self_.lock(); }

    struct Entry {
        std::shared_ptr<F2TransactionResponse> response;
        bool onDespatchingThread;
    };
    std::vector<Entry> all() const {
        std::lock_guard guard(mutex_);
        return entries_;
    }
    std::size_t count() const {
        std::lock_guard guard(mutex_);
        return entries_.size();
    }
    bool waitForCount(std::size_t n) const {
        return waitFor([&] { return count() >= n; });
    }
    // Whether a further response follows within a short while.
    bool anotherFollows(std::size_t n) const {
        return waitFor([&] { return count() > n; }, 0.3);
    }

    std::weak_ptr<TxnRecorder> self_;

private:
    void record(std::shared_ptr<F2TransactionResponse> response) {
        std::lock_guard guard(mutex_);
        entries_.push_back({std::move(response), std::this_thread::get_id() == caller_});
    }

    mutable std::mutex mutex_;  // guards entries_
    std::vector<Entry> entries_;
    const std::thread::id caller_ = std::this_thread::get_id();
};

std::shared_ptr<TxnRecorder> txnRecorder() {
    auto recorder = TxnRecorder::create();
    recorder->self_ = recorder;
    return recorder;
}

std::vector<std::pair<std::string, std::string>> txnPairTexts(const F2Pair::Array& pairs) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& pair : pairs) texts.emplace_back(pair->key().stringValue(), pair->value().stringValue());
    return texts;
}

TEST(TransactionArgsTest, PipeDelimitedBodiesAreExact) {
    struct Case {
        const char* what;
        std::function<void(F2TransactionPipeDelimitedArgs&)> fill;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"no pairs", [](auto&) {}, "77|"},
        {"raw values keep their bytes and count them",
         [](auto& a) {
             a.appendRawString("ABC US", "TKR");
             a.appendRawString("a|b", "X");
             a.appendRawString("", "E");
         },
         "77|TKR|6|ABC US|X|3|a|b|E|0|"},
        {"an absent value writes nothing", [](auto& a) {
             a.appendRawString(std::nullopt, "GONE");
             a.appendString(std::nullopt, "GONE");
             a.appendInt(-42, "N");
         },
         "77|N|3|-42"},
        {"upper-casing counts the capital bytes", [](auto& a) {
             a.appendString("straße", "S");
             a.appendString("abc us", "T");
         },
         "77|S|7|STRASSE|T|6|ABC US"},
        {"non-ASCII capitals keep their UTF-8 length", [](auto& a) { a.appendString("é", "K"); }, "77|K|2|É"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(4901, 77);
        c.fill(*args);
        EXPECT_EQ(args->body(), c.body);
    }

    // The defaults every kind of arguments starts with.
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(4901, 77);
    EXPECT_EQ(args->appId(), 4901);
    EXPECT_TRUE(args->isCachable());
    EXPECT_FALSE(args->isPersistent());
    EXPECT_TRUE(args->allowCachedResponse());
    EXPECT_TRUE(args->overrideSimilarRequests());
    EXPECT_EQ(args->cacheTime(), 86400);
}

TEST(TransactionArgsTest, JsonBodiesAreCompactAndRebuiltOnEveryChange) {
    auto args = F2TransactionJSONArgs::argsWithAppId(900, "getRestaurants");
    EXPECT_EQ(args->body(), R"({"getRestaurants":{}})");

    args->addJsonObjectParameter(platform::Value("Zürich"), std::string("city"));
    args->addJsonObjectParameter(platform::Value::array({1, 2}), std::string("ids"));
    args->addJsonBOOLParameter(true, std::string("open"));
    args->addJsonBOOLParameter(false, std::nullopt);
    args->addJsonObjectParameter(platform::Value(5), std::nullopt);
    EXPECT_EQ(args->body(), R"({"getRestaurants":{"city":"Zürich","ids":[1,2],"open":true}})");

    args->addJsonObjectParameter(platform::Value(), std::string("ids"));
    EXPECT_EQ(args->body(), R"({"getRestaurants":{"city":"Zürich","open":true}})");

    EXPECT_THROW(args->addJsonObjectParameter(platform::Value(platform::Data{1, 2}), std::string("blob")),
                 KXInvalidArgumentException);
    EXPECT_EQ(args->body(), R"({"getRestaurants":{"city":"Zürich","open":true}})");
}

TEST(TransactionReplyTest, PayloadsParseOrFailAsTheReplyRulesSay) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        std::string payload;
        int code;  // 0: parsed
        std::string message;
        std::optional<Pairs> pairs;
        std::optional<std::string> json;
    };
    const std::vector<Case> cases = {
        {"0|A|3|abc|B|0||C|3|x|y|", 0, "", Pairs{{"A", "abc"}, {"B", ""}, {"C", "x|y"}}, std::nullopt},
        {"0|A|2|ab", 0, "", Pairs{{"A", "ab"}}, std::nullopt},
        {"0|", 0, "", Pairs{}, std::nullopt},
        {"0|K|1|1|K|1|2|", 0, "", Pairs{{"K", "1"}, {"K", "2"}}, std::nullopt},
        {"12|Quota exceeded|", 12, "Quota exceeded", std::nullopt, std::nullopt},
        {"-3|Not entitled", -3, "Not entitled", std::nullopt, std::nullopt},
        {"7|", 7, "", std::nullopt, std::nullopt},
        {R"( {"a":[1,{"b":"c"}]})", 0, "", std::nullopt, std::string(R"({"a":[1,{"b":"c"}]})")},
        {"", -1, "No response from server", std::nullopt, std::nullopt},
        {"x|", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"{\"open\": ", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"0|A|5|abc", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"0|A|-1|abc", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"0|A|99999999999999999999|abc", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"0|A|18446744073709551615|abc", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"0|A|2|abc|", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"0|A|", -1, "Failed parsing response", std::nullopt, std::nullopt},
        {"0|A|x|abc", -1, "Failed parsing response", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("payload: " + c.payload);
        F2TransactionReply reply(nullptr);
        if (c.code != 0) {
            try {
                reply.initWithPayload(c.payload.data(), c.payload.size(), "TrSv");
                ADD_FAILURE() << "parsed";
            } catch (const BackendErrorException& e) {
                EXPECT_EQ(e.errorCode(), c.code);
                EXPECT_EQ(e.reason(), c.message);
            }
            continue;
        }
        reply.initWithPayload(c.payload.data(), c.payload.size(), "TrSv");
        ASSERT_EQ(reply.pairs().has_value(), c.pairs.has_value());
        if (c.pairs) {
            EXPECT_EQ(txnPairTexts(*reply.pairs()), *c.pairs);
        }
        ASSERT_EQ(reply.json().has_value(), c.json.has_value());
        if (c.json) {
            EXPECT_EQ(*reply.json(), platform::JsonSerialization::parse(*c.json));
        }
    }
}

TEST(TransactionReplyTest, DictionaryFromPairsLetsTheLaterPairWin) {
    const F2Pair::Array pairs = {F2Pair::pairWithKey("A", "1"), F2Pair::pairWithKey("B", "2"),
                                 F2Pair::pairWithKey("A", "3"), F2Pair::pairWithKey(platform::Value(), "x")};
    EXPECT_EQ(F2Pair::dictionaryFromPairs(pairs), platform::Value::dictionary({{"A", "3"}, {"B", "2"}}));
}

class TransactionRequestTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        services_ = TransactionServices::install(*gateway_);
        testgateway::JsonServices::install(*gateway_);
        ASSERT_TRUE(login());
    }

    template <typename Request = F2TransactionRequest>
    std::shared_ptr<Request> despatch(const std::shared_ptr<F2TransactionArgs>& args,
                                      const std::shared_ptr<TxnRecorder>&) {
        return F2TransactionRequest::despatchWithTransaction<Request>(args);
    }

    std::shared_ptr<TransactionServices> services_;
};

TEST_F(TransactionRequestTest, PairsReplyReachesTheCompletionOnceOffTheCallersThread) {
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(TransactionServices::kEchoApplicationId, 6);
    args->appendString("abc us", "TKR");
    auto recorder = txnRecorder();
    recorder->attach(args);
    std::weak_ptr<TxnZivuRequest> weak;
    {
        auto request = despatch<TxnZivuRequest>(args, recorder);
        weak = request;
    }  // the caller let go: the transaction keeps the request until it completes
    ASSERT_TRUE(recorder->waitForCount(1));
    const auto entry = recorder->all()[0];
    const auto& response = entry.response;
    EXPECT_TRUE(response->isGood()) << response->errorMessage();
    EXPECT_TRUE(response->isFinished());
    EXPECT_FALSE(response->isFromCache());
    EXPECT_FALSE(response->jsonResponse());
    ASSERT_TRUE(response->pairs());
    EXPECT_EQ(F2Pair::dictionaryFromPairs(*response->pairs())["echo"], platform::Value("6|TKR|6|ABC US"));
    EXPECT_TRUE(std::dynamic_pointer_cast<TxnZivuRequest>(response->request()));
    EXPECT_EQ(response->request(), weak.lock());
    EXPECT_FALSE(entry.onDespatchingThread);
    EXPECT_EQ(services_->echoRequests(), std::vector<std::string>{"6|TKR|6|ABC US"});
    EXPECT_FALSE(recorder->anotherFollows(1)) << "the completion runs once";
}

TEST_F(TransactionRequestTest, JsonAndFailingRepliesOverTheGateway) {
    struct Case {
        std::shared_ptr<F2TransactionArgs> args;
        int code;
        std::string message;
        bool json;
    };
    auto jsonArgs = F2TransactionJSONArgs::argsWithAppId(testgateway::JsonServices::kEchoApplicationId, "find");
    jsonArgs->addJsonObjectParameter(platform::Value("cafe"), std::string("q"));
    const std::vector<Case> cases = {
        {jsonArgs, 0, "", true},
        {TxnRawArgs::create(TransactionServices::kEchoApplicationId, "raw|"), -1, "No response from server", false},
        {TxnRawArgs::create(TransactionServices::kEchoApplicationId, "raw|-3|Not entitled|"), -3, "Not entitled",
         false},
        {TxnRawArgs::create(TransactionServices::kEchoApplicationId, "raw|0|K|9|short|"), -1,
         "Failed parsing response", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args->body());
        auto recorder = txnRecorder();
        recorder->attach(c.args);
        despatch(c.args, recorder);
        ASSERT_TRUE(recorder->waitForCount(1));
        const auto response = recorder->all()[0].response;
        EXPECT_EQ(response->errorCode(), c.code);
        EXPECT_EQ(response->errorMessage(), c.message);
        EXPECT_TRUE(response->isFinished());
        EXPECT_FALSE(response->pairs());
        EXPECT_EQ(response->jsonResponse().has_value(), c.json);
        if (c.json) {
            EXPECT_EQ((*response->jsonResponse())["echo"],
                      platform::Value::dictionary({{"find", platform::Value::dictionary({{"q", "cafe"}})}}));
        }
    }
}

// Features' requests are never held back behind the transactions already on their way: with ten
// unanswered ones outstanding, the next is still sent and answered.
TEST_F(TransactionRequestTest, TenUnansweredTransactionsDoNotHoldBackTheNext) {
    std::vector<std::shared_ptr<TxnRecorder>> silentRecorders;
    for (int i = 0; i < 10; ++i) {
        auto silent = TxnRawArgs::create(TransactionServices::kEchoApplicationId, "silent|" + std::to_string(i));
        silentRecorders.push_back(txnRecorder());
        silentRecorders.back()->attach(silent);
        despatch(silent, silentRecorders.back());
    }
    ASSERT_TRUE(waitFor([&] { return services_->echoRequests().size() == 10; }));

    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(TransactionServices::kEchoApplicationId, 6);
    args->appendString("eleventh", "TKR");
    auto recorder = txnRecorder();
    recorder->attach(args);
    despatch(args, recorder);
    ASSERT_TRUE(recorder->waitForCount(1));
    EXPECT_TRUE(recorder->all()[0].response->isGood()) << recorder->all()[0].response->errorMessage();
    EXPECT_EQ(services_->echoRequests().back(), "6|TKR|8|ELEVENTH");
    for (const auto& silent : silentRecorders) EXPECT_EQ(silent->count(), 0u);
}

TEST_F(TransactionRequestTest, StaleCachedResultComesFirstUnfinishedThenTheLiveOne) {
    auto makeArgs = [] {
        auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(TransactionServices::kEchoApplicationId, 6);
        args->appendRawString("QRS LN", "TKR");
        args->setCacheTime(0);
        return args;
    };
    auto first = txnRecorder();
    auto firstArgs = makeArgs();
    first->attach(firstArgs);
    despatch(firstArgs, first);
    ASSERT_TRUE(first->waitForCount(1));
    ASSERT_TRUE(tick());  // the cached reply is now older than its cache time

    auto recorder = txnRecorder();
    auto args = makeArgs();
    recorder->attach(args);
    auto request = despatch(args, recorder);
    ASSERT_TRUE(recorder->waitForCount(2));
    const auto results = recorder->all();
    const auto serial = [](const std::shared_ptr<F2TransactionResponse>& r) {
        return r->pairs() ? F2Pair::dictionaryFromPairs(*r->pairs())["serial"].stringValue() : std::string();
    };
    // The cached result came inside the despatch and was handed over asynchronously, on another
    // thread (whether that thread runs before or after the despatch returns is up to the scheduler).
    EXPECT_FALSE(results[0].onDespatchingThread);
    EXPECT_TRUE(results[0].response->isFromCache());
    EXPECT_FALSE(results[0].response->isFinished());
    EXPECT_EQ(serial(results[0].response), "1");
    EXPECT_FALSE(results[1].response->isFromCache());
    EXPECT_TRUE(results[1].response->isFinished());
    EXPECT_EQ(serial(results[1].response), "2");
    EXPECT_EQ(results[0].response->request(), request);
    EXPECT_EQ(results[1].response->request(), request);
}

TEST_F(TransactionRequestTest, FreshCachedResultIsHandedOverOffTheDespatchingThreadThenTheLiveOne) {
    auto makeArgs = [] {
        auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(TransactionServices::kEchoApplicationId, 6);
        args->appendRawString("XYZ US", "TKR");
        return args;
    };
    auto first = txnRecorder();
    auto firstArgs = makeArgs();
    first->attach(firstArgs);
    despatch(firstArgs, first);
    ASSERT_TRUE(first->waitForCount(1));

    auto recorder = txnRecorder();
    auto args = makeArgs();
    recorder->attach(args);
    despatch(args, recorder);
    ASSERT_TRUE(recorder->waitForCount(1));
    const auto entry = recorder->all()[0];
    EXPECT_FALSE(entry.onDespatchingThread);
    EXPECT_TRUE(entry.response->isFromCache());
    EXPECT_TRUE(entry.response->isFinished());
    EXPECT_EQ(services_->echoRequests().size(), 1u);
}

TEST_F(TransactionRequestTest, WithoutATransactionManagerTheResultIsAConnectionError) {
    factory_->deleteAllInstances();
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(TransactionServices::kEchoApplicationId, 6);
    auto recorder = txnRecorder();
    recorder->attach(args);
    despatch(args, recorder);
    ASSERT_TRUE(recorder->waitForCount(1));
    const auto response = recorder->all()[0].response;
    EXPECT_EQ(response->errorCode(), -1);
    EXPECT_TRUE(response->isConnectionError());
    EXPECT_TRUE(response->isFinished());
    EXPECT_FALSE(recorder->all()[0].onDespatchingThread);
}

}  // namespace
