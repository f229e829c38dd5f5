/*
 * Drives log entries from the KXLog front end, the provider, the manager or a bare FileLogger into
 * files under the test's home folder, then reads those files back and decodes them. Decoding the
 * general log with the demo decoder shows where keys are carried, when they change and what
 * survives failed writes. Entries wait in memory in batches of 50, so a test has to flush, or post
 * a notification that does, before it looks at a file. The front end's provider, the main bundle,
 * the user defaults and the notification center are process-wide, so tests put back or reset what
 * they change there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/diagnostics/logs/FileLogger.h"
#include "testing/gateway/diagnostics/GeneralLogDecoder.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"

namespace {

using testgateway::GeneralLogDecoder;

// Each test gets its own provider with fixed device strings, already installed in the front end,
// so a line can enter through KXLog or directly through provider_.
class GeneralLogTest : public diagnostics_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        provider_ = std::make_shared<DiagnosticsProvider>(DiagnosticsProvider::DeviceStrings{"1.2", "KXA iPhone", "m", "o"});
        KXLog::setDiagnosticsProvider(provider_);
    }
    void TearDown() override {
        // The front end is detached before the base class tears down, the reverse of SetUp, so
        // KXLog no longer holds the provider when the home folder's teardown runs.
        KXLog::setDiagnosticsProvider(nullptr);
        HomeTest::TearDown();
    }

    // Joins the files in the order filesIn gives them. The decoder needs the entries in written
    // order, because an entry without a key is read with the key an earlier one carried.
    std::string generalContent() {
        std::string all;
        for (const auto& name : filesIn("logs_general")) all += read("logs_general", name);
        return all;
    }

    std::shared_ptr<DiagnosticsProvider> provider_;
};

TEST_F(GeneralLogTest, LinesThroughTheFrontEndDecryptWithTheServiceKeyAndNeverLieInClear) {
    for (int i = 1; i <= 120; ++i) {
        // The text holds the log's own field separator and a line break, so an entry comes back
        // whole only if neither is mistaken for the end of a field or of an entry.
        const std::string text = "secret line " + std::to_string(i) + " |with\nseparators|";
        KXLog::log(false, true, false, LogLevelType::WARN, text.c_str());
    }
    // The queue is drained before the flush: a line still waiting there would not yet be with the
    // provider, and the count of 120 below would fall short.
    KXLog::waitForLogFileQueue();
    provider_->flush();
    const std::string content = generalContent();
    EXPECT_EQ(content.find("secret line"), std::string::npos);

    const auto decoder = GeneralLogDecoder::demo();
    ASSERT_TRUE(decoder);
    const auto result = decoder->decode(content);
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.entries.size(), 120u);
    for (int i = 1; i <= 120; ++i) {
        const auto& entry = result.entries[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(entry.level, 'W');
        const std::string expected = "WARN> secret line " + std::to_string(i) + " |with\nseparators|";
        // Only the end of the entry is compared, which leaves open what the front end puts in
        // front of "WARN> ".
        EXPECT_EQ(entry.text.substr(entry.text.size() - expected.size()), expected) << i;
        // The first entry of every batch and every hundredth entry carry the wrapped key.
        const bool carries = i == 1 || i == 51 || i == 100 || i == 101;
        // With 120 entries the batches are 1-50, 51-100 and 101-120, so 1, 51 and 101 carry a key
        // as batch starts, while 100 carries one in the middle of its position count because a new
        // key begins there.
        EXPECT_EQ(entry.carriedKey, carries) << i;
    }
}

TEST_F(GeneralLogTest, EachBatchDecryptsWithoutTheOnesBeforeIt) {
    for (int i = 0; i < 150; ++i) provider_->logGeneral(LogLevelType::INFO, "entry " + std::to_string(i));
    provider_->flush();
    std::istringstream lines(generalContent());
    std::vector<std::string> all;
    // An encrypted entry takes exactly one line, which the count of 150 confirms. getline drops
    // the line end, so it is put back to give the decoder entries as they stood in the file.
    for (std::string line; std::getline(lines, line);) all.push_back(line + "\n");
    ASSERT_EQ(all.size(), 150u);
    const auto decoder = GeneralLogDecoder::demo();
    ASSERT_TRUE(decoder);
    for (std::size_t batch = 0; batch < 3; ++batch) {
        std::string text;
        // Each batch is decoded alone, with no key left over from the one before. For batch 1 this
        // takes all[50] to all[99], and the last text must be "entry 99".
        for (std::size_t i = batch * 50; i < batch * 50 + 50; ++i) text += all[i];
        const auto result = decoder->decode(text);
        EXPECT_EQ(result.error, "") << batch;
        ASSERT_EQ(result.entries.size(), 50u);
        EXPECT_EQ(result.entries.back().text, "entry " + std::to_string(batch * 50 + 49));
    }
    // A batch cut after its first entry has no key to read with.
    EXPECT_EQ(decoder->decode(all[1]).error, "entry without a known key");
}

TEST_F(GeneralLogTest, EveryHundredEntriesTakeAFreshKeyWhetherMadeAheadOrWhenDue) {
    const auto decoder = GeneralLogDecoder::demo();
    ASSERT_TRUE(decoder);
    // 0: every key made on the logging thread; 1 and the default: made ahead on the logger's thread, the
    // first entry still coming before any key was made.
    for (const std::size_t prepared : {std::size_t{0}, std::size_t{1}, FileLogger::Configuration{}.preparedKeys}) {
        SCOPED_TRACE(prepared);
        // The passes share one folder, so the files of the previous pass must go first, or the
        // decoder would find more than this pass's 430 entries.
        std::filesystem::remove_all(logsFolder("logs_general"));
        {
            FileLogger::Configuration config;
            config.encryptEntries = true;
            config.preparedKeys = prepared;
            FileLogger logger("logs_general", config);
            for (int i = 1; i <= 430; ++i) {
                logger.log(LogLevelType::INFO, "entry " + std::to_string(i));
                // The flush cuts the third batch short at 25 entries (101-125), which shows that
                // batches are counted from the last write and not from fixed multiples of 50.
                if (i == 125) logger.flush();
            }
            logger.flush();
            const auto result = decoder->decode(generalContent());
            EXPECT_EQ(result.error, "");
            ASSERT_EQ(result.entries.size(), 430u);
            std::set<std::vector<std::uint8_t>> keys;
            for (std::size_t i = 1; i <= result.entries.size(); ++i) {
                const auto& entry = result.entries[i - 1];
                EXPECT_EQ(entry.text, "entry " + std::to_string(i));
                // Keys change at entries 1, 100, 200, 300 and 400, which gives the five distinct
                // keys expected at the end. The first key therefore serves 99 entries and the
                // following ones 100.
                const bool newKey = i == 1 || i % 100 == 0;
                if (newKey) {
                    EXPECT_TRUE(keys.insert(entry.key).second) << "key used again at entry " << i;
                } else {
                    // Index i - 2 is the entry just before this one. It cannot run below zero,
                    // since entry 1 counts as a new key and takes the other branch.
                    EXPECT_EQ(entry.key, result.entries[i - 2].key) << i;
                }
                // Batches of 50 start again after the flush at 125.
                const bool batchStart = i <= 125 ? (i - 1) % 50 == 0 : (i - 126) % 50 == 0;
                // Up to 125 the batches start at 1, 51 and 101, afterwards at 126, 176 and so on
                // to 426. A batch start that is not also a key change repeats the current key.
                EXPECT_EQ(entry.carriedKey, newKey || batchStart) << i;
            }
            EXPECT_EQ(keys.size(), 5u);
        }
    }
}

TEST_F(GeneralLogTest, WhatTheCapKeepsOfFailedWritesStillDecrypts) {
    const auto decoder = GeneralLogDecoder::demo();
    ASSERT_TRUE(decoder);
    FileLogger::Configuration config;
    config.encryptEntries = true;
    FileLogger logger("logs_general", config);
    // A plain file where the folder should be: every write fails, and the entries (about 80 KB
    // each once encrypted) pass the pending cap long before the first batch of 50 is complete,
    // so the entry that carried the batch's key is among the first to go.
    std::filesystem::create_directories(logsFolder("logs_general").parent_path());
    std::ofstream(logsFolder("logs_general")) << "in the way";
    const std::string filler(60000, 'g');
    // Stopping at 45 keeps the count below a full batch of 50, so what is lost here is lost to the
    // pending cap.
    for (int i = 1; i <= 45; ++i) logger.log(LogLevelType::INFO, "#" + std::to_string(i) + "#" + filler);
    logger.flush();
    // The first flush fails against the plain file and must keep the entries pending. Once the
    // file is gone, the second flush can create the folder and write them.
    std::filesystem::remove(logsFolder("logs_general"));
    logger.flush();

    const auto result = decoder->decode(generalContent());
    EXPECT_EQ(result.error, "");
    ASSERT_FALSE(result.entries.empty());
    // The entry that first carried the key has been dropped, so the oldest survivor must carry it
    // instead, or nothing after it could be read.
    EXPECT_TRUE(result.entries.front().carriedKey);
    EXPECT_LT(result.entries.size(), 45u);  // the cap did drop some
    // The newest survive, in order.
    for (std::size_t i = 0; i < result.entries.size(); ++i) {
        // Counts back from the newest entry, number 45: with 20 survivors, index 0 is entry 26 and
        // index 19 is entry 45. The four characters compared below fit two-digit numbers, so
        // entries 1 to 9 must be among those dropped.
        const int number = 45 - static_cast<int>(result.entries.size() - 1 - i);
        EXPECT_EQ(result.entries[i].text.substr(0, 4), "#" + std::to_string(number) + "#") << i;
    }
}

TEST_F(GeneralLogTest, WithoutTheCertificateEntriesAreReplacedNotStoredInClear) {
    // The real bundle is located while it is still the main one, because its folder is needed to
    // restore it after the logger has run.
    const auto bundle = platform::Bundle::main().pathForResource("config-diagnostics", "plist");
    ASSERT_TRUE(bundle);
    platform::Bundle::setMain(dir_.path());  // a bundle without "diagnosticsPubKey.crt"
    {
        FileLogger::Configuration config;
        config.encryptEntries = true;
        FileLogger logger("logs_general", config);
        logger.log(LogLevelType::INFO, "password=hunter2");
        logger.flush();
    }
    platform::Bundle::setMain(bundle->parent_path());
    const std::string content = generalContent();
    EXPECT_EQ(content.find("hunter2"), std::string::npos);
    // The replacement keeps the plain entry layout, and 34 is the length of its text.
    EXPECT_NE(content.find("|I|34|Was unable to encrypt a log entry.|\n"), std::string::npos);
    EXPECT_GE(console_->count("FileLogger::encryptLogEntry error, unable to use encryption"), 1u);
}

TEST_F(GeneralLogTest, AMemoryWarningIsLoggedAndWrittenAtOnce) {
    KXLog::setDiagnosticsProvider(nullptr);  // the manager installs its provider in the front end
    auto manager = F2DiagnosticsManager::createWithProvider(provider_);
    // The test itself never flushes, so the entry can be in the file only if handling the
    // notification also wrote it.
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidReceiveMemoryWarningNotification);
    const auto decoder = GeneralLogDecoder::demo();
    ASSERT_TRUE(decoder);
    const auto result = decoder->decode(generalContent());
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].text, "Memory Warning Received");
    EXPECT_EQ(result.entries[0].level, 'W');
    EXPECT_EQ(KXLog::diagnosticsProvider(), provider_);
}

TEST_F(GeneralLogTest, TheProviderIsMadeOncePerProcess) {
    // An earlier test in the same process may already have made the provider. Resetting here lets
    // the first call succeed, and resetting at the end leaves the next test the same start.
    DiagnosticsProvider::resetForTesting();
    const auto first = DiagnosticsProvider::createDiagnosticsProvider();
    ASSERT_TRUE(first);
    try {
        DiagnosticsProvider::createDiagnosticsProvider();
        ADD_FAILURE() << "a second provider was made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Diagnostics::createDiagnosticsProvider can be called only once");
    }
    DiagnosticsProvider::resetForTesting();
}

TEST_F(GeneralLogTest, TheSwitchStopsLoggingFromTheNextActivation) {
    auto manager = F2DiagnosticsManager::createWithProvider(provider_);
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto transport = [&] { return provider_->logDump(DiagnosticsProvider::Transport); };
    provider_->logCrash("a crash report");
    ASSERT_TRUE(provider_->hasCrashes());
    // Without a stored value, the activation that follows is treated as a first run.
    platform::UserDefaults::standard().remove("diagnosticsLoggingKey");
    center.post(platform::Application::kDidBecomeActiveNotification);
    EXPECT_TRUE(platform::UserDefaults::standard().boolValue("diagnosticsLoggingKey"));  // a first run stores YES

    // Resigning and becoming active write out what waits in memory.
    for (const char* notification :
         {platform::Application::kWillResignActiveNotification, platform::Application::kDidBecomeActiveNotification}) {
        const std::string line = std::string("waiting for ") + notification;
        provider_->logTransport(line);
        center.post(notification);
        EXPECT_NE(transport().find(line), std::string::npos) << notification;
    }

    DiagnosticsProvider::disable();
    provider_->logTransport("still on until the next activation");
    center.post(platform::Application::kWillResignActiveNotification);
    // This line arrives after the resign flush, so it is still in memory when the activation reads
    // the switch. That read comes first, so the line is not written then, nor by the explicit
    // flush below.
    provider_->logTransport("left in memory");
    center.post(platform::Application::kDidBecomeActiveNotification);  // the switch is read before the flush
    provider_->logTransport("off now");
    provider_->flush();
    EXPECT_NE(transport().find("still on"), std::string::npos);
    EXPECT_EQ(transport().find("left in memory"), std::string::npos);
    EXPECT_EQ(transport().find("off now"), std::string::npos);
    // The files are still there to read and to wipe.
    EXPECT_TRUE(provider_->hasCrashes());
    provider_->wipeAllData();
    EXPECT_FALSE(provider_->hasCrashes());
    EXPECT_TRUE(filesIn("logs_transport").empty());
}

TEST_F(GeneralLogTest, ADumpJoinsTheFilesOldestFirstAndTheDeviceCategoryStoresNothing) {
    std::filesystem::create_directories(logsFolder("logs_transport"));
    // The newer file is created first, so the expected order has to come from the names and not
    // from the order of creation.
    std::ofstream(logsFolder("logs_transport") / "2014-03-07_16-01-00_000-GMT.log") << "newer\n";
    std::ofstream(logsFolder("logs_transport") / "2014-03-07_16-00-00_000-GMT.log") << "older\n";
    EXPECT_EQ(provider_->logDump(DiagnosticsProvider::Transport), "older\nnewer\n");

    // Category 4 has no logger: said so on the console, and no file of another category takes it.
    provider_->log(DiagnosticsProvider::DeviceInformation, LogLevelType::INFO, "no files");
    provider_->flush();
    EXPECT_EQ(console_->count("Logger for category 4 has not been initialized"), 1u);
    EXPECT_EQ(provider_->logDump(DiagnosticsProvider::Transport), "older\nnewer\n");
    EXPECT_TRUE(filesIn("logs_general").empty());
    EXPECT_TRUE(filesIn("logs_crashes").empty());
    // The loggers go on as before.
    provider_->logTransport("after");
    provider_->flush();
    // The 5 is the length of "after". The entry's time, 16:05:09 on the same day, is later than
    // both prepared files, so it comes last in the dump.
    EXPECT_EQ(provider_->logDump(DiagnosticsProvider::Transport), "older\nnewer\n1394208309042|I|5|after|\n");
}

TEST_F(GeneralLogTest, TheSameTextTwiceIsEncryptedTwoWays) {
    for (int i = 0; i < 3; ++i) provider_->logGeneral(LogLevelType::INFO, "same text");
    provider_->flush();
    std::istringstream lines(generalContent());
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // The first entry carries the key and would differ from the others for that reason alone, so
    // the comparison uses the second and third.
    ASSERT_EQ(all.size(), 3u);
    // Same key, same time, no key carried: only a fresh vector tells the two apart.
    EXPECT_NE(all[1], all[2]);
    const auto decoder = GeneralLogDecoder::demo();
    ASSERT_TRUE(decoder);
    const auto result = decoder->decode(generalContent());
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.entries.size(), 3u);
    for (const auto& entry : result.entries) EXPECT_EQ(entry.text, "same text");
}

}  // namespace
