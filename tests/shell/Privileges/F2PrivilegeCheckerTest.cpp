/*
 * Checks when a privilege checker sends a request and what it answers meanwhile. An answer is kept
 * in the store and returned at once; asking for it when it has passed its interval also sends a
 * new request. While a request is out no other follows, unless it fails or stays unanswered for
 * 120 seconds. CountingChecker merely counts requests, the tests supply the outcome through
 * onResult and onError, and a virtual clock sets the ages.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/shell/Privileges/F2PrivilegeChecker.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

constexpr double kStart = 1700000000;

// Counts its requests on a serial queue, so that a test can wait until every request asked for
// has been sent.
class CountingChecker : public F2PrivilegeChecker {
public:
    using F2PrivilegeChecker::F2PrivilegeChecker;
    void startPrivCheckRequest() override { ++requests; }
    std::shared_ptr<platform::dispatch::Queue> requestQueue() const override { return queue; }
    // Requests sent so far, once everything queued before has run.
    int sent() {
        // The queue is serial, so this empty block returns only after the requests queued before
        // it have run and been counted.
        queue->sync([] {});
        return requests.load();
    }

    // Atomic because requests are counted on the queue and read from the test's thread.
    std::atomic<int> requests{0};
    std::shared_ptr<platform::dispatch::Queue> queue = platform::dispatch::Queue::serial("privilege-test");
};

class PrivilegeCheckerTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        // Set before a checker exists, so that its check times and the later advances use the same
        // clock.
        platform::Clock::useVirtual(platform::Date{kStart});
        keyStore_ = Tarvo::Key::Store::create(616);
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    void TearDown() override {
        platform::RunLoop::main().resetForTesting();
        store_.reset();
        F2KeyValueStore::wipeData();
        platform::Clock::useReal();
        DataCoreTest::TearDown();
    }
    std::shared_ptr<CountingChecker> make(std::int32_t interval = 3600,
                                          std::shared_ptr<TarvoTransport> transport = nullptr) {
        // The name given here prefixes what is stored: "F2File" leads to the keys F2FileEnabled
        // and F2FileLastCheckTime in F2FileKeyValueContext.
        return F2PrivilegeChecker::make<CountingChecker>(std::weak_ptr<F2UserContext>(), store_, std::move(transport),
                                                         "F2File", interval);
    }
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(PrivilegeCheckerTest, ANewUserIsCheckedAtOnceAndTheAnswerHoldsForTheInterval) {
    auto checker = make();
    // The store holds no answer yet, so creating the checker was enough to send a request.
    EXPECT_EQ(checker->sent(), 1);
    // Until an answer is known the caller's default is returned; enabled() without one falls back
    // to false.
    EXPECT_TRUE(checker->enabledWithDefault(true));
    EXPECT_FALSE(checker->enabled());
    EXPECT_EQ(checker->sent(), 1);  // the first request is still out

    checker->onResult(true);
    // Lets the main run loop finish handling the result before the stored answer is read.
    platform::RunLoop::main().pump();
    EXPECT_TRUE(checker->enabledWithDefault(false));
    EXPECT_EQ(store_->objectForKey("F2FileEnabled", "F2FileKeyValueContext"), platform::Value(true));
    EXPECT_TRUE(store_->objectForKey("F2FileLastCheckTime", "F2FileKeyValueContext").isDate());
    EXPECT_FALSE(store_->contextIsServerSynced("F2FileKeyValueContext"));

    platform::Clock::advance(3600);  // exactly as old as the interval: not yet due
    EXPECT_TRUE(checker->enabled());
    EXPECT_EQ(checker->sent(), 1);
    platform::Clock::advance(0.5);
    // The old answer is still returned at once although it is 3600.5 seconds old; the call merely
    // sends the second request alongside.
    EXPECT_TRUE(checker->enabled());
    EXPECT_EQ(checker->sent(), 2);
}

TEST_F(PrivilegeCheckerTest, ErrorsForcedChecksAndTheTransportComingUp) {
    auto transport = TarvoTransport::create(nullptr, true);
    auto checker = make(3600, transport);
    ASSERT_EQ(checker->sent(), 1);
    checker->onError();
    EXPECT_FALSE(checker->enabledWithDefault(false));
    EXPECT_EQ(checker->sent(), 2);  // the error cleared the way; nothing was answered yet
    checker->onResult(false);
    platform::RunLoop::main().pump();
    checker->enabled(true);  // forced although fresh
    EXPECT_EQ(checker->sent(), 3);
    // Makes the answer older than its interval and also lets the third request, never answered,
    // pass its 120 second limit. Both could otherwise hold back the fourth request when the
    // transport starts running.
    platform::Clock::advance(3601);
    // The transport announces its running state from its own queue; the check follows on the main
    // thread.
    transport->moveToState(TarvoTransportStateRunning::runningState());
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return checker->sent() == 4; }, 10));
    transport->stop();
}

TEST_F(PrivilegeCheckerTest, ARequestThatNeverAnswersExpires) {
    auto checker = make();
    ASSERT_EQ(checker->sent(), 1);
    platform::Clock::advance(119);
    checker->enabled();
    EXPECT_EQ(checker->sent(), 1);
    // Now 120 seconds in all: a request expires at exactly its limit, whereas an answer exactly as
    // old as its interval still counts as fresh.
    platform::Clock::advance(1);
    checker->enabled();
    EXPECT_EQ(checker->sent(), 2);
}

TEST_F(PrivilegeCheckerTest, AStoredAnswerIsUsedAfterARestart) {
    {
        // This checker is gone at the end of the block while the store lives on, which is all that
        // a restart would leave.
        auto checker = make();
        checker->onResult(true);
        platform::RunLoop::main().pump();
    }
    auto restarted = make();
    // The stored answer is still fresh, so the new checker sends nothing on creation.
    EXPECT_EQ(restarted->sent(), 0);
    EXPECT_TRUE(restarted->enabled());
    platform::Clock::advance(3601);
    restarted->startCheck();
    EXPECT_EQ(restarted->sent(), 1);
    restarted->onError();  // a failed check keeps the answer it had
    // The default is false, so true can only come from the stored answer.
    EXPECT_TRUE(restarted->enabledWithDefault(false));
}

}  // namespace
