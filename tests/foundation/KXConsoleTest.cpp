/*
 * Sends log lines through KXConsole and checks where each one comes out: the console provider, the
 * diagnostics provider for log files, and the tap. A line's category picks an entry of the
 * configuration, its two levels decide on console and file separately, and the tap gets a line
 * that reaches at least one of them. Configuration, providers and tap outlive a single test, so
 * the fixture resets them before and after. File lines pass through a queue, which has to be
 * waited for before they are counted. Further tests cover how bundle files and overrides merge,
 * and the table of category names.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"
#include "testing/support/TempDir.h"
#include "tests/foundation/RecordingDiagnostics.h"

using logging_test::RecordingConsole;
using logging_test::RecordingDiagnostics;
using platform::Value;

namespace {

// A null level leaves the key out, which is not the same as "NONE": in a merge, a missing key
// keeps the value below it.
Value kxConsoleTestEntry(const char* stdoutLevel, const char* logfileLevel) {
    Value entry = Value::dictionary();
    if (stdoutLevel != nullptr) entry["stdoutLevel"] = stdoutLevel;
    if (logfileLevel != nullptr) entry["logfileLevel"] = logfileLevel;
    return entry;
}

// An argument whose description counts how often it is asked for.
struct KXConsoleCountingArgument {
    mutable std::atomic<int> descriptions{0};
    std::string description() const {
        ++descriptions;
        return "counted";
    }
};

class KXConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left before the recorders go in; a reset after them would
        // take this fixture's tap out again.
        kxConsole_resetForTesting();
        KXLog::setLoggingProvider(console_);
        KXLog::setDiagnosticsProvider(diagnostics_);
        kxConsole_installTap([this](LogLevelType level, const std::string& text) {
            std::lock_guard lock(tappedMutex_);
            tapped_.emplace_back(level, text);
        });
    }
    void TearDown() override {
        // Lines still queued must reach the recorder before it is taken away. The reset then
        // removes the tap, which captures this fixture and must not outlive it.
        KXLog::waitForLogFileQueue();
        kxConsole_resetForTesting();
        KXLog::setLoggingProvider(nullptr);
        KXLog::setDiagnosticsProvider(nullptr);
    }

    std::vector<std::pair<LogLevelType, std::string>> tapped() {
        std::lock_guard lock(tappedMutex_);
        return tapped_;
    }
    std::vector<RecordingDiagnostics::Entry> fileLines() {
        // Without the wait a line could still be in the queue and the count would come out short.
        KXLog::waitForLogFileQueue();
        return diagnostics_->entries();
    }

    std::shared_ptr<RecordingConsole> console_ = std::make_shared<RecordingConsole>();
    std::shared_ptr<RecordingDiagnostics> diagnostics_ = std::make_shared<RecordingDiagnostics>();
    std::mutex tappedMutex_;
    std::vector<std::pair<LogLevelType, std::string>> tapped_;
};

}  // namespace

TEST_F(KXConsoleTest, LevelsDecideConsoleFileAndTapSeparately) {
    // NONE shuts the console and WARN admits warnings to the file, so the first line reaches file
    // and tap and the INFO line reaches neither. The tap gets its level as a value, without the
    // prefix that the file line carries.
    kxConsole_overrideConfig(Value::dictionary({{"LOG", kxConsoleTestEntry("NONE", "WARN")}}));

    KXLOG_WARN(KXConsoleCategory::LOG, "warned %d", 1);
    EXPECT_TRUE(console_->lines().empty());
    ASSERT_EQ(fileLines().size(), 1u);
    EXPECT_TRUE(fileLines()[0].line.ends_with("WARN> LOG: warned 1"));
    ASSERT_EQ(tapped().size(), 1u);
    EXPECT_EQ(tapped()[0], std::make_pair(LogLevelType::WARN, std::string("LOG: warned 1")));

    KXLOG_INFO(KXConsoleCategory::LOG, "informed");
    EXPECT_EQ(fileLines().size(), 1u);
    EXPECT_EQ(tapped().size(), 1u) << "a line that reaches nothing is not tapped";
    EXPECT_FALSE(kxConsole_isEnabled(KXConsoleCategory::LOG, LogLevelType::INFO));
    EXPECT_TRUE(kxConsole_isEnabled(KXConsoleCategory::LOG, LogLevelType::ERROR));
}

TEST_F(KXConsoleTest, ConfiguredNamesEnableTheirLevelAndTheMoreSevere) {
    struct Case {
        const char* configured;
        int highestEnabled;  // -1: none
    };
    // Levels run from 0 for ALWAYS to 4 for DEBUG, and a configured name enables its own number
    // and those below: WARN gives 0, 1 and 2. Lower-case "info" is not a known name and enables
    // nothing. The file level is left out so that the console level alone decides.
    for (const Case c : {Case{"DEBUG", 4}, Case{"INFO", 3}, Case{"WARN", 2}, Case{"ERROR", 1}, Case{"ALWAYS", 0},
                         Case{"NONE", -1}, Case{"info", -1}, Case{"", -1}}) {
        kxConsole_overrideConfig(Value::dictionary({{"QUOTE", kxConsoleTestEntry(c.configured, nullptr)}}));
        for (int level = 0; level <= 4; ++level) {
            EXPECT_EQ(kxConsole_isEnabled(KXConsoleCategory::QUOTE, static_cast<LogLevelType>(level)), level <= c.highestEnabled)
                << c.configured << " level " << level;
        }
    }
}

TEST_F(KXConsoleTest, CategoryWithoutARowLogsAsDefault) {
    // 40 has no row, so it takes both the name and the levels of DEFAULT. QUOTE has a name but no
    // entry here, so it keeps its name and borrows the levels. NEWS has its own entry, whose NONE
    // wins over DEFAULT.
    kxConsole_overrideConfig(Value::dictionary({{"DEFAULT", kxConsoleTestEntry("INFO", "INFO")},
                                                {"NEWS", kxConsoleTestEntry("NONE", "NONE")}}));
    KXLOG_INFO(static_cast<KXConsoleCategory>(40), "from the monitors");
    KXLOG_INFO(KXConsoleCategory::QUOTE, "no entry of its own");
    KXLOG_INFO(KXConsoleCategory::NEWS, "its own entry says none");
    ASSERT_EQ(console_->lines().size(), 2u);
    EXPECT_TRUE(console_->lines()[0].ends_with("INFO> DEFAULT: from the monitors"));
    EXPECT_TRUE(console_->lines()[1].ends_with("INFO> QUOTE: no entry of its own"));

    kxConsole_overrideConfig(Value::dictionary());
    kxConsole_resetForTesting();
    KXLOG_ALWAYS(static_cast<KXConsoleCategory>(40), "without a DEFAULT entry");
    EXPECT_EQ(console_->lines().size(), 2u) << "goes nowhere";
}

TEST_F(KXConsoleTest, TransportLinesGoToTheTransportLogAndAllOthersToTheGeneralLog) {
    kxConsole_overrideConfig(Value::dictionary({{"DEFAULT", kxConsoleTestEntry("NONE", "DEBUG")}}));
    KXLOG_DEBUG(KXConsoleCategory::TRANSPORT, "t");
    KXLOG_ERROR(KXConsoleCategory::LOG, "g");
    KXLOG_WARN(static_cast<KXConsoleCategory>(46), "d");
    // Waits for the queue to hand over three lines. The categories here all use the DEFAULT entry,
    // so the transport flag depends on the category and not on the configuration.
    const auto lines = diagnostics_->waitFor(3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].transport);
    EXPECT_TRUE(lines[0].line.ends_with("DEBUG> TRANSPORT: t"));
    EXPECT_FALSE(lines[1].transport);
    EXPECT_EQ(lines[1].level, LogLevelType::ERROR);
    EXPECT_FALSE(lines[2].transport);
    EXPECT_EQ(lines[2].level, LogLevelType::WARN);
    EXPECT_TRUE(lines[2].line.ends_with("WARN> DEFAULT: d"));
}

TEST_F(KXConsoleTest, ADisabledLineNeverFormatsItsArguments) {
    kxConsole_overrideConfig(Value::dictionary({{"LOG", kxConsoleTestEntry("INFO", "INFO")}}));
    KXConsoleCountingArgument argument;
    KXLOG_DEBUG(KXConsoleCategory::LOG, "value %@", argument);
    EXPECT_EQ(argument.descriptions.load(), 0);
    EXPECT_TRUE(console_->lines().empty());

    KXLOG_INFO(KXConsoleCategory::LOG, "value %@", argument);
    EXPECT_EQ(argument.descriptions.load(), 1) << "formatted once for console, file and tap together";
    EXPECT_TRUE(console_->lines().at(0).ends_with("INFO> LOG: value counted"));
}

TEST_F(KXConsoleTest, ShortAndLongFormsAndTheUnclippedTap) {
    kxConsole_overrideConfig(Value::dictionary({{"FILE", kxConsoleTestEntry("DEBUG", "NONE")}}));
    // The 0 after the level asks for the long form, with file, line and function before the
    // category; 1 asks for the short one. The path is cut to its last part, Source.mm.
    kxConsole_process_cpp("/a/b/Folder/Source.mm", 42, "virtual void Source::run(int)", KXConsoleCategory::FILE,
                          LogLevelType::INFO, 0, "%s=%d", "x", 3);
    EXPECT_EQ(tapped().at(0).second, "Source.mm:42 virtual void Source::run(int) FILE: x=3");

    KXLOG_LONG(KXConsoleCategory::FILE, LogLevelType::INFO, "long");
    const std::string longForm = tapped().at(1).second;
    EXPECT_TRUE(longForm.starts_with("KXConsoleTest.cpp:")) << longForm;
    EXPECT_NE(longForm.find("TestBody() FILE: long"), std::string::npos) << longForm;

    kxConsole_process_objc("S.m", 1, "-[S run]", KXConsoleCategory::FILE, LogLevelType::INFO, 1, std::string("objc %@"),
                           std::string("form"));
    EXPECT_EQ(tapped().at(2).second, "FILE: objc form");

    const std::string big(5000, 'm');
    KXLOG_INFO(KXConsoleCategory::FILE, "%s", big);
    // The console line is clipped to 4095 characters, prefix included, while the tap's text keeps
    // all 6 + 5000 = 5006.
    EXPECT_EQ(console_->lines().back().size(), 4095u);
    EXPECT_EQ(tapped().back().second, "FILE: " + big) << "the tap gets the text before it is clipped";

    const char* noFormat = nullptr;
    kxConsole_process_cpp("f", 1, "g", KXConsoleCategory::FILE, LogLevelType::INFO, 1, noFormat);
    EXPECT_EQ(tapped().size(), 4u) << "a null format logs nothing";
}

TEST_F(KXConsoleTest, TapHoldsItsTargetWeaklyAndCanBeRemoved) {
    struct Target {
        int calls = 0;
        void processConsoleLevel(LogLevelType, const std::string&) { ++calls; }
    };
    kxConsole_overrideConfig(Value::dictionary({{"DEFAULT", kxConsoleTestEntry("INFO", "NONE")}}));
    auto target = std::make_shared<Target>();
    // Replaces the fixture's tap, since one tap is held at a time; tapped() therefore stays empty
    // to the end of this test.
    kxConsole_installTap(target, &Target::processConsoleLevel);
    KXLOG_INFO(KXConsoleCategory::AC, "one");
    EXPECT_EQ(target->calls, 1);
    std::weak_ptr<Target> weak = target;
    target.reset();
    // target was the one strong reference outside the tap, so an expired pointer proves that the
    // tap holds none.
    EXPECT_TRUE(weak.expired()) << "the tap does not retain its target";
    KXLOG_INFO(KXConsoleCategory::AC, "two");  // nothing to call, no failure

    auto live = std::make_shared<Target>();
    kxConsole_installTap(live, &Target::processConsoleLevel);
    KXLOG_INFO(KXConsoleCategory::AC, "three");
    ASSERT_EQ(live->calls, 1);
    kxConsole_installTap(KXConsoleTap());
    KXLOG_INFO(KXConsoleCategory::AC, "four");
    EXPECT_EQ(live->calls, 1) << "a removed tap is no longer called";
    EXPECT_TRUE(tapped().empty()) << "the fixture's tap was replaced";
    EXPECT_EQ(console_->lines().size(), 4u);
}

class KXConsoleBundleTest : public KXConsoleTest {
protected:
    void SetUp() override {
        KXConsoleTest::SetUp();
        // The main bundle belongs to the whole process, so its path is kept for TearDown to put
        // back.
        previousMain_ = platform::Bundle::main().path();
        platform::Bundle::setMain(dir_.path());
        platform::PropertyList::writeFile(
            dir_.path() / "test-console.plist",
            Value::dictionary({{"DEFAULT", kxConsoleTestEntry("WARN", "WARN")},
                               {"TRANSPORT", kxConsoleTestEntry("INFO", "ERROR")},
                               {"NEWS", kxConsoleTestEntry("DEBUG", "DEBUG")}}));
        // Gives just the file level for NEWS, so the merge has to keep DEBUG from the default file
        // for the console.
        platform::PropertyList::writeFile(dir_.path() / "test-console.local.plist",
                                          Value::dictionary({{"NEWS", kxConsoleTestEntry(nullptr, "NONE")}}));
    }
    void TearDown() override {
        platform::Bundle::setMain(previousMain_);
        KXConsoleTest::TearDown();
    }

    testing_support::TempDir dir_;
    std::filesystem::path previousMain_;
};

TEST_F(KXConsoleBundleTest, BaseComesFromTheBundleWithItsLocalCompanionAndOverridesMergeOverIt) {
    char name[] = "test-console";
    kxConsole_setConfigFileName(name);
    // Both texts have 12 characters, so the copy fits the array exactly with its closing zero.
    std::strcpy(name, "overwritten!");
    EXPECT_EQ(kxConsole_getConfigFileName(), "test-console") << "the name is copied";

    // The first read loads and keeps the configuration, which is why the file name has to be set
    // before it.
    const Value base = kxConsole_getConfigFromFile();
    EXPECT_EQ(base["NEWS"], kxConsoleTestEntry("DEBUG", "NONE")) << "the local file merged over the default";
    kxConsole_setConfigFileName("other");
    EXPECT_EQ(kxConsole_getConfigFromFile(), base) << "a name set after loading has no effect";

    kxConsole_overrideConfig(Value::dictionary({{"TRANSPORT", kxConsoleTestEntry(nullptr, "DEBUG")}}));
    EXPECT_EQ(kxConsole_currentConfig()["TRANSPORT"], kxConsoleTestEntry("INFO", "DEBUG"));
    EXPECT_EQ(kxConsole_currentConfig()["NEWS"], base["NEWS"]);
    EXPECT_EQ(kxConsole_currentConfig()["DEFAULT"], base["DEFAULT"]);

    // Merged over the base again and not over the first override: TRANSPORT falls back to INFO and
    // ERROR, while NEWS takes ERROR from here and NONE from the local file.
    kxConsole_overrideConfig(Value::dictionary({{"NEWS", kxConsoleTestEntry("ERROR", nullptr)}}));
    EXPECT_EQ(kxConsole_currentConfig()["TRANSPORT"], base["TRANSPORT"]) << "the second override replaces the first";
    EXPECT_EQ(kxConsole_currentConfig()["NEWS"], kxConsoleTestEntry("ERROR", "NONE"));
}

TEST(KXConsoleShippedConfigurationTest, EveryCategoryAndDefaultHaveAnEntryWithKnownLevels) {
    // The shipped bundle, found as the program finds it (the test main names it when CTest does not).
    const auto resources = platform::Bundle::main().path();
    const Value config = platform::PropertyList::readFile(resources / "config-console-logging.plist");
    std::size_t rows = 0;
    const KXConsoleNameMappingEntry* table = kxConsole_categoryTable(&rows);
    // A new category changes this count and needs an entry in the shipped file. With DEFAULT
    // added, 42 rows make 43 names, and the size check at the end then catches entries that no
    // category uses.
    EXPECT_EQ(rows, 42u);
    std::vector<std::string> names{"DEFAULT"};
    for (std::size_t i = 0; i < rows; ++i) names.emplace_back(table[i].name);
    const std::set<std::string> known{"ALWAYS", "ERROR", "WARN", "INFO", "DEBUG", "NONE"};
    for (const std::string& name : names) {
        const Value& entry = config[name];
        ASSERT_TRUE(entry.isDictionary()) << name;
        EXPECT_TRUE(known.count(entry["stdoutLevel"].stringValue())) << name;
        EXPECT_TRUE(known.count(entry["logfileLevel"].stringValue())) << name;
    }
    EXPECT_EQ(config.size(), names.size());
}

TEST(KXConsoleCategoryTest, TableNamesAndNumbersWithoutARow) {
    EXPECT_STREQ(kxConsole_categoryName(KXConsoleCategory::TRANSPORT), "TRANSPORT");
    EXPECT_STREQ(kxConsole_categoryName(KXConsoleCategory::WIDEBAND), "WIDEBAND");
    EXPECT_STREQ(kxConsole_categoryName(KXConsoleCategory::QJ_PERF), "QJ_PERF");
    // A number has to be searched for, not used as an index: with 42 rows, 46, 49 and -1 would
    // fall outside the table.
    for (int number : {0, 37, 38, 40, 41, 46, 49, -1}) {
        EXPECT_EQ(kxConsole_getNameMappingEntryForCategory(static_cast<KXConsoleCategory>(number)), nullptr) << number;
        EXPECT_STREQ(kxConsole_categoryName(static_cast<KXConsoleCategory>(number)), "DEFAULT");
    }
}

// A fixture removes its tap in its tear-down and then goes: a line another thread is writing
// through that tap at the time must be done with it first.
TEST_F(KXConsoleTest, ReplacingTheTapWaitsForALineStillInTheOldOne) {
    kxConsole_overrideConfig(Value::dictionary({{"LOG", kxConsoleTestEntry("DEBUG", nullptr)}}));
    std::atomic<bool> inside{false}, released{false}, finished{false};
    kxConsole_installTap([&](LogLevelType, const std::string&) {
        inside = true;
        while (!released) std::this_thread::yield();
        finished = true;
    });
    std::thread writer([] { KXLOG_INFO(KXConsoleCategory::LOG, "from another thread"); });
    while (!inside) std::this_thread::yield();
    // installTap below blocks this thread until the old call ends, so another thread must release
    // it. The delay of 100 ms lets the install begin first: one that did not wait would return
    // with finished still false.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
    });
    kxConsole_installTap(KXConsoleTap());
    // Checked before the joins, which would themselves wait for the call and hide an early return.
    EXPECT_TRUE(finished) << "the old tap's call ended before the new tap was in place";
    writer.join();
    releaser.join();
}
