#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/diagnostics/logs/DiagnosticsObserver.h"
#include "src/diagnostics/logs/FileLogger.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"

namespace {

using diagnostics_test::HomeTest;

FileLogger::Configuration framed() { return {}; }

FileLogger::Configuration raw() {
    FileLogger::Configuration config;
    config.entryFormat = 1;
    config.maxEntryLength = 120000;
    return config;
}

// A framed entry of level INFO at the fixed clock, "1394208309042|I|<n>|<text>|" (no line end).
std::size_t framedBytes(std::size_t textBytes) { return 13 + 3 + std::to_string(textBytes).size() + 1 + textBytes + 1; }

class CountingObserver : public DiagnosticsObserver {
public:
    void logFileListDidUpdate() override { ++listUpdates; }
    void categoryContentDidChange(const std::string& name) override { changed.push_back(name); }
    int listUpdates = 0;
    std::vector<std::string> changed;
};

class FileLoggerTest : public HomeTest {};

TEST_F(FileLoggerTest, ABatchJoinsTheNewestFileUnlessItWouldPassTheSizeLimit) {
    // The newest file holds 50000 bytes after a restart; a batch is appended while the sum stays
    // at most 100000 and starts a new file past it.
    const struct {
        std::size_t batchBytes;  // the pending bytes: framed lines without their line ends
        bool appended;
    } cases[] = {{49999, true}, {50000, true}, {50001, false}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(logsFolder("logs_transport"));
        std::filesystem::create_directories(logsFolder("logs_transport"));
        std::ofstream(logsFolder("logs_transport") / "2014-03-07_16-00-00_000-GMT.log") << std::string(50000, 'x');
        FileLogger logger("logs_transport", framed());
        // One entry whose framed line (with its line end) has exactly the batch's bytes.
        std::size_t text = c.batchBytes;
        while (framedBytes(text) > c.batchBytes) --text;
        ASSERT_EQ(framedBytes(text), c.batchBytes);
        logger.log(LogLevelType::INFO, std::string(text, 'a'));
        logger.flush();
        EXPECT_EQ(filesIn("logs_transport").size() == 1, c.appended) << c.batchBytes;
    }
}

TEST_F(FileLoggerTest, ABurstNeverTakesAFilePastItsSizeLimit) {
    // Batches follow each other faster than the appending thread writes them: the size of a file
    // just begun must count what was handed over for it, not what has reached the disk yet.
    FileLogger::Configuration config;
    config.maxFileSize = 5000;
    config.maxFileCount = 100;
    FileLogger logger("logs_transport", config);
    const std::string text(60, 'b');  // framed, 81 bytes with the line end: a batch is 4050
    for (int i = 0; i < 1000; ++i) logger.log(LogLevelType::INFO, text);
    logger.flush();
    const auto names = filesIn("logs_transport");
    EXPECT_EQ(names.size(), 20u);
    for (const auto& name : names) EXPECT_LE(read("logs_transport", name).size(), config.maxFileSize) << name;
}

TEST_F(FileLoggerTest, NeverMoreThanTenFilesAndTheOldestGoFirst) {
    std::filesystem::create_directories(logsFolder("logs_transport"));
    // More files than the limit already (an older build left them): logging goes on regardless.
    for (int i = 0; i < 12; ++i)
        std::ofstream(logsFolder("logs_transport") / ("2014-03-07_15-00-" + std::to_string(10 + i) + "_000-GMT.log"))
            << std::string(99990, 'x');
    FileLogger logger("logs_transport", framed());
    for (int round = 0; round < 3; ++round) {
        logger.log(LogLevelType::INFO, std::string(60000, 'b'));
        logger.flush();
        platform::Clock::advance(1);
        EXPECT_LE(filesIn("logs_transport").size(), 10u);
    }
    const auto names = filesIn("logs_transport");
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "2014-03-07_15-00-15_000-GMT.log");  // the five oldest are gone
    EXPECT_EQ(names.back(), logger.currentFile());
}

TEST_F(FileLoggerTest, TheCrashFolderKeepsNineReportsBetweenEntries) {
    // A new report is written first, and the oldest goes once ten are there.
    std::filesystem::create_directories(logsFolder("logs_crashes"));
    for (int i = 0; i < 9; ++i)
        std::ofstream(logsFolder("logs_crashes") / ("2014-03-07_15-00-1" + std::to_string(i) + "_000-GMT.log"))
            << "older report\n";
    FileLogger crashes("logs_crashes", raw());
    crashes.log(LogLevelType::ERROR, "new report");
    const auto names = filesIn("logs_crashes");
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "2014-03-07_15-00-11_000-GMT.log");
    EXPECT_EQ(read("logs_crashes", names.back()), "new report\n");
}

TEST_F(FileLoggerTest, ARestartAppendsToTheNewestFile) {
    {
        FileLogger logger("logs_transport", framed());
        logger.log(LogLevelType::INFO, "first run");
        logger.flush();
    }
    platform::Clock::advance(60);
    FileLogger logger("logs_transport", framed());
    logger.log(LogLevelType::ERROR, "second run");
    logger.flush();
    const auto names = filesIn("logs_transport");
    ASSERT_EQ(names, std::vector<std::string>{"2014-03-07_16-05-09_042-GMT.log"});
    EXPECT_EQ(read("logs_transport", names[0]),
              "1394208309042|I|9|first run|\n1394208369042|E|10|second run|\n");
}

TEST_F(FileLoggerTest, FilesMadeInOneMillisecondKeepTheirOwnNames) {
    FileLogger crashes("logs_crashes", raw());
    crashes.log(LogLevelType::ERROR, "first report");
    crashes.log(LogLevelType::ERROR, "second report");
    const auto names = filesIn("logs_crashes");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names, (std::vector<std::string>{"2014-03-07_16-05-09_042-GMT.log", "2014-03-07_16-05-09_043-GMT.log"}));
    EXPECT_EQ(read("logs_crashes", names[0]), "first report\n");
    EXPECT_EQ(read("logs_crashes", names[1]), "second report\n");
}

TEST_F(FileLoggerTest, EntriesAreCutAtTheLimit) {
    FileLogger::Configuration config = raw();
    config.maxEntryLength = 10;
    FileLogger logger("logs_crashes", config);
    logger.log(LogLevelType::ERROR, std::string(10, 'a'));
    logger.log(LogLevelType::ERROR, std::string(11, 'b'));
    const auto names = filesIn("logs_crashes");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(logger.logFileContent(names[0]), std::string(10, 'a') + "\n");
    EXPECT_EQ(logger.logFileContent(names[1]), std::string(10, 'b') + "... TRUNCATED\n");
    EXPECT_EQ(console_->count("FileLogger tried to log a huge message - length: 11. Will truncate to 10"), 1u);
    EXPECT_EQ(logger.logFileContent("missing.log"), "");
}

TEST_F(FileLoggerTest, AVanishedCurrentFileIsReplacedAtOnce) {
    // The logger keeps its file open between batches: what follows a removal must still reach a
    // file that is there, whether the system emptied the caches or only that file went.
    const platform::Date start = platform::Clock::now();
    for (const bool wholeFolder : {true, false}) {
        platform::Clock::set(start);
        std::filesystem::remove_all(logsFolder("logs_transport"));
        FileLogger logger("logs_transport", framed());
        logger.log(LogLevelType::INFO, "before");
        logger.flush();
        if (wholeFolder) {
            std::filesystem::remove_all(logsFolder("logs_transport"));
        } else {
            std::filesystem::remove(logsFolder("logs_transport") / logger.currentFile());
        }
        platform::Clock::advance(1);
        logger.log(LogLevelType::INFO, "after");
        logger.flush();
        const auto names = filesIn("logs_transport");
        ASSERT_EQ(names.size(), 1u) << wholeFolder;
        EXPECT_EQ(read("logs_transport", names[0]), "1394208310042|I|5|after|\n") << wholeFolder;
    }
}

TEST_F(FileLoggerTest, PendingEntriesAreCappedWhileWritesFail) {
    FileLogger logger("logs_transport", framed());
    // A plain file where the folder should be: every write fails.
    std::filesystem::create_directories(logsFolder("logs_transport").parent_path());
    std::ofstream(logsFolder("logs_transport")) << "in the way";
    const std::string entry(100000 - 40, 'p');
    for (int i = 0; i < 30; ++i) logger.log(LogLevelType::INFO, "#" + std::to_string(i) + "#" + entry);
    logger.flush();
    std::filesystem::remove(logsFolder("logs_transport"));
    logger.flush();
    const auto names = filesIn("logs_transport");
    ASSERT_FALSE(names.empty());
    std::string all;
    for (const auto& name : names) all += read("logs_transport", name);
    EXPECT_LE(all.size(), FileLogger::kMaxPendingBytes + 100);
    EXPECT_NE(all.find("|#29#"), std::string::npos);  // the newest survive
    EXPECT_EQ(all.find("|#0#"), std::string::npos);   // the oldest went
    EXPECT_EQ(console_->count("FileLogger::flush: dropped 10 entries of logs_transport"), 1u);
}

// Told from the appending thread as well as the logging one.
class LockedObserver : public DiagnosticsObserver {
public:
    void logFileListDidUpdate() override {}
    void categoryContentDidChange(const std::string& name) override {
        std::lock_guard lock(mutex);
        changed.push_back(name);
    }
    std::vector<std::string> seen() {
        std::lock_guard lock(mutex);
        return changed;
    }
    std::mutex mutex;
    std::vector<std::string> changed;
};

// The framed lines of `content` with their texts, in order.
std::vector<std::string> texts(const std::string& content) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < content.size();) {
        const std::size_t end = content.find('\n', at);
        if (end == std::string::npos) break;
        const std::string line = content.substr(at, end - at);
        out.push_back(line.substr(line.find('|', line.find('|', line.find('|') + 1) + 1) + 1));
        out.back().pop_back();  // the closing bar
        at = end + 1;
    }
    return out;
}

TEST_F(FileLoggerTest, AFullBatchReachesTheFileWithoutAFlushAndObserversHearWhenItIsThere) {
    auto observer = std::make_shared<LockedObserver>();
    FileLogger logger("logs_transport", framed());
    logger.addObserver(observer);
    for (int i = 0; i < 55; ++i) logger.log(LogLevelType::INFO, "line " + std::to_string(i));
    // The first 50 are written by the logger's thread on its own; the last five wait for a flush.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !observer->seen().empty(); }, 10));
    ASSERT_EQ(filesIn("logs_transport").size(), 1u);
    const std::string file = filesIn("logs_transport")[0];
    EXPECT_EQ(observer->seen(), std::vector<std::string>{file});
    EXPECT_EQ(texts(read("logs_transport", file)).size(), 50u);
    logger.flush();
    const auto lines = texts(read("logs_transport", file));
    ASSERT_EQ(lines.size(), 55u);
    for (int i = 0; i < 55; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "line " + std::to_string(i));
}

TEST_F(FileLoggerTest, WhatAFailedAppendDidNotWriteIsWrittenLaterInOrderAndOnce) {
    FileLogger logger("logs_transport", framed());
    for (int i = 0; i < 50; ++i) logger.log(LogLevelType::INFO, "line " + std::to_string(i));
    logger.flush();
    const std::string file = logger.currentFile();
    // The file may not grow for now: every append fails (with EFBIG, the signal ignored).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit capped = old;
    capped.rlim_cur = std::filesystem::file_size(logsFolder("logs_transport") / file);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    for (int i = 50; i < 180; ++i) logger.log(LogLevelType::INFO, "line " + std::to_string(i));
    logger.flush();
    // Failing again with nothing new: what is pending is still counted as pending.
    logger.flush();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_GE(console_->count("FileLogger: failed to write"), 2u);
    EXPECT_EQ(texts(read("logs_transport", file)).size(), 50u);

    // The next flush writes it all, without waiting for another entry.
    logger.flush();
    EXPECT_EQ(texts(read("logs_transport", file)).size(), 180u);
    for (int i = 180; i < 190; ++i) logger.log(LogLevelType::INFO, "line " + std::to_string(i));
    logger.flush();
    const auto lines = texts(read("logs_transport", file));
    ASSERT_EQ(lines.size(), 190u);
    for (int i = 0; i < 190; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "line " + std::to_string(i));
}

TEST_F(FileLoggerTest, AnAppendCutShortLeavesNoTornEntryBehind) {
    FileLogger logger("logs_transport", framed());
    for (int i = 0; i < 50; ++i) logger.log(LogLevelType::INFO, "line " + std::to_string(i));
    logger.flush();
    const std::string file = logger.currentFile();
    // Room for the start of the next batch only: its first write goes in part-way, the next fails.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit capped = old;
    const auto before = std::filesystem::file_size(logsFolder("logs_transport") / file);
    capped.rlim_cur = before + 30;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    for (int i = 50; i < 100; ++i) logger.log(LogLevelType::INFO, "line " + std::to_string(i));
    logger.flush();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_GE(console_->count("FileLogger: failed to write"), 1u);
    EXPECT_EQ(std::filesystem::file_size(logsFolder("logs_transport") / file), before);

    logger.flush();
    const auto lines = texts(read("logs_transport", file));
    ASSERT_EQ(lines.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "line " + std::to_string(i));
}

TEST_F(FileLoggerTest, RemovalSparesTheActiveFileAndWipeTakesEverything) {
    auto observer = std::make_shared<CountingObserver>();
    FileLogger logger("logs_crashes", raw());
    logger.addObserver(observer);
    logger.addObserver(observer);
    logger.log(LogLevelType::ERROR, "one");
    EXPECT_EQ(observer->listUpdates, 2);  // added twice, called twice
    std::vector<std::string> names;
    logger.files(names);
    ASSERT_EQ(names.size(), 1u);
    // A raw category ends each write with a rotation, so no file is active there.
    logger.removeFileIfNotActive(names[0]);
    EXPECT_TRUE(filesIn("logs_crashes").empty());

    FileLogger transport("logs_transport", framed());
    transport.log(LogLevelType::INFO, "x");
    transport.flush();
    transport.removeFileIfNotActive(transport.currentFile());
    EXPECT_EQ(filesIn("logs_transport").size(), 1u);
    transport.wipeAllFiles();
    EXPECT_TRUE(filesIn("logs_transport").empty());

    logger.removeObserver(observer.get());
    logger.log(LogLevelType::ERROR, "two");
    EXPECT_EQ(observer->listUpdates, 4);  // the removal above, twice; nothing after removeObserver
}

}  // namespace
