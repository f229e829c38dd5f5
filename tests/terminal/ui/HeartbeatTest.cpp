#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/terminal/Channel/KXAVirtualChannel.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace fs = std::filesystem;

KXAHeartbeatInfo hostInfo(std::uint32_t interval = 2000, std::uint32_t timeoutCount = 3) {
    KXAHeartbeatInfo info;
    info.interval = interval;
    info.timeout = 10000;
    info.latencyWarningLimit = 500;
    info.latencyErrorLimit = 1000;
    info.messageLatencyDelay = 3000;
    info.messageDownDelay = 5000;
    info.timeoutCount = timeoutCount;
    return info;
}

TEST(HeartbeatInfoTest, QualityValues) {
    const auto info = hostInfo();
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 4}, {499, 4}, {500, 3}, {999, 3}, {1000, 2}, {1099, 2}, {1100, 1}, {4294967294u, 1}, {4294967295u, 0}};
    for (const auto& [roundTrip, quality] : cases) EXPECT_EQ(info.qualityValue(roundTrip), quality) << roundTrip;
}

class HeartbeatTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
        channel_->open(1);
        qualities_ = platform::NotificationCenter::defaultCenter().addObserver(
            KXAHeartbeat::kNetworkStatusNotification,
            [this](const platform::Notification& n) { posted_.push_back(n.userInfo[KXAHeartbeat::kQualityValueKey].intValue()); });
    }
    void TearDown() override {
        qualities_.reset();
        harness_.reset();
    }
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<KXAVirtualChannel> channel_ = std::make_shared<KXAVirtualChannel>(std::weak_ptr<KXAVirtualChannelHandler>(), "1", [] { return 1.0; });
    platform::ObserverToken qualities_;
    std::vector<std::int64_t> posted_;
};

TEST_F(HeartbeatTest, TheTwelveOldLogsBecomeTenAndEachEchoIsALine) {
    const auto folder = KXAHeartbeatDataManager::defaultFolder();
    fs::create_directories(folder);
    for (int i = 0; i < 12; ++i) std::ofstream(folder / ("heartbeat-2001_01_01_00_00_" + std::to_string(10 + i) + ".log")) << "old";
    std::ofstream(folder / "other.txt") << "kept";
    KXAHeartbeatDataManager manager;
    ASSERT_TRUE(manager.logFileExists());
    int logs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) logs += entry.path().filename().string().rfind("heartbeat-", 0) == 0;
    EXPECT_EQ(logs, 10);
    EXPECT_FALSE(fs::exists(folder / "heartbeat-2001_01_01_00_00_10.log")) << "the oldest go";
    EXPECT_TRUE(fs::exists(manager.logFilePath()));
    manager.addHeartbeat(250);
    manager.addHeartbeat(KXAHeartbeatInfo::kMissedBeat);
    manager.appToBackground();
    std::ifstream in(manager.logFilePath());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find(": 250ms\n"), std::string::npos) << text;
    EXPECT_NE(text.find(": 4294967295ms\n"), std::string::npos);
    EXPECT_NE(text.find(": application to background\n"), std::string::npos);
    EXPECT_EQ(manager.heartbeatData().size(), 3u);
    EXPECT_EQ(manager.heartbeatData().back().type, 1);
    KXAHeartbeatDataManager::removeAllLogs();
    EXPECT_TRUE(fs::exists(folder / "other.txt"));
    EXPECT_FALSE(fs::exists(manager.logFilePath()));
}

TEST_F(HeartbeatTest, BeatsEchoesAndTheQualityNotice) {
    auto heartbeat = KXAHeartbeat::create(hostInfo(1500), nullptr, channel_, [] { return 42.0; });
    EXPECT_EQ(heartbeat->sendPeriod(), 1.0);
    harness_->advance(1.0);
    EXPECT_EQ(channel_->queuedPackets(), 1u);
    heartbeat->incomingHeartbeat(120);
    heartbeat->incomingHeartbeat(130);
    heartbeat->incomingHeartbeat(700);
    EXPECT_EQ(posted_, (std::vector<std::int64_t>{4, 3})) << "posted only when the quality changes";
    EXPECT_EQ(heartbeat->lastRoundtrip(), 700u);
    // Silence: a missed beat at the next watch (more than 1700 ms after the echo).
    harness_->advance(5.0);
    EXPECT_EQ(heartbeat->dataManager()->heartbeatData().back().roundtrip, KXAHeartbeatInfo::kMissedBeat);
    EXPECT_EQ(posted_.back(), 0);
    heartbeat->cleanup();
}

// The box follows one touch: only a touch that begins in it and ends in it, without leaving it
// between, ticks it (ignore, then a 0.2 s fade).
struct WarningRecorder : KXAConnectionWarningDelegate {
    std::vector<std::string> calls;
    void connectionWarningIgnore() override { calls.push_back("ignore"); }
    void connectionWarningClose(double fade) override { calls.push_back("close " + std::to_string(fade).substr(0, 3)); }
};

TEST_F(HeartbeatTest, TheWarningsBoxIsTickedOnlyByATouchThatStaysInIt) {
    const platform::ui::Point inside{100, 110}, outside{40, 20};
    struct Case {
        const char* name;
        std::vector<platform::ui::Point> path;  // began, moved..., ended
        bool delegate;
        std::vector<std::string> calls;
    } cases[] = {
        {"in the box", {inside, inside}, true, {"ignore", "close 0.2"}},
        {"begins outside, ends inside", {outside, inside, inside}, true, {}},
        {"leaves and comes back", {inside, outside, inside, inside}, true, {}},
        {"begins inside, ends outside", {inside, outside}, true, {}},
        {"no delegate", {inside, inside}, false, {}},
    };
    for (const auto& c : cases) {
        auto root = platform::ui::View::create({0, 0, 400, 300});
        auto warning = KXAConnectionWarning::create({0, 0, 315, 150});
        root->addSubview(warning);
        harness_->show(root);
        auto recorder = std::make_shared<WarningRecorder>();
        warning->setDelegate(recorder);
        // Without a delegate: the one it had is taken away, and must hear nothing.
        if (!c.delegate) warning->setDelegate({});
        const auto at = [&](platform::ui::Point p) { return warning->convertPoint(p, nullptr); };
        auto touch = platform::ui::Touch::create(at(c.path.front()));
        warning->touchesBegan({touch}, nullptr);
        EXPECT_EQ(warning->checkboxPressed(), c.path.front() == inside) << c.name;
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            touch->update(platform::ui::TouchPhase::Moved, at(c.path[i]));
            warning->touchesMoved({touch}, nullptr);
        }
        touch->update(platform::ui::TouchPhase::Ended, at(c.path.back()));
        warning->touchesEnded({touch}, nullptr);
        EXPECT_FALSE(warning->checkboxPressed()) << c.name;
        EXPECT_EQ(recorder->calls, c.calls) << c.name;
    }
}

// Six seconds after it was made the warning asks to fade out over 1.5 s; a reset starts the six
// seconds again.
TEST_F(HeartbeatTest, TheWarningClosesItselfSixSecondsAfterItsLastReset) {
    auto warning = KXAConnectionWarning::create({0, 0, 315, 150});
    auto recorder = std::make_shared<WarningRecorder>();
    warning->setDelegate(recorder);
    harness_->advance(5.0);
    warning->resetTimer();
    harness_->advance(5.9);
    EXPECT_TRUE(recorder->calls.empty());
    harness_->advance(0.2);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"close 1.5"});
}

}  // namespace

#include <array>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "src/terminal/ui/Heartbeat/KXANetworkIndicator.h"

namespace {

// What each count draws, read from the drawn pixels at the top of each arc (outer first): 4 four
// green arcs, 3 three yellow, 2 two red, 1 one red, 0 four red, 5 four grey. Also saved side by
// side for a person to look at.
TEST(NetworkIndicatorTest, CountsZeroToFive) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    auto row = platform::ui::View::create({0, 0, 300, 40});
    row->setBackgroundColor(platform::ui::Color(0.1, 0.1, 0.1, 1));
    enum Shade { Grey, Red, Yellow, Green };
    const auto shadeOf = [](const platform::ui::Color& c) {
        if (c.alpha < 0.5) return -1;  // nothing drawn there
        if (c.red > 0.7 && c.green < 0.4) return static_cast<int>(Red);
        if (c.red > 0.7 && c.green > 0.7) return static_cast<int>(Yellow);
        if (c.green > 0.7 && c.red < 0.4) return static_cast<int>(Green);
        if (std::abs(c.red - c.green) < 0.1 && std::abs(c.green - c.blue) < 0.1) return static_cast<int>(Grey);
        return -2;
    };
    const std::array<std::array<int, 4>, 6> expected = {{{Red, Red, Red, Red},
                                                         {Grey, Grey, Grey, Red},
                                                         {Grey, Grey, Red, Red},
                                                         {Grey, Yellow, Yellow, Yellow},
                                                         {Green, Green, Green, Green},
                                                         {Grey, Grey, Grey, Grey}}};
    for (int count = 0; count <= 5; ++count) {
        auto indicator = KXANetworkIndicator::create({count * 50.0 + 5, 10, 40, 22});
        indicator->setBarCount(count);
        EXPECT_EQ(indicator->barCount(), count);
        const auto picture = platform::ui::ViewRenderer::snapshot(*indicator, 2);
        ASSERT_TRUE(picture);
        // The arcs' radii are 18, 13, 8 and 3 points about (20, 20): their tops at y 2, 7, 12, 17.
        const double tops[] = {2, 7, 12, 17};
        for (int arc = 0; arc < 4; ++arc) {
            const auto colour = picture->pixel(40, static_cast<int>(tops[arc] * 2));
            EXPECT_EQ(shadeOf(colour), expected[count][arc]) << "count " << count << ", arc " << arc << ": " << colour.red << ","
                                                              << colour.green << "," << colour.blue << "," << colour.alpha;
        }
        row->addSubview(indicator);
    }
    harness.show(row);
    harness.savePng("terminal-network-indicator-0-5", *row);
}

}  // namespace
