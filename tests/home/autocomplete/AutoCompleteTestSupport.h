/*
 * Gives the autocomplete tests a model that talks to the demo service through a logged-in gateway.
 * A test calls ask(), the model sends its request or answers by itself, and the delegate's counter
 * tells the waiting test that an answer has come. Tests then read the rows with sectionsOf() and
 * count what left the client with sent(). The gateway, the services and the delegate are shared
 * with the test body, which can hold replies, replace them or change the delegate's verdicts
 * midway.
 */
#pragma once

// The autocomplete against the test gateway's demo service (application 118): a logged-in
// transport with the transaction layer, the demo services and a recording model delegate.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace autocomplete_test {

using dataservices_test::waitFor;

// Counts the ready calls and logs each line it is asked to judge, in order.
class RecordingModelDelegate : public F2AutoCompleteModelDelegate {
public:
    void autoCompleteModelResponseReady(F2AutoCompleteModel&) override { ++ready; }
    // The line is logged before the judge is looked at, so questions show up even when no verdict
    // is given. An empty result means "no opinion", which is different from false.
    std::optional<bool> autoCompleteCommandLineCanBeParsed(F2AutoCompleteModel&, const std::string& line) override {
        asked.push_back(line);
        if (!judge) return std::nullopt;
        return judge(line);
    }

    int ready = 0;
    std::vector<std::string> asked;
    std::function<bool(const std::string&)> judge;
};

// Every section as "HEADING: keyword, keyword".
inline std::vector<std::string> sectionsOf(const F2AutoCompleteModel& model) {
    std::vector<std::string> out;
    for (std::size_t s = 0; s < model.numberOfSections(); ++s) {
        std::string line = model.titleForSection(s) + ":";
        for (std::size_t r = 0; r < model.numberOfRowsInSection(s); ++r) line += " " + model.rowAtPath(s, r)->keyword();
        out.push_back(line);
    }
    return out;
}

class AutoCompleteScenario : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        // Needs the gateway that the base class has just set up.
        services_ = testgateway::AutoCompleteServices::install(*gateway_);
        ASSERT_TRUE(login());
        model_ = F2AutoCompleteModel::create();
        delegate_ = std::make_shared<RecordingModelDelegate>();
        model_->setDelegate(delegate_);
    }
    void TearDown() override {
        // The model goes first, while the transaction layer it uses still exists.
        model_.reset();
        TransactionLayerScenario::TearDown();
    }

    // Asks for `text` and waits for the delegate's next call.
    bool ask(const std::string& text) {
        // Read before the request, because a repeated or blank text is answered inside the call
        // itself; reading it afterwards would miss that answer and wait until the timeout.
        const int before = delegate_->ready;
        model_->requestAutoCompleteForText(text);
        return waitFor([&] { return delegate_->ready > before; });
    }
    std::size_t sent() const { return services_->autoCompleteRequests().size(); }

    std::shared_ptr<testgateway::AutoCompleteServices> services_;
    std::shared_ptr<F2AutoCompleteModel> model_;
    std::shared_ptr<RecordingModelDelegate> delegate_;
};

}  // namespace autocomplete_test
