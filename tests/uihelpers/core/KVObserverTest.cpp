/*
 * Registers callbacks with F2KVObserver on small observable models, changes a property and checks
 * which old and new values arrive, in what order and on which thread. The models store the new
 * value first and then announce it through their KeyValueObservable, which passes it to the
 * observer and on to the callbacks. Observation lasts as long as the F2KVObserver, so several
 * tests end it by leaving a scope and then look at the observer counts left on the model. The last
 * test does the same across a dotted path whose middle object is replaced.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

using platform::Value;

namespace {

// A view model with one observable property, "price".
class Model : public platform::KeyValueObserving {
public:
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    Value valueForKeyPath(const std::string& keyPath) const override { return keyPath == "price" ? price_ : Value(); }
    void setPrice(Value price) {
        // The old value is copied before the overwrite so that both can be announced. The
        // announcement comes last, so a callback that reads the property already finds the new
        // price.
        Value old = price_;
        price_ = price;
        observable_.didChangeValueForKey("price", old, price_);
    }

private:
    platform::KeyValueObservable observable_;
    // Starting at 1 is what makes the first delivery read "nil>1" in the logs below.
    Value price_ = 1;
};

// An initial delivery carries no old value and is written with "nil" on the left; a change from 1
// to 2 becomes "1>2".
std::string seen(const F2KVObserverEvent& e) {
    return (e.valueOld() ? e.valueOld()->description() : "nil") + ">" + e.valueNew().description();
}

}  // namespace

TEST(F2KVObserver, InitialValueOnlyForTheFirstRegistrationThenBothInOrder) {
    auto model = std::make_shared<Model>();
    F2KVObserver observer;
    std::vector<std::string> log;
    observer.observeKeyPath("price", model, [&](const F2KVObserverEvent& e) { log.push_back("a " + seen(e)); });
    // A second callback for the same path and object joins the existing registration: it gets no
    // initial value, and the model still counts one observer. The change to 2 then reaches "a"
    // before "b", in the order they were added.
    observer.observeKeyPath("price", model, [&](const F2KVObserverEvent& e) { log.push_back("b " + seen(e)); });
    model->setPrice(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a nil>1", "a 1>2", "b 1>2"}));
    EXPECT_EQ(model->keyValueObservable().observerCount("price"), 1u);

    F2KVObserver quiet;
    // Has to be set before observing, since the initial value is delivered during registration.
    quiet.setSendsInitialValues(false);
    int calls = 0;
    quiet.observeKeyPath("price", model, [&](const F2KVObserverEvent&) { ++calls; });
    EXPECT_EQ(calls, 0);
    model->setPrice(3);
    EXPECT_EQ(calls, 1);
}

TEST(F2KVObserver, SeparateObjectsKeepSeparateLists) {
    auto one = std::make_shared<Model>();
    auto two = std::make_shared<Model>();
    F2KVObserver observer;
    observer.setSendsInitialValues(false);
    int ones = 0, twos = 0;
    observer.observeKeyPath("price", one, [&](const F2KVObserverEvent& e) {
        EXPECT_EQ(e.objectBeingObserved(), one);
        ++ones;
    });
    // Same key path and same observer, but another object: a change of two must not reach the
    // callback registered for one.
    observer.observeKeyPath("price", two, [&](const F2KVObserverEvent&) { ++twos; });
    two->setPrice(5);
    EXPECT_EQ(ones, 0);
    EXPECT_EQ(twos, 1);
}

TEST(F2KVObserver, ReleaseEndsObservationAlsoAfterTheObjectDied) {
    auto model = std::make_shared<Model>();
    int calls = 0;
    {
        F2KVObserver observer;
        observer.observeKeyPath("price", model, [&](const F2KVObserverEvent&) { ++calls; });
    }
    model->setPrice(7);
    EXPECT_EQ(calls, 1);  // the initial delivery only
    EXPECT_EQ(model->keyValueObservable().observerCount("price"), 0u);

    auto observer = std::make_unique<F2KVObserver>();
    // Here the model dies first and the observer afterwards, the reverse of the block above.
    auto doomed = std::make_shared<Model>();
    observer->observeKeyPath("price", doomed, [](const F2KVObserverEvent&) {});
    doomed.reset();
    observer.reset();  // must not touch the dead object
}

TEST(F2KVObserver, MainQueueDeliveryFromAnotherThreadRunsLaterOnMain) {
    auto model = std::make_shared<Model>();
    F2KVObserver observer;
    observer.setSendsInitialValues(false);
    observer.setCallbackQueue(platform::dispatch::Queue::main());
    std::vector<bool> onMain;
    observer.observeKeyPath("price", model, [&](const F2KVObserverEvent&) { onMain.push_back(platform::Thread::isMain()); });
    model->setPrice(2);
    ASSERT_EQ(onMain.size(), 1u);  // on the main thread: before the setter returns
    // The thread is joined before the count is checked, so a count still at 1 shows that the
    // callback was queued and not run on the thread that set the price. It runs once the main run
    // loop is turned below.
    std::thread([&] { model->setPrice(3); }).join();
    EXPECT_EQ(onMain.size(), 1u);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return onMain.size() == 2; }, 5));
    EXPECT_TRUE(onMain[1]);
}

namespace {

// A parent whose "account" property holds an observable child with a "price".
class Holder : public platform::KeyValueObserving {
public:
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    Value valueForKeyPath(const std::string& keyPath) const override {
        // The whole dotted path is answered here, with null while there is no account.
        if (keyPath == "account.price") return account_ ? account_->valueForKeyPath("price") : Value();
        return {};
    }
    // Gives the observer the object behind the first path component, so it can listen to that
    // object's own changes as well.
    std::shared_ptr<platform::KeyValueObserving> observableChildForKey(const std::string& key) const override {
        return key == "account" ? account_ : nullptr;
    }
    void setAccount(std::shared_ptr<Model> account) {
        // The account is replaced before the change is announced, so whoever looks up the child in
        // response gets the new one. The rising generation makes each announced value differ from
        // the last.
        account_ = std::move(account);
        observable_.didChangeValueForKey("account", Value(), Value(static_cast<std::int64_t>(++generation_)));
    }

private:
    platform::KeyValueObservable observable_;
    std::shared_ptr<Model> account_;
    int generation_ = 0;
};

}  // namespace

TEST(F2KVObserver, DottedPathFollowsTheCurrentChild) {
    auto holder = std::make_shared<Holder>();
    auto first = std::make_shared<Model>();
    holder->setAccount(first);
    std::vector<std::string> log;
    {
        F2KVObserver observer;
        // Expected trace: 1 on registration, 1 to 2 on the first child, then 2 to 9 when the
        // account is swapped, although no price was set at that moment. The second child's change
        // to 9 came before it was attached and is not reported by itself.
        observer.observeKeyPath("account.price", holder, [&](const F2KVObserverEvent& e) { log.push_back(seen(e)); });
        first->setPrice(2);
        auto second = std::make_shared<Model>();
        second->setPrice(9);
        holder->setAccount(second);
        first->setPrice(3);  // no longer on the path
        second->setPrice(10);
        EXPECT_EQ(log, (std::vector<std::string>{"nil>1", "1>2", "2>9", "9>10"}));
    }
    first->setPrice(4);
    // Both levels of the path must be let go: the price on the child that was replaced and the
    // account on the holder.
    EXPECT_EQ(first->keyValueObservable().observerCount("price"), 0u);
    EXPECT_EQ(holder->keyValueObservable().observerCount("account"), 0u);
}
