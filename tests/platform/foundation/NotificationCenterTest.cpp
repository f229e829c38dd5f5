/*
 * Posts named notifications through a NotificationCenter and checks which handlers run, in what
 * order and for how long. Observers are registered in two ways: with an object the center holds
 * only weakly, or as a bare handler whose ObserverToken ends the observation when it is reset or
 * replaced. Handlers run inside post, so the counts can be read as soon as it returns. Later cases
 * change the registrations from within a handler and from other threads while posts are under way.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::Notification;
using platform::NotificationCenter;
using platform::ObserverToken;

// Serves both as the observer object, whose lifetime the center must follow, and as the log its
// handler writes to.
struct NotificationRecorder {
    std::vector<std::string> names;
};

TEST(NotificationCenterTest, DestroyedObserverIsSkippedAndRemovedObserverStops) {
    NotificationCenter center;
    auto kept = std::make_shared<NotificationRecorder>();
    auto dropped = std::make_shared<NotificationRecorder>();
    int droppedCalls = 0;
    // The handler captures a raw pointer because a captured shared_ptr would make the center an
    // indirect owner of the observer.
    center.addObserver(kept, "Ping", [raw = kept.get()](const Notification& n) { raw->names.push_back(n.name); });
    // The handler captures nothing that would keep the observer alive.
    center.addObserver(dropped, "Ping", [&droppedCalls](const Notification&) { ++droppedCalls; });

    center.post("Ping");
    EXPECT_EQ(droppedCalls, 1);
    std::weak_ptr<NotificationRecorder> droppedWeak = dropped;
    dropped.reset();
    EXPECT_TRUE(droppedWeak.expired()) << "the center must not own its observers";
    center.post("Ping");
    EXPECT_EQ(droppedCalls, 1);
    EXPECT_EQ(kept->names.size(), 2u);

    center.removeObserver(kept.get(), "Other");  // another name: still observing
    center.post("Ping");
    EXPECT_EQ(kept->names.size(), 3u);
    // Without a name, removal covers the observer's "Ping" registration too, which the removal
    // under "Other" left in place.
    center.removeObserver(kept.get());
    center.post("Ping");
    EXPECT_EQ(kept->names.size(), 3u);
}

TEST(NotificationCenterTest, BlockObserverLivesUntilItsTokenGoes) {
    NotificationCenter center;
    int calls = 0;
    ObserverToken token = center.addObserver("Ping", [&](const Notification&) { ++calls; });
    center.post("Ping");
    ObserverToken moved = std::move(token);
    token.reset();  // the moved-from token owns nothing any more
    center.post("Ping");
    // Both posts counted: moving the token carried the observation along, and resetting the
    // emptied token did not end it.
    EXPECT_EQ(calls, 2);
    moved.reset();
    center.post("Ping");
    EXPECT_EQ(calls, 2);

    // Assigning over a token ends the observation it held.
    ObserverToken first = center.addObserver("Ping", [&](const Notification&) { calls += 10; });
    first = center.addObserver("Ping", [&](const Notification&) { calls += 100; });
    center.post("Ping");
    // Only the second handler ran, giving 2 + 100; had the replaced observation survived, the sum
    // would be 112.
    EXPECT_EQ(calls, 102);
}

TEST(NotificationCenterTest, TokenOutlivingItsCenterIsHarmless) {
    ObserverToken token;
    {
        NotificationCenter center;
        token = center.addObserver("Ping", [](const Notification&) {});
    }
    // The token now refers to a center that has been destroyed, so the reset must cope without
    // reaching it. Getting past this line is the whole check.
    token.reset();
    SUCCEED();
}

TEST(NotificationCenterTest, NameFilterAndDeliveryInRegistrationOrder) {
    NotificationCenter center;
    std::vector<std::string> seen;
    auto all1 = center.addObserver("", [&](const Notification& n) { seen.push_back("all1:" + n.name); });
    auto ping = center.addObserver("Ping", [&](const Notification& n) { seen.push_back("ping:" + n.name); });
    auto all2 = center.addObserver("", [&](const Notification& n) { seen.push_back("all2:" + n.name); });
    auto pong = center.addObserver("Pong", [&](const Notification& n) { seen.push_back("pong:" + n.name); });

    center.post("Ping", nullptr, platform::Value::dictionary({{"k", 1}}));
    center.post("Other");
    // "Ping" reaches all1, ping and all2 in the order they were added, with the named observer
    // between the two general ones. "Other" passes over ping, and pong hears neither post.
    EXPECT_EQ(seen, (std::vector<std::string>{"all1:Ping", "ping:Ping", "all2:Ping", "all1:Other", "all2:Other"}));
}

TEST(NotificationCenterTest, UserInfoAndPosterReachTheHandler) {
    NotificationCenter center;
    auto poster = std::make_shared<int>(7);
    platform::Value got;
    const void* gotObject = nullptr;
    auto token = center.addObserver("Ping", [&](const Notification& n) {
        // The handler copies the details out so they can be compared after post has returned.
        got = n.userInfo;
        gotObject = n.object.get();
    });
    center.post("Ping", poster, platform::Value::dictionary({{"answer", 42}}));
    EXPECT_EQ(got["answer"].intValue(), 42);
    EXPECT_EQ(gotObject, poster.get());
}

TEST(NotificationCenterTest, ObjectFilterMatchesOnlyThatPosterAndHoldsItWeakly) {
    NotificationCenter center;
    auto poster = std::make_shared<int>(1);
    auto otherPoster = std::make_shared<int>(2);
    auto observer = std::make_shared<NotificationRecorder>();
    int blockCalls = 0;
    center.addObserver(observer, "Ping", [raw = observer.get()](const Notification& n) { raw->names.push_back(n.name); },
                       poster);
    auto token = center.addObserver("Ping", [&](const Notification&) { ++blockCalls; }, poster);

    center.post("Ping", otherPoster);
    // A post without an object does not satisfy an object filter either, so both counts stay at
    // zero until the poster itself is given.
    center.post("Ping");
    EXPECT_TRUE(observer->names.empty());
    EXPECT_EQ(blockCalls, 0);
    center.post("Ping", poster);
    EXPECT_EQ(observer->names.size(), 1u);
    EXPECT_EQ(blockCalls, 1);

    std::weak_ptr<int> posterWeak = poster;
    poster.reset();
    EXPECT_TRUE(posterWeak.expired()) << "a filtered object must not be kept alive";
    // Whatever posts now, the destroyed poster's observations never match again.
    for (int i = 0; i < 8; ++i) center.post("Ping", std::make_shared<int>(1));
    center.post("Ping");
    // The eight later posters hold the same 1 as the destroyed one, yet none matches: the filter
    // goes by the object's identity and not by its content.
    EXPECT_EQ(observer->names.size(), 1u);
    EXPECT_EQ(blockCalls, 1);
}

TEST(NotificationCenterTest, ObserverMayRemoveItselfAndAddAnotherDuringAPost) {
    NotificationCenter center;
    std::vector<std::string> seen;
    // Both tokens are declared before the handler because it captures them by reference, resetting
    // one and assigning the other.
    ObserverToken first;
    ObserverToken second;
    first = center.addObserver("Ping", [&](const Notification&) {
        seen.push_back("first");
        // The handler goes on to use its captures after this reset, so the center has to keep the
        // running callable alive until it returns, even though its observation has ended.
        first.reset();  // destroys the handler's own observation while it runs
        second = center.addObserver("Ping", [&](const Notification&) { seen.push_back("second"); });
    });
    auto last = center.addObserver("Ping", [&](const Notification&) { seen.push_back("last"); });

    center.post("Ping");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "last"})) << "an observer added during a post waits for the next";
    center.post("Ping");
    // In the second post "first" is gone, and "last" precedes "second" because it was registered
    // earlier.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "last", "last", "second"}));
}

TEST(NotificationCenterTest, ObserverRemovedByAnEarlierHandlerIsNotCalledInTheSamePost) {
    NotificationCenter center;
    auto victim = std::make_shared<NotificationRecorder>();
    ObserverToken blockVictim;
    // Registered before its victims, so it runs first in the post. blockVictim is still empty
    // here; the reference sees the token assigned further down.
    auto remover = center.addObserver("Ping", [&](const Notification&) {
        center.removeObserver(victim.get());
        blockVictim.reset();
    });
    center.addObserver(victim, "Ping", [raw = victim.get()](const Notification& n) { raw->names.push_back(n.name); });
    int blockCalls = 0;
    blockVictim = center.addObserver("Ping", [&](const Notification&) { ++blockCalls; });

    center.post("Ping");
    // The recorder is still alive at this point, so its silence comes from the removal and not
    // from an expired weak reference.
    EXPECT_TRUE(victim->names.empty());
    EXPECT_EQ(blockCalls, 0);
}

TEST(NotificationCenterTest, ConcurrentPostsAndRegistrationsDeliverEveryPost) {
    NotificationCenter center;
    std::atomic<int> steadyCalls{0};
    auto steady = center.addObserver("Tick", [&](const Notification&) { steadyCalls.fetch_add(1); });

    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::atomic<bool> posting{true};
    std::thread churn([&] {
        // Observers come and go (block ones and weak ones) while the others post.
        while (posting.load()) {
            // The observer and the token both die at the end of each pass, so registrations lapse
            // in both ways while the posters are delivering.
            auto observer = std::make_shared<int>(0);
            center.addObserver(observer, "Tick", [](const Notification&) {});
            auto token = center.addObserver("Tick", [](const Notification&) {});
            center.post("Churn");
        }
    });
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) center.post("Tick");
        });
    }
    for (auto& poster : posters) poster.join();
    // The flag is cleared only after the posters have been joined, so registrations keep changing
    // until the last "Tick" is out.
    posting = false;
    churn.join();
    // Four threads with 500 posts each make 2000 calls. The "Churn" posts do not add to them, as
    // this observer listens to "Tick" alone.
    EXPECT_EQ(steadyCalls.load(), kThreads * kPosts);
}

TEST(NotificationCenterTest, DefaultCenterIsOneInstance) {
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

}  // namespace
