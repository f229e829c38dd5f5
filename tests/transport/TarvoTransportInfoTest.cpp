#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/Clock.h"
#include "src/transport/TarvoTransport/TarvoTimeTracker.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"
#include "src/transport/TarvoTransport/TarvoTransportLog.h"
#include "src/transport/TarvoTransport/TarvoTransportLogObserver.h"
#include "src/transport/TarvoTransport/TarvoTransportPipeDecoder.h"
#include "src/transport/TarvoTransport/TarvoTransportStatsTracker.h"

namespace {

class InfoTestLogObserver : public TarvoTransportLogObserver {
public:
    void transportLogDidReceiveEvents(TarvoTransportLog&, const std::string& lastMessage,
                                      const std::string& timestamp) override {
        calls.push_back(timestamp + "|" + lastMessage);
    }
    std::vector<std::string> calls;
};

// Virtual time at 2024-01-02 03:04:05.678 UTC, so time stamps are known.
class TarvoTransportInfoTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(platform::Date{1704164645.678}); }
    void TearDown() override { platform::Clock::useReal(); }
};

std::shared_ptr<TarvoTransaction> infoTestFrame(double readIn, std::size_t size) {
    auto tx = TarvoTransaction::transaction();
    tx->direction = 1;
    tx->timeReadIn = readIn;
    tx->timeInflate = 0.001;
    tx->timeVerify = 0.0005;
    tx->data.assign(size, 'x');
    return tx;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transport log

TEST_F(TarvoTransportInfoTest, LogKeepsTheLast512LinesWithTimestamps) {
    auto log = TarvoTransportLog::create();
    for (int i = 1; i <= 513; ++i) log->message("message %d", i);
    const auto events = log->events();
    ASSERT_EQ(events.size(), 512u);
    EXPECT_EQ(events.front(), "2024/01/02 03:04:05.678 message 2");
    EXPECT_EQ(events.back(), "2024/01/02 03:04:05.678 message 513");
}

TEST_F(TarvoTransportInfoTest, LogRecordsTextsLiterally) {
    auto log = TarvoTransportLog::create();
    log->message("100% done");
    log->message("%@ and %s", std::string("object"), "text");
    EXPECT_EQ(log->events(), (std::vector<std::string>{"2024/01/02 03:04:05.678 100% done",
                                                       "2024/01/02 03:04:05.678 object and text"}));
}

TEST_F(TarvoTransportInfoTest, LogObserversAreWeakAndRemovable) {
    auto log = TarvoTransportLog::create();
    auto kept = std::make_shared<InfoTestLogObserver>();
    auto removed = std::make_shared<InfoTestLogObserver>();
    auto dropped = std::make_shared<InfoTestLogObserver>();
    log->addObserver(kept);
    log->addObserver(kept);  // once only
    log->addObserver(removed);
    log->addObserver(dropped);
    log->message("first");
    log->removeObserver(removed);
    dropped.reset();  // the log does not keep it alive
    platform::Clock::advance(1.5);
    log->message("second");
    EXPECT_EQ(kept->calls, (std::vector<std::string>{"2024/01/02 03:04:05.678|first", "2024/01/02 03:04:07.178|second"}));
    EXPECT_EQ(removed->calls, (std::vector<std::string>{"2024/01/02 03:04:05.678|first"}));
}

TEST_F(TarvoTransportInfoTest, LogObserverMayWriteToTheLog) {
    struct Echo : TarvoTransportLogObserver {
        void transportLogDidReceiveEvents(TarvoTransportLog& log, const std::string& lastMessage,
                                          const std::string&) override {
            if (lastMessage == "ping") log.message("pong");
        }
    };
    auto log = TarvoTransportLog::create();
    auto echo = std::make_shared<Echo>();
    log->addObserver(echo);
    log->message("ping");
    ASSERT_EQ(log->events().size(), 2u);
    EXPECT_EQ(log->events().back(), "2024/01/02 03:04:05.678 pong");
}

// ---------------------------------------------------------------------------------------------
// Statistics

TEST_F(TarvoTransportInfoTest, StatsReportTexts) {
    struct Case {
        const char* name;
        TarvoTransportStatsDataStruct data;
        std::string text;
    };
    const Case cases[] = {
        {"the example: 20 KB/s", {0.32, 0.004, 0.0000123, 6.4f, 12},
         "Connection quality |++------------------| read 12 items (6.40kb) at avg. rate of 20.00 kb/s\n"
         " - read time 0.32s\n - inflation time: 4ms\n - verification time: 0.0123ms"},
        {"above 200 KB/s", {1.0, 0, 0, 1000.0f, 3},
         "Connection quality |++++++++++++++++++++| read 3 items (1000.00kb) at avg. rate of 1000.00 kb/s\n"
         " - read time 1.00s\n - inflation time: 0ms\n - verification time: 0.0000ms"},
        {"3 KB/s still shows one", {1.0, 0, 0, 3.0f, 1},
         "Connection quality |+-------------------| read 1 items (3.00kb) at avg. rate of 3.00 kb/s\n"
         " - read time 1.00s\n - inflation time: 0ms\n - verification time: 0.0000ms"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(TarvoTransportStatsTracker::hasAnyStatsData(c.data)) << c.name;
        EXPECT_EQ(TarvoTransportStatsTracker::generateStatsInfoFromStatsData(c.data), c.text) << c.name;
    }
    EXPECT_FALSE(TarvoTransportStatsTracker::hasAnyStatsData({}));
}

TEST_F(TarvoTransportInfoTest, StatsCountFramesWithReadTimeAndReportEvery20Seconds) {
    auto tracker = TarvoTransportStatsTracker::create();
    tracker->recordInfoForTransaction(*infoTestFrame(0, 4096));  // arrived in one read: not counted
    EXPECT_EQ(tracker->collectStatsInfo(), "No data for transport stats");
    for (int i = 0; i < 3; ++i) tracker->recordInfoForTransaction(*infoTestFrame(0.01, 1024));
    EXPECT_EQ(tracker->statsData().numberOfEntries, 3u);
    EXPECT_FLOAT_EQ(tracker->statsData().cumulativeSizeKb, 3.0f);

    const auto first = tracker->statsInfoForTimeReference(1000);  // the first call always reports
    ASSERT_TRUE(first);
    EXPECT_EQ(first->substr(0, 41), "Connection quality |++++++++++----------|");
    EXPECT_NE(first->find("read 3 items (3.00kb) at avg. rate of 100.00 kb/s"), std::string::npos) << *first;
    EXPECT_NE(first->find(" - inflation time: 3ms"), std::string::npos) << *first;

    tracker->recordInfoForTransaction(*infoTestFrame(0.5, 10));
    EXPECT_FALSE(tracker->statsInfoForTimeReference(1019));
    EXPECT_EQ(tracker->statsData().numberOfEntries, 1u);  // kept until the next report
    const auto second = tracker->statsInfoForTimeReference(1020);
    ASSERT_TRUE(second);
    EXPECT_NE(second->find("read 1 items"), std::string::npos);
    EXPECT_EQ(tracker->statsInfoForTimeReference(1040), std::optional<std::string>("No data for transport stats"));
}

// ---------------------------------------------------------------------------------------------
// Device information and stopwatch

TEST_F(TarvoTransportInfoTest, DeviceInfoIsReadOnce) {
    const std::string version = TarvoTransportDeviceInfo::deviceOSVersion();
    EXPECT_EQ(TarvoTransportDeviceInfo::deviceModel(), platform::Device::current().model());
    EXPECT_EQ(TarvoTransportDeviceInfo::deviceOSName(), platform::Device::current().systemName());
    EXPECT_FALSE(TarvoTransportDeviceInfo::deviceSpecificModel().empty());
    platform::Device::current().setSystemVersion(version + ".1");
    EXPECT_EQ(TarvoTransportDeviceInfo::deviceOSVersion(), version);
    platform::Device::current().setSystemVersion(version);
}

TEST_F(TarvoTransportInfoTest, StopwatchMeasuresPlatformTime) {
    TarvoTimeTracker watch;
    EXPECT_FALSE(watch.isRunning());
    watch.start();
    EXPECT_TRUE(watch.isRunning());
    platform::Clock::advance(2.0);
    watch.start();  // ignored while running
    platform::Clock::advance(0.5);
    watch.stop();
    EXPECT_FALSE(watch.isRunning());
    EXPECT_DOUBLE_EQ(watch.timeSecods(), 2.5);
}

// ---------------------------------------------------------------------------------------------
// Token reader

TEST_F(TarvoTransportInfoTest, PipeDecoderReadsTokens) {
    // Ops: T nextToken, L nextTokenWithLength; each result is compared in order.
    struct Case {
        std::string payload;
        std::string ops;
        std::vector<std::string> tokens;
        bool moreAfter;
    };
    const Case cases[] = {
        {"0|5|a|b|c|rest", "TLT", {"0", "a|b|c", "rest"}, false},
        {"abc", "T", {"abc"}, false},
        {"|x", "TT", {"", "x"}, false},
        {"0|secret|6|s3cr|t|user|5|alice|", "TTLTL", {"0", "secret", "s3cr|t", "user", "alice"}, false},
        {"10|abc", "L", {"abc"}, false},             // longer than what remains: the rest
        {"-3|abc", "LT", {"", "abc"}, false},        // negative length: empty, nothing consumed
        {"5", "L", {""}, false},                     // nothing after the length
        {"", "TL", {"", ""}, false},
        {"4|Zo\xc3\xab|z", "LT", {"Zo\xc3\xab", "z"}, false},
        {"\xff\xfe|ok", "TT", {"", "ok"}, false},    // not UTF-8: empty
        {"2|\xc3\x28|z", "LT", {"", "z"}, false},
        {"3|\xe2\x82\xac|", "L", {"\xe2\x82\xac"}, false},
        {"0||", "TT", {"0", ""}, false},
        {"a|b|c", "T", {"a"}, true},
    };
    for (const Case& c : cases) {
        auto decoder = TarvoTransportPipeDecoder::decoderWithData(platform::Data(c.payload.begin(), c.payload.end()));
        std::vector<std::string> tokens;
        for (char op : c.ops) tokens.push_back(op == 'T' ? decoder->nextToken() : decoder->nextTokenWithLength());
        EXPECT_EQ(tokens, c.tokens) << c.payload;
        EXPECT_EQ(decoder->more(), c.moreAfter) << c.payload;
    }
}

TEST_F(TarvoTransportInfoTest, PipeDecoderIntegers) {
    const std::pair<std::string, std::int64_t> cases[] = {
        {"42abc|", 42},
        {"-7|", -7},
        {"+3", 3},
        {"x1", 0},
        {"", 0},
        {"-", 0},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [payload, value] : cases) {
        TarvoTransportPipeDecoder decoder(platform::Data(payload.begin(), payload.end()));
        EXPECT_EQ(decoder.nextTokenAsInteger(), value) << payload;
    }
}
