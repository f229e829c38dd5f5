#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequest.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"

namespace {

const char* kHelloTwice = "ON:match(regex:\".*hello.*\",count:2,level:DEBUG):3s,1h";

class AutoLoggingEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxConsole_resetForTesting();
        engine = F2AutoLogging::create({.prefManager = nullptr,
                                        .sendAllLogs = [this] { ++uploads; },
                                        .sendErrorReport = [this](const std::string& text, const std::string& name) {
                                            reports.emplace_back(name, text);
                                        },
                                        .clock = [this] { return now; }});
    }
    void TearDown() override {
        engine.reset();
        kxConsole_resetForTesting();
    }
    void line(const std::string& text, LogLevelType level = LogLevelType::DEBUG) { engine->processConsoleLevel(level, text); }

    double now = 1.0e9;
    int uploads = 0;
    std::vector<std::pair<std::string, std::string>> reports;  // (rule name, error text)
    std::shared_ptr<F2AutoLogging> engine;
};

}  // namespace

TEST_F(AutoLoggingEngineTest, BadRuleIsReportedByNameAndTheOthersLoad) {
    kxConsole_overrideConfig(platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    auto console = std::make_shared<diagnostics_test::ConsoleRecorder>();
    KXLog::setLoggingProvider(console);
    EXPECT_EQ(F2AutoLogging::sharedInstance(), engine);
    EXPECT_FALSE(engine->isTapInstalled());
    engine->loadRules({{"A", kHelloTwice}, {"B", "ON:match(regex:\"x\",count:50,level:DEBUG):3s,1h"}});
    KXLog::setLoggingProvider(nullptr);
    EXPECT_EQ(engine->matchInfoCount(), 1u);
    EXPECT_EQ(console->count("WARN> LOG: Could not parse AutoLogging rule: ON:match(regex:\"x\",count:50,level:DEBUG):3s,1h."), 1u)
        << "the warning quotes the refused rule";
    EXPECT_TRUE(engine->isTapInstalled());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "B");
    EXPECT_EQ(reports[0].second.rfind("Count too high (maximum value is 10)", 0), 0u);

    engine->loadRules({{"B", "nonsense"}});
    EXPECT_EQ(engine->matchInfoCount(), 0u);
    EXPECT_FALSE(engine->isTapInstalled()) << "no rule: logging is not tapped";
}

// Rules that come and go never take away a console tap the engine did not install itself.
TEST_F(AutoLoggingEngineTest, NoRulesLeaveAnotherTapInPlace) {
    kxConsole_overrideConfig(platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    std::vector<std::string> heard;
    std::mutex heardMutex;
    kxConsole_installTap([&](LogLevelType, const std::string& text) {
        std::lock_guard lock(heardMutex);
        heard.push_back(text);
    });
    const auto count = [&](const std::string& part) {
        std::lock_guard lock(heardMutex);
        return std::count_if(heard.begin(), heard.end(), [&](const std::string& text) { return text.find(part) != std::string::npos; });
    };
    engine->loadRules({});
    KXLOG_INFO(KXConsoleCategory::LOG, "after no rules");
    EXPECT_EQ(count("after no rules"), 1) << "loading no rules removed the tap";
    engine->loadRules({{"B", "nonsense"}});
    KXLOG_INFO(KXConsoleCategory::LOG, "after refused rules");
    EXPECT_EQ(count("after refused rules"), 1);
    kxConsole_installTap(KXConsoleTap());
}

// Fires on the second matching line inside the window, uploads once, then keeps quiet for its
// hold-off while the rules after it are still evaluated.
TEST_F(AutoLoggingEngineTest, FiringUploadsOnceAndHoldsOff) {
    engine->loadRules({{"A", kHelloTwice}, {"Bye", "ON:match(regex:\".*bye.*\"):3s,1s"}});
    line("say hello");
    line("hello", LogLevelType::ERROR);  // another level: not counted
    EXPECT_EQ(uploads, 0);
    line("hello again");
    EXPECT_EQ(uploads, 1);
    line("hello");
    line("hello");
    EXPECT_EQ(uploads, 1) << "in its hold-off";
    line("bye");
    EXPECT_EQ(uploads, 2) << "the next rule is evaluated during the first one's hold-off";
    now += 3601;
    line("hello");
    line("hello");
    EXPECT_EQ(uploads, 3);
}

TEST_F(AutoLoggingEngineTest, OneUploadForRulesFiringTogetherAndNoneForOffRules) {
    engine->loadRules({{"One", "ON:match(regex:\".*boom.*\"):3s,1h"},
                       {"Two", "ON:match(regex:\"boom\",count:1,level:ALL):3s,1h"},
                       {"Off", "OFF:match(regex:\".*quiet.*\"):3s,1h"}});
    line("boom");
    EXPECT_EQ(uploads, 1);
    line("quiet", LogLevelType::ALWAYS);
    EXPECT_EQ(uploads, 1);
}

// A line logged at level 0 (ALWAYS) meets every leaf's levels.
TEST_F(AutoLoggingEngineTest, ALineAtLevelZeroMeetsEveryLevel) {
    for (const char* level : {"ERROR", "WARN", "INFO", "DEBUG", "ALL"}) {
        SCOPED_TRACE(level);
        engine->loadRules({{"L", std::string("ON:match(regex:\".*always.*\",count:1,level:") + level + "):3s,1h"}});
        ASSERT_EQ(engine->matchInfoCount(), 1u);
        const int before = uploads;
        line("always heard", LogLevelType::ALWAYS);
        EXPECT_EQ(uploads, before + 1);
    }
}

// A catastrophic pattern over a long line ends at its work limit: no match, and logging goes on.
TEST_F(AutoLoggingEngineTest, RunawayPatternEndsWithinItsLimit) {
    engine->loadRules({{"Slow", "ON:match(regex:\"(a+)+$\"):3s,1h"}});
    ASSERT_EQ(engine->matchInfoCount(), 1u);
    const auto start = std::chrono::steady_clock::now();
    line(std::string(5000, 'a') + "!");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(uploads, 0);
    line("aaaa");
    EXPECT_EQ(uploads, 1);
}

TEST_F(AutoLoggingEngineTest, LinesFromTheLoggingFrontEndReachTheRules) {
    kxConsole_overrideConfig(platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
    engine->loadRules({{"Tap", "ON:match(regex:\".*tapped line.*\"):3s,1h"}});
    KXLOG_INFO(KXConsoleCategory::LOG, "a tapped line");
    EXPECT_EQ(uploads, 1);
    engine.reset();
    KXLOG_INFO(KXConsoleCategory::LOG, "a tapped line");  // the tap went with the engine
    EXPECT_EQ(uploads, 1);
}

TEST(AutoLoggingErrorRequestTest, BodyNamesTheRuleOrDots) {
    auto request = F2AutoLoggingErrorRequest::initWithErrorText("T", "B");
    EXPECT_EQ(request->appId(), 352);
    EXPECT_EQ(request->requestKey(), "F2AutoLoggingError");
    const auto body = request->requestData();
    EXPECT_EQ(std::string(body.begin(), body.end()), R"({"triggerAlert":{"alertName":"B","logContent":"T"}})");
    EXPECT_EQ(request->requestDictionary()["triggerAlert"]["alertName"], platform::Value("B"));
    EXPECT_EQ(request->requestDictionary()["triggerAlert"]["logContent"], platform::Value("T"));
    auto unnamed = F2AutoLoggingErrorRequest::initWithErrorText("T", "");
    EXPECT_EQ(unnamed->requestDictionary()["triggerAlert"]["alertName"], platform::Value("..."));
    EXPECT_EQ(request->suid(), "") << "the engine sets neither suid nor auto-download";
    EXPECT_FALSE(request->isAutoDownload());
    EXPECT_TRUE(request->isSuccessResponse(platform::Value::dictionary({{"ok", 1}})));
    EXPECT_FALSE(request->isSuccessResponse(platform::Value::dictionary({{"error", "no"}})));
}
