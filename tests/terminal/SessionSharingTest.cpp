#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "src/terminal/Session/EngineSessionSharing.h"

namespace {

constexpr const char* kSharedFile = "[WFClient]\r\nVersion=2\r\n[ApplicationServers]\r\nNotepad=\r\n[Notepad]\r\nInitialProgram=#Notepad\r\nTWIMode=On\r\n";

// The kit's answers and what the handler asked of it.
struct Kit {
    std::deque<int> answers;
    int requestResult = 0;
    int launchResult = 42;
    std::vector<double> waits;
    std::vector<std::pair<std::string, std::string>> requests;
    int launchWaits = 0;

    void install() {
        SessionSharingOperations operations;
        operations.considerSessionSharing = [this] {
            const int answer = answers.empty() ? 0 : answers.front();
            if (!answers.empty()) answers.pop_front();
            return answer;
        };
        operations.sharingRequestHandler = [this](const std::string& program, const std::string& text) {
            requests.emplace_back(program, text);
            return requestResult;
        };
        operations.waitForSeamlessSessionLaunch = [this] {
            ++launchWaits;
            return launchResult;
        };
        operations.wait = [this](double seconds) { waits.push_back(seconds); };
        SharingInstallKitOperations(operations);
    }
};

class SessionSharingTest : public ::testing::Test {
protected:
    void SetUp() override { kit_.install(); }
    void TearDown() override { SharingInstallKitOperations({}); }
    Kit kit_;
};

TEST_F(SessionSharingTest, NotYetIsAskedAgainEverySecondAndTheProgramStartsOnceTheSessionCanTakeIt) {
    kit_.answers = {2, 2, 2, 2, 2, 0};
    EXPECT_EQ(sessionSharingHandler(std::string(kSharedFile)), 42) << "the seamless launch's answer";
    EXPECT_EQ(kit_.waits, std::vector<double>(5, 1.0));
    ASSERT_EQ(kit_.requests.size(), 1u);
    EXPECT_EQ(kit_.requests[0].first, "#Notepad");
    EXPECT_EQ(kit_.requests[0].second, "");
    EXPECT_EQ(kit_.launchWaits, 1);
}

TEST_F(SessionSharingTest, ElevenNotYetsOrAnotherRefusalGiveUpAfterTheirWait) {
    kit_.answers = std::deque<int>(11, 2);
    kit_.answers.push_back(0);
    EXPECT_EQ(sessionSharingHandler(std::string(kSharedFile)), 0);
    EXPECT_EQ(kit_.waits.size(), 11u);
    EXPECT_EQ(kit_.answers.size(), 1u) << "not asked a twelfth time";

    kit_.waits.clear();
    kit_.answers = {2, 1, 0};
    EXPECT_EQ(sessionSharingHandler(std::string(kSharedFile)), 0);
    EXPECT_EQ(kit_.waits.size(), 2u);
    EXPECT_TRUE(kit_.requests.empty());
}

TEST_F(SessionSharingTest, WithoutAFileAProgramOrASuccessfulRequestNothingIsShared) {
    EXPECT_EQ(sessionSharingHandler(std::nullopt), 0);
    EXPECT_EQ(sessionSharingHandler(std::string("[WFClient]\r\nVersion=2\r\n")), 0);
    EXPECT_EQ(sessionSharingHandler(std::string("[Other]\r\nInitialProgram=#Notepad\r\n")), 0) << "not a client file";
    EXPECT_TRUE(kit_.requests.empty());

    kit_.requestResult = 0x10001;  // failed: low 16 bits not 0
    EXPECT_EQ(sessionSharingHandler(std::string(kSharedFile)), 0);
    EXPECT_EQ(kit_.launchWaits, 0);
    kit_.requestResult = 0x10000;  // the high half is not the status
    EXPECT_EQ(sessionSharingHandler(std::string(kSharedFile)), 42);
    EXPECT_EQ(kit_.launchWaits, 1);
}

}  // namespace
