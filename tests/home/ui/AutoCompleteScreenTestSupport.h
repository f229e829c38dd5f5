#pragma once

// The autocomplete screens on the screen harness (virtual time): a signed-in user context with a
// command system that knows a few mnemonics and real metrics, a transaction layer whose transport
// records each autocomplete request and answers it with the demo service's reply when the test
// says so, and a recording owner of the screens.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2SeguePerformer.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/launcher/F2AutoCompleteViewControllerPadDelegate.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/harness/ScreenHarness.h"

class F2Metrics;
class F2UserContext;
class Request;

namespace autocomplete_screen_test {

// Records the autocomplete requests instead of sending them; `answer` delivers the demo service's
// reply to one of them as the gateway would.
class RecordingTransport : public TransactionServerAppframeTransport {
public:
    RecordingTransport() : TransactionServerAppframeTransport(std::weak_ptr<TarvoTransport>{}) {}
    void send(std::shared_ptr<Request> request) const override;
    // The entries of the requests sent, in order.
    std::vector<std::string> entries() const;
    // The demo service's reply to the request at `index`.
    void answer(std::size_t index) const;

private:
    mutable std::mutex sentMutex_;  // guards sent_
    mutable std::vector<std::shared_ptr<Request>> sent_;
};

// Takes the mnemonics it was made with; their segue opens the app "Test".
class MnemonicParser : public F2CommandParser {
public:
    using F2CommandParser::F2CommandParser;
    bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic(supportedMnemonics()); }
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

// The launcher's part: every command and cancel, in order.
class RecordingOwner : public F2AutoCompleteViewControllerPadDelegate {
public:
    void autoCompleteViewControllerUserCancelledSearch(F2ViewController&) override { ++cancels; }
    void autoCompleteViewController(F2ViewController&, const std::shared_ptr<F2Command>& command) override {
        commands.push_back(command);
    }
    std::vector<std::shared_ptr<F2Command>> commands;
    int cancels = 0;
};

// The root user view's part: every segue performed, as "<app> animated|still".
class RecordingPerformer : public F2SeguePerformer {
public:
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        segues.push_back(segue->defaultApp() + (animated ? " animated" : " still"));
    }
    void dismissAnyVisibleModalScreensAnimated(bool, std::function<void()> completion) override {
        if (completion) completion();
    }
    std::vector<std::string> segues;
};

// A row of the given heading, keyword and description, run by its keyword.
std::shared_ptr<F2AutoCompleteRow> makeRow(const std::string& heading, const std::string& keyword,
                                           const std::string& description = {});

class ScreenFixture : public ::testing::Test {
protected:
    explicit ScreenFixture(testing_support::ScreenHarness::Options options);
    void SetUp() override;
    void TearDown() override;

    // Stored metric events as "<name> <text>".
    std::vector<std::string> metricEvents() const;

    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2Metrics> metrics_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<RecordingOwner> owner_;
    const RecordingTransport* transport_ = nullptr;
};

}  // namespace autocomplete_screen_test
