// The contact card's phone-directory provider opened while signed off: it shows the kept record
// and asks again for the live one once the network is back.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/network/Reachability.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2FonDataProvider.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "testing/gateway/people/PeopleServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::PeopleServices;
using transport_test::waitFor;

// Counts records that arrive by name id. The arguments are ignored, because the test only has to
// know that the reply has come.
struct Records : F2PeopleCoreDelegate {
    int records = 0;
    void didGetDataModelForNameId(F2PeopleCore&, const F2FonInfo&, const std::string&, platform::Date) override { ++records; }
};

// Runs a signed-in user against the test gateway. For the length of a test the shared contacts
// hooks make their people core through core(), so a provider that asks the hook gets one over the
// same transport, owner and database context as the core the test makes itself.
class FonCardOfflineTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 4242;
    void SetUp() override {
        GatewayScenario::SetUp();
        queues_ = testgateway::QueueServices::install(*gateway_);
        mail_ = testgateway::MailServices::install(*gateway_, queues_);
        mail_->addDemoData();
        people_ = PeopleServices::install(*gateway_, mail_);
        ASSERT_TRUE(login());
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        context_ = F2UserContext::create({.transport = transport_, .tarvoManager = owner_});
        // The hooks are shared by the whole process. The maker found here is put back in TearDown,
        // or later tests would go on getting this fixture's cores.
        savedMaker_ = F2ContactsHooks::shared().makePeopleCore;
        F2ContactsHooks::shared().makePeopleCore = [](const std::shared_ptr<F2UserContext>& context) {
            return core(context);
        };
    }
    void TearDown() override {
        F2ContactsHooks::shared().makePeopleCore = savedMaker_;
        context_.reset();
        // Removes what was stored under kOwner, so that a record kept by one test cannot answer
        // for another.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }
    // Each call makes a new core. Two cores share only what lies below them, which is how a record
    // fetched through one can be found by the other.
    static std::shared_ptr<F2PeopleCore> core(const std::shared_ptr<F2UserContext>& context) {
        return F2PeopleCore::create(
            F2DataRequester::create(context->transport(), context->tarvoManager(), F2KeyValueDatabaseContextPeople), "DEV-1");
    }
    // Comparing two of these counts shows whether a phone-directory request reached the gateway in
    // between.
    std::size_t fonBodies() const { return people_->bodies(PeopleServices::kFonApplicationId).size(); }

    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::MailServices> mail_;
    std::shared_ptr<PeopleServices> people_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2UserContext> context_;
    std::function<std::shared_ptr<F2PeopleCore>(const std::shared_ptr<F2UserContext>&)> savedMaker_;
};

TEST_F(FonCardOfflineTest, TheKeptRecordThenTheLiveOneWhenTheNetworkIsBack) {
    // Seen once while signed in: the record is kept.
    auto seen = std::make_shared<Records>();
    auto earlier = core(context_);
    earlier->setDelegate(seen);
    earlier->requestPeopleFONDataForNameId("4000");
    ASSERT_TRUE(waitFor([&] { return seen->records == 1; }));

    transport_->moveToState(TarvoTransportStateLogoff::logoffStateNoReset());
    ASSERT_TRUE(waitFor([&] { return !transport_->isReadyForRequests(); }));
    // Counted only after the transport has stopped taking requests, so that the equal count below
    // shows the kept record was found without asking the gateway.
    const auto sent = fonBodies();
    auto provider = F2FonDataProvider::initWithMessagePerson(KXAMessagePerson::personWithFonId(4000, ""), context_);
    provider->requestDetails();
    ASSERT_TRUE(waitFor([&] { return provider->hasRecord(); }));
    // The card was opened by FON id 4000 with an empty name, so the uuid 1000 can only come from
    // the record.
    EXPECT_EQ(provider->record().target.uuid, 1000u);
    EXPECT_EQ(fonBodies(), sent);

    ASSERT_TRUE(login());
    // The network is back: the card asks for the live record.
    const auto reachable = [] {
        platform::NotificationCenter::defaultCenter().post(
            platform::Reachability::kChangedNotification, nullptr,
            platform::Value::dictionary({{"status", static_cast<int>(platform::Reachability::Status::WiFi)}}));
    };
    // The change is posted again on each round of the wait, so the test does not depend on the
    // provider being ready for the first one.
    EXPECT_TRUE(waitFor([&] {
        reachable();
        return fonBodies() > sent;
    }));
}

}  // namespace
