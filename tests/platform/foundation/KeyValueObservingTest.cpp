/*
 * Checks KeyValueObservable by recording what its observers are told about changes announced by
 * hand. An observe call returns a token, and the observation lasts until that token is reset or
 * the observable is destroyed. An observation of a path such as "hidden.detail" is also told when
 * its first key, "hidden", changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"

using platform::KeyValueChange;
using platform::KeyValueObservable;
using platform::Value;

TEST(KeyValueObservingTest, ChangesReachObserversUntilTheirTokenGoes) {
    KeyValueObservable observable;
    std::vector<std::string> seen;
    Value initial(false);
    auto first = observable.observe("hidden", [&](const KeyValueChange& change) {
        seen.push_back(std::string(change.initial ? "initial " : "") + change.oldValue.description() + "->" + change.newValue.description());
    }, &initial);
    auto second = observable.observe("hidden.detail", [&](const KeyValueChange&) { seen.push_back("path"); });
    auto other = observable.observe("alpha", [&](const KeyValueChange&) { seen.push_back("alpha"); });
    observable.didChangeValueForKey("hidden", false, true);
    observable.didChangeValueForKey("hidden", true, true);  // no change: nobody is told
    // Passing a pointer to the initial value brings a call at once, with null as the old value;
    // false and true are described as 0 and 1.
    EXPECT_EQ(seen, (std::vector<std::string>{"initial <null>->0", "0->1", "path"}));

    first.reset();
    EXPECT_FALSE(first.isActive());
    observable.didChangeValueForKey("hidden", true, false);
    EXPECT_EQ(seen.back(), "path");
    // The path observation still counts under its first key, so one is left once the direct one
    // has gone.
    EXPECT_EQ(observable.observerCount("hidden"), 1u);
}

TEST(KeyValueObservingTest, ATokenOutlivingItsObjectIsHarmless) {
    platform::KeyValueObservation token;
    {
        auto observable = std::make_unique<KeyValueObservable>();
        token = observable->observe("hidden", [](const KeyValueChange&) {});
        EXPECT_TRUE(token.isActive());
    }
    EXPECT_FALSE(token.isActive());
    token.reset();
}
