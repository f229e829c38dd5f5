/*
 * Covers the management feature from its request body and reply parsing up to the controller that
 * publishes the executives, and then the stored last viewed company. The controller loads through
 * a real requester against the gateway scenario, while photos go through a fake people service
 * that only records what it is asked, so a test plays the answers itself. One photo service is
 * shared by the controllers of a test and has a single delegate, so the last one set receives the
 * photos.
 */
#include <variant>

#include "src/company/Management/F2MGMTController.h"
#include "src/company/Management/F2MGMTCore.h"
#include "src/company/Management/F2MGMTPhotoService.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeopleDataService.h"
#include "tests/company/CompanyTestSupport.h"

namespace {

using company_test::waitFor;
using platform::Value;

TEST(ManagementDataTest, RequestBodyDatesAndReplies) {
    F2MGMTExecutivesRequest request;
    request.prepareMGMTExecutivesRequestForCompany("101695");
    EXPECT_EQ(request.appId(), 354);
    EXPECT_EQ(request.requestKey(), R"({"mgmt":{"kxid":"101695","language":1,"requestType":0}})");
    EXPECT_TRUE(request.canGetOfflineResponse());
    // A kept reply may be used, but no lifetime is set for it. That fits the controller test
    // below, where a kept list is shown first and the live request is still sent.
    EXPECT_FALSE(request.responseCacheExpiryTimeInSeconds());
    EXPECT_FALSE(request.isSuccessResponse(Value::dictionary({{"error", "x"}})));

    // The numbers read as year, month, day. A month of 00 or 13 leaves just the year, a year
    // before 1900 gives empty text, and the nine-digit 120130715 gives the same text as 20130715.
    const std::pair<std::uint64_t, const char*> dates[] = {
        {20130715, "07/2013"}, {20131201, "12/2013"}, {20131301, "2013"}, {20130001, "2013"},
        {19000101, "01/1900"}, {18991231, ""},        {0, ""},           {120130715, "07/2013"}};
    for (const auto& [value, text] : dates) EXPECT_EQ(F2MGMTCoreModel::dateFromInteger(value), text) << value;

    // The id is a double so that 3000000001 can be passed: it is above 2147483647, the largest
    // signed 32-bit number, and checks that ids are not cut down to that range.
    auto element = [](const char* name, double id, bool career = true) {
        Value record = Value::dictionary({{"personRecord", Value::dictionary({{"name", name}, {"personId", id}})}});
        if (career) record["careerRecord"] = Value::dictionary({{"title", "CEO"}, {"startDate", 20110824}});
        return Value::dictionary({{"mgmtRecord", record}});
    };
    auto reply = [](Value list) {
        return Value::dictionary({{"mgmt", Value::dictionary({{"responseExecutive", Value::dictionary({{"listOfExecutive", list}})}})}});
    };
    auto ok = F2MGMTCoreModel::executivesFromReply(reply(Value::array({element("B", 2), element("A", 3000000001.0)})));
    ASSERT_TRUE(std::holds_alternative<std::vector<F2MGMTExecutive>>(ok));
    const auto& executives = std::get<std::vector<F2MGMTExecutive>>(ok);
    ASSERT_EQ(executives.size(), 2u);
    EXPECT_EQ(executives[0].mangementRecord.personRecord.name, "B");  // reply order, not sorted
    EXPECT_EQ(executives[1].personId(), 3000000001u);
    EXPECT_EQ(executives[0].mangementRecord.currentPosition.startDate, "08/2011");
    // An empty list is a valid result at this level; it is the controller that turns it into an
    // error for the user.
    EXPECT_TRUE(std::get<std::vector<F2MGMTExecutive>>(F2MGMTCoreModel::executivesFromReply(reply(Value::array()))).empty());
    // One executive without a careerRecord fails the whole reply, even between two good ones, and
    // so does a reply without the list. The filings parser differs here: it drops the bad element
    // and keeps the rest.
    for (const Value& bad : {reply(Value::array({element("A", 1), element("B", 2, false), element("C", 3)})),
                             Value::dictionary({{"mgmt", Value::dictionary()}})}) {
        auto outcome = F2MGMTCoreModel::executivesFromReply(bad);
        ASSERT_TRUE(std::holds_alternative<platform::Error>(outcome));
        EXPECT_EQ(std::get<platform::Error>(outcome).code, 1);
        EXPECT_EQ(std::get<platform::Error>(outcome).localizedDescription(), "Failed to get executives");
    }
    // Missing fields are empty, not errors.
    auto sparse = F2MGMTCoreModel::executivesFromReply(
        reply(Value::array({Value::dictionary({{"mgmtRecord", Value::dictionary({{"personRecord", Value::dictionary()},
                                                                                  {"careerRecord", Value::dictionary()}})}})})));
    const auto& one = std::get<std::vector<F2MGMTExecutive>>(sparse).at(0);
    EXPECT_EQ(one.personId(), 0u);
    EXPECT_EQ(one.mangementRecord.currentPosition.startDate, "");
}

// Records what the controller publishes.
struct Published {
    // Holds the notifications in the order they came, so a test can compare the sequence and not
    // only the final state.
    std::vector<std::string> changes;
    platform::KeyValueObservation list, error, loading;
    void watch(F2MGMTController& controller) {
        // The callbacks capture this, so the object must stay where it is once watch has been
        // called.
        list = controller.keyValueObservable().observe("executivesListModel", [this](const platform::KeyValueChange&) { changes.push_back("list"); });
        error = controller.keyValueObservable().observe("error", [this](const platform::KeyValueChange&) { changes.push_back("error"); });
        loading = controller.keyValueObservable().observe("isLoading", [this](const platform::KeyValueChange& c) {
            changes.push_back(c.newValue.boolValue() ? "loading" : "loaded");
        });
    }
};

// People services standing in for the people feature: they record the asks and answer on demand.
struct FakePeople : F2PeopleDataService, F2PeopleCore {
    void findPeopleForQuery(const F2PeopleSearchQuery&, int) override {}
    // The query is kept whole because the test hands the same one back to didGetKxdpData, where it
    // is matched against what was asked.
    void getKxdpDataForQuery(const F2PeopleKxdpQuery& query) override { profiles.push_back(query); }
    void requestPeopleFONDataForNameId(const std::string&) override {}
    void requestPhotoIdForUuid(std::uint32_t) override {}
    void requestImageForPhotoId(std::uint32_t photoId) override { images.push_back(photoId); }
    std::vector<F2PeopleKxdpQuery> profiles;
    std::vector<std::uint32_t> images;
};

struct PhotoRecorder : F2MGMTPhotoServiceDelegate {
    void photoServiceDidGetPhoto(F2MGMTPhotoService&, const std::shared_ptr<platform::ui::Image>& photo, std::uint32_t id) override {
        got.emplace_back(id, photo);
    }
    std::vector<std::pair<std::uint32_t, std::shared_ptr<platform::ui::Image>>> got;
};

class ManagementGatewayTest : public company_test::CompanyGatewayScenario {
protected:
    void SetUp() override {
        CompanyGatewayScenario::SetUp();
        ASSERT_TRUE(login());
        people_ = std::make_shared<FakePeople>();
        // The aliasing constructor makes both interface pointers share ownership with people_,
        // each pointing at its own base of the one fake object.
        photos_ = F2MGMTPhotoServiceImpl::create(std::shared_ptr<F2PeopleDataService>(people_, people_.get()),
                                                 std::shared_ptr<F2PeopleCore>(people_, people_.get()));
    }
    std::shared_ptr<F2MGMTController> controllerFor(const std::string& kxid) {
        // Each controller gets its own requester over the scenario's transport and owner, so what
        // one controller's load kept is there for the next.
        auto core = std::make_shared<F2MGMTCoreImpl>(std::make_shared<F2MGMTCoreServiceImpl>(F2DataRequester::create(transport_, owner_)));
        auto controller = F2MGMTController::create(kxid, "ABC US Equity", core, photos_);
        photos_->setDelegate(controller);
        return controller;
    }
    std::shared_ptr<FakePeople> people_;
    std::shared_ptr<F2MGMTPhotoServiceImpl> photos_;
};

TEST_F(ManagementGatewayTest, LoadsOnceThenWhenForcedAndKeptRepliesComeFirst) {
    // Without a company id even a forced refresh starts no load.
    auto empty = controllerFor("");
    empty->refresh(true);
    EXPECT_FALSE(empty->isLoading());

    auto controller = controllerFor("101695");
    Published published;
    published.watch(*controller);
    controller->refresh(false);
    // The second unforced call falls into a running load and adds nothing, hence the single
    // request below.
    controller->refresh(false);
    EXPECT_TRUE(controller->isLoading());
    ASSERT_TRUE(waitFor([&] { return !controller->isLoading(); }));
    EXPECT_EQ(management_->requests().size(), 1u);
    ASSERT_TRUE(controller->executivesListModel());
    EXPECT_EQ(controller->executivesListModel()->numberOfItemsInSection(0), 8u);
    // Loading ends before the list is announced, so an observer of isLoading can still find the
    // old list. A success publishes no error change.
    EXPECT_EQ(published.changes, (std::vector<std::string>{"loading", "loaded", "list"}));
    EXPECT_FALSE(controller->error());

    // A new controller over the same user: the kept reply arrives during refresh, then the live one.
    auto second = controllerFor("101695");
    Published again;
    again.watch(*second);
    second->refresh(false);
    // Checked without waiting: the kept list must already be in place when refresh returns. The
    // null test turns a missing list into 0 rows and a readable failure instead of a crash.
    EXPECT_EQ(second->executivesListModel() ? second->executivesListModel()->executives().size() : 0u, 8u);
    ASSERT_TRUE(waitFor([&] { return std::count(again.changes.begin(), again.changes.end(), "list") == 2; }));
    EXPECT_EQ(management_->requests().size(), 2u);

    controller->refresh(true);
    ASSERT_TRUE(waitFor([&] { return management_->requests().size() == 3 && !controller->isLoading(); }));
}

TEST_F(ManagementGatewayTest, EmptyAndFailedLoads) {
    // An empty reply leaves a list model with one section and no rows, and sets an error as well.
    // Code 1 marks a reply that came but could not be used; the failed request further down gives
    // code 0.
    management_->setFault("empty");
    auto controller = controllerFor("555");
    controller->refresh(false);
    ASSERT_TRUE(waitFor([&] { return !controller->isLoading(); }));
    ASSERT_TRUE(controller->executivesListModel());
    EXPECT_EQ(controller->executivesListModel()->numberOfSections(), 1u);
    EXPECT_EQ(controller->executivesListModel()->numberOfItemsInSection(0), 0u);
    ASSERT_TRUE(controller->error());
    EXPECT_EQ(controller->error()->code, 1);
    EXPECT_EQ(controller->error()->localizedDescription(), "No management information found");

    // A failure after a success keeps the rows.
    management_->setFault("");
    auto good = controllerFor("556");
    good->refresh(false);
    ASSERT_TRUE(waitFor([&] { return !good->isLoading(); }));
    management_->setFault("error");
    good->refresh(true);
    ASSERT_TRUE(waitFor([&] { return !good->isLoading() && good->error(); }));
    EXPECT_EQ(good->error()->code, 0);
    EXPECT_EQ(good->error()->localizedDescription(), "Could not load Management information");
    EXPECT_EQ(good->executivesListModel()->numberOfItemsInSection(0), 8u);

    // Here the reply is refused as a whole, so there is no list model at all, unlike after the
    // empty reply.
    management_->setFault("noCareer");
    auto broken = controllerFor("557");
    broken->refresh(false);
    ASSERT_TRUE(waitFor([&] { return !broken->isLoading(); }));
    EXPECT_FALSE(broken->executivesListModel());
    EXPECT_EQ(broken->error()->localizedDescription(), "Failed to get executives");
}

TEST_F(ManagementGatewayTest, PhotosAreAskedOncePerExecutiveAndLoad) {
    auto controller = controllerFor("101695");
    controller->refresh(false);
    ASSERT_TRUE(waitFor([&] { return !controller->isLoading(); }));
    const std::uint32_t first = testgateway::ManagementServices::personId(0);
    controller->requestPhotoForExecutive(first);
    controller->requestPhotoForExecutive(first);
    controller->requestPhotoForExecutive(424242);  // nobody of this list
    // Three calls lead to one profile query: the repeat is swallowed while the first is open, and
    // an id outside the loaded list is never passed on.
    ASSERT_EQ(people_->profiles.size(), 1u);
    EXPECT_EQ(people_->profiles[0].peopleId(), first);

    F2Person person;
    person.profileId = first;
    person.photoId = 77;
    photos_->didGetKxdpData(person, F2PeopleKxdpQuery::initWithPeopleId(999));  // not asked: ignored
    EXPECT_TRUE(people_->images.empty());
    // A photo takes two steps: the profile for the person yields photo id 77, and only then is the
    // image with that id requested.
    photos_->didGetKxdpData(person, people_->profiles[0]);
    ASSERT_EQ(people_->images, (std::vector<std::uint32_t>{77}));
    // The pointer has an empty owner and a made-up address, so nothing is ever deleted through it.
    // It serves for comparing identity and must not be dereferenced.
    auto image = std::shared_ptr<platform::ui::Image>(std::shared_ptr<int>(), reinterpret_cast<platform::ui::Image*>(0x1));
    photos_->didGetImage(*people_, image, 78, {});  // no one waits for it
    EXPECT_FALSE(photos_->cachedPhotoWithPersonID(first));
    photos_->didGetImage(*people_, image, 77, {});
    EXPECT_EQ(photos_->cachedPhotoWithPersonID(first), image);
    // The controller is still the delegate at this point, so the image also lands on the
    // executive's row.
    EXPECT_EQ(controller->executivesListModel()->executiveAt(0)->photo(), image);

    // Cached: told at once, nothing asked.
    auto recorder = std::make_shared<PhotoRecorder>();
    photos_->setDelegate(recorder);
    photos_->requestPhotoWithPersonID(first);
    ASSERT_EQ(recorder->got.size(), 1u);
    EXPECT_EQ(people_->profiles.size(), 1u);

    // Selection inside the list only.
    struct Picker : F2MGMTControllerDelegate {
        void onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& e) override { picked.push_back(e); }
        std::vector<std::shared_ptr<F2MGMTExecutiveWithPhoto>> picked;
    };
    auto picker = std::make_shared<Picker>();
    controller->setDelegate(picker);
    // The list has eight rows in section 0, so row 8 is one past the end and section 1 does not
    // exist; row 7, the last, is the only choice reported.
    controller->didSelectExecutiveAtPosition(F2ListPositionMake(0, 8));
    controller->didSelectExecutiveAtPosition(F2ListPositionMake(1, 0));
    controller->didSelectExecutiveAtPosition(F2ListPositionMake(0, 7));
    ASSERT_EQ(picker->picked.size(), 1u);
    EXPECT_EQ(picker->picked[0]->executive().personId(), 3000000001u);
    EXPECT_FALSE(controller->executivesListModel()->itemAtPosition(F2ListPositionMake(0, 8)));
}

}  // namespace

#include "platform/foundation/RunLoop.h"
#include "src/company/Management/F2LastViewedCompany.h"
#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"

namespace {

struct CompanyWatcher : F2LastViewedCompanyObserver {
    void lastViewedCompanyDidChange(F2LastViewedCompany&) override { ++told; }
    int told = 0;
};

TEST_F(ManagementGatewayTest, TheLastViewedCompanyIsKeptAndToldOncePerChange) {
    auto keys = Tarvo::Key::Store::create(kOwner);
    ASSERT_TRUE(keys->unlock());
    auto store = F2KeyValueStore::create(keys);
    auto company = F2LastViewedCompany::create(store);
    EXPECT_EQ(company->kxid(), "");
    auto watcher = std::make_shared<CompanyWatcher>();
    company->addObserver(watcher);
    // Setting the same id again is no change, so these three calls add up to two notifications.
    company->setKxid("555");
    company->setKxid("555");
    company->setParseKey("ABC US Equity");
    EXPECT_EQ(watcher->told, 0);  // told on a later turn of the main queue
    // Everything the setters queued has run once a block queued after them has.
    bool drained = false;
    platform::dispatch::Queue::main()->async([&] { drained = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return drained; }, 5));
    EXPECT_EQ(watcher->told, 2) << "once for the id, once for the parse key";
    // A second object over the same store finds both values, which shows that they were written to
    // the store and not just held by the first object.
    auto again = F2LastViewedCompany::create(store);
    EXPECT_EQ(again->kxid(), "555");
    EXPECT_EQ(again->parseKey(), "ABC US Equity");
    store.reset();
    F2KeyValueStore::wipeData();
}

}  // namespace
