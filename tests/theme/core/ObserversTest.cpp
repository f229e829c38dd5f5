/*
 * Tests lists of observers that are called through pointers to member functions, both plain lists
 * and lists kept under string keys. A broadcast visits the members in the order they were added
 * and skips those that do not implement the interface. The lists do not keep their members alive,
 * so an observer can vanish between calls or even during a removal on another thread. The
 * forwarder makes the same calls but also returns a result, and it passes calls nobody understands
 * to a fake object that counts them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "src/theme/core/Observers/F2KeyedObservers.h"
#include "src/theme/core/Observers/F2Observers.h"

namespace {

// The interface most broadcasts use. It has no tie to platform::Object, so a receiver has to
// implement both.
class PriceObserver {
public:
    virtual ~PriceObserver() = default;
    virtual void priceChanged(const std::string& ticker) = 0;
};

// A second interface, unrelated to the first and with a return value, which shows whose result a
// forwarded call brings back.
class OtherProtocol {
public:
    virtual ~OtherProtocol() = default;
    virtual int answer() = 0;
};

using Log = std::vector<std::string>;

// Writes "name:ticker" for each call into a log shared by several recorders, so the log shows who
// was called and in what order. The log is held by reference and must outlive the recorder.
class PriceRecorder : public platform::Object, public PriceObserver {
public:
    PriceRecorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void priceChanged(const std::string& ticker) override {
        log_.push_back(name_ + ":" + ticker);
        if (onCall) onCall();
    }
    // Runs inside the broadcast, after the entry is logged, so a test can change the list while it
    // is being walked.
    std::function<void()> onCall;

private:
    std::string name_;
    Log& log_;
};

class Answerer : public platform::Object, public OtherProtocol {
public:
    explicit Answerer(int value) : value_(value) {}
    int answer() override { return value_; }

private:
    int value_;
};

// Implements neither interface, so it can be a member that no call reaches.
class Silent : public platform::Object {};

// An observer that takes itself out of its lists when it goes, as owners of a list often do.
class SelfRemoving : public platform::Object {
public:
    SelfRemoving(F2KeyedObservers& observers, std::thread::id ownerThread, std::atomic<int>& diedElsewhere)
        : observers_(observers), ownerThread_(ownerThread), diedElsewhere_(diedElsewhere) {}
    // By now no shared pointer owns the object, so the removal has to work from the bare address.
    // Counting the thread first tells the test whether the destructor ran inside the other
    // thread's removal.
    ~SelfRemoving() override {
        if (std::this_thread::get_id() != ownerThread_) ++diedElsewhere_;
        observers_.removeObserver(this);
    }

private:
    F2KeyedObservers& observers_;
    std::thread::id ownerThread_;
    std::atomic<int>& diedElsewhere_;
};

}  // namespace

TEST(F2ObserversTest, CallsInRegistrationOrderOnceEachAndSkipsOtherKinds) {
    Log log;
    F2Observers observers;
    auto first = std::make_shared<PriceRecorder>("a", log);
    auto silent = std::make_shared<Silent>();
    auto second = std::make_shared<PriceRecorder>("b", log);
    observers.addObserver(first);
    observers.addObserver(silent);
    observers.addObserver(second);
    observers.addObserver(first);  // already there
    // The silent member takes its place in the list but gets no call, and the second add of the
    // first recorder neither repeats nor moves it. Three members thus give two log entries.
    observers.performSelector(&PriceObserver::priceChanged, std::string("ABC"));
    EXPECT_EQ(log, (Log{"a:ABC", "b:ABC"}));
    EXPECT_EQ(observers.observers().size(), 3u);
}

TEST(F2ObserversTest, ReleasedObserverDropsOut) {
    Log log;
    F2Observers observers;
    auto kept = std::make_shared<PriceRecorder>("kept", log);
    auto gone = std::make_shared<PriceRecorder>("gone", log);
    observers.addObserver(gone);
    observers.addObserver(kept);
    // Drops the only owner without telling the list. The next broadcast must skip the dead entry
    // and still reach the one behind it.
    gone.reset();
    observers.performSelector(&PriceObserver::priceChanged, std::string("X"));
    EXPECT_EQ(log, (Log{"kept:X"}));
    EXPECT_EQ(observers.observers(), (std::vector<std::shared_ptr<platform::Object>>{kept}));
}

TEST(F2ObserversTest, ChangesDuringBroadcastReachOnlyTheNextOne) {
    Log log;
    F2Observers observers;
    auto self = std::make_shared<PriceRecorder>("self", log);
    auto later = std::make_shared<PriceRecorder>("later", log);
    auto newcomer = std::make_shared<PriceRecorder>("new", log);
    // The first receiver removes itself and the next one and adds a third. The running broadcast
    // still reaches "later" and not "new"; the second broadcast reaches "new" alone.
    self->onCall = [&] {
        observers.removeObserver(self);
        observers.removeObserver(later);
        observers.addObserver(newcomer);
    };
    observers.addObserver(self);
    observers.addObserver(later);
    observers.performSelector(&PriceObserver::priceChanged, std::string("1"));
    EXPECT_EQ(log, (Log{"self:1", "later:1"}));
    log.clear();
    observers.performSelector(&PriceObserver::priceChanged, std::string("2"));
    EXPECT_EQ(log, (Log{"new:2"}));
}

TEST(F2ObserversTest, ForwarderPassesAnyCallAndKeepsTheLastResult) {
    Log log;
    F2Observers observers;
    auto recorder = std::make_shared<PriceRecorder>("r", log);
    auto one = std::make_shared<Answerer>(1);
    auto two = std::make_shared<Answerer>(2);
    observers.addObserver(one);
    observers.addObserver(recorder);
    observers.addObserver(two);
    // The first answerer gives 1, the recorder is passed over and the last gives 2, so 2 is what
    // the caller sees.
    EXPECT_EQ(observers.callForwarder().call(&OtherProtocol::answer), 2);

    // Another list's forwarder reaches only its own members.
    F2Observers empty;
    // With nobody to answer, the result is empty rather than some default number.
    EXPECT_FALSE(empty.callForwarder().call(&OtherProtocol::answer).has_value());
    empty.callForwarder().call(&PriceObserver::priceChanged, std::string("nobody"));
    observers.callForwarder().call(&PriceObserver::priceChanged, std::string("heard"));
    EXPECT_EQ(log, Log{"r:heard"});
}

TEST(F2KeyedObserversTest, KeysKeepSeparateListsAndRemovalWithoutKeyLeavesAll) {
    Log log;
    F2KeyedObservers observers;
    auto recorder = std::make_shared<PriceRecorder>("r", log);
    auto other = std::make_shared<PriceRecorder>("o", log);
    EXPECT_FALSE(observers.observersForKey("quotes").has_value());
    observers.addObserver(recorder, "quotes");
    observers.addObserver(recorder, "news");
    observers.addObserver(other, "news");
    observers.performSelector("quotes", &PriceObserver::priceChanged, std::string("Q"));
    EXPECT_EQ(log, (Log{"r:Q"}));

    // Without a key the recorder is taken out of "quotes" and "news" alike.
    observers.removeObserver(recorder);
    // An unknown key removes nothing, so "o" stays under "news" and hears the later call.
    observers.removeObserver(other, "no such key");
    log.clear();
    observers.performSelector("quotes", &PriceObserver::priceChanged, std::string("Q"));
    observers.performSelector("news", &PriceObserver::priceChanged, std::string("N"));
    EXPECT_EQ(log, (Log{"o:N"}));
    ASSERT_TRUE(observers.observersForKey("quotes").has_value());  // the key's list stays, empty
    EXPECT_TRUE(observers.observersForKey("quotes")->empty());
}

TEST(F2ObserversTest, ACallNoReceiverUnderstandsFallsToTheFakeObjectAndIsSwallowed) {
    Log log;
    F2Observers observers;
    auto silent = std::make_shared<Silent>();
    observers.addObserver(silent);

    const F2MethodForwarder unheard = observers.callForwarder();
    ASSERT_NE(unheard.fakeObject(), nullptr);
    EXPECT_EQ(dynamic_cast<PriceObserver*>(unheard.fakeObject().get()), nullptr);
    // True as long as no member implements the interface, so a caller can ask before making the
    // call.
    EXPECT_TRUE(unheard.isEmptyMethodSignature<PriceObserver>());
    unheard.call(&PriceObserver::priceChanged, std::string("KXA"));
    EXPECT_FALSE(unheard.call(&OtherProtocol::answer).has_value());
    EXPECT_EQ(unheard.fakeObject()->swallowedCalls(), 2u) << "both calls went to the fake object";

    auto recorder = std::make_shared<PriceRecorder>("r", log);
    observers.addObserver(recorder);
    const F2MethodForwarder heard = observers.callForwarder();
    // A new forwarder, made after the recorder joined, knows PriceObserver but still not
    // OtherProtocol. Its fake object starts its own count at 0.
    EXPECT_FALSE(heard.isEmptyMethodSignature<PriceObserver>());
    EXPECT_TRUE(heard.isEmptyMethodSignature<OtherProtocol>());
    heard.call(&PriceObserver::priceChanged, std::string("KXA"));
    EXPECT_EQ(log, Log{"r:KXA"});
    EXPECT_EQ(heard.fakeObject()->swallowedCalls(), 0u) << "an understood call does not reach it";
}

// One thread removes an observer while another drops the last outside reference of a member of the
// same list. The list holds that member for a moment, so it may be destroyed on the removing
// thread, inside the removal, where its destructor removes itself again: that must not deadlock.
TEST(F2KeyedObserversTest, AMemberDestroyedDuringARemovalOnAnotherThreadMayRemoveItself) {
    // Kept for the life of the process: a deadlocked thread must never see it destroyed.
    static auto* observers = new F2KeyedObservers;
    static std::vector<std::shared_ptr<Silent>> fillers;  // makes the removal's pass over the list long
    for (int i = 0; i < 2000; ++i) {
        fillers.push_back(std::make_shared<Silent>());
        observers->addObserver(fillers.back(), "story");
    }
    // Static like the list, because a thread left behind after a deadlock may still touch it.
    static std::atomic<int> diedOnTheRemovingThread{0};
    const auto mainThread = std::this_thread::get_id();
    // In no list, so the removal finds nothing to take out and the member count stays as it was.
    const Silent nobody;

    // Whether the member dies inside the removal is a matter of timing, so the attempt is repeated
    // up to 200 times and stops at the first hit.
    for (int round = 0; round < 200 && diedOnTheRemovingThread == 0; ++round) {
        auto member = std::make_shared<SelfRemoving>(*observers, mainThread, diedOnTheRemovingThread);
        observers->addObserver(member, "story");  // newest: the removal takes it first
        // A thread cannot be joined with a time limit, but a future can be waited on with one,
        // which turns a deadlock into a test failure instead of a hang.
        std::promise<void> removed;
        auto done = removed.get_future();
        std::thread remover([&nobody, removed = std::move(removed)]() mutable {
            observers->removeObserver(&nobody);
            removed.set_value();
        });
        // Drop the last outside reference while the removal holds the member.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        // While the count is 1, the test is the only owner. A higher count means the removal holds
        // the member at this moment. The wait also ends when the removal has finished or a second
        // has passed.
        while (member.use_count() == 1 && done.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < giveUp) {
        }
        // If the removal still holds the member, it is now the last owner and the destructor runs
        // over there. Otherwise the destructor runs here and the round does not count.
        member.reset();
        if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A stuck thread can never be joined, and destroying a thread object that is still
            // joinable would end the whole process.
            remover.detach();
            FAIL() << "the removal deadlocked when a member went inside it (round " << round << ")";
        }
        remover.join();
    }
    EXPECT_GT(diedOnTheRemovingThread.load(), 0) << "no member was ever destroyed inside the removal";
    // Every member took itself out when it died, so the fillers alone remain.
    EXPECT_EQ(observers->observersForKey("story")->size(), fillers.size());
}
