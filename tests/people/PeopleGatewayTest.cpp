// The people services against the test gateway: the request bodies as parsed JSON, the replies
// (refusals, missing members, no JSON), the in-flight drop and offline copies of the FON service,
// the JSON service sender's checks and the RING call control.
#include <gtest/gtest.h>

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/Image.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/Core/F2PeopleCoreDelegate.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/people/API/F2PeopleSearchQuery.h"
#include "src/people/API/F2ProsPrivilegeChecker.h"
#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/F2RingDataServiceDelegate.h"
#include "src/people/API/Ring/F2RingPrivilegeChecker.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/Model/F2FonInfo.h"
#include "src/people/Model/F2Person.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "testing/gateway/company/ManagementServices.h"
#include "testing/gateway/people/PeopleServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::PeopleServices;
using transport_test::waitFor;

// Expected texts and sent bodies both go through this parser, so a comparison is between JSON
// values: the line breaks and indents inside the raw literals below don't count, while a missing
// or extra member does.
platform::Value parsed(const std::string& text) { return platform::JsonSerialization::parse(text); }

// Records what the directory service reports, so that a test can wait on a counter and then read
// the values. Failures of searches and of profile requests share failed and error, so a test that
// mixes both kinds can't tell them apart here.
struct Directory : F2PeopleDataServiceDelegate {
    std::vector<std::shared_ptr<KXAMessagePerson>> people;
    // The -1 tells "no answer yet" from an answered 0: the empty page in
    // DirectoryProfilesAndFailures must move total from -1 to 0.
    int total = -1, offset = -1, found = 0, failed = 0;
    platform::Error error;
    // Tests reset this before each further profile request, since has_value() is their sign that
    // an answer has come.
    std::optional<F2Person> profile;
    std::shared_ptr<int> answered;  // counted outside the delegate, which may be gone by then
    // The values are stored before found moves, so whoever sees the new count also sees the
    // people, total and offset that belong to it. Each answer replaces the one before.
    void didFindPeople(const std::vector<std::shared_ptr<KXAMessagePerson>>& p, int t, const F2PeopleSearchQuery&, int o) override {
        people = p, total = t, offset = o, ++found;
        if (answered) ++*answered;
    }
    void failedToFindPeople(const F2PeopleSearchQuery&, int, const platform::Error& e) override { error = e, ++failed; }
    void didGetKxdpData(const F2Person& person, const F2PeopleKxdpQuery&) override { profile = person; }
    void failedToGetKxdpData(const F2PeopleKxdpQuery&, const platform::Error& e) override { error = e, ++failed; }
};

// Records the FON answers. Data models asked for by name id and by uuid land in the same records
// list, and recordOrder adds the one thing the separate lists lose: whether a record came before
// or after a "did not get".
struct Fon : F2PeopleCoreDelegate {
    std::vector<F2FonInfo> records;
    std::vector<std::uint32_t> photoIds;
    std::vector<bool> images;  // whether each image decoded
    int notRecords = 0, notPhotoIds = 0;
    std::string recordOrder;  // 'R' a record, 'N' no record, in the order heard
    void didGetDataModelForNameId(F2PeopleCore&, const F2FonInfo& info, const std::string&, platform::Date) override {
        records.push_back(info), recordOrder += 'R';
    }
    void didGetDataModelForUuid(F2PeopleCore&, const F2FonInfo& info, std::uint32_t, platform::Date) override {
        records.push_back(info), recordOrder += 'R';
    }
    // This callback carries no id, so a test can only count the refusals, not match them to
    // requests.
    void peopleCoreDidNotGetDataModel(F2PeopleCore&) override { ++notRecords, recordOrder += 'N'; }
    // A photo that can't be decoded still arrives here, with a null image, so images grows by one
    // for each answer, good or bad.
    void didGetImage(F2PeopleCore&, const std::shared_ptr<platform::ui::Image>& image, std::uint32_t, platform::Date) override {
        images.push_back(image != nullptr);
    }
    void didGetPhotoId(F2PeopleCore&, std::uint32_t photoId, std::uint32_t, platform::Date) override { photoIds.push_back(photoId); }
    void peopleCoreDidNotGetPhotoId(F2PeopleCore&) override { ++notPhotoIds; }
};

// One delegate for both privilege checkers. Each answer becomes a short phrase in heard, such as
// "fwd no", so one list shows the count, kind and order of the answers. Only the last error is
// kept.
struct Rights : F2ProsPrivilegeCheckerDelegate, F2RingPrivilegeCheckerDelegate {
    std::vector<std::string> heard;
    platform::Error error;
    void didGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery&, bool p) override { heard.push_back(p ? "pros yes" : "pros no"); }
    void failedToGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery&, const platform::Error& e) override {
        error = e, heard.push_back("pros failed");
    }
    void didGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery&, bool p) override { heard.push_back(p ? "call yes" : "call no"); }
    void failedToGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery&, const platform::Error& e) override {
        error = e, heard.push_back("call failed");
    }
    void didGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery&, bool p) override { heard.push_back(p ? "fwd yes" : "fwd no"); }
    void failedToGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery&, const platform::Error& e) override {
        error = e, heard.push_back("fwd failed");
    }
};

// Records the RING answers as phrases in heard, which the tests use as their clock: they wait for
// its size to grow, then read the other fields. The fields are therefore set before the phrase is
// pushed.
struct Ring : F2RingDataServiceDelegate {
    std::vector<std::string> heard;
    // All source lists are kept, because a stored copy and a live answer to one query arrive as
    // two separate lists. Of the target lists only the last is held.
    std::vector<List> fromLists;
    List toList;
    std::string guid;
    platform::Error error;
    void didGetDefaultsForQuery(const F2RingGetDefaultsQuery&, const List& from, const List& to) override {
        fromLists.push_back(from), toList = to, heard.push_back("defaults");
    }
    void didGetForExtnForQuery(const F2RingGetForExtnQuery&, const List& to) override { toList = to, heard.push_back("extension"); }
    void didSetForQuery(const F2RingSetQuery&) override { heard.push_back("set"); }
    void failedToSetForQuery(const F2RingSetQuery&, const platform::Error& e) override { error = e, heard.push_back("set failed"); }
    void didGetCallInfoForQuery(const F2RingGetCallInfoQuery&, const List& from) override {
        fromLists.push_back(from), heard.push_back("call info");
    }
    void didMakeCallForQuery(const F2RingMakeCallQuery&, const std::string& g) override { guid = g, heard.push_back("made"); }
    // The status text itself is the entry, with no prefix, so tests compare it directly with the
    // service's words.
    void didGetCallStatusForQuery(const F2RingGetCallStatusQuery&, const std::string& status) override { heard.push_back(status); }
    void failedToGetCallStatusForQuery(const F2RingGetCallStatusQuery&, const platform::Error& e) override {
        error = e, heard.push_back("status failed");
    }
    void didCancelCallForQuery(const F2RingCancelCallQuery&, const std::string& g) override { heard.push_back("cancelled " + g); }
};

// Shared scene for all tests here: a logged-in transport, the test gateway's queue, mail and
// people services, and one owner whose key-value databases hold the kept copies.
class PeopleGatewayTest : public transport_test::GatewayScenario {
protected:
    // The manager, the databases and the wipe in TearDown must all use this one id; otherwise
    // copies would be left behind for the next test.
    static constexpr std::int64_t kOwner = 4242;
    // The order matters: the base class comes first because it provides gateway_, and mail is
    // built on the queues as people is on mail. A failed login ends SetUp early, in which case
    // googletest skips the test body but still runs TearDown, with owner_ null.
    void SetUp() override {
        GatewayScenario::SetUp();
        queues_ = testgateway::QueueServices::install(*gateway_);
        mail_ = testgateway::MailServices::install(*gateway_, queues_);
        mail_->addDemoData();
        people_ = PeopleServices::install(*gateway_, mail_);
        ASSERT_TRUE(login());
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        sender_ = Tarvo::Sender::create(transport_);
        // The decoder is set on the class, not on one facade, so it serves every core() made
        // afterwards. It decides whether Fon::didGetImage sees an image or null.
        F2PeopleCore::setImageDecoder([](const platform::Data& bytes) { return platform::ui::Image::fromData(bytes); });
    }
    // Wiping the databases gives each test an empty start. Several depend on it: the first FON
    // request must yield one record, not a kept one and a live one, and the first call info query
    // must find nothing stored. The owner, created on the transport, is let go before the base
    // class tears down.
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }
    // Each call gives a new facade with its own requester, but over the same owner and database
    // context. That is how a second facade can find the copies the first one left, while sharing
    // none of its requests in flight.
    std::shared_ptr<F2PeopleCore> core() {
        return F2PeopleCore::create(F2DataRequester::create(transport_, owner_, F2KeyValueDatabaseContextPeople), "DEV-1");
    }
    std::shared_ptr<F2KeyValueDatabase> ringCache() { return F2KeyValueDatabase::create(kOwner, owner_, F2KeyValueDatabaseContextRing); }
    // Needs at least one body already received for app, since back() on an empty list is
    // undefined. Tests call it after an answer has come, which proves that the body was received.
    platform::Value lastBody(std::int32_t app) { return parsed(people_->bodies(app).back()); }

    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::MailServices> mail_;
    std::shared_ptr<PeopleServices> people_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<Tarvo::Sender> sender_;
};

// A search for "Sm" from offset 20 must ask for Start 20 and End 30, a page of ten, and hand back
// 10 people with the total of 300 matches and the same offset.
TEST_F(PeopleGatewayTest, DirectorySearchPagesAndItsBody) {
    auto directory = std::make_shared<Directory>();
    auto service = F2PeopleDataService::create(directory, sender_, "DEV-1");
    service->findPeopleForQuery(F2PeopleSearchQuery("Sm"), 20);
    ASSERT_TRUE(waitFor([&] { return directory->found == 1; }));
    EXPECT_EQ(directory->total, 300);
    EXPECT_EQ(directory->offset, 20);
    EXPECT_EQ(directory->people.size(), 10u);
    const auto body = lastBody(PeopleServices::kDirectoryApplicationId);
    const auto& service_ = body["WQS-Service"];
    EXPECT_EQ(service_["id"].intValue(), 116256);
    EXPECT_EQ(service_["name"].stringValue(), "mobpplsv");
    EXPECT_EQ(service_["version"].stringValue(), "1.1");
    EXPECT_EQ(service_["requestName"].stringValue(), "Request");
    EXPECT_EQ(service_["responseName"].stringValue(), "Response");
    const auto& call = service_["Request"];
    EXPECT_EQ(call["name"].stringValue(), "Search");
    // The whole parameter is compared, so this also proves that a single word is sent as LastName
    // alone, with no FirstName member.
    EXPECT_EQ(call["parameter"], parsed(R"({"__type__":"RequestValue","DeviceInfo":{"__type__":"DeviceInfoValue","version":1,
        "deviceID":"DEV-1"},"Version":1,"Start":20,"End":30,"LastName":"Sm"})"));
    // Two words: first and last name; the outside people's user ids "1" (none) and "2".
    service->findPeopleForQuery(F2PeopleSearchQuery("maria luisa"), 0);
    // The counters run on through the whole test, so the second search waits for 2 and the third
    // for 3.
    ASSERT_TRUE(waitFor([&] { return directory->found == 2; }));
    ASSERT_EQ(directory->people.size(), 1u) << people_->bodies(PeopleServices::kDirectoryApplicationId).back();
    // Without a user id the person has uuid 0 and can still be told apart by the people id, here
    // 2001.
    EXPECT_EQ(directory->people[0]->uuid().value, 0u);
    EXPECT_EQ(directory->people[0]->peopleId(), 2001);
    EXPECT_EQ(lastBody(PeopleServices::kDirectoryApplicationId)["WQS-Service"]["Request"]["parameter"]["FirstName"].stringValue(), "maria");
    service->findPeopleForQuery(F2PeopleSearchQuery("Whitfield"), 0);
    ASSERT_TRUE(waitFor([&] { return directory->found == 3; }));
    ASSERT_EQ(directory->people.size(), 1u);
    EXPECT_EQ(directory->people[0]->uuid().value, 2u);
}

// Profiles are asked for by uuid and by people id, then searches are made to fail. The found
// counter stays at 0 until the last step, which is why that step can wait for exactly 1.
TEST_F(PeopleGatewayTest, DirectoryProfilesAndFailures) {
    auto directory = std::make_shared<Directory>();
    auto service = F2PeopleDataService::create(directory, sender_, "DEV-1");
    service->getKxdpDataForQuery(F2PeopleKxdpQuery::initWithUuid(1001));
    ASSERT_TRUE(waitFor([&] { return directory->profile.has_value(); }));
    EXPECT_EQ(directory->profile->name, "Anna Berg");
    EXPECT_EQ(directory->profile->profileId, 1101u);
    // Copied, not bound by reference: lastBody returns a temporary that is gone at the end of this
    // statement.
    const auto call = lastBody(PeopleServices::kDirectoryApplicationId)["WQS-Service"]["Request"];
    EXPECT_EQ(call["name"].stringValue(), "UuId");
    EXPECT_EQ(call["parameter"]["__type__"].stringValue(), "UuIdValue");
    EXPECT_EQ(call["parameter"]["UUID"].intValue(), 1001);
    // Without this reset the next wait would succeed at once on the old profile, and the checks
    // would read Anna Berg's data.
    directory->profile.reset();
    service->getKxdpDataForQuery(F2PeopleKxdpQuery::initWithPeopleId(1199));
    ASSERT_TRUE(waitFor([&] { return directory->profile.has_value(); }));
    EXPECT_EQ(directory->profile->organizationAddress, "Lyon 69002\nFrance");
    EXPECT_EQ(lastBody(PeopleServices::kDirectoryApplicationId)["WQS-Service"]["Request"]["parameter"]["PeopleId"].intValue(), 1199);
    // The executives the demo management service lists are in the directory, the one whose id
    // does not fit a signed number too.
    for (const int index : {0, testgateway::ManagementServices::kExecutiveCount - 1}) {
        directory->profile.reset();
        service->getKxdpDataForQuery(F2PeopleKxdpQuery::initWithPeopleId(testgateway::ManagementServices::personId(index)));
        ASSERT_TRUE(waitFor([&] { return directory->profile.has_value(); })) << index;
        EXPECT_EQ(directory->profile->name, index == 0 ? "Ada Brightwater" : "Samuel Ortega");
        EXPECT_EQ(directory->profile->jobTitle, index == 0 ? "Chief Executive Officer" : "Vice President, Investor Relations");
    }

    struct Case {
        PeopleServices::Script script;
        std::int64_t code;
    } cases[] = {{PeopleServices::Script::Refuse, 5}, {PeopleServices::Script::NotJson, 1}};
    for (const auto& c : cases) {
        people_->script(PeopleServices::kDirectoryApplicationId, c.script);
        // Taken before the request, so that the wait sees this case's failure and not the one
        // before it.
        const int before = directory->failed;
        service->findPeopleForQuery(F2PeopleSearchQuery("Demo"), 0);
        ASSERT_TRUE(waitFor([&] { return directory->failed == before + 1; }));
        EXPECT_EQ(directory->error.domain, "F2 People Error");
        EXPECT_EQ(directory->error.code, c.code);
    }
    EXPECT_EQ(directory->error.userInfo, platform::Value());  // a failure on the way carries nothing
    // A reply without "Value" is an empty page.
    people_->script(PeopleServices::kDirectoryApplicationId, PeopleServices::Script::WithoutMember);
    service->findPeopleForQuery(F2PeopleSearchQuery("Demo"), 0);
    ASSERT_TRUE(waitFor([&] { return directory->found == 1; }));
    EXPECT_EQ(directory->total, 0);
    EXPECT_TRUE(directory->people.empty());
}

// The caller may drop its delegate right after asking. The service object stays alive to the end
// of the test, so the final expiry also shows that the service itself doesn't hold on to the
// delegate.
TEST_F(PeopleGatewayTest, TheDelegateIsKeptUntilItsAnswer) {
    auto directory = std::make_shared<Directory>();
    auto service = F2PeopleDataService::create(directory, sender_, "DEV-1");
    // Once directory is reset the test has no way to read found, so the answer is counted in an
    // integer that both sides own.
    const auto answered = std::make_shared<int>(0);
    directory->answered = answered;
    std::weak_ptr<Directory> weak = directory;
    service->findPeopleForQuery(F2PeopleSearchQuery("Demo"), 0);
    directory.reset();
    EXPECT_FALSE(weak.expired());  // the request holds it
    ASSERT_TRUE(waitFor([&] { return *answered == 1; }));  // and it heard the answer
    // A separate wait, because the last reference may be let go a little after the callback has
    // returned.
    ASSERT_TRUE(waitFor([&] { return weak.expired(); }));  // released once the answer was delivered
}

// Follows one record from the live answer to its kept copy, then a photo id and two photos. The
// request takes the name id as text, "4000", but the body carries it as the number 4000.
TEST_F(PeopleGatewayTest, FonRecordsPhotosAndTheirCopies) {
    auto fon = std::make_shared<Fon>();
    auto first = core();
    first->setDelegate(fon);
    first->requestPeopleFONDataForNameId("4000");
    ASSERT_TRUE(waitFor([&] { return fon->records.size() == 1; }));
    // A reference into the vector, good only while no further record is pushed to fon. The second
    // facade below reports to its own delegate.
    const auto& demo = fon->records[0];
    EXPECT_EQ(demo.target.uuid, 1000u);
    // ASSERT, not EXPECT: the next line dereferences the manager. The same goes for the size check
    // before colleagues[2] is read.
    ASSERT_TRUE(demo.manager);
    EXPECT_EQ(demo.manager->uuid, 1007u);
    ASSERT_EQ(demo.colleagues.size(), 4u);
    EXPECT_EQ(demo.colleagues[2].outCode, "H");
    EXPECT_EQ(demo.directs.size(), 2u);
    EXPECT_EQ(demo.contactList.contacts.size(), 3u);
    EXPECT_EQ(lastBody(PeopleServices::kFonApplicationId),
              parsed(R"({"GetFonInfo":{"DeviceInfo":{"version":1,"deviceID":"DEV-1"},"sections":{"phone":1,"minimal":1,
                  "colleagues":1,"contactsPhone":1,"contacts":1},"nameid":4000}})"));
    // A second facade: the kept copy first, then the live answer.
    auto again = std::make_shared<Fon>();
    auto second = core();
    second->setDelegate(again);
    second->requestPeopleFONDataForNameId("4000");
    // Two records for a single request. The first facade got just one, as nothing had been kept
    // for it.
    ASSERT_TRUE(waitFor([&] { return again->records.size() == 2; }));
    // Photo ids and photos; one photo's bytes are no picture.
    first->requestPhotoIdForUuid(1001);
    ASSERT_TRUE(waitFor([&] { return !fon->photoIds.empty(); }));
    EXPECT_EQ(fon->photoIds.back(), 7001u);
    first->requestImageForPhotoId(7001);
    // Waiting for each photo before asking for the next fixes the order of images, so {true,
    // false} can be compared as a whole.
    ASSERT_TRUE(waitFor([&] { return fon->images.size() == 1; }));
    first->requestImageForPhotoId(PeopleServices::kBrokenPhotoId);
    ASSERT_TRUE(waitFor([&] { return fon->images.size() == 2; }));
    EXPECT_EQ(fon->images, (std::vector<bool>{true, false}));
}

TEST_F(PeopleGatewayTest, AKeptRecordWithoutConnectionIsFollowedByDidNotGet) {
    auto fon = std::make_shared<Fon>();
    auto first = core();
    first->setDelegate(fon);
    first->requestPeopleFONDataForNameId("4000");
    ASSERT_TRUE(waitFor([&] { return fon->records.size() == 1; }));
    // Stopped only after the first record has come, as that answer is the source of the copy the
    // new facade finds.
    transport_->stop();
    // Offline, a new facade: the kept record, then "did not get" for the live one, so that its
    // user can ask again when the connection is back. Code 1 is no error worth a log line.
    auto offline = std::make_shared<Fon>();
    auto facade = core();
    facade->setDelegate(offline);
    facade->requestPeopleFONDataForNameId("4000");
    // Waits for any two events, not for a particular one, so that the order "RN" is really tested:
    // "NR" would pass the wait and fail the check.
    ASSERT_TRUE(waitFor([&] { return offline->recordOrder.size() == 2; }));
    EXPECT_EQ(offline->recordOrder, "RN");
    EXPECT_EQ(offline->records[0].target.uuid, 1000u);
    EXPECT_EQ(countLines("Error: "), 0u);
}

// Each bad id must be answered with "did not get", so that the caller isn't left waiting, and none
// may reach the gateway. The list covers empty text, letters, zero, a negative, one more than the
// largest signed 32-bit number (2147483647) and digits broken by a space.
TEST_F(PeopleGatewayTest, FonIdsThatAreNoWholeNumberAreNotSent) {
    auto fon = std::make_shared<Fon>();
    auto facade = core();
    facade->setDelegate(fon);
    // The baseline, compared again once all six refusals are in.
    const auto sent = people_->bodies(PeopleServices::kFonApplicationId).size();
    for (const char* id : {"", "abc", "0", "-4", "2147483648", "12 3"}) facade->requestPeopleFONDataForNameId(id);
    ASSERT_TRUE(waitFor([&] { return fon->notRecords == 6; }));
    EXPECT_EQ(people_->bodies(PeopleServices::kFonApplicationId).size(), sent);
}

TEST_F(PeopleGatewayTest, AFonRequestInFlightIsNotSentAgainByTheSameFacade) {
    // With no reply from the gateway, the first request stays in flight for as long as the test
    // needs it.
    people_->script(PeopleServices::kFonApplicationId, PeopleServices::Script::Silent);
    auto fon = std::make_shared<Fon>();
    auto facade = core();
    facade->setDelegate(fon);
    facade->requestPhotoIdForUuid(1002);
    ASSERT_TRUE(waitFor([&] { return people_->bodies(PeopleServices::kFonApplicationId).size() == 1; }));
    facade->requestPhotoIdForUuid(1002);  // dropped: the one on its way serves it
    auto other = core();
    other->setDelegate(fon);
    other->requestPhotoIdForUuid(1002);  // another facade's goes out
    ASSERT_TRUE(waitFor([&] { return people_->bodies(PeopleServices::kFonApplicationId).size() == 2; }));
    people_->script(PeopleServices::kFonApplicationId, PeopleServices::Script::Answer);
    // Another uuid isn't held up by the 1002 still on its way, and only this request is answered,
    // hence one photo id.
    facade->requestPhotoIdForUuid(1003);
    ASSERT_TRUE(waitFor([&] { return fon->photoIds.size() == 1; }));
    // Three bodies: 1002 from each facade and 1003. Had the repeated 1002 been sent as well, there
    // would be four.
    EXPECT_EQ(people_->bodies(PeopleServices::kFonApplicationId).size(), 3u);
    // A failed request answers "did not get" (a reply holding "error").
    people_->script(PeopleServices::kFonApplicationId, PeopleServices::Script::Refuse);
    // A new uuid again, so that the request is neither dropped as already in flight nor met by an
    // earlier answer.
    facade->requestPhotoIdForUuid(1004);
    ASSERT_TRUE(waitFor([&] { return fon->notPhotoIds == 1; }));
}

TEST_F(PeopleGatewayTest, ProsAnswersAndFailures) {
    auto rights = std::make_shared<Rights>();
    auto checker = std::make_shared<F2ProsPrivilegeChecker>(rights, sender_);
    // Sends one query and waits until the total number of answers, not the number of new ones,
    // equals count. Callers must raise count by one each time.
    const auto ask = [&](std::size_t count) {
        checker->getProsPrivilegeForQuery(std::make_shared<F2ProsPrivilegeQuery>());
        return waitFor([&] { return rights->heard.size() == count; });
    };
    ASSERT_TRUE(ask(1));
    EXPECT_EQ(rights->heard.back(), "pros yes");
    EXPECT_EQ(lastBody(PeopleServices::kProsApplicationId),
              parsed(R"({"CheckPROSPrivilegeRequest":{"CheckPROSPrivilegeRequest":{"DeviceInfo":{"AppName":"PROS","AppVersion":"1","SoftwareVersion":"2"}}}})"));
    // The first three members set up the gateway's answer and the rest say what must be heard. In
    // the row {true, 3, false} the privilege is granted, yet the failure wins: "pros failed" with
    // code 7. A reply without its outer member gives -1.
    struct Case {
        bool privileged;
        int failure;
        bool unwrapped;
        const char* heard;
        std::int64_t code;
        const char* text;
    } cases[] = {
        {false, 0, false, "pros no", 0, ""},
        {true, 3, false, "pros failed", 7, "Fatal PROS failure"},
        {true, 2, false, "pros failed", 3, "Non-fatal PROS failure"},
        {true, 0, true, "pros failed", -1, "Unknown response (expected CheckPROSPrivilegeResponse)"},
    };
    // Starts at 1 for the answer already heard above; ++count makes the first case wait for 2.
    std::size_t count = 1;
    for (const auto& c : cases) {
        people_->setProsAnswer(c.privileged, c.failure, c.unwrapped);
        ASSERT_TRUE(ask(++count));
        EXPECT_EQ(rights->heard.back(), c.heard);
        // A "no" leaves error untouched, so only failures are checked against it. The std::string
        // makes this a comparison of text, where two const char pointers would compare addresses.
        if (std::string(c.heard) == "pros failed") {
            EXPECT_EQ(rights->error.domain, "F2ProsErrorDomain");
            EXPECT_EQ(rights->error.code, c.code);
            EXPECT_EQ(rights->error.localizedDescription(), c.text);
        }
    }
    people_->script(PeopleServices::kProsApplicationId, PeopleServices::Script::NotJson);
    ASSERT_TRUE(ask(++count));
    // A reply that can't be read keeps the sender's own domain here, unlike in the RING service,
    // which reports its own domain for the same failure.
    EXPECT_EQ(rights->error.domain, "TarvoSenderDomain");
    EXPECT_EQ(rights->error.code, 1);
    EXPECT_EQ(rights->error.localizedDescription(), "Please check your connection.");
}

// Two requests are under way at once, and neither may replace or swallow the other. The later part
// checks a refusal and a checker destroyed before its answer comes.
TEST_F(PeopleGatewayTest, TwoRingRightsBackToBackGiveTwoAnswers) {
    auto rights = std::make_shared<Rights>();
    auto checker = std::make_shared<F2RingPrivilegeChecker>(rights, sender_);
    people_->setRingRights(true, false);
    checker->getFwdPrivilegeForQuery(std::make_shared<F2RingGetFwdPrivilegeQuery>());
    checker->getCallPrivilegeForQuery(std::make_shared<F2RingGetCallPrivilegeQuery>());
    ASSERT_TRUE(waitFor([&] { return rights->heard.size() == 2; }));
    // The answers may come in either order, so they are sorted before comparing.
    std::sort(rights->heard.begin(), rights->heard.end());
    EXPECT_EQ(rights->heard, (std::vector<std::string>{"call yes", "fwd no"}));
    const auto body = lastBody(PeopleServices::kRingApplicationId)["WQS-Service"];
    EXPECT_EQ(body["id"].intValue(), 137156);
    // The last body may belong to either request, so its type is checked against its own name:
    // whatever the name is, the type must be that name plus "Type".
    EXPECT_EQ(body["MobRingSvcRequest"]["parameter"]["__type__"].stringValue(), body["MobRingSvcRequest"]["name"].stringValue() + "Type");
    people_->script(PeopleServices::kRingApplicationId, PeopleServices::Script::Refuse);
    checker->getCallPrivilegeForQuery(std::make_shared<F2RingGetCallPrivilegeQuery>());
    ASSERT_TRUE(waitFor([&] { return rights->heard.size() == 3; }));
    EXPECT_EQ(rights->heard.back(), "call failed");
    EXPECT_EQ(rights->error.domain, "F2RingErrorDomain");
    EXPECT_EQ(rights->error.code, 3);
    EXPECT_EQ(rights->error.localizedDescription(), "Service refused");
    // A gone sender drops the answer.
    const auto bodies = people_->bodies(PeopleServices::kRingApplicationId).size();
    checker->getCallPrivilegeForQuery(std::make_shared<F2RingGetCallPrivilegeQuery>());
    // Destroyed straight after asking. The request still goes out, as the wait for one more body
    // shows, but its answer must reach nobody.
    checker.reset();
    ASSERT_TRUE(waitFor([&] { return people_->bodies(PeopleServices::kRingApplicationId).size() == bodies + 1; }));
    // Quiet as far as the reply goes: read, handed to the sender's callbacks and the main queue.
    ASSERT_TRUE(waitFor([&] { return isQuiet(); }));
    EXPECT_EQ(rights->heard.size(), 3u);
}

// Reads the defaults, changes the target of the second line, then reads both lines back, to show
// that a change touches only the extension it names.
TEST_F(PeopleGatewayTest, ForwardingIsKeptPerExtension) {
    auto ring = std::make_shared<Ring>();
    auto service = std::make_shared<F2RingDataService>(ring, sender_, ringCache());
    service->getCallForwardingDefaultsForQuery(std::make_shared<F2RingGetDefaultsQuery>());
    ASSERT_TRUE(waitFor([&] { return ring->heard.size() == 1; }));
    const auto from = ring->fromLists.back();
    // ASSERT, because objects 0 and 1 of this list are used for the rest of the test.
    ASSERT_EQ(from->count(), 3u);
    EXPECT_EQ(from->selection()->type(), "Desk");
    EXPECT_EQ(ring->toList->selection()->type(), "Voicemail");
    ASSERT_TRUE(ring->toList->customExtensionPrototype());
    EXPECT_EQ(lastBody(PeopleServices::kRingApplicationId)["WQS-Service"]["MobRingSvcRequest"]["parameter"],
              parsed(R"({"__type__":"RingCallFwdScreenInfoRequestType"})"));
    // Forward the second line to a typed tie-extension; the desk keeps its target.
    auto tie = std::make_shared<F2RingOption>("Tie-Extension", "5550199", true);
    service->setCallForwardingForQuery(std::make_shared<F2RingSetQuery>(from->objectAtIndex(1), tie));
    ASSERT_TRUE(waitFor([&] { return ring->heard.size() == 2; }));
    EXPECT_EQ(lastBody(PeopleServices::kRingApplicationId)["WQS-Service"]["MobRingSvcRequest"]["parameter"],
              parsed(R"({"__type__":"RingSetCallFwdRequestType","CallFwdFromExtn":"2125550101","CallFwdToType":"Tie-Extension","CallFwdToNum":"5550199"})"));
    service->getCallForwardingForExtnForQuery(std::make_shared<F2RingGetForExtnQuery>(from->objectAtIndex(1)));
    ASSERT_TRUE(waitFor([&] { return ring->heard.size() == 3; }));
    EXPECT_EQ(ring->toList->selection()->type(), "Tie-Extension");
    EXPECT_EQ(ring->toList->selection()->number(), "5550199");
    // The first line is read after the second was changed: still "Voicemail", so the new target
    // wasn't applied to all lines.
    service->getCallForwardingForExtnForQuery(std::make_shared<F2RingGetForExtnQuery>(from->objectAtIndex(0)));
    ASSERT_TRUE(waitFor([&] { return ring->heard.size() == 4; }));
    EXPECT_EQ(ring->toList->selection()->type(), "Voicemail");
    // A target without a number sends no "CallFwdToNum".
    service->setCallForwardingForQuery(
        std::make_shared<F2RingSetQuery>(from->objectAtIndex(0), std::make_shared<F2RingOption>("Voicemail", "", false)));
    ASSERT_TRUE(waitFor([&] { return ring->heard.size() == 5; }));
    // An empty number must leave the member out altogether; sending it as an empty string would
    // fail here.
    EXPECT_FALSE(lastBody(PeopleServices::kRingApplicationId)["WQS-Service"]["MobRingSvcRequest"]["parameter"].contains("CallFwdToNum"));
}

// Runs a call from choosing the line through placing, polling and cancelling it, then covers two
// ways a status request can fail.
TEST_F(PeopleGatewayTest, ACallFromTheStoredListToDisconnected) {
    auto ring = std::make_shared<Ring>();
    auto service = std::make_shared<F2RingDataService>(ring, sender_, ringCache());
    const auto info = std::make_shared<F2RingGetCallInfoQuery>("VEVOVU", "+44-20-7946-0000");
    service->getCallInfoForQuery(info);
    EXPECT_TRUE(ring->heard.empty());  // nothing stored yet
    ASSERT_TRUE(waitFor([&] { return ring->heard.size() == 1; }));
    auto from = ring->fromLists.back();
    EXPECT_EQ(from->selection()->type(), "Mobile");
    // The user picks the desk; the next list, first from the stored copy at once, keeps that choice.
    from->setSelection(from->objectAtIndex(0));
    service->getCallInfoForQuery(info);
    // No waitFor here on purpose: the stored copy must be delivered before getCallInfoForQuery
    // returns. The third entry, waited for below, is the live list, which must not bring back
    // "Mobile".
    ASSERT_EQ(ring->heard.size(), 2u);
    EXPECT_EQ(ring->fromLists.back()->selection()->type(), "Desk");
    ASSERT_TRUE(waitFor([&] { return ring->heard.size() == 3; }));
    EXPECT_EQ(ring->fromLists.back()->selection()->type(), "Desk");
    // The call query needs the callable kind of option. The caller number and the mode "DESK" in
    // the body checked below come from it, as the query is given nothing else but the name and the
    // number to call.
    const auto desk = std::dynamic_pointer_cast<F2RingCallableOption>(ring->fromLists.back()->selection());
    service->makeCallForQuery(std::make_shared<F2RingMakeCallQuery>("VEVOVU", desk, "+44-20-7946-0000"));
    ASSERT_TRUE(waitFor([&] { return !ring->guid.empty(); }));
    EXPECT_EQ(lastBody(PeopleServices::kRingApplicationId)["WQS-Service"]["MobRingSvcRequest"]["parameter"],
              parsed(R"({"__type__":"MakeCallRequestType","InitiatorAppName":"VEVOVU","CallerNumber":"2125550100",
                  "CalleeNumber":"+44-20-7946-0000","CallMode":"DESK"})"));
    // Asks for the status once and waits for exactly one more entry, counted from the size before
    // the call, so it can be used at any point of the test.
    const auto poll = [&](const std::string& guid) {
        const auto before = ring->heard.size();
        service->getCallStatusForQuery(std::make_shared<F2RingGetCallStatusQuery>("VEVOVU", guid, "DESK"));
        return waitFor([&] { return ring->heard.size() == before + 1; });
    };
    ASSERT_TRUE(poll(ring->guid));
    EXPECT_EQ(ring->heard.back(), "CALL_INITIATING");
    // The same question again gives a later state, as the gateway moves the call on between polls.
    // The status is compared letter for letter, three Ns included.
    ASSERT_TRUE(poll(ring->guid));
    EXPECT_EQ(ring->heard.back(), "CALL_CONNNECTED");
    service->cancelCallForQuery(std::make_shared<F2RingCancelCallQuery>("VEVOVU", ring->guid));
    ASSERT_TRUE(waitFor([&] { return ring->heard.back() == "cancelled " + ring->guid; }));
    // Asked after the cancellation was confirmed, so the state can no longer be that of a running
    // call.
    ASSERT_TRUE(poll(ring->guid));
    EXPECT_EQ(ring->heard.back(), "CALL_DISCONNECTED");
    // An unknown id is a refusal by the service, with code 12. The unreadable reply further down
    // must replace it with code 1, which also shows that error is fresh there.
    ASSERT_TRUE(poll("NO-SUCH-CALL"));
    EXPECT_EQ(ring->heard.back(), "status failed");
    EXPECT_EQ(ring->error.code, 12);
    // A reply that is no JSON fails on the way (the sender's kind, as for PROS): the RING domain
    // and the one sentence.
    people_->script(PeopleServices::kRingApplicationId, PeopleServices::Script::NotJson);
    ASSERT_TRUE(poll(ring->guid));
    EXPECT_EQ(ring->heard.back(), "status failed");
    EXPECT_EQ(ring->error.domain, "F2RingErrorDomain");
    EXPECT_EQ(ring->error.code, 1);
    EXPECT_EQ(ring->error.localizedDescription(), "Please check your connection.");
}

}  // namespace
