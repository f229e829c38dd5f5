/*
 * Gives quote tests a fixture with a logged-in transport and installed gateway services, plus two
 * recorders that turn callbacks into short lines of text. A test can build its model from the
 * fixture's services, attach a recorder, let waitFor run until an expected line is there, and then
 * compare the lines, which checks the order of the callbacks as well as their content. The
 * fixture's steps depend on each other: the base sets up first, the services are installed before
 * the login, and the stored data is wiped before the base is torn down.
 */
#pragma once

// The quote data against the test gateway: a logged-in transport with the transaction layer, the
// demo view, quote and quote-line services, and recorders of what the model and the core tell.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/quote/Core/F2QuoteLineCoreDelegate.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/Model/QuoteSecurityModelObserver.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/quote/QuoteServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace quote_test {

using dataservices_test::waitFor;

// Every call an observer of the model hears, as short lines, with a name to tell several apart.
class RecordingObserver : public platform::Object, public QuoteSecurityModelObserver {
public:
    // With the name "a" a completed load is recorded as "a: loaded"; without a name it is just
    // "loaded".
    explicit RecordingObserver(std::string name = {}) : name_(std::move(name)) {}
    void observedObjectDidChange(QuoteSecurityModel&) override {
        add("changed");
        // The line is added first, so a hook that reads the lines already finds this change. An
        // empty hook is skipped because calling an empty std::function throws.
        if (onChange) onChange();
    }
    void modelDataLoadCompleted(bool complete, double) override { add(complete ? "loaded" : "loaded cached"); }
    void modelDataLoadFailedWithFailType(int type) override { add("failed " + std::to_string(type)); }
    void quoteLineDataLoadCompleted(bool hasDate, double) override { add(hasDate ? "line dated" : "line"); }
    void quoteLineDataLoadFailedWithFailType(int type) override { add("line failed " + std::to_string(type)); }

    // Compares whole stored lines, so a named recorder must be asked with its prefix: count("a:
    // loaded"), not count("loaded").
    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

    std::vector<std::string> lines;
    std::function<void()> onChange;

private:
    void add(const std::string& line) { lines.push_back(name_.empty() ? line : name_ + ": " + line); }
    std::string name_;
};

// What a quote-line core tells, as "model <primary text> <valid|invalid>" and "did not get".
class RecordingCoreDelegate : public F2QuoteLineCoreDelegate {
public:
    void quoteLineCoreDidGetDataModel(F2QuoteLineCore&, const std::shared_ptr<F2QuoteLineDataModel>& model,
                                      std::optional<platform::Date>) override {
        // A model may come without a primary value; it is then recorded with a dash, as in "model
        // - invalid".
        const auto& primary = model->primaryValue();
        lines.push_back("model " + (primary ? primary->textValue() : std::string("-")) +
                        (model->isValid() ? " valid" : " invalid"));
    }
    void quoteLineCoreDidNotGetDataModel(F2QuoteLineCore&) override { lines.push_back("did not get"); }

    std::vector<std::string> lines;
};

class QuoteScenario : public dataservices_test::TransactionLayerScenario {
protected:
    // SetUp creates the manager under this id and TearDown wipes by it. The two must match, or
    // stored data would outlive the test.
    static constexpr std::int64_t kOwner = 3939;

    void SetUp() override {
        TransactionLayerScenario::SetUp();
        views_ = testgateway::ViewServices::install(*gateway_);
        quotes_ = testgateway::QuoteServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }

    QuoteSecurityModel::Services services() { return QuoteSecurityModel::servicesFor(transport_, owner_); }

    std::shared_ptr<testgateway::ViewServices> views_;
    std::shared_ptr<testgateway::QuoteServices> quotes_;
    std::shared_ptr<KXATarvoManager> owner_;
};

}  // namespace quote_test
