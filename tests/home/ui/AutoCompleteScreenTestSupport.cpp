/*
 * Builds the signed-in world the screen tests run in and stands in for the network below it. The
 * fixture installs a fresh transaction manager whose transport keeps each request instead of
 * sending it, then makes metrics, user context, parser and owner in that order. A screen's search
 * thus ends up in the transport's list, and a test later picks a request by index to have the demo
 * service's reply passed back through the normal response path. Teardown replaces the manager,
 * which the raw transport pointer must not outlive.
 */
#include "tests/home/ui/AutoCompleteScreenTestSupport.h"

#include <list>

#include "platform/foundation/UserDefaults.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "testing/gateway/home/AutoCompleteServices.h"

namespace autocomplete_screen_test {

void RecordingTransport::send(std::shared_ptr<Request> request) const {
    std::lock_guard<std::mutex> guard(sentMutex_);
    sent_.push_back(std::move(request));
}

std::vector<std::string> RecordingTransport::entries() const {
    std::lock_guard<std::mutex> guard(sentMutex_);
    std::vector<std::string> out;
    for (const auto& request : sent_) {
        // Requests of other kinds are recorded but skipped here.
        if (auto autoComplete = std::dynamic_pointer_cast<AutoCompleteRequest>(request)) {
            out.push_back(autoComplete->getEntry());
        }
    }
    return out;
}

// The index counts all recorded requests, and one past the end throws. A request that is not an
// autocomplete one fails the assertion, and no reply is delivered.
void RecordingTransport::answer(std::size_t index) const {
    std::shared_ptr<Request> request;
    {
        // The lock covers only the copy of the pointer. Processing the reply may lead to another
        // `send`, which would deadlock on this mutex if it were still held.
        std::lock_guard<std::mutex> guard(sentMutex_);
        request = sent_.at(index);
    }
    auto autoComplete = std::dynamic_pointer_cast<AutoCompleteRequest>(request);
    ASSERT_TRUE(autoComplete);
    // Fields are written as name, length and value, each closed by a bar. The entry "AAP" without
    // an FN gives "1|EN|3|AAP|".
    std::string body = "1|";
    if (const auto& fn = autoComplete->getFN()) body += "FN|" + std::to_string(fn->size()) + "|" + *fn + "|";
    const std::string& entry = autoComplete->getEntry();
    body += "EN|" + std::to_string(entry.size()) + "|" + entry + "|";
    const std::string reply = testgateway::AutoCompleteServices::answerAutoComplete(body);
    processResponse(request, reply.data(), reply.size());
}

std::shared_ptr<F2Segue> MnemonicParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return canParseCommand(*command) ? F2Segue::segueWithApp("Test") : nullptr;
}

std::shared_ptr<F2AutoCompleteRow> makeRow(const std::string& heading, const std::string& keyword,
                                           const std::string& description) {
    AutoCompleteRow row;
    row.heading = heading;
    row.keyword = keyword;
    row.description = description;
    // As the model fills it: rows are run, and remembered, by their run line.
    row.runCmd = keyword;
    return F2AutoCompleteRow::create(row);
}

ScreenFixture::ScreenFixture(testing_support::ScreenHarness::Options options) : harness_(std::move(options)) {}

void ScreenFixture::SetUp() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("userKey", platform::Value("alice"));
    defaults.set("uuidKey", platform::Value(std::int64_t{4242}));
    // A new factory for each test keeps a manager, and the requests recorded in its transport,
    // from reaching the next one.
    TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
    auto transport = std::make_unique<RecordingTransport>();
    // The plain pointer is taken before ownership moves into the manager, as the unique pointer is
    // empty afterwards.
    transport_ = transport.get();
    TransactionManagerFactory::getFactory()->createInstance(std::move(transport));

    metrics_ = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
    context_ = F2UserContext::create({.metrics = metrics_}, {.appClasses = F2AppClassRegistry::create()});
    // These mnemonics decide what counts as a command in the tests: "msg" and "wei" do, "zzqq"
    // does not.
    context_->commandSystem()->registerParser(
        std::make_shared<MnemonicParser>(context_, std::vector<std::string>{"MSG", "WEI", "CHART", "PEOPLE"}));
    owner_ = std::make_shared<RecordingOwner>();
}

void ScreenFixture::TearDown() {
    TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
    transport_ = nullptr;
    context_.reset();
    metrics_.reset();
}

std::vector<std::string> ScreenFixture::metricEvents() const {
    // Events are stored through a queue, so reading the database without waiting could miss the
    // latest ones.
    metrics_->waitForQueue();
    std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
    metrics_->manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
    std::vector<std::string> out;
    for (const auto& group : groups) out.push_back(group->metricName + " " + group->metaData);
    return out;
}

}  // namespace autocomplete_screen_test
