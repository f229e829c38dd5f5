/*
 * Checks two small sources of contact card rows: one fed by a profile request, the other by the
 * e-mail address of the person. For the first, a fake service records each query and the test
 * sends the answer back through the service's delegate. A recording delegate notes what the
 * providers report as short strings, so the order of calls can be compared as well. The profile
 * source answers within the call, while the e-mail source reports through the main queue and needs
 * the run loop.
 */
#include <gtest/gtest.h>

#include "ContactsUiTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/contacts/ui/BioDataProvider.h"
#include "src/contacts/ui/InternetEmailDataProvider.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"

namespace {

using contacts_ui_test::RecordingDelegate;
using Rows = std::vector<std::int32_t>;

class FakeDataService : public F2PeopleDataService {
public:
    std::vector<F2PeopleKxdpQuery> asked;
    void findPeopleForQuery(const F2PeopleSearchQuery&, int) override {}
    void getKxdpDataForQuery(const F2PeopleKxdpQuery& query) override { asked.push_back(query); }
    // Delivers the profile at once, on the caller's stack, so the checks can follow without
    // pumping. With no delegate set nothing happens.
    void answer(const F2Person& person, const F2PeopleKxdpQuery& query) {
        if (const auto d = delegate()) d->didGetKxdpData(person, query);
    }
};

class BioDataProviderTest : public ::testing::Test {
protected:
    // The service and delegate belong to the fixture and are shared by all providers a test makes,
    // so their records must be cleared between rounds.
    std::shared_ptr<BioDataProvider> bio(std::shared_ptr<KXAMessagePerson> person) {
        auto p = BioDataProvider::initWithMessagePerson(std::move(person), nullptr);
        p->setDataService(service_);
        p->setDelegate(delegate_);
        return p;
    }
    std::shared_ptr<FakeDataService> service_ = std::make_shared<FakeDataService>();
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
};

TEST_F(BioDataProviderTest, RowsAndNotAvailableTexts) {
    const auto p = bio(KXAMessagePerson::personWithUUID(MSG::UUID(5001), "Bob Stone"));
    // Before a profile has arrived there is nothing to list.
    EXPECT_TRUE(p->rowsInSection(ContactSectionPhones).empty());
    p->requestDetails();
    ASSERT_EQ(service_->asked.size(), 1u);
    EXPECT_EQ(service_->asked[0], F2PeopleKxdpQuery::initWithUuid(5001));

    F2Person profile;
    profile.uuid = 5001;
    // "NA" means not available and is treated like the empty birthday below: neither gets a row.
    // Real values in both fields bring in rows 11 and 42 later on.
    profile.phone = "NA";
    profile.email = "bob@bio.test";
    profile.jobTitle = "Trader";
    profile.organizationAddress = "1 Main St";
    profile.birthday = "";
    service_->answer(profile, F2PeopleKxdpQuery::initWithUuid(5001));
    EXPECT_TRUE(p->rowsInSection(ContactSectionPhones).empty());
    EXPECT_TRUE(p->rowsInSection(ContactSectionDetails).empty());
    EXPECT_EQ(p->rowsInSection(ContactSectionEmails), Rows{12});
    EXPECT_EQ(p->rowsInSection(ContactSectionJob), Rows{8});
    EXPECT_EQ(p->rowsInSection(ContactSectionAddresses), Rows{10});
    EXPECT_EQ(p->valueForSection(2, 12), "bob@bio.test");
    // The person already had a user id, so the answer is reported as new data alone, without a
    // "uuid:" call.
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"dataUpdated"}));
    p->selectedForSection(2, 12);
    EXPECT_EQ(delegate_->calls.back(), "compose:bob@bio.test");

    profile.phone = "555";
    profile.birthday = "Jan 2";
    service_->answer(profile, F2PeopleKxdpQuery::initWithUuid(5001));
    EXPECT_EQ(p->rowsInSection(ContactSectionPhones), Rows{11});
    EXPECT_EQ(p->rowsInSection(ContactSectionDetails), Rows{42});
    // An answer for another person is ignored.
    profile.phone = "999";
    // The profile still carries 5001; only the query differs. The answer is therefore judged by
    // the query it belongs to, and "555" stays.
    service_->answer(profile, F2PeopleKxdpQuery::initWithUuid(6000));
    EXPECT_EQ(p->valueForSection(1, 11), "555");
}

TEST_F(BioDataProviderTest, LearnedIds) {
    // By people id, without a user id: the profile's user id reaches the card; 1 is no user.
    const struct {
        std::uint32_t profileUuid;
        std::vector<std::string> calls;
    } cases[] = {
        {1, {"dataUpdated"}},
        {2, {"uuid:2", "dataUpdated"}},
    };
    for (const auto& c : cases) {
        delegate_->calls.clear();
        service_->asked.clear();
        // This person starts with a people id and an empty name, so the request goes by 77, and
        // the name and firm are filled in from the profile.
        const auto person = KXAMessagePerson::personWithPeopleId(77, "");
        const auto p = bio(person);
        p->requestDetails();
        ASSERT_EQ(service_->asked.size(), 1u);
        EXPECT_EQ(service_->asked[0], F2PeopleKxdpQuery::initWithPeopleId(77));
        F2Person profile;
        profile.uuid = c.profileUuid;
        profile.profileId = 77;
        profile.name = "Ann Lee";
        profile.organization = "Lee & Co";
        service_->answer(profile, F2PeopleKxdpQuery::initWithPeopleId(77));
        EXPECT_EQ(delegate_->calls, c.calls) << c.profileUuid;
        EXPECT_EQ(person->name(), "Ann Lee");
        EXPECT_EQ(person->firm(), "Lee & Co");
        EXPECT_EQ(p->uuid(), c.profileUuid >= 2 ? 2 : 1);  // the profile's id answers when the person has none
    }

    // uuidChanged starts the one request when none was sent; a second does not repeat it.
    service_->asked.clear();
    // An e-mail address alone gives the profile service nothing to ask by, so requestDetails()
    // sends no query.
    const auto p = bio(KXAMessagePerson::personWithEmail("x@y.test", "X"));
    p->requestDetails();
    EXPECT_TRUE(service_->asked.empty());
    p->uuidChanged(MSG::UUID(9));
    p->uuidChanged(MSG::UUID(9));
    EXPECT_EQ(service_->asked.size(), 1u);
}

TEST(InternetEmailDataProviderTest, OneRowAndItsAnnouncement) {
    auto delegate = std::make_shared<RecordingDelegate>();
    const auto p = InternetEmailDataProvider::initWithMessagePerson(KXAMessagePerson::personWithEmail("a@x.test", "A"));
    p->setDelegate(delegate);
    EXPECT_EQ(p->rowsInSection(ContactSectionEmails), Rows{0});
    // The row number decides here and not the section: row 0 answers even for section 9, while row
    // 1 has no value in section 2.
    EXPECT_EQ(p->valueForSection(9, 0), "a@x.test");
    EXPECT_EQ(p->valueForSection(2, 1), std::nullopt);
    p->requestDetails();
    EXPECT_TRUE(delegate->calls.empty());  // queued to the main queue
    // The announcement arrives once the main queue is run, so a caller has time to finish its own
    // setup after requestDetails().
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return !delegate->calls.empty(); }, 10));
    p->selectedForSection(2, 0);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"dataUpdated", "compose:a@x.test"}));

    // A missing person is allowed and simply gives no rows.
    const auto none = InternetEmailDataProvider::initWithMessagePerson(nullptr);
    EXPECT_TRUE(none->rowsInSection(ContactSectionEmails).empty());
}

}  // namespace
