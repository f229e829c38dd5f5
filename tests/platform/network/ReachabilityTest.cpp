/*
 * Drives reachability through a simulated status, records every change notification, and then
 * checks the real detection. A started instance posts when the status differs from the one it last
 * announced; for a change made on the main thread that happens within the call, for one made
 * elsewhere it waits for the main run loop. The simulated status is shared by the instances, so
 * the fixture ends the simulation after each test.
 */
#include "platform/network/Reachability.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"

namespace {

using platform::Reachability;
using Status = platform::Reachability::Status;

// Every change notification, with what the posting instance said its status was when it posted.
struct ReachabilityPost {
    // Kept as an address to compare and not to follow, since the instance may be destroyed before
    // this record.
    const void* object;
    // The status carried in the notification's userInfo, or -1 when it has none.
    int announced;
    Status statusSeen;
    bool onMain;
    // Lets whole vectors of posts be compared, so order, number and contents are checked together.
    bool operator==(const ReachabilityPost&) const = default;
};

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        token = platform::NotificationCenter::defaultCenter().addObserver(
            Reachability::kChangedNotification, [this](const platform::Notification& n) {
                auto reachability = std::static_pointer_cast<const Reachability>(n.object);
                posts.push_back({n.object.get(), static_cast<int>(n.userInfo["status"].intValue(-1)),
                                 reachability->status(), platform::Thread::isMain()});
            });
    }
    void TearDown() override {
        Reachability::setSimulatedStatus(std::nullopt);
        // Work queued for the main loop runs now, while posts still exists to receive it.
        platform::RunLoop::main().pump();
    }

    // Builds the post expected for a change: the announced and the seen status agree, and it came
    // on the main thread.
    static ReachabilityPost post(const std::shared_ptr<Reachability>& r, Status s) {
        return {r.get(), static_cast<int>(s), s, true};
    }

    std::vector<ReachabilityPost> posts;
    // Declared after posts, so it is destroyed first.
    platform::ObserverToken token;
};

TEST_F(ReachabilityTest, SimulatedChangesPostOncePerChangeOfStatus) {
    Reachability::setSimulatedStatus(Status::NotReachable);
    auto internet = Reachability::forInternet();
    ASSERT_TRUE(internet->start());
    EXPECT_EQ(internet->status(), Status::NotReachable);
    EXPECT_TRUE(posts.empty()) << "starting announces nothing";

    // Five settings hold three changes: the second WiFi and the second NotReachable repeat the
    // status before them.
    for (auto status : {Status::WiFi, Status::WiFi, Status::Mobile, Status::NotReachable, Status::NotReachable}) {
        Reachability::setSimulatedStatus(status);
    }
    EXPECT_EQ(posts, (std::vector<ReachabilityPost>{post(internet, Status::WiFi), post(internet, Status::Mobile),
                                                    post(internet, Status::NotReachable)}));
}

TEST_F(ReachabilityTest, EveryStartedInstanceFollowsAndStoppedOnesStaySilent) {
    Reachability::setSimulatedStatus(Status::NotReachable);
    auto internet = Reachability::forInternet();
    auto host = Reachability::forHost("gateway.example.com");
    auto stopped = Reachability::forHost("127.0.0.1");
    internet->start();
    host->start();
    stopped->start();
    stopped->stop();

    Reachability::setSimulatedStatus(Status::Mobile);
    // The posts come in the order in which the instances were started.
    EXPECT_EQ(posts, (std::vector<ReachabilityPost>{post(internet, Status::Mobile), post(host, Status::Mobile)}));
    EXPECT_EQ(stopped->status(), Status::Mobile) << "a stopped instance still follows when asked";
    EXPECT_EQ(host->host(), "gateway.example.com");

    host.reset();  // a destroyed instance leaves the watch
    posts.clear();
    Reachability::setSimulatedStatus(Status::WiFi);
    EXPECT_EQ(posts, (std::vector<ReachabilityPost>{post(internet, Status::WiFi)}));
}

TEST_F(ReachabilityTest, ChangesFoundOffTheMainThreadArePostedOnIt) {
    Reachability::setSimulatedStatus(Status::NotReachable);
    auto internet = Reachability::forInternet();
    internet->start();
    // Joined before the loop is pumped, so both changes are in place when the first delivery runs.
    std::thread([] {
        Reachability::setSimulatedStatus(Status::Mobile);
        Reachability::setSimulatedStatus(Status::WiFi);
    }).join();
    EXPECT_TRUE(posts.empty()) << "nothing before the main loop runs";
    EXPECT_EQ(internet->status(), Status::NotReachable) << "a started instance tells what it announced";

    platform::RunLoop::main().pump();
    // Both changes were made before either was delivered: one post, of the latest status.
    EXPECT_EQ(posts, (std::vector<ReachabilityPost>{post(internet, Status::WiFi)}));
}

TEST_F(ReachabilityTest, RealDetectionAnswersWithoutHanging) {
    Reachability::setSimulatedStatus(std::nullopt);
    auto internet = Reachability::forInternet();
    // Depends on the machine that runs the test, so the checks below measure against it and not
    // against a fixed status.
    const auto found = internet->status();
    EXPECT_TRUE(found == Status::NotReachable || found == Status::WiFi || found == Status::Mobile);
    EXPECT_EQ(Reachability::forHost("localhost")->status(), Status::WiFi) << "loopback is always up";
    EXPECT_EQ(Reachability::forHost("[::1]")->status(), Status::WiFi);
    EXPECT_EQ(Reachability::forHost("gateway.example.com")->status(), found);

    // Watching the kernel's changes: start, let the main loop serve the watch, stop, start again.
    ASSERT_TRUE(internet->start());
    EXPECT_EQ(internet->status(), found);
    platform::RunLoop::main().runFor(0.05);
    internet->stop();
    EXPECT_FALSE(internet->isStarted());
    ASSERT_TRUE(internet->start());
    platform::RunLoop::main().pump();

    // Leaving the simulation announces the real status only where it differs.
    const auto other = found == Status::WiFi ? Status::NotReachable : Status::WiFi;
    // other always differs from found, so both steps are changes: with Mobile found, the posts are
    // WiFi and then Mobile.
    Reachability::setSimulatedStatus(other);
    Reachability::setSimulatedStatus(std::nullopt);
    // The exact match also shows that starting, stopping and starting again posted nothing.
    EXPECT_EQ(posts, (std::vector<ReachabilityPost>{post(internet, other), post(internet, found)}));
}

}  // namespace
