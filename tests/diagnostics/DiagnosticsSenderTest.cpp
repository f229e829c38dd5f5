#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/diagnostics/SenderTestSupport.h"

namespace {

using diagnostics_test::SenderTest;
using testgateway::LogService;

TEST_F(SenderTest, ALogPushUploadsEveryFileForTheRequesterAndDeletesTheAcceptedInactiveOnes) {
    writeOneFileEach();
    DiagnosticsSender::updateAutoSendEnabled(false);  // a request of the service is sent all the same
    LogService::requestLogs(*gateway_, 42);
    ASSERT_TRUE(waitForUploads(3));
    const auto uploads = logService_->uploads();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].category, "crashes");
    EXPECT_EQ(uploads[0].deviceType, "KXA iPhone");
    EXPECT_EQ(uploads[0].content, "Crash Info:\nType: C++Exception\n");
    EXPECT_EQ(uploads[1].category, "general");
    ASSERT_TRUE(uploads[1].decrypted);
    EXPECT_EQ(uploads[1].decrypted->error, "");
    ASSERT_EQ(uploads[1].decrypted->entries.size(), 1u);
    EXPECT_EQ(uploads[1].decrypted->entries[0].text, "general line");
    EXPECT_EQ(uploads[2].category, "transport");
    for (const auto& upload : uploads) {
        EXPECT_FALSE(upload.ownAccord);
        EXPECT_EQ(upload.requester, 42);
        EXPECT_EQ(upload.appVersion, "3.1.4");
        EXPECT_EQ(upload.user, kUser);
    }
    // The crash file is gone; the files still being written stay.
    EXPECT_EQ(fileCount(DiagnosticsProvider::Crashes), 0u);
    EXPECT_EQ(fileCount(DiagnosticsProvider::General), 1u);
    EXPECT_EQ(fileCount(DiagnosticsProvider::Transport), 1u);

    // They go again with the next request, with what was written to them since.
    provider_->logTransport("later line");
    provider_->flush();
    logService_->clear();
    LogService::requestLogs(*gateway_, 43);
    ASSERT_TRUE(waitForUploads(2));
    const auto again = logService_->uploads();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].category, "transport");
    EXPECT_NE(again[1].content.find("|transport line|\n"), std::string::npos);
    EXPECT_NE(again[1].content.find("|later line|\n"), std::string::npos);
}

TEST_F(SenderTest, TheServiceAnswerDecidesWhatHappensToTheFileAndTheSwitches) {
    const struct {
        LogService::Answer answer;
        bool deleted;
        bool autoSend;
        bool logging;
    } cases[] = {
        {LogService::Answer::Accept, true, true, true},
        {LogService::Answer::StopAutoSend, false, false, true},
        {LogService::Answer::StopLogging, false, true, false},
        {LogService::Answer::Other, false, true, true},
        {LogService::Answer::Unreadable, false, true, true},
        {LogService::Answer::ErrorFrame, false, true, true},
    };
    for (const auto& c : cases) {
        DiagnosticsSender::updateAutoSendEnabled(true);
        platform::UserDefaults::standard().set("diagnosticsLoggingKey", true);
        provider_->wipeAllData();
        logService_->clear();
        logService_->setAnswer(c.answer);
        provider_->logCrash("report");
        sender_->sendLogs(provider_, false);
        ASSERT_TRUE(waitForUploads(1));
        EXPECT_EQ(fileCount(DiagnosticsProvider::Crashes), c.deleted ? 0u : 1u) << static_cast<int>(c.answer);
        EXPECT_EQ(DiagnosticsSender::autoSendEnabled(), c.autoSend) << static_cast<int>(c.answer);
        EXPECT_EQ(platform::UserDefaults::standard().boolValue("diagnosticsLoggingKey"), c.logging)
            << static_cast<int>(c.answer);
    }
    // Automatic sending is off now: a pass of our own accord still writes out what waits in
    // memory, but reads and sends nothing (an upload would stay pending, unanswered).
    DiagnosticsSender::updateAutoSendEnabled(false);
    logService_->clear();
    logService_->setAnswer(LogService::Answer::None);
    ASSERT_EQ(fileCount(DiagnosticsProvider::Crashes), 1u);
    provider_->logTransport("waiting in memory");
    sender_->sendLogs(provider_, false);
    EXPECT_NE(provider_->logDump(DiagnosticsProvider::Transport).find("|waiting in memory|"), std::string::npos);
    ASSERT_TRUE(platform::dispatch::waitForPoolIdle(std::chrono::seconds(10)));
    EXPECT_EQ(sender_->pendingUploads(), 0u);
    sender_->sendLogs(provider_, true);  // a person's request still goes
    ASSERT_TRUE(transport_test::waitFor([&] { return uploadCount() == 2; }));
    EXPECT_EQ(logService_->uploads()[0].content, "report\n");
}

TEST_F(SenderTest, StopSendingHoldsWhenAnEarlierUploadOfTheSameNameWasAnswered) {
    // Two device descriptions in flight share their name: the first answer takes the name off
    // record, and the second still stops automatic sending.
    gateway_->setHoldReplies(true);
    logService_->setAnswer(LogService::Answer::Other);
    LogService::requestDeviceInfo(*gateway_, 7);
    ASSERT_TRUE(transport_test::waitFor([&] { return uploadCount() == 1; }));
    logService_->setAnswer(LogService::Answer::StopAutoSend);
    LogService::requestDeviceInfo(*gateway_, 8);
    ASSERT_TRUE(transport_test::waitFor([&] { return uploadCount() == 2; }));
    gateway_->releaseHeldReplies();
    EXPECT_TRUE(transport_test::waitFor([] { return !DiagnosticsSender::autoSendEnabled(); }));
}

TEST_F(SenderTest, TheDeviceDescriptionGoesOnRequestAndIsNeverDeleted) {
    LogService::requestDeviceInfo(*gateway_, 7);
    ASSERT_TRUE(waitForUploads(1));
    const auto upload = logService_->uploads().front();
    EXPECT_EQ(upload.category, "device-info");
    EXPECT_EQ(upload.logType, 3);
    EXPECT_EQ(upload.requester, 7);
    EXPECT_EQ(upload.content.rfind("Device Id: " + transport_->deviceId() + "\nApp Version: 3.1.4\n", 0), 0u);
    EXPECT_NE(upload.content.find("\nCurrent Timezone: "), std::string::npos);
    // An accepted description is no file to delete.
    EXPECT_EQ(console_->count("Logger for category 4 has not been initialized"), 0u);
}

TEST_F(SenderTest, APushWhosePayloadIsNoNumberDoesNothingButSaySo) {
    writeOneFileEach();
    gateway_->sendPush(0, -LogService::kSendLogsPush, {'a', 'b', 'c'});
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return console_->count("DiagnosticsSender::respondToLogRequest:data Invalid payload 'abc'") == 1; }));
    ASSERT_TRUE(platform::dispatch::waitForPoolIdle(std::chrono::seconds(10)));
    EXPECT_EQ(sender_->pendingUploads(), 0u);
    EXPECT_EQ(uploadCount(), 0u);
}

TEST_F(SenderTest, AFileWhoseReplyIsOutstandingIsNotSentAgain) {
    logService_->setAnswer(LogService::Answer::None);
    provider_->logTransport("waiting");
    provider_->flush();
    sender_->sendLogsForCategory(provider_, -1, DiagnosticsProvider::Transport);
    ASSERT_TRUE(transport_test::waitFor([&] { return uploadCount() == 1; }));
    sender_->sendLogsForCategory(provider_, -1, DiagnosticsProvider::Transport);  // skipped
    provider_->logCrash("later");
    sender_->sendLogsForCategory(provider_, -1, DiagnosticsProvider::Crashes);
    // Uploads travel in order on the one connection: the crash report arrives after anything sent before it.
    ASSERT_TRUE(transport_test::waitFor([&] { return uploadCount() == 2; }));
    const auto uploads = logService_->uploads();
    EXPECT_EQ(uploads[1].category, "crashes");
    EXPECT_EQ(sender_->pendingUploads(), 2u);
}

TEST_F(SenderTest, ContentIsLimitedTo200000CharactersAndSentUnchanged) {
    const struct {
        std::string content;
        bool sent;
    } cases[] = {
        {std::string(200000, 'a'), true},
        {std::string(200001, 'a'), false},
        {std::string(199999, 'a') + "\xff", true},           // a byte that is no UTF-8 counts as one unit
        {std::string(199998, 'a') + "\xc3\xa9", true},       // two bytes, one unit
        {std::string(199999, 'a') + "\xf0\x9f\x98\x80", false},  // four bytes, two units
    };
    for (const auto& c : cases) {
        // Each case starts once the case before has its reply, so a refusal shows as nothing
        // pending and a sent case as its upload (whose reply may come at once).
        ASSERT_TRUE(transport_test::waitFor([&] { return sender_->pendingUploads() == 0; }));
        logService_->clear();
        sender_->sendLog(c.content, -1, DiagnosticsProvider::Crashes, "big.log", provider_);
        if (!c.sent) {
            EXPECT_EQ(sender_->pendingUploads(), 0u) << c.content.size();
            continue;
        }
        ASSERT_TRUE(waitForUploads(1));
        EXPECT_EQ(logService_->uploads().front().content, c.content);
    }
    EXPECT_EQ(countLines("Attempting to send a large payload - action cancelled. Payload size: 200001 characters, "
                         "limit: 200000"),
              2u);
}

}  // namespace
