/*
 * Checks who keeps whom alive when calls are bound for later, and that scheduled tasks run on
 * another thread. Weak pointers serve as probes: a test drops its own strong reference and then
 * looks at whether the bound object is gone. Calls made after that point must do nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "src/datacore/TarvoUtil/Async.h"
#include "src/datacore/TarvoUtil/BindBlock.h"
#include "src/datacore/TarvoUtil/BindSelector.h"
#include "src/datacore/TarvoUtil/BindWeakly.h"

namespace {

// Records what bound calls deliver. It derives from enable_shared_from_this because selfBound
// binds a plain this, from which a weak reference can be made only if a shared_ptr owns the
// object.
struct BindingOwner : std::enable_shared_from_this<BindingOwner> {
    std::string seen;
    int changed = 0;
    void record(const std::string& prefix, int value) { seen += prefix + std::to_string(value) + ";"; }
    void onConst(const std::string* text) {
        seen += *text;
        lastAddress = text;
    }
    // Kept for comparing addresses only; it is not read through.
    const std::string* lastAddress = nullptr;
    void onMutable(int* value) { changed = ++*value; }
    std::function<void(int)> selfBound() { return Tarvo::BindWeakly(&BindingOwner::record, this, std::string("self")); }
};

TEST(BindWeaklyTest, CallsWhileTheOwnerLivesAndNothingAfter) {
    auto owner = std::make_shared<BindingOwner>();
    std::function<void(int)> bound = Tarvo::BindWeakly(&BindingOwner::record, owner, std::string("v"));
    std::function<void(int)> fromInside = owner->selfBound();
    bound(1);
    fromInside(2);
    EXPECT_EQ(owner->seen, "v1;self2;");

    // The binding holds no strong reference: the owner goes with its last holder.
    std::weak_ptr<BindingOwner> watch = owner;
    owner.reset();
    EXPECT_TRUE(watch.expired());
    bound(3);
    fromInside(4);

    BindingOwner unowned;
    // The object lives on the stack without a shared_ptr, so binding itself throws, before any
    // call is made.
    EXPECT_THROW(unowned.selfBound(), std::bad_weak_ptr);
}

TEST(BindSelectorTest, PassesTheArgumentByAddressAndRetainsOnlyWhenAsked) {
    auto target = std::make_shared<BindingOwner>();
    auto text = Tarvo::BindSelector(&BindingOwner::onConst, target, false);
    const std::string abc("abc");
    text(abc);
    EXPECT_EQ(target->seen, "abc");
    EXPECT_EQ(target->lastAddress, &abc) << "the caller's own value, not a copy";

    // A selector that may change its argument changes a copy, not the caller's value.
    auto count = Tarvo::BindSelector(&BindingOwner::onMutable, target, false);
    // The selector raises its copy from 41 to 42 and stores that in changed, while value stays 41.
    int value = 41;
    count(value);
    EXPECT_EQ(target->changed, 42);
    EXPECT_EQ(value, 41);

    std::weak_ptr<BindingOwner> watch = target;
    auto retained = Tarvo::BindSelector(&BindingOwner::onConst, target, true);
    target.reset();
    // An assertion rather than an expectation, because the lines below dereference watch.lock().
    ASSERT_FALSE(watch.expired());
    retained(std::string("!"));
    EXPECT_EQ(watch.lock()->seen, "abc!");
    text(std::string("?"));  // held weakly, the target kept alive by `retained` only
    EXPECT_EQ(watch.lock()->seen, "abc!?");
    { auto dropped = std::move(retained); }
    // Destroying the moved-out binding releases the last strong reference, although text still
    // exists.
    EXPECT_TRUE(watch.expired());
    text(std::string("gone"));  // nothing happens
}

TEST(BindBlockTest, KeepsTheBlockAliveDuringACallAndReleasesItWithTheBinding) {
    auto marker = std::make_shared<int>(7);
    std::weak_ptr<int> watch = marker;
    Tarvo::BindBlock<int(int)> binding;
    EXPECT_EQ(binding(1), 0);  // empty: nothing, default result

    // The block unbinds itself and then reads marker. That works only if the running call holds
    // its own reference to the block; otherwise the captured pointer would be gone before 7 + 1 is
    // computed.
    binding.bind([&binding, marker](int x) {
        binding.bind({});  // drops the binding's copy while the block runs
        return *marker + x;
    });
    marker.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(binding(1), 8);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(binding);
}

TEST(AsyncTest, RunsOffTheCallingThreadAndSurvivesAThrowingTask) {
    const auto caller = std::this_thread::get_id();
    // An exception that left a thread would end the process, so the second task's success shows
    // that it was contained.
    Tarvo::Async::schedule([] { throw std::runtime_error("task failure"); });
    std::promise<std::thread::id> ran;
    Tarvo::Async::schedule([&ran] { ran.set_value(std::this_thread::get_id()); });
    // Taking the future after scheduling is fine, since the promise keeps a value that was set
    // earlier.
    auto future = ran.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(future.get(), caller);
}

}  // namespace
