// The analyst lookup over fake people services (only the newest lookup's record, every failure,
// the photo one main-queue turn later) and the analyst record read from its JSON.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "src/analysts/F2ANRAnalystModel.h"
#include "src/analysts/F2ANRCore.h"
#include "src/analysts/F2ANRCoreDelegate.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/Model/F2Person.h"

namespace {

// Records each lookup and stays silent until the test calls answer() or fail(), which lets a test
// finish overlapping lookups in any order.
class FakePeopleService : public F2PeopleDataService {
public:
    void findPeopleForQuery(const F2PeopleSearchQuery&, int) override {}
    void getKxdpDataForQuery(const F2PeopleKxdpQuery& query) override { asked.push_back(query.peopleId()); }
    // Builds a fresh query from the id instead of handing back the one received, so the core can
    // only match the answer by its people id. The delegate must be set by then, as it is
    // dereferenced unchecked.
    void answer(std::uint32_t peopleId, std::uint32_t photoId) {
        F2Person person;
        person.profileId = peopleId;
        person.name = "Analyst " + std::to_string(peopleId);
        person.photoId = photoId;
        delegate()->didGetKxdpData(person, F2PeopleKxdpQuery::initWithPeopleId(peopleId));
    }
    void fail(std::uint32_t peopleId) { delegate()->failedToGetKxdpData(F2PeopleKxdpQuery::initWithPeopleId(peopleId), platform::Error("People", 5)); }
    std::vector<std::uint32_t> asked;
};

// Notes the photo ids asked for and never delivers an image; the test plays that part by calling
// didGetImage on the core itself.
class FakePeopleCore : public F2PeopleCore {
public:
    void requestPeopleFONDataForNameId(const std::string&) override {}
    void requestPhotoIdForUuid(std::uint32_t) override {}
    void requestImageForPhotoId(std::uint32_t photoId) override { photos.push_back(photoId); }
    std::vector<std::uint32_t> photos;
};

// Keeps the order of the callbacks and the person's name but ignores the image and its date, which
// is why a null image is enough in the test.
class Recorder : public F2ANRCoreDelegate {
public:
    void anrCoreDidGetImage(F2ANRCore&, const std::shared_ptr<platform::ui::Image>&, platform::Date) override { lines.push_back("image"); }
    void anrCoreDidGetPersonData(F2ANRCore&, const F2Person& person) override { lines.push_back("person " + person.name); }
    void anrCoreDidNotGetPersonData() override { lines.push_back("no person"); }
    std::vector<std::string> lines;
};

// Declaration order matters: core comes last because its factories read people and service, which
// must exist should create() call them at once. The factories capture this, so a Fixture must stay
// where it was built and not be copied or moved.
struct Fixture {
    std::shared_ptr<FakePeopleService> service = std::make_shared<FakePeopleService>();
    std::shared_ptr<FakePeopleCore> people = std::make_shared<FakePeopleCore>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<F2ANRCore> core = F2ANRCore::create(
        nullptr, [this](const std::shared_ptr<F2UserContext>&) { return people; },
        [this](const std::weak_ptr<F2PeopleDataServiceDelegate>&, const std::shared_ptr<F2UserContext>&) { return service; });
    Fixture() { core->setDelegate(recorder); }
};

TEST(ANRCoreTest, OnlyTheNewestLookupsRecordThenItsPhotoOneTurnLater) {
    Fixture f;
    f.core->retrieveImageForAnalystId(11);
    f.core->retrieveImageForAnalystId(12);
    // The second lookup goes out without waiting for the first, so two answers are outstanding at
    // once.
    EXPECT_EQ(f.service->asked, (std::vector<std::uint32_t>{11, 12}));
    f.service->answer(11, 901);  // overtaken: dropped
    EXPECT_TRUE(f.recorder->lines.empty());
    f.service->answer(12, 902);
    EXPECT_EQ(f.recorder->lines, (std::vector<std::string>{"person Analyst 12"}));
    // The answer that matches clears the pending query, which is what makes the repeated answer at
    // the end count as unasked.
    EXPECT_FALSE(f.core->peopleQuery());
    // The photo id comes from the accepted record; 901, from the dropped one, is never requested.
    EXPECT_EQ(f.people->photos, (std::vector<std::uint32_t>{902}));
    f.core->didGetImage(*f.people, nullptr, 902, platform::Date{});
    EXPECT_EQ(f.recorder->lines.size(), 1u);  // not inside the call
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return f.recorder->lines.size() == 2; }, 5));
    EXPECT_EQ(f.recorder->lines.back(), "image");
    // A second answer for the same analyst, with no lookup under way: dropped.
    f.service->answer(12, 902);
    // Needs no waiting: person records are reported inside answer(), as the first "person" line
    // showed.
    EXPECT_EQ(f.recorder->lines.size(), 2u);
}

TEST(ANRCoreTest, FailuresAlwaysReportedAndNoPeopleFeatureFailsAtOnce) {
    Fixture f;
    f.core->retrieveImageForAnalystId(11);
    f.core->retrieveImageForAnalystId(12);
    f.service->fail(11);  // an older lookup's failure is reported too
    EXPECT_EQ(f.recorder->lines, (std::vector<std::string>{"no person"}));
    // The failure for 11 is reported but leaves the newer lookup for 12 pending.
    ASSERT_TRUE(f.core->peopleQuery());
    EXPECT_EQ(f.core->peopleQuery()->peopleId(), 12u);
    f.core->peopleCoreDidNotGetImage(*f.people);  // logged only
    EXPECT_EQ(f.recorder->lines.size(), 1u);

    auto recorder = std::make_shared<Recorder>();
    // With empty factories there is no service to ask, so the failure is reported inside the
    // retrieve call, with no run loop turn.
    auto without = F2ANRCore::create(nullptr, {}, {});
    without->setDelegate(recorder);
    without->retrieveImageForAnalystId(1101);
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"no person"}));
}

TEST(ANRAnalystModelTest, RecordFromTheAnalystJson) {
    struct Case {
        const char* json;
        std::int32_t coverage;
        double outperform;
    };
    // The rating is the number before the slash: "7/25" and a bare "7" both give 7, while "n/a", a
    // missing rating, an empty list and a missing list give 0. With two records the second one
    // counts, so the first row yields 7 and 2.5 and not 1. An absent "Outperformance" reads as 0.
    const Case cases[] = {
        {R"({"AnalystCoverageRecord":[{"Rating":"1/25"},{"Rating":"7/25","Outperformance":2.5}]})", 7, 2.5},
        {R"({"AnalystCoverageRecord":[{"Rating":"7"}]})", 7, 0},
        {R"({"AnalystCoverageRecord":[{"Rating":"n/a"}]})", 0, 0},
        {R"({"AnalystCoverageRecord":[{}]})", 0, 0},
        {R"({"AnalystCoverageRecord":[]})", 0, 0},
        {R"({})", 0, 0},
    };
    for (const auto& c : cases) {
        const auto model = F2ANRAnalystModel::initWithJson(platform::JsonSerialization::parse(c.json));
        EXPECT_EQ(model.coverage.coverage, c.coverage) << c.json;
        EXPECT_EQ(model.coverage.outperform, c.outperform) << c.json;
        // None of the rows has an "AnalystInfo" object, and the name then stays unset.
        EXPECT_FALSE(model.name) << c.json;
    }
    const auto full = F2ANRAnalystModel::initWithJson(platform::JsonSerialization::parse(
        R"({"AnalystInfo":{"Name":"Ada Quill","Firm":"North Ridge","Phone":"+1 212 555 0101"},)"
        R"("AnalystCoverageRecord":[{"Rating":"5/25","CanonicRating":4.5,"AnalystTotalReturn":12.25,"BenchmarkTotalReturn":8,"Outperformance":4.25}]})"));
    EXPECT_EQ(full.name, "Ada Quill");
    EXPECT_EQ(full.company, "North Ridge");
    EXPECT_EQ(full.phone, "+1 212 555 0101");
    // The JSON above carries no user id, so the field keeps 0.
    EXPECT_EQ(full.userId, 0);
    EXPECT_EQ(full.coverage.coverage, 5);
    // Exact comparison works because 4.5, 12.25 and 8 have exact binary forms; a value such as 4.1
    // would rest on both sides rounding alike.
    EXPECT_EQ(full.coverage.avgRating, 4.5);
    EXPECT_EQ(full.coverage.investmentReturn, 12.25);
    EXPECT_EQ(full.coverage.benchmark, 8);
}

}  // namespace
