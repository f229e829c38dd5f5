// The directory and prospect sources against the test gateway's autocomplete service: the
// records, their ids (a missing and a malformed user id, a missing prospect number), paging by
// the size asked, and the bodies the gateway received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/contacts/ui/F2AutoCompleteSelector.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "src/shell/User/F2UserContext.h"
#include "src/contacts/ui/ContactDataProvider.h"
#include "src/contacts/ui/FonDataProvider.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/home/AutoCompleteServices.h"
#include "ContactsUiTestSupport.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;

// Counts finished searches. The count says that a search ended, not that it succeeded, so tests
// check the results after waiting.
struct GatewaySelectorOwner : F2SearchableContactSelectorDelegate {
    int finished = 0;
    void contactSelectorDidFinishSearching(F2SearchableContactSelector&) override { ++finished; }
};

// Runs the selectors over a real transaction layer against the test gateway, so queries are
// encoded, answered and decoded instead of being handed over as objects.
class DirectorySourcesGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The order matters: the base sets up the gateway, the services are installed on it before the
    // login, and the context is given the transport last. If the login fails, the fatal assertion
    // leaves SetUp early and the test body does not run.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        services_ = testgateway::AutoCompleteServices::install(*gateway_);
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        ASSERT_TRUE(login());
        context_ = F2UserContext::create({.transport = transport_});
    }
    void TearDown() override {
        // The context was created with the transport, so it is released before the base class
        // takes the scenario down.
        context_.reset();
        TransactionLayerScenario::TearDown();
    }
    bool searchAndWait(F2AutoCompleteSelector& selector, const std::string& text) {
        // The count is taken before the search starts, so a search that finishes inside search()
        // is still noticed. Waiting for any higher number also allows for more than one
        // notification.
        const int before = owner_->finished;
        selector.search(text);
        return waitFor([&] { return owner_->finished > before; });
    }

    std::shared_ptr<testgateway::AutoCompleteServices> services_;
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<GatewaySelectorOwner> owner_ = std::make_shared<GatewaySelectorOwner>();
};

TEST_F(DirectorySourcesGatewayTest, DirectoryPeopleWithTheirIds) {
    std::vector<std::uint32_t> chosen;
    const auto fon = F2SearchableFonSelector::initWithSelectionCallback([&](std::uint32_t id) { chosen.push_back(id); }, context_);
    fon->setDelegate(owner_);
    ASSERT_TRUE(searchAndWait(*fon, "a"));  // Amir Castell, Avery Holm (word starts)
    ASSERT_EQ(fon->resultCount(), 2u);
    const auto& records = fon->lookupResults();
    EXPECT_EQ(F2AutoCompleteSelector::extraValue(records[0], "uuid"), std::nullopt);   // not a user
    EXPECT_EQ(F2AutoCompleteSelector::extraValue(records[1], "uuid"), std::nullopt);   // a user id that is text
    // The name id is read on its own, so the malformed user id beside it does not spoil the
    // record.
    EXPECT_EQ(F2AutoCompleteSelector::extraValue(records[1], "nameId"), 104u);
    // Choosing works by name id, which is why Amir can be chosen without being a user.
    fon->didSelectIndex(0);
    EXPECT_EQ(chosen, std::vector<std::uint32_t>{103});
    // Takes the body of the latest request. The checks below compare raw text, so they depend on
    // the encoder writing no spaces and keeping the order of the keys in the list; the body is
    // printed when one fails.
    const auto body = services_->mobAutoCRequests().back();
    EXPECT_NE(body.find(R"("context":"FON")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("maxResults":10)"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("extraKeys":["uuid","nameId"])"), std::string::npos) << body;
}

TEST_F(DirectorySourcesGatewayTest, ProspectsAndTheirNumbers) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chosen;
    const auto pros = F2SearchableProsSelector::initWithSelectionCallback(
        [&](std::uint32_t c, std::uint32_t p) { chosen.emplace_back(c, p); }, context_);
    pros->setDelegate(owner_);
    ASSERT_TRUE(searchAndWait(*pros, "acme"));
    ASSERT_EQ(pros->resultCount(), 2u);
    pros->didSelectIndex(1);  // "Acme Lead" has no prospect number
    EXPECT_TRUE(chosen.empty());
    pros->didSelectIndex(0);
    // The contact number comes first in the pair and the prospect number second.
    EXPECT_EQ(chosen, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{31, 41}}));
    // A new text replaces the results.
    ASSERT_TRUE(searchAndWait(*pros, "birch"));
    // One result and not three: the two for "acme" are gone.
    EXPECT_EQ(pros->resultCount(), 1u);
    EXPECT_FALSE(pros->hasMoreResults());
    EXPECT_NE(services_->mobAutoCRequests().back().find(R"("context":"KXG_SALES_CONTACTS")"), std::string::npos);
}

// The phone directory's profile of a person: its numbers and name.
TEST_F(DirectorySourcesGatewayTest, DirectoryProfilesOfTheGateway) {
    auto delegate = std::make_shared<contacts_ui_test::RecordingDelegate>();
    // The person starts with a user id and an empty name, so the name checked at the end has to
    // come from the gateway's answer.
    const auto person = KXAMessagePerson::personWithUUID(MSG::UUID(4343), "");
    const auto fon = FonDataProvider::initWithMessagePerson(person, context_);
    fon->setDelegate(delegate);
    fon->requestDetails();
    // The request is answered later, so the rows and the name may be read only once a profile is
    // held.
    ASSERT_TRUE(waitFor([&] { return fon->profile() != nullptr; }));
    EXPECT_EQ(fon->rowsInSection(ContactSectionPhones).size(), 3u);
    // Phone rows have consecutive ids counted from the base, so base + 2 is the third number.
    EXPECT_EQ(fon->keyForSection(ContactSectionPhones, ContactRowFonPhoneBase + 2), "Home");
    EXPECT_EQ(fon->name(), "Bea Baker");

}

}  // namespace
