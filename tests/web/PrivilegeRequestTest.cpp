/*
 * Checks how a privilege check turns a gateway reply into one call on its delegate, first with the
 * reply parser alone and then after a login to a test gateway. The parser cases hand in ready-made
 * replies and expect the result before the call returns. The gateway case sends real requests and
 * pumps the main run loop until the delegate has heard something. The recording delegate keeps
 * answers and errors apart, so a refusal (false) can be told from a reply that could not be read
 * (an error).
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/web/TarvoWeb/F2NewsInternalPrivilegeRequest.h"
#include "src/web/TarvoWeb/F2NewsInternalPrivilegeRequestDelegate.h"
#include "src/web/TarvoWeb/F2RifPrivilegeRequest.h"
#include "src/web/TarvoWeb/F2StrqPrivilegeRequest.h"
#include "testing/gateway/web/WebPackageServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using testgateway::WebPackageServices;

// What a check heard, on the main thread.
class RecordingDelegate : public F2NewsInternalPrivilegeRequestDelegate {
public:
    void newsInternalPrivilegeResponse(bool valid) override { answers.push_back(valid); }
    void newsInternalPrivilegeError(const platform::Error& error) override { errors.push_back(error); }
    // Counts both kinds of call, so a wait on it ends on an error too, and comparing it with 1
    // catches a delegate that is told twice.
    std::size_t heard() const { return answers.size() + errors.size(); }
    std::vector<bool> answers;
    std::vector<platform::Error> errors;
};

// Fills in the JSON field alone; nullopt builds a response without JSON, which is the "no reply"
// row below.
std::shared_ptr<F2TransactionResponse> reply(std::optional<platform::Value> json) {
    F2TransactionResponse::Fields fields;
    fields.jsonResponse = std::move(json);
    return F2TransactionResponse::create(std::move(fields));
}

TEST(PrivilegeReplyTest, CodesAndBadReplies) {
    using V = platform::Value;
    const auto general = [](V value) { return V::dictionary({{"GeneralResponse", std::move(value)}}); };
    struct Case {
        const char* what;
        std::optional<V> json;
        std::optional<bool> valid;  // none: the "Bad response" error
    };
    // The code may come as an integer, a real or text with blanks around it; 0 means valid and
    // another number does not. Text without a number must end as an error: reading "abc" as 0
    // would grant the privilege.
    const std::vector<Case> cases = {
        {"code 0", general(V::dictionary({{"code", 0}})), true},
        {"code 7", general(V::dictionary({{"code", 7}})), false},
        {"text 0", general(V::dictionary({{"code", "0"}})), true},
        {"text 1", general(V::dictionary({{"code", " 1 "}})), false},
        {"real 0", general(V::dictionary({{"code", 0.0}})), true},
        {"text without a number", general(V::dictionary({{"code", "abc"}})), std::nullopt},
        {"no code", general(V::dictionary({{"other", 0}})), std::nullopt},
        {"a list", general(V::array({V::dictionary({{"code", 0}})})), std::nullopt},
        {"no GeneralResponse", V::dictionary({{"code", 0}}), std::nullopt},
        {"no reply", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto delegate = std::make_shared<RecordingDelegate>();
        F2NewsInternalPrivilegeRequest::makeResponseParser(kF2StrqPrivilegeRequestDomain, delegate)(reply(c.json));
        ASSERT_EQ(delegate->heard(), 1u);  // on the main thread: at once
        // Asks whether an answer is expected, not whether it is true: an optional that holds false
        // still counts as set, so "code 7" takes this branch.
        if (c.valid) {
            EXPECT_EQ(delegate->answers, std::vector<bool>{*c.valid});
        } else {
            const auto& error = delegate->errors.at(0);
            EXPECT_EQ(error.domain, "kF2StrqPrivilegeRequestDomain");
            EXPECT_EQ(error.code, 0);
            // The error's text sits in userInfo under the name of the domain itself.
            EXPECT_EQ(error.userInfo["kF2StrqPrivilegeRequestDomain"], V("Bad response"));
        }
    }
    // The parser does not keep its delegate: one that went away is gone, and its reply goes nowhere.
    std::weak_ptr<RecordingDelegate> gone;
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        gone = delegate;
        auto parser = F2NewsInternalPrivilegeRequest::makeResponseParser(kF2RifPrivilegeRequestDomain, gone);
        delegate.reset();
        EXPECT_TRUE(gone.expired());
        // The reply is a good one with code 0, so the missing delegate is the sole reason that no
        // answer arrives.
        parser(reply(general(V::dictionary({{"code", 0}}))));
        EXPECT_TRUE(gone.expired());
    }
}

class PrivilegeRequestGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        // The base class comes first, because gateway_ is used on the next line. The services are
        // installed before the login, and a failed login ends the set-up with a fatal failure, so
        // the test body does not run.
        TransactionLayerScenario::SetUp();
        services_ = WebPackageServices::install(*gateway_);
        ASSERT_TRUE(login());
    }
    // Sends one check and pumps the main loop until the delegate heard it.
    std::shared_ptr<RecordingDelegate> ask(bool rif) {
        auto delegate = std::make_shared<RecordingDelegate>();
        if (rif)
            F2RifPrivilegeRequest::rifPrivilegeRequestWithDelegate(delegate);
        else
            F2StrqPrivilegeRequest::strqPrivilegeRequestWithDelegate(delegate);
        // The wait is limited. When it runs out, a failure is recorded and the delegate is still
        // returned with empty lists, so callers should compare whole lists or check the size
        // before they index.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return delegate->heard() > 0; }, 20));
        return delegate;
    }
    std::shared_ptr<WebPackageServices> services_;
};

TEST_F(PrivilegeRequestGatewayTest, BothRequestsAnswerTheUserAndAreNeverCached) {
    EXPECT_EQ(ask(true)->answers, std::vector<bool>{false});  // code 7: alice is not staff
    services_->addPrivilegedUser(kUser);
    // The same request now gives true where it gave false; a cached first answer would still be
    // false. The counts below confirm it, with two Rifr requests and one Strq request for three
    // calls.
    EXPECT_EQ(ask(true)->answers, std::vector<bool>{true});
    EXPECT_EQ(ask(false)->answers, std::vector<bool>{true});
    EXPECT_EQ(services_->countRequests("RifrIsValidUserRequest"), 2u);
    EXPECT_EQ(services_->countRequests("StrqIsValidUserRequest"), 1u);
    // Filtering on "Strq" singles out this request from the Rifr ones sent before it.
    const auto body = gateway_->waitForFrame([](const testgateway::GatewayFrame& frame) {
        return frame.applicationId == WebPackageServices::kApplicationId && frame.bodyText().find("Strq") != std::string::npos;
    });
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bodyText(), R"({"StrqIsValidUserRequest":{}})");

    // The script changes the form of the service's reply. A code sent as text must still count as
    // valid, and a list must end as an error, as in the parser's table above.
    services_->setScript("RifrIsValidUserRequest", WebPackageServices::Script::TextCode);
    EXPECT_EQ(ask(true)->answers, std::vector<bool>{true});
    services_->setScript("RifrIsValidUserRequest", WebPackageServices::Script::AsList);
    const auto bad = ask(true);
    // A fatal check, so that errors[0] is not read from an empty list.
    ASSERT_EQ(bad->errors.size(), 1u);
    EXPECT_EQ(bad->errors[0].domain, kF2RifPrivilegeRequestDomain);
}

}  // namespace
